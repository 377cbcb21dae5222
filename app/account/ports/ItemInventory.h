#pragma once
// The item folder as the account records see it: the inventory, the ads box ladders and the
// item claims. Until the game installs its own, the stand-in holds and grants nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/common/ItemStack.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora {

/// Hours between ladder resets (the ads-box configuration's ResetTime default).
inline constexpr double kAdsBoxResetHours = 8.0;

/// The shape of one ladder of the ads box, which the item folder configures.
struct AdsBoxLadder {
    std::int32_t rungs = 0;                 // rewards of the ladder
    double resetHours = kAdsBoxResetHours;  // hours between ladder resets
};

}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

/// The item inventory and item grants of the account.
class IAccountInventory {
public:
    virtual ~IAccountInventory() = default;
    /// Makes the account set's inventory the one its file holds. Stand-in: nothing.
    virtual void LoadInventory() {}
    /// Ends the account's inventory: sends still in flight change and write nothing when they
    /// end, and the next use starts an empty one. Stand-in: nothing.
    virtual void EndInventory() {}
    /// The ads box's ladder of that chapter reward index. Stand-in: no rungs, 8 hours.
    virtual Vexor::Drivora::AdsBoxLadder AdsBoxLadderOf(std::int32_t chapterRewardIndex) { return {}; }
    /// Claims an item for the player without a notice, naming the granting feature. Stand-in: nothing.
    virtual void Claim(const ItemStack& item, const std::string& position) {}

    /// Installs the inventory (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IAccountInventory> inventory) { InstalledSlot<IAccountInventory>::Install(std::move(inventory)); }
    /// The installed inventory, else the stand-in.
    static IAccountInventory& Current() { return InstalledSlot<IAccountInventory>::Current(); }
};

}  // namespace Vexor::Drivora2
