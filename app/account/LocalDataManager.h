#pragma once
// The device save set: the records kept on the device whoever signs in.
#include "app/account/AppLocalData.h"
#include "app/account/LoginLocalData.h"
#include "app/account/PipelineSaveData.h"
#include "app/tracking/TrackingSaveData.h"
#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// Owns the device records for the whole process: loaded in start-up phase 2, recreated by
/// the sign-out wipe.
class LocalDataManager : public Vexor::Lib::Singleton<LocalDataManager> {
public:
    PipelineLocalSaveData pipelineSaveData;
    LoginLocalData loginLocalData;
    AppLocalData appLocalData;
    TrackingSaveData trackingSaveData;

    /// Loads the set when its version file exists, else creates it; then migrates, initialises
    /// and saves it.
    void Preload() override;
    /// Each record from its file: version, login, app, tracking.
    void LoadData();
    /// New records (version, login, app, tracking), then Create() on login, version, app, tracking.
    void CreateData();
    /// The device migration.
    void ConvertData() { pipelineSaveData.ConvertLocalData(); }
    /// Init() on version, login, app, tracking.
    void InitData();
    /// Save() on version, login, app, tracking (each always writes).
    void SaveData();
};

}  // namespace Vexor::Drivora2
