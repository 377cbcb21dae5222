/*
 * Reads the daily quests from JSON and finds one by name. Reading the set reaches each quest
 * through the DailyQuestItem overload, so both follow the strict policy.
 */
#include "app/account/DailyQuestData.h"

#include "app/common/RecordReader.h"

namespace Vexor::Drivora2 {

using Vexor::Utilities::JsonForm::ReadInto;
using Vexor::Utilities::JsonForm::ReadPolicy;

void from_json(const Engine::Json& j, DailyQuestItem& item) { ReadInto(j, item, ReadPolicy::Strict, "a daily quest"); }

void from_json(const Engine::Json& j, DailyQuestData& data) { ReadInto(j, data, ReadPolicy::Strict, "the daily quest set"); }

DailyQuestItem* DailyQuestData::Find(const std::string& idName) {
    // The pointer lasts only until the quest list is changed or replaced.
    for (DailyQuestItem& item : quest)
        if (item.id_name == idName) return &item;
    return nullptr;
}

}  // namespace Vexor::Drivora2
