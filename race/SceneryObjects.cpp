/*
 * Animates small pieces of scenery: arrow materials that depend on a version, a bobbing buoy,
 * doors, turning blades and flashing lights. The obstacles work through a signal, where SetVersion
 * stores the value and ArrowObstacle's listener repaints its renderers. The others run on their
 * own from per-frame updates, trigger contacts or a repeating timer.
 */
#include "race/SceneryObjects.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Material.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

void ObstacleBase::SetVersion(int value) {
    // Stored before the signal is raised, because ArrowObstacle's listener ignores the argument
    // and reads version.
    version = value;
    OnVersionChange.Raise(value);
}

void ArrowObstacle::Awake() {
    // The signal lives in this component, so the listener goes with it.
    OnVersionChange.Add([this](int) { UpdateSate(); });
}

void ArrowObstacle::UpdateSate() {
    const std::shared_ptr<Engine::Material>& look = version != 0 ? MaterialVersion2 : MaterialVersion1;
    // Each renderer gets its own copy of the material, so changing one leaves the others and the
    // source untouched.
    for (const Engine::Ref<Engine::Renderer>& r : renderers)
        if (Engine::Renderer* renderer = r.Get()) renderer->SetMaterial(look ? std::make_shared<Engine::Material>(*look) : nullptr);
}

void ArrowObstacle::GetRendererInchild() {
    renderers.clear();
    for (Engine::Renderer* r : GetGameObject().GetComponentsInChildren<Engine::Renderer>(true)) renderers.emplace_back(r);
}

void Buoy::Start() { posOffset = GetGameObject().Position(); }

void Buoy::Update() {
    Engine::GameObject& self = GetGameObject();
    self.SetRotation(Engine::Quaternion::AngleAxis(degreesPerSecond * Engine::Time::DeltaTime(), Engine::Vector3::up) * self.Rotation());
    // Rebuilt from the start position each frame, so the bobbing never adds up to a drift.
    tempPos = posOffset;
    // A full bob takes 2 / frequency seconds: at frequency 0.5 the buoy is highest after 1 s and
    // again after 5 s.
    const double phase = Engine::Time::FixedTime() * Engine::Mathf::PI * frequency;
    tempPos.y += static_cast<float>(std::sin(phase)) * amplitude;
    self.SetPosition(tempPos);
}

void DoorAnimation::Start() {
    if (!animator) animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
}

void DoorAnimation::OnTriggerEnter(Engine::Collider&) { Fire(onTriggerEnterParameterName, OpenSound); }

void DoorAnimation::OnTriggerExit(Engine::Collider&) { Fire(onTriggerExitParameterName, CloseSound); }

void DoorAnimation::Fire(const std::string& trigger, const std::shared_ptr<Engine::AudioClip>& sound) {
    // An empty trigger name turns off the sound as well as the animation.
    if (trigger.empty()) return;
    if (Engine::AudioSource* source = GetComponent<Engine::AudioSource>(); source && sound) source->PlayOneShot(sound);
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void BladesRotate::Start() {
    Engine::GameObject& self = GetGameObject();
    // Separate draws keep the order of the random numbers fixed, which calls inside the argument
    // list would not.
    const float r1 = Engine::Random::Value(), r2 = Engine::Random::Value(), r3 = Engine::Random::Value();
    self.SetLocalRotation(self.LocalRotation() *
                          Engine::Quaternion::Euler(r1 * 360.0f * RotateSpeedX, r2 * 360.0f * RotateSpeedY, r3 * 360.0f * RotateSpeedZ));
}

void BladesRotate::Update() {
    Engine::GameObject& self = GetGameObject();
    const float dt = Engine::Time::DeltaTime();
    self.SetLocalRotation(self.LocalRotation() * Engine::Quaternion::Euler(RotateSpeedX * dt, RotateSpeedY * dt, RotateSpeedZ * dt));
}

void LightFlashing::Start() {
    m_Light = Engine::Ref<Engine::Light>(GetComponent<Engine::Light>());
    if (Engine::GameObject* glow = glowGO.Get())
        if (Engine::Renderer* renderer = glow->GetComponent<Engine::Renderer>()) m_Material = renderer->GetMaterial();
    // In smooth mode Update does the flashing, so the timer is started only for the stepped one.
    if (useSmooth) return;
    if (m_Material) color = m_Material->GetColor("_TintColor");
    InvokeRepeating(
        "Flash", [this] { Flash(time); }, time, time);
}

void LightFlashing::Update() {
    if (useSmooth) Flash(smoothTime);
}

void LightFlashing::Flash(float rate) {
    Engine::Light* light = m_Light.Get();
    if (!light) return;
    const float range = maxIntensity - minIntensity;
    // The intensity runs up and down between the limits: from 1 to 3 at rate 2, after 1.5 s
    // PingPong(3, 2) gives 1 and the light is at 2.
    const float amount = Engine::Mathf::PingPong(static_cast<float>(Engine::Time::TimeSinceStart()) * rate, range) + minIntensity;
    m_lightAmount = amount;
    light->intensity = amount;
    // Equal limits would divide by zero, so the share is then 0 and the tint's alpha becomes
    // minTint.
    m_percent = range != 0.0f ? std::fabs(amount) / range : 0.0f;
    m_negative = amount < 0.0f;
    if (m_negative || !m_Material) return;
    color.a = minTint + m_percent * (maxTint - minTint);
    m_Material->SetColor("_TintColor", color);
}

}  // namespace Vexor::Drivora2
