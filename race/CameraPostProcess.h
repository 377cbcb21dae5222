#pragma once
// Switches the post-processing layers of a volume by the player's graphics settings.
#include <memory>

#include "engine/objects/Component.h"
#include "engine/render/Volume.h"

namespace Vexor::Drivora {

/// Beside a post-processing volume: turns its bloom, vignette and depth-of-field layers on and off
/// by the graphics settings, at creation and whenever the settings change.
class CameraPostProcess : public Engine::Component {
public:
    /// The volume whose layers are switched.
    Engine::Ref<Engine::Volume> Volume;
    /// The volume profile's layers, each none when the profile lacks it.
    Engine::Bloom* LayerBloom = nullptr;
    Engine::Vignette* LayerVignette = nullptr;
    Engine::DepthOfField* LayerDOF = nullptr;

    CameraPostProcess() = default;
    /// A copy finds its layers again when it is created.
    CameraPostProcess(const CameraPostProcess& other) : Component(other), Volume(other.Volume) {}

    /// Bloom by the race flag in a race and the lobby flag elsewhere, vignette and depth of field
    /// by theirs; nothing before the configuration root exists.
    void OnChangeGraphic();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Keeps the layers alive while they are held.
    std::shared_ptr<Engine::VolumeProfile> profile;
    bool listening = false;
};

}  // namespace Vexor::Drivora
