#pragma once
// The race camera's nitro effect: a wider view and a shake while the local car boosts.
#include "engine/objects/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "race/CameraController.h"

namespace Vexor::Drivora2 {

class INitro;

/// While the local car boosts above 30 in a running race: switches its exhaust on, widens the race
/// camera towards 90 degrees and drives the race camera's nitro shake by the car's speed.
class NitroEffect : public Engine::Component {
public:
    /// The race's virtual camera.
    Engine::Ref<Engine::VirtualCamera> mainCam;
    /// The main camera.
    Engine::Ref<Engine::Camera> cam;
    /// The virtual camera's authored field of view (degrees).
    float initFOV = 60.0f;
    /// The race camera's nitro source, taken at creation.
    CameraController::Source shakeData;

    /// Whether the last frame counted as boosting.
    bool Boosting() const { return boosting; }

    void Awake() override;
    void Update() override;

private:
    INitro* Nitro();

    /// The component behind the first INitro under the local car, once found.
    Engine::Ref<Engine::Component> carNitro;
    /// The INitro of the component last asked for and that component's id.
    INitro* nitro = nullptr;
    Engine::ObjectId nitroOf;
    bool boosting = false;
};

}  // namespace Vexor::Drivora2
