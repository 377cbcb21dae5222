#pragma once
// The account records' calls into the item folder and the backend, as the game wires them.
#include "app/account/AccountHooks.h"

/// The inventory load, item claims and the profile's experience and user id of the game;
/// multiplayer results and the trophy road answer as the stand-ins until the multiplayer
/// session installs its own.
class GameAccountHooks : public Vexor::Drivora2::IAccountHooks {
public:
    /// Installs these hooks and the item folder's cars record into the account set.
    static void InstallWithCarsRecord();

    void LoadInventory() override;
    void EndInventory() override;
    Vexor::Drivora::AdsBoxLadder AdsBoxLadderOf(std::int32_t chapterRewardIndex) override;
    void UpdateUserXP(std::int64_t level, std::int64_t xp) override;
    std::string BackendUserId() override;
    void Claim(const Vexor::Drivora2::ItemStack& item, const std::string& position) override;
};
