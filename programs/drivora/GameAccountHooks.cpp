/*
 * Forwards the account records' calls to the item inventory, the ads box state and the backend
 * user. The object keeps no state of its own; InstallWithCarsRecord has to run before calls made
 * through IAccountHooks reach it.
 */
#include "programs/drivora/GameAccountHooks.h"

#include "backend/connection/WSFacade.h"
#include "backend/facades/WSUser.h"
#include "items/BoxAdsState.h"
#include "items/CarsSaveData.h"
#include "items/ItemData.h"
#include "items/ItemInventory.h"

void GameAccountHooks::InstallWithCarsRecord() {
    Vexor::Drivora2::IAccountHooks::Install(std::make_shared<GameAccountHooks>());
    Vexor::Drivora2::CarsSaveData::InstallInAccountSet();
}

void GameAccountHooks::LoadInventory() { OtherModules::Inventory::ItemInventory::Load(); }

void GameAccountHooks::EndInventory() {
    // Ending is allowed without a load: an inventory that was not initialized is left alone.
    if (OtherModules::Inventory::ItemInventory::Initialized()) OtherModules::Inventory::ItemInventory::Instance().Dispose();
}

Vexor::Drivora::AdsBoxLadder GameAccountHooks::AdsBoxLadderOf(std::int32_t chapterRewardIndex) {
    return Vexor::Drivora::BoxAdsState::LadderOf(chapterRewardIndex);
}

void GameAccountHooks::UpdateUserXP(std::int64_t level, std::int64_t xp) { Vexor::Drivora2::WSUser::UpdateUserXP(level, xp, {}, {}); }

// A missing user id becomes an empty string, so callers test for empty.
std::string GameAccountHooks::BackendUserId() { return Vexor::Drivora2::WSFacade::UserID().value_or(""); }

void GameAccountHooks::Claim(const Vexor::Drivora2::ItemStack& item, const std::string& position) {
    // The ItemData is a temporary built for this one claim.
    OtherModules::Inventory::ItemData(item.i, item.a).Claim(false, position);
}
