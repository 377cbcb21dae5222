/*
 * Stores the version each save set was written at and migrates older sets. Both conversions work
 * alike: leave early if the set is recent enough, fetch the configuration, apply the steps, then
 * raise sv. They change memory only, so the owning set has to save afterwards.
 */
#include "app/account/PipelineSaveData.h"

#include "app/account/DataResources.h"
#include "app/account/PipelineSaveConfig.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"

namespace {

using OtherModules::PipelineSave::PipelineSaveConfig;
using Vexor::Drivora2::SaveFile;
using Vexor::Drivora2::UserDataPathConfig;

/// The save pipeline's configuration of the boot scene, or nullptr (logged).
const PipelineSaveConfig* Config() {
    // The resources holder may be absent as well as its configuration; both cases end in the same
    // logged nullptr.
    const OtherModules::Core::DataResources* resources = OtherModules::Core::DataResources::Instance();
    const PipelineSaveConfig* config = resources ? resources->PipelineSaveConfig : nullptr;
    if (!config) Engine::Log::Error("[PipelineSave] no save pipeline configuration; the save set is not migrated");
    return config;
}

}  // namespace

namespace OtherModules::PipelineSave {

PipelineSaveData PipelineSaveData::Load() {
    return SaveFile::LoadOrCreate<PipelineSaveData>("APP_SAVE_VERSION_FILE", UserDataPathConfig::APP_SAVE_VERSION_FILE);
}

void PipelineSaveData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::APP_SAVE_VERSION_FILE); }

void PipelineSaveData::ConvertOnlineData() {
    // Version 3 stops here. A set at 2 goes on and gets the steps of versions 2 and 3, since the
    // selection includes its own version.
    if (sv > static_cast<std::int32_t>(VersionPipelineSave::v_0_0_24)) return;
    const PipelineSaveConfig* config = Config();
    if (!config) return;
    for (SaveStepConfig* step : config->GetNextSaveSteps(sv)) step->ApplyChange();
    // Raised only after every step has run; setting it earlier would change nothing for this loop
    // but would mark an unfinished set as current.
    sv = curSaveVersion;
}

}  // namespace OtherModules::PipelineSave

namespace Vexor::Drivora2 {

PipelineLocalSaveData PipelineLocalSaveData::Load() {
    return SaveFile::LoadOrCreate<PipelineLocalSaveData>("LOCAL_APP_SAVE_VERSION_FILE", UserDataPathConfig::LOCAL_APP_SAVE_VERSION_FILE);
}

void PipelineLocalSaveData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::LOCAL_APP_SAVE_VERSION_FILE); }

void PipelineLocalSaveData::ConvertLocalData() {
    // Only sv 0 or below goes on; with no device step authored, the conversion then just raises sv
    // to 1.
    if (sv > 0) return;
    const PipelineSaveConfig* config = Config();
    if (!config) return;
    for (OtherModules::PipelineSave::SaveStepConfig* step : config->GetNextLocalSaveSteps(sv)) step->ApplyChange();
    sv = curSaveVersion;
}

}  // namespace Vexor::Drivora2
