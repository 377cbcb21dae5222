/*
 * Drives three cosmetic followers of a car, each on its own frame callback. The name tag searches
 * the race's player list until it finds the driver of its parent car, then stops for good. The
 * shadow casts a ray at the road every frame and is placed at the hit point, at a height that
 * depends on the camera distance for the local car. The wheel follower copies its collider's pose
 * in LateUpdate.
 */
#include "race/car/CarAttachments.h"

#include "app/startup/GPUConfig.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "items/CarStaticConfig.h"
#include "race/IngameController.h"
#include "race/IntroSteps.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {
namespace {

const char* TierName(Vexor::Drivora::ETier tier) {
    using Vexor::Drivora::ETier;
    switch (tier) {
        case ETier::D: return "D";
        case ETier::C: return "C";
        case ETier::B: return "B";
        case ETier::A: return "A";
        case ETier::S: return "S";
        // No default label: None and values outside the enum both leave the switch and give
        // "None".
        case ETier::None: break;
    }
    return "None";
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// --- Name tag.

void CarNameController::Awake() {
    if (Engine::GameObject* canvas = canvasUI.Get()) canvas->SetActive(false);
}

void CarNameController::Update() {
    if (found) return;
    const CarBehaviour* car = GetGameObject().GetComponentInParent<CarBehaviour>(true);
    // While the car is in the Running state no match is attempted; the tag stays hidden and tries
    // again next frame.
    if (!car || car->CarState == CarBehaviour::State::Running) return;
    const IngameController* controller = IngameController::Registered();
    if (!controller) return;
    for (const auto& entry : controller->PlayerList) {
        const PlayerBehaviour* player = entry.Get();
        if (!player || player->Car.Get() != car) continue;
        // Latched before the canvas is looked at, so a tag without a canvas also stops searching.
        found = true;
        Engine::GameObject* canvas = canvasUI.Get();
        if (canvas) canvas->SetActive(true);
        SetText(txtPlayerName, player->Name);
        SetText(txtClassCar, player->CarConfig ? TierName(player->CarConfig->tier) : "");
        // The local player's tag is filled in like the others and then hidden again.
        if (canvas && controller->MyPlayer.Get() == player) canvas->SetActive(false);
        return;
    }
}

// --- Shadow.

void CarShadow::Start() {
    roadMask = Engine::LayerMask::GetMask({"Road"});
    carBehaviour = Engine::Ref<CarBehaviour>(GetGameObject().GetComponentInParent<CarBehaviour>(true));
    Engine::GameObject* shadow = Shadow.Get();
    if (!shadow) return;
    renderer = Engine::Ref<Engine::Renderer>(shadow->GetComponent<Engine::Renderer>());
    localDefault = shadow->LocalPosition();
    // Until the first placement the shadow rests at its greatest height above the authored
    // position.
    shadow->SetLocalPosition(localDefault + Engine::Vector3::up * maxDepth);
}

void CarShadow::Update() {
    Engine::GameObject* shadow = Shadow.Get();
    if (!shadow) return;
    const Engine::GameObject& car = GetGameObject();
    Engine::RaycastHit hit;
    // The ray starts 0.3 above the car's origin and is 1.0 long, so it finds road down to 0.7
    // below the origin, along the car's own down axis.
    const bool onRoad = Engine::Physics::Raycast(car.Position() + car.Up() * 0.3f, -car.Up(), hit, 1.0f, roadMask);
    if (!onRoad)
        if (Engine::Renderer* r = renderer.Get()) r->SetEnabled(false);

    // While the boss introduction shows, this applies to every car, local or not, and the camera
    // distance is ignored.
    if (const IntroduceBoss* boss = IntroduceBoss::Current(); boss && boss->IsShowing()) {
        if (onRoad) Place(hit.point, minDepth);
        return;
    }
    const IngameController* controller = IngameController::Registered();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    // The last test matters when both handles are empty: they would compare equal and pass for the
    // local car.
    if (!me || me->Car.Get() != carBehaviour.Get() || !carBehaviour) {
        const GPUConfig* gpu = GPUConfig::Instance();
        const auto tier = gpu ? gpu->gpuPerformance : GPUConfig::GPUPerformance::Low;
        // A missing GPUConfig counts as Low. On other tiers the shadow is left as it is, without
        // being placed.
        if (tier == GPUConfig::GPUPerformance::Low || tier == GPUConfig::GPUPerformance::Medium) shadow->SetActive(false);
        return;
    }
    // Undoes a switch-off from frames in which this car was not yet known as the local one.
    shadow->SetActive(true);
    if (!onRoad) return;
    float depth = minDepth;
    if (const Engine::Camera* cam = Engine::Camera::Main()) {
        const float distance = Engine::Vector3::Distance(car.Position(), cam->GetGameObject().Position());  // m
        // The remapped distance is a blend factor: 0 gives 0.02, 0.5 gives 0.05 and 1 gives 0.08
        // with the default depths.
        depth = minDepth + TMath::RemapClamp(distance, 3.7f, 5.0f, 0.0f, 1.0f) * (maxDepth - minDepth);
    }
    Place(hit.point, depth);
}

// Callers must have checked Shadow first, as it is dereferenced here without a test. This is also
// where the renderer comes back on after a frame off the road.
void CarShadow::Place(const Engine::Vector3& point, float depth) {
    Engine::GameObject* shadow = Shadow.Get();
    shadow->SetPosition(point + GetGameObject().Up() * depth);
    // Must follow the world placement: the authored offset is added in the parent's axes on top of
    // the road point.
    shadow->SetLocalPosition(shadow->LocalPosition() + localDefault);
    if (Engine::Renderer* r = renderer.Get()) r->SetEnabled(true);
}

}  // namespace Vexor::Drivora2

namespace Vexor::Drivo2 {

void SyncWheel::LateUpdate() {
    const Engine::WheelCollider* collider = WheelCollider.Get();
    Engine::GameObject* visual = targetVisual.Get();
    if (!collider || !visual) return;
    collider->GetWorldPose(pos, quat);
    visual->SetPosition(pos);
    // Position is copied exactly, only rotation is eased. With the default rate a 0.02 s frame
    // covers 0.4 of the gap, and a 0.05 s frame all of it.
    visual->SetRotation(Engine::Quaternion::Lerp(visual->Rotation(), quat, SpeedLerp * Engine::Time::DeltaTime()));
}

}  // namespace Vexor::Drivo2
