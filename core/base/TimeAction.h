#pragma once
// Named deadlines that call their actions once the UTC time has reached them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

/// One deadline and the actions run when it passes.
struct TimeElement {
    /// Compared with the current UTC time.
    Engine::DateTime TimeEnd;
    /// Run in order when the deadline passes.
    std::vector<std::function<void()>> OnEndTime;
};

/// A table of deadlines by name, checked by its owner's periodic Update().
class TimeAction {
public:
    /// True when a deadline of that name exists.
    bool ContainNameTime(const std::string& name) const;
    /// Adds a deadline; an existing name is kept (logged).
    void AddNewTimeElement(const std::string& name, TimeElement element);
    /// Removes a deadline; logged when absent.
    void ForceRemoveTimeElement(const std::string& name);
    /// Appends an action to the deadline; nothing when absent.
    void AddAction(const std::string& name, std::function<void()> callback);
    /// Moves the deadline; nothing when absent.
    void UpdateTimeEnd(const std::string& name, Engine::DateTime timeEnd);
    /// Runs and removes every deadline not later than now (UTC). Deadlines added or removed by
    /// the actions count from the next Update.
    void Update();
    /// The same against a given UTC time.
    void Update(const Engine::DateTime& utcNow);

    std::map<std::string, TimeElement> Dict_ActionTimes;
};
