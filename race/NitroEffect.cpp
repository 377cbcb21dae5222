/*
 * Turns the local car's boost into an exhaust effect, a wider view and a camera shake. Awake takes
 * the shake source and the resting field of view; Update then decides each frame whether the car
 * is boosting and drives all three from that answer. Without a local car the view eases back and
 * the shake is silent.
 */
#include "race/NitroEffect.h"

#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarNitro.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

namespace {

/// Field of view while boosting (degrees), and how fast the view moves to it (per second).
constexpr float kBoostFOV = 90.0f;
constexpr float kFOVRate = 5.0f;
/// Race speed above which a boost shows.
constexpr float kBoostSpeed = 30.0f;

}  // namespace

void NitroEffect::Awake() {
    if (CameraController* controller = CameraController::Instance()) shakeData = controller->NoiseNitro();
    if (mainCam) initFOV = mainCam->lens.FieldOfView;
    if (!cam) cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

INitro* NitroEffect::Nitro() {
    Engine::Component* component = carNitro.Get();
    // A component that is gone returns null here, before the kept INitro pointer could be handed
    // out.
    if (!component) return nullptr;
    // An id names one object for the whole process: its cast holds while it lives.
    if (!(component->Id() == nitroOf)) {
        nitroOf = component->Id();
        nitro = dynamic_cast<INitro*>(component);
    }
    return nitro;
}

void NitroEffect::Update() {
    boosting = false;
    float amp = 0.0f, freq = 0.0f;
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    if (const CarBehaviour* car = me ? me->Car.Get() : nullptr) {
        // The search stops at the first match; while there is none, it runs again next frame.
        if (!carNitro)
            for (Engine::Component* c : car->GetGameObject().GetComponentsInChildren<Engine::Component>(true))
                if (dynamic_cast<INitro*>(c)) {
                    carNitro = Engine::Ref<Engine::Component>(c);
                    break;
                }
        boosting = car->Shifting() && car->speed > kBoostSpeed && controller->StateGame == IngameController::stateGame::Running;
        // Called with false as well, which is what switches the exhaust off when the boost ends.
        if (INitro* exhaust = Nitro()) exhaust->SetIsActive(boosting);
        amp = TMath::RemapClamp(car->speed, 20.0f, 100.0f, 0.2f, 3.0f);
        freq = TMath::RemapClamp(car->speed, 20.0f, 100.0f, 1.0f, 10.0f);
    }
    // Each frame closes a share of the remaining gap: at 0.02 s the share is 0.1, so 60 goes to
    // 63, then 65.7.
    if (Engine::VirtualCamera* rig = mainCam.Get())
        rig->lens.FieldOfView =
            Engine::Mathf::Lerp(rig->lens.FieldOfView, boosting ? kBoostFOV : initFOV, Engine::Time::DeltaTime() * kFOVRate);
    if (shakeData) {
        const float scale = Engine::Time::TimeScale();
        // The time scale is a factor, so a time scale of 0 also stills the shake.
        shakeData->amp = (boosting ? amp : 0.0f) * scale;
        shakeData->freq = (boosting ? freq : 0.0f) * scale;
    }
}

}  // namespace Vexor::Drivora2
