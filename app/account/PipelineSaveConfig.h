#pragma once
// The migration steps of the two save sets, as the boot scene's resources holder keeps them.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/DataAsset.h"

namespace OtherModules::PipelineSave {

/// One migration step: what changes when a set written before Version() is loaded.
class SaveStepConfig : public Vexor::Lib::DataAsset {
public:
    /// The save version the step brings a set to.
    virtual std::int32_t GetVersion() const = 0;
    /// Changes the loaded set.
    virtual void ApplyChange() = 0;
    /// GetVersion().
    std::int32_t Version() const { return GetVersion(); }
};

/// The steps of the account set and of the device set.
class PipelineSaveConfig : public Vexor::Lib::DataAsset {
public:
    std::vector<std::shared_ptr<SaveStepConfig>> saveStepConfigs;
    std::vector<std::shared_ptr<SaveStepConfig>> localSaveStepConfigs;

    /// The account steps whose Version is at least preVersion, in list order.
    std::vector<SaveStepConfig*> GetNextSaveSteps(std::int32_t preVersion) const;
    /// The device steps whose Version is at least preVersion, in list order.
    std::vector<SaveStepConfig*> GetNextLocalSaveSteps(std::int32_t preVersion) const;
    /// After an edit: the account steps sorted by Version (the device steps stay as listed).
    void OnValidate();

    /// The game's asset: the account steps up to 0.0.24 and up to 0.0.29, no device step.
    static std::unique_ptr<PipelineSaveConfig> CreateAuthored();
};

}  // namespace OtherModules::PipelineSave

namespace Vexor::Drivora2 {

/// Up to 0.0.24 (version 2): nothing changes.
class Upto0_0_24 : public OtherModules::PipelineSave::SaveStepConfig {
public:
    std::int32_t GetVersion() const override { return 2; }
    void ApplyChange() override {}
};

/// Up to 0.0.29 (version 3): the story progress starts over as a new record.
class Upto0_0_29 : public OtherModules::PipelineSave::SaveStepConfig {
public:
    std::int32_t GetVersion() const override { return 3; }
    void ApplyChange() override;
};

}  // namespace Vexor::Drivora2
