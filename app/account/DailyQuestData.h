#pragma once
// The day's quests the backend hands out, held by the account set for the run.
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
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

    /// The backend's form; any key may be absent.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("id", self.id, kOptional);
        field("id_name", self.id_name, kOptional);
        field("type", self.type, kOptional);
        field("count", self.count, kOptional);
        field("id_item", self.id_item, kOptional);
        field("amount", self.amount, kOptional);
        field("doneCount", self.doneCount, kOptional);
        field("claimed", self.claimed, kOptional);
    }
};
/// Reads the backend's form (an absent key leaves its member as it is); throws JsonFieldError on
/// a value of another kind.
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

    /// The backend's form; any key may be absent.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("quest", self.quest, kOptional);
        field("Date", self.Date, kOptional);
        field("timeExpired", self.timeExpired, kOptional);
        field("haveSeen", self.haveSeen, kOptional);
        field("claimedBox", self.claimedBox, kOptional);
    }
};
/// As for DailyQuestItem; "quest" must be an array when present.
void from_json(const Engine::Json& j, DailyQuestData& data);

}  // namespace Vexor::Drivora2
