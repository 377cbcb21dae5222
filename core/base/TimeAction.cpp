/*
 * Keeps deadlines in a map by name and runs their actions once an Update finds them reached.
 * Update works in two passes, copying the due entries first and then running and erasing them, so
 * an action that edits the map cannot upset the loop.
 */
#include "core/base/TimeAction.h"

#include <utility>

#include "engine/platform/Log.h"

bool TimeAction::ContainNameTime(const std::string& name) const { return Dict_ActionTimes.contains(name); }

void TimeAction::AddNewTimeElement(const std::string& name, TimeElement element) {
    // On a duplicate name the first entry stays whole, with its own time and actions.
    if (!Dict_ActionTimes.try_emplace(name, std::move(element)).second)
        Engine::Log::Info("Can't add new TimeElement because exist a TimeElement with same name");
}

void TimeAction::ForceRemoveTimeElement(const std::string& name) {
    if (Dict_ActionTimes.erase(name) == 0)
        Engine::Log::Info("Can't remove TimeElement because don't exist a TimeElement with name: {0}", name);
}

void TimeAction::AddAction(const std::string& name, std::function<void()> callback) {
    if (const auto it = Dict_ActionTimes.find(name); it != Dict_ActionTimes.end()) it->second.OnEndTime.push_back(std::move(callback));
}

void TimeAction::UpdateTimeEnd(const std::string& name, Engine::DateTime timeEnd) {
    if (const auto it = Dict_ActionTimes.find(name); it != Dict_ActionTimes.end()) it->second.TimeEnd = timeEnd;
}

void TimeAction::Update() { Update(Engine::DateTime::UtcNow()); }

void TimeAction::Update(const Engine::DateTime& utcNow) {
    std::vector<std::pair<std::string, TimeElement>> due;
    // Collects in name order, not by time: "a" due at 12:05 runs before "b" due at 12:01.
    for (const auto& [name, element] : Dict_ActionTimes)
        if (element.TimeEnd <= utcNow) due.emplace_back(name, element);
    for (const auto& [name, element] : due) {
        for (const auto& action : element.OnEndTime)
            if (action) action();
        Dict_ActionTimes.erase(name);
    }
}
