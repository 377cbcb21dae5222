#pragma once
// The day's quests the backend hands out, held by the account set for the run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// One daily quest: its target, its reward and the backend's progress count.
struct DailyQuestItem {
    std::int32_t id = 0;
    std::string id_name;       // the quest's name, also the key of its title
    std::string type;          // "Gameplay" for quests done while racing
    std::int32_t count = 0;    // target
    std::int32_t id_item = 0;  // reward item
    std::int32_t amount = 0;   // reward amount
    std::int32_t doneCount = 0;
    bool claimed = false;
};
/// Reads the keys named after the members; an absent key leaves its member as it is. Throws
/// JsonFieldError on a value of another kind.
void from_json(const Engine::Json& j, DailyQuestItem& item);

/// The day's quest set.
struct DailyQuestData {
    std::vector<DailyQuestItem> quest;
    std::string Date;              // the quest day as the backend names it
    std::int64_t timeExpired = 0;  // ms from the answer to the next reset
    bool haveSeen = false;         // the quest screen was opened on this day
    bool claimedBox = false;       // the all-done box was claimed

    /// The first quest named `idName`, or nullptr.
    DailyQuestItem* Find(const std::string& idName);
};
/// As for DailyQuestItem; "quest" must be an array when present.
void from_json(const Engine::Json& j, DailyQuestData& data);

}  // namespace Vexor::Drivora2
