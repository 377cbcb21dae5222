#include "app/account/LocalDataManager.h"

#include "app/common/UserDataPathConfig.h"
#include "engine/platform/DataFiles.h"

namespace Vexor::Drivora2 {

void LocalDataManager::Preload() {
    if (Engine::DataFiles::Exists(UserDataPathConfig::LOCAL_APP_SAVE_VERSION_FILE))
        LoadData();
    else
        CreateData();
    ConvertData();
    InitData();
    SaveData();
}

void LocalDataManager::LoadData() {
    pipelineSaveData = PipelineLocalSaveData::Load();
    loginLocalData = LoginLocalData::Load();
    appLocalData = AppLocalData::Load();
    trackingSaveData = TrackingSaveData::Load();
}

void LocalDataManager::CreateData() {
    pipelineSaveData = {};
    loginLocalData = {};
    appLocalData = {};
    trackingSaveData = {};
    loginLocalData.Create();
    pipelineSaveData.Create();
    appLocalData.Create();
    trackingSaveData.Create();
}

void LocalDataManager::InitData() {
    pipelineSaveData.Init();
    loginLocalData.Init();
    appLocalData.Init();
    trackingSaveData.Init();
}

void LocalDataManager::SaveData() {
    pipelineSaveData.Save();
    loginLocalData.Save();
    appLocalData.Save();
    trackingSaveData.Save();
}

}  // namespace Vexor::Drivora2
