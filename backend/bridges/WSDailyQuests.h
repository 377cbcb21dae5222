#pragma once
// Daily-quest progress made in play, sent through the daily-quest service calls.
#include <cstdint>
#include <string>

#include "app/account/ports/DailyQuestProgress.h"

namespace Vexor::Drivora2 {

/// Reports race progress of a quest of the stored set to the backend (`WSDailyQuest.workQuestDaily`).
class WSDailyQuests final : public IDailyQuests {
public:
    void workQuestDaily(const std::string& nameQuest, std::int32_t amount) override;
};

}  // namespace Vexor::Drivora2
