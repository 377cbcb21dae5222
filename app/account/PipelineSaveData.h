#pragma once
// The save-version records of the two sets, and the migrations they run.
#include <cstdint>

#include "app/common/ISaveDatable.h"

namespace OtherModules::PipelineSave {

/// The account set's versions.
enum class VersionPipelineSave : std::int32_t { v_0_0_23 = 1, v_0_0_24 = 2, v_0_0_29 = 3 };

/// A set's version record, {"sv"}, for a build that writes version Current.
template <std::int32_t Current>
class SaveVersionRecord : public OtherModules::Common::ISaveDatable {
public:
    /// The version this build writes (not saved).
    static constexpr std::int32_t curSaveVersion = Current;

    /// sv.
    std::int32_t SaveVersion() const { return sv; }
    void SetSaveVersion(std::int32_t version) { sv = version; }
    /// Nothing.
    void Init() override {}
    /// sv = curSaveVersion.
    void Create() override { sv = curSaveVersion; }

    static void Fields(auto& self, auto&& field) { field("sv", self.sv); }

protected:
    std::int32_t sv = 0;
};

/// The version the account set was written at: "/saveversion.json".
class PipelineSaveData : public SaveVersionRecord<3> {
public:
    /// The record of the file; without one (or when it does not read) a record at curSaveVersion.
    static PipelineSaveData Load();
    /// Writes the file (always).
    void Save() override;
    /// Brings a set written at version 2 or below up to date: runs the account steps of the save
    /// pipeline from sv on, in their order, then sv = curSaveVersion (written by the set's next
    /// save). Without the pipeline's configuration nothing runs and sv stays, so a later start
    /// migrates.
    void ConvertOnlineData();
};

}  // namespace OtherModules::PipelineSave

namespace Vexor::Drivora2 {

/// The version the device set was written at: "/localsaveversion.json".
class PipelineLocalSaveData : public OtherModules::PipelineSave::SaveVersionRecord<1> {
public:
    /// The record of the file; without one (or when it does not read) a record at curSaveVersion.
    static PipelineLocalSaveData Load();
    /// Writes the file (always).
    void Save() override;
    /// Brings a set written at version 0 up to date: runs the device steps from sv on, then
    /// sv = curSaveVersion. Without the pipeline's configuration nothing runs and sv stays.
    void ConvertLocalData();
};

}  // namespace Vexor::Drivora2
