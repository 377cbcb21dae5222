/*
 * Drives the flames, speeding them up with the car, and turns the light under the exhaust to the
 * ground. Update works only while the root system plays; otherwise it goes idle, and a later Play
 * or SetIsActive(true) brings it back.
 */
#include "race/car/CarNitro.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "race/car/CarBehaviour.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

bool CarNitro::IsActive() const { return nitroParticle && nitroParticle->IsPlaying(); }

void CarNitro::SetIsActive(bool value) {
    Engine::ParticleSystem* ps = nitroParticle.Get();
    if (!ps) return;
    if (value) WakeUpdate();  // flames handed over while the exhaust idled are followed from here
    if (value && !ps->IsPlaying())
        ps->Play(true);
    else if (!value)
        ps->Stop(true);
}

void CarNitro::Awake() {
    if (!carBehaviour) carBehaviour = Engine::Ref<CarBehaviour>(GetComponent<CarBehaviour>());
    // Lists already filled, as in a copy of a woken component, are kept; a second pass would enter
    // each system twice.
    if (!particleSystems.empty() || !nitroParticle) return;
    for (Engine::ParticleSystem* ps : nitroParticle->GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        particleSystems.emplace_back(ps);
        // Grows in step with particleSystems: Update pairs the two by index.
        listSimulationSpeedInit.push_back(ps->simulationSpeed);
    }
}

void CarNitro::Update() {
    Engine::ParticleSystem* flames = nitroParticle.Get();
    if (!flames) return;
    if (!flames->IsPlaying()) {
        // Only Play makes the flames play again: their Play wakes this.
        if (!(flames->wakeOnPlay.Id() == Id())) flames->wakeOnPlay = Engine::Ref<Engine::Component>(*this);
        SetUpdateIdle(true);
        return;
    }
    const CarBehaviour* car = carBehaviour.Get();
    if (Engine::ParticleSystem* light = nitroGroundParticle.Get()) {
        Engine::GameObject& o = light->GetGameObject();
        Engine::RaycastHit hit;
        // The ray starts 5 above the light, so ground slightly higher than the light is still hit.
        if (Engine::Physics::Raycast(o.Position() + Engine::Vector3::up * 5.0f, Engine::Vector3::down, hit, 99.0f, layerGround)) {
            const Engine::Vector3 back = car ? -car->GetGameObject().Forward() : -o.Forward();
            o.SetRotation(Engine::Quaternion::LookRotation(back, -hit.normal));
        }
    }
    // Scales the authored speed, not the current one, so nothing builds up over frames: at speed
    // 200 an authored 1.5 plays at 3.0.
    const float factor = TMath::RemapClamp(car ? car->speed : 0.0f, 0.0f, 200.0f, 0.5f, 2.0f);
    const bool running = car && car->CarState == CarBehaviour::State::Running;
    for (std::size_t i = 0; i < particleSystems.size(); ++i) {
        Engine::ParticleSystem* ps = particleSystems[i].Get();
        if (!ps) continue;
        if (running)
            ps->simulationSpeed = factor * (i < listSimulationSpeedInit.size() ? listSimulationSpeedInit[i] : 1.0f);
        else
            ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

}  // namespace Vexor::Drivora2
