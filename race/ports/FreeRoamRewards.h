#pragma once
// The world map's free-roam reward points as the race claims them. Until the lobby installs its
// own, the stand-in claims nothing.
#include <memory>
#include <utility>

#include "app/account/WorldmapModeData.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// Claims of free-roam reward points (`FreeRoamRewardPoint.Claim`).
class IFreeRoamRewards {
public:
    /// The source label of a free-roam grant.
    static constexpr const char* kClaimSource = "free_roam_reward";

    virtual ~IFreeRoamRewards() = default;
    /// Marks the saved point claimed, grants its item with the source "free_roam_reward" without a
    /// notice and sends the inventory's change queue; it writes no file. Stand-in: nothing.
    virtual void Claim(FreeRoamRewardPoint& point) {}

    static void Install(std::shared_ptr<IFreeRoamRewards> rewards) { InstalledSlot<IFreeRoamRewards>::Install(std::move(rewards)); }
    static IFreeRoamRewards& Current() { return InstalledSlot<IFreeRoamRewards>::Current(); }
};

}  // namespace Vexor::Drivora2
