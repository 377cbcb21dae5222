/*
 * Resets the user model in place, both the records held here and the account records held by
 * SaveDataManager.
 */
#include "app/account/UserDataManager.h"

#include "app/account/SaveDataManager.h"
#include "app/account/ports/ItemInventory.h"

namespace Vexor::Drivora2 {

void UserDataManager::CreateData() {
    profile = EmptyProfile();
    setting = {};
    character = {};
    garage = {};
    IAccountInventory::Current().LoadInventory();
    SaveDataManager& saves = SaveDataManager::Instance();
    // Each record is emptied before its defaults are set, so no value of the previous player
    // survives in a field the defaults leave alone.
    saves.storyModeData = {};
    saves.storyModeData.CreateNew();
    saves.userTutorial = {};
    saves.userTutorial.SetDefaultData();
    saves.battlePassData = {};
    saves.battlePassData.SetDefaultData();
    saves.dailyRewardData = {};
    saves.dailyRewardData.SetDefaultData();
    saves.offerData = {};
    saves.offerData.CreateNew();
    saves.eventData = {};
}

}  // namespace Vexor::Drivora2
