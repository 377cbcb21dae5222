#pragma once
// The boot scene's holder of the save pipeline's configuration.
#include "app/account/PipelineSaveConfig.h"
#include "core/base/SingletonMono.h"

namespace OtherModules::Core {

/// Holds the save pipeline's configuration asset (its migration steps) for both save sets;
/// kept across scene loads and found in the scene.
class DataResources : public Vexor::Lib::SingletonBindAlive<DataResources> {
public:
    /// The save pipeline's configuration asset; set while the scene is authored.
    OtherModules::PipelineSave::PipelineSaveConfig* PipelineSaveConfig = nullptr;

    void OnAwake() override { SingletonBindAlive::OnAwake(); }
};

}  // namespace OtherModules::Core
