#pragma once
// The live event the backend announces: at most one at a time, held in memory for the run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/common/DTOTimestamp.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// The kind of a live event.
enum class EEventType : std::int32_t { Free = 0, ClaimIngame = 1, Shopping = 2 };

/// One live event.
struct EventInfo {
    std::string Name;         // the event's identifier, also its asset label
    std::string Key;          // localisation key of the title
    std::string Description;  // localisation key of the description
    std::string InfoUrl;
    bool Enable = false;
    std::int32_t Item = 0;  // item id of the event currency
    DTOTimestamp Start;
    DTOTimestamp End;
    EEventType Type = EEventType::Free;

    /// The start as a UTC date-time.
    Engine::DateTime GetStartDateTime() const { return Engine::DateTime::FromUnixSeconds(Start._seconds); }

    /// The form of the backend's "getUpcomingEvent" event; every key is required, "type" names a
    /// member by its name or its number.
    static void Fields(auto& self, auto&& field) {
        field("db_id", self.Name);
        field("name", self.Key);
        field("description", self.Description);
        field("enable", self.Enable);
        field("itemId", self.Item);
        field("infoURL", self.InfoUrl);
        field("start", self.Start);
        field("end", self.End);
        field("type", self.Type);
    }
};

/// The live-event record of the account set (not saved to a file).
struct EventData {
    /// The backend's last answer whether an event runs.
    bool hasEvent = false;
    /// The last event received; an answer without an event leaves it in place.
    std::optional<EventInfo> Event;

    /// Asks the backend for the live event ("getUpcomingEvent"); onDone once this record has
    /// taken the answer. A failure is not reported.
    void LoadData(std::function<void()> onDone);
};

}  // namespace Vexor::Drivora2
