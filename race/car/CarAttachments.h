#pragma once
// Small parts car templates carry beside the physics controller: the floating name tag, the blob
// shadow under the local car, the visible-wheel follower and an empty audio set-up marker. None of
// them changes the physics.
#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Renderer.h"

namespace Engine {
class Text;
class WheelCollider;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarBehaviour;

/// The tag over a car with its driver's name and car tier; never shown over the local car.
class CarNameController : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> canvasUI;
    Engine::Ref<Engine::Text> txtPlayerName;
    Engine::Ref<Engine::Text> txtClassCar;

    void Awake() override;
    void Update() override;

private:
    bool found = false;
};

/// The blob shadow under the local player's car, raised off the road as the camera backs away.
class CarShadow : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Shadow;
    Engine::Ref<Engine::Renderer> renderer;
    int roadMask = 0;
    Engine::Ref<CarBehaviour> carBehaviour;
    /// Heights of the shadow above the road (m).
    float minDepth = 0.02f;
    float maxDepth = 0.08f;
    /// The shadow's authored local position.
    Engine::Vector3 localDefault;

    void Start() override;
    void Update() override;

private:
    void Place(const Engine::Vector3& point, float depth);
};

/// Marks a car template whose sounds are set up by hand; it does nothing.
class SetupAudioCar : public Engine::Component {};

}  // namespace Vexor::Drivora2

namespace Vexor::Drivo2 {

/// Glues a visible wheel to its wheel collider after every frame, turning it smoothly.
class SyncWheel : public Engine::Component {
public:
    Engine::Ref<Engine::WheelCollider> WheelCollider;
    Engine::Ref<Engine::GameObject> targetVisual;
    /// Turning rate factor (1/s).
    float SpeedLerp = 20.0f;
    Engine::Vector3 pos;
    Engine::Quaternion quat;

    void LateUpdate() override;
};

}  // namespace Vexor::Drivo2
