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
    /// Each record from its file, in the set's order: version, login, app, tracking.
    void LoadData();
    /// The four records new, then Create() on each, in the set's order.
    void CreateData();
    /// The device migration.
    void ConvertData() { pipelineSaveData.ConvertLocalData(); }
    /// Init() on the four records in the set's order.
    void InitData();
    /// Save() on the four records in the set's order (each always writes).
    void SaveData();
};

}  // namespace Vexor::Drivora2
