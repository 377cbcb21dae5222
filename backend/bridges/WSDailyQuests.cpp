#include "backend/bridges/WSDailyQuests.h"

#include "backend/facades/WSDailyQuest.h"

namespace Vexor::Drivora2 {

void WSDailyQuests::workQuestDaily(const std::string& nameQuest, std::int32_t amount) {
    WSDailyQuest::workQuestDaily(nameQuest, amount, {});
}

}  // namespace Vexor::Drivora2
