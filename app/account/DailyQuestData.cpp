#include "app/account/DailyQuestData.h"

#include "app/common/JsonFields.h"

namespace Vexor::Drivora2 {

void from_json(const Engine::Json& j, DailyQuestItem& item) {
    if (!j.is_object()) throw JsonFieldError("a daily quest is not an object");
    JsonFields::ReadIfPresent(j, "id", item.id);
    JsonFields::ReadIfPresent(j, "id_name", item.id_name);
    JsonFields::ReadIfPresent(j, "type", item.type);
    JsonFields::ReadIfPresent(j, "count", item.count);
    JsonFields::ReadIfPresent(j, "id_item", item.id_item);
    JsonFields::ReadIfPresent(j, "amount", item.amount);
    JsonFields::ReadIfPresent(j, "doneCount", item.doneCount);
    JsonFields::ReadIfPresent(j, "claimed", item.claimed);
}

void from_json(const Engine::Json& j, DailyQuestData& data) {
    if (!j.is_object()) throw JsonFieldError("the daily quest set is not an object");
    if (JsonFields::Has(j, "quest")) {
        std::vector<DailyQuestItem> quests;
        for (const Engine::Json& element : JsonFields::Array(j, "quest")) quests.push_back(element.get<DailyQuestItem>());
        data.quest = std::move(quests);
    }
    JsonFields::ReadIfPresent(j, "Date", data.Date);
    JsonFields::ReadIfPresent(j, "timeExpired", data.timeExpired);
    JsonFields::ReadIfPresent(j, "haveSeen", data.haveSeen);
    JsonFields::ReadIfPresent(j, "claimedBox", data.claimedBox);
}

DailyQuestItem* DailyQuestData::Find(const std::string& idName) {
    for (DailyQuestItem& item : quest)
        if (item.id_name == idName) return &item;
    return nullptr;
}

}  // namespace Vexor::Drivora2
