/*
 * Takes the device records through start-up. Loading, creating, initialising and saving all walk
 * the one table from Records, so they share its order, and a record missing from it would be
 * skipped by all four.
 */
#include "app/account/LocalDataManager.h"

#include "app/account/SaveSet.h"
#include "app/common/UserDataPathConfig.h"
#include "engine/platform/DataFiles.h"

namespace Vexor::Drivora2 {

namespace {

/// The set's table: its records in the order every step runs them.
auto Records(LocalDataManager& set) { return std::tie(set.pipelineSaveData, set.loginLocalData, set.appLocalData, set.trackingSaveData); }

}  // namespace

void LocalDataManager::Preload() {
    if (Engine::DataFiles::Exists(UserDataPathConfig::LOCAL_APP_SAVE_VERSION_FILE))
        LoadData();
    else
        CreateData();
    // A set just created has sv 1 already and passes through unchanged; a migrated one gets its
    // new sv written by the SaveData below.
    ConvertData();
    InitData();
    SaveData();
}

void LocalDataManager::LoadData() { SaveSet::Load(Records(*this)); }

void LocalDataManager::CreateData() { SaveSet::Create(Records(*this)); }

void LocalDataManager::InitData() { SaveSet::Init(Records(*this)); }

void LocalDataManager::SaveData() { SaveSet::Save(Records(*this)); }

}  // namespace Vexor::Drivora2
