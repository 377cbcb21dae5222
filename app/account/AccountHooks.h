#pragma once
// What the account records and the user model ask of the folders above this one (items, the
// backend, multiplayer). Start-up installs the game's; until then the stand-ins answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/BoxAdsSaveData.h"
#include "app/common/ItemStack.h"

namespace Vexor::Drivora2 {

/// The local player's reward at the end of a multiplayer race.
struct MultiTopReward {
    std::vector<ItemStack> ArrayRewards;
    float bonusXP = 0.0f;  // experience points
};

/// The calls of the account records into higher folders.
class IAccountHooks {
public:
    virtual ~IAccountHooks() = default;
    /// Makes the account set's inventory the one its file holds. Stand-in: nothing.
    virtual void LoadInventory() {}
    /// Ends the account's inventory: sends still in flight change and write nothing when they
    /// end, and the next use starts an empty one. Stand-in: nothing.
    virtual void EndInventory() {}
    /// The ads box's ladder of that chapter reward index. Stand-in: no rungs, 8 hours.
    virtual Vexor::Drivora::AdsBoxLadder AdsBoxLadderOf(std::int32_t chapterRewardIndex) { return {}; }
    /// Sends the player's level and experience ("updateUserXP"). Stand-in: nothing.
    virtual void UpdateUserXP(std::int64_t level, std::int64_t xp) {}
    /// The backend user id of the signed-in player. Stand-in: "".
    virtual std::string BackendUserId() { return {}; }
    /// The local player's reward of the multiplayer race that just ended; none when there is no
    /// session. Stand-in: none.
    virtual std::optional<MultiTopReward> ClientEndGame() { return std::nullopt; }
    /// Claims an item for the player without a notice, naming the granting feature. Stand-in: nothing.
    virtual void Claim(const ItemStack& item, const std::string& position) {}
    /// Clears the claimed flag of every row of the multiplayer trophy road. Stand-in: nothing.
    virtual void ClearTrophyClaims() {}

    /// Installs the hooks (an empty pointer brings the stand-ins back).
    static void Install(std::shared_ptr<IAccountHooks> hooks);
    /// The installed hooks, else the stand-ins.
    static IAccountHooks& Current();
};

}  // namespace Vexor::Drivora2
