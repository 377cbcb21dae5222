#pragma once
// Daily-quest progress made in play (a race reports its nitro uses). Until the backend installs its
// own, the stand-in drops the reports.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// Daily-quest progress made in play (`WSDailyQuest`).
class IDailyQuests {
public:
    virtual ~IDailyQuests() = default;
    /// Adds `amount` to the quest `nameQuest` (`workQuestDaily`). Stand-in: nothing.
    virtual void workQuestDaily(const std::string& nameQuest, std::int32_t amount) {}

    static void Install(std::shared_ptr<IDailyQuests> quests) { InstalledSlot<IDailyQuests>::Install(std::move(quests)); }
    static IDailyQuests& Current() { return InstalledSlot<IDailyQuests>::Current(); }
};

}  // namespace Vexor::Drivora2
