/*
 * Clears a signed-out account in a fixed order: stop what could still write, delete the stored
 * data, then rebuild empty records.
 */
#include "app/account/SignOutWipe.h"

#include "app/account/GameManager.h"
#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/account/ports/ItemInventory.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Preferences.h"

namespace Vexor::Drivora2 {

void SignOutWipe::Run() {
    SaveDataManager::Instance().Unload();
    IAccountInventory::Current().EndInventory();
    // There may be no race manager, so the pointer is tested here and again below.
    if (Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance()) {
        race->CancelInvoke(Vexor::Drivora::GameManager::kCountdownCall);
        race->OnUpdateTime = nullptr;
    }
    Engine::DataFiles::DeleteAllTopLevelFiles();
    Engine::Preferences::DeleteAll();
    if (Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance()) race->ChapterIndex = -1;
    // Reloads the inventory from its file, so it must follow the deletion.
    UserDataManager::Instance().Init();
    LocalDataManager& device = LocalDataManager::Instance();
    device.CreateData();
    device.loginLocalData.SetTypeLogin(ELoginType::None);
    // Saved last, since the deletion above would remove an earlier write.
    device.SaveData();
}

}  // namespace Vexor::Drivora2
