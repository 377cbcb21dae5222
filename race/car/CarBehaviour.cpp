#include "race/car/CarBehaviour.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/FloatBits.h"
#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/BoundMesh.h"
#include "race/IngameController.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/RaceLayers.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

using Engine::Vector3;
using Engine::Mathf::Clamp;
using Engine::Mathf::Lerp;
using Engine::Mathf::MoveTowards;

namespace {
/// The race's speed unit per m/s of body velocity.
constexpr float kSpeedUnit = 2.7f;
/// Engine speed above which a step falls back, and where it falls back to (rpm).
constexpr float kRpmCeiling = 5500.0f, kRpmFallback = 5200.0f;
/// Downforce of an airborne wheel (N) and the drift's yaw torque (N·m).
constexpr float kAirborneForce = 10000.0f, kDriftTorque = 60000.0f;
/// Below this divisor the friction stiffness would be unbounded.
constexpr float kMinSlip = 1e-4f;
/// The nitro timer's name among the component's pending calls.
constexpr const char* kNitroTimer = "NitroTimer";

/// Signed angle (degrees) from `from` to `to` about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Vector3::Angle(from, to);
    return Vector3::Dot(axis, Vector3::Cross(from, to)) < 0.0f ? -angle : angle;
}
}  // namespace

const float CarBehaviour::efficiencyTable[kEfficiencySteps] = {0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
                                                               0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};

NitroStack& CarSetting::CurrentNitroStack() {
    // One test for both bounds: a negative index turns into one past any size.
    if (static_cast<std::size_t>(currentNitroIndex) < NitroStackList.size())
        return NitroStackList[static_cast<std::size_t>(currentNitroIndex)];
    return GaugeNitro;
}

const NitroStack& CarSetting::CurrentNitroStack() const { return const_cast<CarSetting*>(this)->CurrentNitroStack(); }

void CarSetting::Init() {
    // A stack car with no stacks falls back to its gauge so that the store is never missing.
    currentNitroIndex = TypeNitro == NitroType::Stack && !NitroStackList.empty() ? static_cast<int>(NitroStackList.size()) - 1 : -1;
    for (NitroStack& s : NitroStackList) s.CurrentNitroAmount = s.MaxNitroAmount;
}

CarBehaviour::CarBehaviour(const CarBehaviour& other)
    : Component(other),
      carBound(other.carBound),
      CarState(other.CarState),
      currentGear(other.currentGear),
      StatsSetting(other.StatsSetting),
      carSounds(other.carSounds),
      carSetting(other.carSetting),
      NeutralGear(other.NeutralGear),
      myRigidbody(other.myRigidbody),
      wheels(other.wheels),
      carParticles(other.carParticles),
      carWheels(other.carWheels),
      carLights(other.carLights),
      cameraView(other.cameraView),
      idPlayer(other.idPlayer),
      isBot(other.isBot),
      isNPC(other.isNPC) {
    InputEntry.Steer = other.InputEntry.Steer;
    InputEntry.RawSteer = other.InputEntry.RawSteer;
    InputEntry.Accel = other.InputEntry.Accel;
    InputEntry.Brake = other.InputEntry.Brake;
    InputEntry.Dritf = other.InputEntry.Dritf;
    InputEntry.Nitro = other.InputEntry.Nitro;
}

float CarBehaviour::Efficiency(float rpm) {
    const int index = std::clamp(static_cast<int>(rpm / efficiencyTableStep), 0, kEfficiencySteps - 1);
    return efficiencyTable[index];
}

float CarBehaviour::SpinAngle(float degrees) {
    // Below 720 the quotient by 360 rounds below 2, and from 360 on to 1 and up, where taking 360 off
    // is exact; above +0 and below 360 it floors to +0, and t - 0 is t.
    if (!(0.0f < degrees && degrees < 720.0f)) return Engine::Mathf::Repeat(degrees, 360.0f);
    return degrees - static_cast<float>(degrees >= 360.0f) * 360.0f;  // the turn taken off without a branch
}

bool CarBehaviour::DrivenAxle() const { return carWheels.wheels.frontWheelDrive || carWheels.wheels.backWheelDrive; }

bool CarBehaviour::IsMyPlayerCar() {
    const IngameController* controller = IngameController::Registered();  // every physics step: no search
    const PlayerBehaviour* me = controller ? stepMyPlayer.Get(controller->MyPlayer) : nullptr;
    // The player's car handle names this car exactly when it carries this car's id: a live car
    // resolves its own id to itself, and no other id to itself.
    return me && me->Car.Id() == Id();
}

void CarBehaviour::Awake() {
    if (!myRigidbody) myRigidbody = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    if (!carBound) carBound = Engine::Ref<BoundMesh>(GetComponent<BoundMesh>());
    CarState = State::Idle;
    if (carSetting.automaticGear) NeutralGear = false;
    if (Engine::GameObject* wheel = carSetting.carSteer.Get()) steerCurAngle = wheel->LocalEulerAngles();
    SetupWheels();
    IsDrifting = false;
    shiftUpKey = InputEntry.OnShiftUp.Add([this] { ShiftUp(); });
    shiftDownKey = InputEntry.OnShiftDown.Add([this] { ShiftDown(); });
    carSetting.Init();
}

void CarBehaviour::OnDestroy() {
    InputEntry.OnShiftUp.Remove(shiftUpKey);
    InputEntry.OnShiftDown.Remove(shiftDownKey);
}

void CarBehaviour::Start() {
    if (Engine::Rigidbody* body = myRigidbody.Get()) body->SetCenterOfMass(carSetting.shiftCentre);
    soundsStarted = true;
}

void CarBehaviour::SetupWheels() {
    const WheelSetting& s = carWheels.setting;
    for (const WheelComponent& w : wheels) {
        Engine::WheelCollider* c = w.collider.Get();
        if (!c) continue;
        Engine::WheelSettings settings = c->GetWheelSettings();
        settings.suspensionDistance = s.Distance;
        settings.suspensionSpring.spring = carSetting.springs;
        settings.suspensionSpring.damper = carSetting.dampers;
        settings.radius = s.Radius;
        settings.mass = s.Weight;
        for (Engine::WheelFrictionCurve* curve : {&settings.forwardFriction, &settings.sidewaysFriction}) {
            curve->asymptoteValue = 1.0f;
            curve->asymptoteSlip = 2.0f;
            curve->stiffness = carSetting.stiffness;
        }
        c->SetWheelSettings(settings);
    }
}

void CarBehaviour::PlaySwitchGear() {
    if (Engine::AudioSource* sound = carSounds.switchGear.Get()) sound->Play();
}

void CarBehaviour::SetShiftParticlesRate(float rate) {
    for (const auto& ps : carParticles.shiftParticles)
        if (ps) ps->rateOverTime = rate;
}

void CarBehaviour::ShiftUp() {
    const float clock = static_cast<float>(Engine::Time::TimeSinceLevelLoad());
    if (clock < shiftDelay || currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
    PlaySwitchGear();
    SetShiftParticlesRate(1000.0f);
    if (carSetting.automaticGear || currentGear != 0) {
        ++currentGear;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;  // reverse, then neutral, then first
    }
    shiftDelay = clock + 1.0f;
    shiftTime = 1.5f;
}

void CarBehaviour::ShiftDown() {
    const float clock = static_cast<float>(Engine::Time::TimeSinceLevelLoad());
    if (clock < shiftDelay || (currentGear == 0 && !NeutralGear)) return;
    PlaySwitchGear();
    if (carSetting.automaticGear) {
        if (currentGear > 0) --currentGear;
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (currentGear > 1) {
        --currentGear;
    } else if (!NeutralGear) {
        currentGear = 0;
        NeutralGear = true;
    }
    shiftTime = 2.0f;
    shiftDelay = clock + 0.1f;
}

void CarBehaviour::ResetWheel() {
    for (WheelComponent& w : wheels) {
        if (Engine::WheelCollider* c = w.collider.Get()) c->SetSteerAngle(0.0f);
        w.rotation = 0.0f;
        w.rotation2 = 0.0f;
    }
}

void CarBehaviour::MuteAllAudio(bool mute) {
    for (Engine::AudioSource* source : GetGameObject().GetComponentsInChildren<Engine::AudioSource>(true)) source->SetMute(mute);
}

void CarBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.rigidbody && collision.rigidbody == myRigidbody) return;
    const Engine::Collider* other = collision.collider.Get();
    if (other && other->GetGameObject().Layer() == Engine::LayerMask::NameToLayer("Road")) return;
    if (Engine::Rigidbody* body = myRigidbody.Get()) body->SetAngularVelocity(Vector3::zero);
    dritfFactor = 0.0f;
    IsDrifting = false;
}

// --- The physics step.

void CarBehaviour::FixedUpdate() {
    Engine::Rigidbody* body = stepBody.Get(myRigidbody);
    if (!body) return;
    const float step = Engine::Time::FixedDeltaTime();  // s
    const Input& in = InputEntry;

    // 1. Speed; a sudden loss of more than 10 in one step loosens the tyres.
    speed = body->Velocity().magnitude() * kSpeedUnit;
    if (speed < lastSpeed - 10.0f && slip < 10.0f) slip = lastSpeed / 15.0f;
    lastSpeed = speed;

    // 2. Input.
    if (DrivenAxle()) {
        if (!IsDrifting)
            steer = in.Steer;
        else if (in.Dritf)
            steer = Sign(in.Steer);
        accel = in.Accel;
        brake = in.Brake;
    } else {
        accel = 0.0f;
    }

    // 3. The steering wheel in the cockpit.
    if (Engine::GameObject* wheel = stepSteeringWheel.Get(carSetting.carSteer))
        wheel->SetLocalEulerAngles({steerCurAngle.x, steerCurAngle.y, steerCurAngle.z + steer * -120.0f});

    // 4. Automatic gearbox.
    if (carSetting.automaticGear) {
        if (currentGear == 0 && accel > 0.0f) {
            if (speed < 5.0f) ShiftUp();
        } else if (currentGear == 1 && accel < 0.0f) {
            if (speed < 5.0f) ShiftDown();
        } else if (motorRPM > carSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) {
            ShiftUp();
        } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
            ShiftDown();
        }
    }

    // 5. Reverse: in gear 0 at a standstill the brake pedal drives backwards and the throttle brakes.
    // Neutral of a manual gearbox is not reverse: there the throttle only revs the engine.
    if (speed < 1.0f) Backward = true;
    if (currentGear != 0) Backward = false;
    if (currentGear == 0 && !NeutralGear && Backward && !carSetting.gears.empty() && speed < carSetting.gears[0] * -10.0f) accel = -accel;

    // 6. The wheel-speed ceiling settles at accel x 5500 rpm.
    wantedRPM = accel * 5500.0f * 0.1f + wantedRPM * 0.9f;

    // 7. Drift.
    if (in.Dritf) body->AddRelativeTorque(Vector3::up * (steer * (currentGear == 0 ? -kDriftTorque : kDriftTorque)));
    if (in.Dritf) IsDrifting = true;
    if (in.Dritf || IsDrifting)
        dritfFactor = MoveTowards(dritfFactor, 1.0f, 0.1f);
    else
        dritfFactor = MoveTowards(dritfFactor, 0.0f, step * 0.5f);
    if (in.RawSteer != 0.0f) IsDrifting = false;
    if (brake || accel < 0.0f) dritfFactor *= 0.99f;

    // 8. Each wheel: engine speed sample, brakes and slip, friction, the visible wheel, ground contact.
    float rpmSum = 0.0f;
    int driven = 0;
    const int lastGear = static_cast<int>(carSetting.gears.size()) - 1;
    const int gear = std::clamp(currentGear, 0, std::max(lastGear, 0));
    const std::size_t count = wheels.size();
    wheelLinks.resize(count);
    TiltRotations();
    // What the wheel effects and the nitro refill read that the wheel pass leaves as it is.
    const bool wheelSmoke = stepSmoke.Get(carParticles.brakeParticlePerfab) != nullptr;
    NitroStack* store = wheelSmoke ? &carSetting.CurrentNitroStack() : nullptr;
    const bool driftRefill = speed > 20.0f && !shifting && dritfFactor > 0.0f;
    const float refill = store ? step * store->NitroRefilSpeed : 0.0f;
    const float driftRefillStep = store ? step * store->NitroDritfRefilSpeed : 0.0f;
    const float fade = step * 10.0f;
    if (wheelSmoke && wheelParticles.size() < count) wheelParticles.resize(count);  // empty records until first contact
    // The friction curves' parts that no wheel of the pass changes: the drift and the steering are
    // settled before it, while the slip and the ground's grip move from wheel to wheel.
    const float extremumSlip = std::max(1.0f, dritfFactor * 5.0f);
    const float forwardGrip = Clamp(std::abs(1.0f - std::max(std::abs(steer), dritfFactor * 0.2f)), 0.9f, 1.0f);
    const float sidewaysGrip = std::abs(1.0f - dritfFactor * 0.2f) * 1.5f;
    const float forwardStiffness = carSetting.stiffness * 0.2f;
    // In neutral, or on the brake in the low gears, a driven wheel counts as the idle engine speed.
    const bool idleSample = NeutralGear || (brake && currentGear <= 1);
    const float idleRpm = carSetting.idleRPM * accel;
    const float rollingBrake = accel == 0.0f || NeutralGear ? 1000.0f : 0.0f;
    // The slip a rolling wheel settles towards: by the steering when fast, less when slower or at rest.
    const float rollingSlip = speed > 100.0f ? std::abs(steer) + 1.0f : speed > 0.0f ? 1.5f : 0.01f;
    // Filled anew for every wheel: a grounded wheel's ground and slip, and the spin and centre always.
    Engine::WheelReading reading;
    // Neither list changes size in the step: their elements are read by pointer, not through the
    // vectors again after every call out of the loop.
    WheelComponent* const wheelData = wheels.data();
    WheelLinks* const linkData = wheelLinks.data();
    for (std::size_t i = 0; i < count; ++i) {
        WheelComponent& w = wheelData[i];
        WheelLinks& links = linkData[i];
        Engine::WheelCollider* c = links.collider.Get(w.collider);
        if (!c) continue;
        const bool rear = i >= 2;
        // The wheel's input and curves are gathered over the step and handed to the world once at its end.
        const bool grounded = c->ReadStep(reading, links.step, links.worldLink);
        Engine::WheelInput& drive = links.step.input;
        const float wheelRpm = reading.rpm;
        links.stepRpm = wheelRpm;
        if (w.drive) {
            rpmSum += idleSample ? idleRpm : wheelRpm;
            ++driven;
        }

        if (accel < 0.0f || (brake && rear)) {
            drive.brakeTorque = carSetting.brakePower;
            wantedRPM = 0.0f;
            if (brake && accel > 0.0f)
                slip = Lerp(slip, 5.0f, accel * 0.01f);
            else
                slip = Lerp(slip, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
            w.rotation = w_rotate;
        } else if (!brake) {
            drive.brakeTorque = rollingBrake;
            slip = Lerp(slip, rollingSlip, 0.02f);
            w_rotate = w.rotation;
        }  // a front wheel under the handbrake with the throttle on is left as it is

        // Both friction curves go to the wheel with its drive at the end of the step.
        const float divisor = std::max(slip, kMinSlip);
        Engine::WheelFrictionCurve& forward = links.step.forward;
        forward.extremumSlip = extremumSlip;
        forward.extremumValue = forwardGrip * currentFrictionEnvironment;
        forward.stiffness = forwardStiffness / divisor;
        Engine::WheelFrictionCurve& sideways = links.step.sideways;
        sideways.extremumSlip = extremumSlip;
        sideways.extremumValue = sidewaysGrip;
        sideways.stiffness = carSetting.stiffness / divisor;

        Engine::GameObject* visible = links.visible.Get(w.wheel);
        w.rotation = SpinAngle(w.rotation + step * wheelRpm * 0.5f * 360.0f / 60.0f);
        w.rotation2 = Clamp(Lerp(w.rotation2, drive.steerAngle * 5.0f, 0.1f), -60.0f, 60.0f);
        if (visible) {
            const float side = visible->LocalPosition().x;
            // Right and left wheels take turns: the side picks its turn without a branch.
            const Engine::Quaternion& turn = tiltRotation[static_cast<int>(side > 0.0f) + 2 * static_cast<int>(side == 0.0f)];
            visible->SetLocalRotation(turn, -w.rotation, w.rotation2);
        }

        if (grounded) {
            if (wheelSmoke) {
                // The surfaces under the wheel, matched once for the grip and the wheel's effects.
                bool rough = false;
                std::optional<Engine::TagName> groundTag;
                // The world's link to the ground holds while the ground is in it: its collider is alive.
                if (const Engine::Collider* ground = reading.ground) {
                    groundTag.emplace(ground->GetGameObject().GetTagName());
                    for (const HitGround& surface : carSetting.hitGround) {
                        if (!(surface.tag == *groundTag)) continue;
                        currentFrictionEnvironment = surface.frictionEnvironment;
                        rough = surface.grounded;
                    }
                }
                if (rough && speed > 70.0f) drive.brakeTorque = 2000.0f;
                // The nitro refills faster while the car drifts.
                const bool drifting = driftRefill && std::abs(reading.sidewaysSlip) > 0.1f;
                store->CurrentNitroAmount =
                    MoveTowards(store->CurrentNitroAmount, store->MaxNitroAmount, drifting ? driftRefillStep : refill);
                WheelEffects(i, links, groundTag ? &*groundTag : nullptr, std::abs(reading.sidewaysSlip), fade, rough);
            }
        } else {
            FadeWheelEffects(static_cast<int>(i));
            body->AddForce(Vector3::down * kAirborneForce);
        }

        if (visible) visible->SetPosition(reading.position);
    }

    // 9. Engine speed: 5 % of the gap to the driven wheels' average through the gear, each step.
    if (driven > 0) {
        const float average = driven > 1 ? rpmSum / static_cast<float>(driven) : rpmSum;
        const float ratio = carSetting.gears.empty() ? 0.0f : carSetting.gears[static_cast<std::size_t>(gear)];
        motorRPM = motorRPM * 0.95f + std::abs(average * ratio) * 0.05f;
        if (motorRPM > kRpmCeiling) motorRPM = kRpmFallback;
    }

    // 10. Efficiency.
    const float efficiency = Efficiency(motorRPM);

    // 11. Counter-steer out of a drift.
    if (IsDrifting && in.RawSteer == 0.0f && !in.Dritf) steer = in.Steer * -3.0f;
    steer = Clamp(steer, -1.0f, 1.0f);

    // 12. Motor torque and steering.
    const bool boosting = shift && shifmotor && currentGear >= 2;
    const float ratio = carSetting.gears.empty() ? 0.0f : carSetting.gears[static_cast<std::size_t>(gear)];
    // The steering lock narrows with the speed alike on every wheel.
    const float narrowing = Clamp(speed / carSetting.maxSteerAngle, 1.0f, std::max(carSetting.maxSteerAngle, 1.0f));
    const float rpmCeiling = std::abs(wantedRPM);
    const bool coasting = brake || accel == 0.0f || NeutralGear;
    const bool underLimit = (speed < carSetting.LimitForwardSpeed && currentGear > 0) ||
                            (speed < carSetting.LimitBackwardSpeed && currentGear == 0) || boosting;
    const float fullTorque = curTorque * ratio * efficiency;
    for (std::size_t i = 0; i < count; ++i) {
        WheelComponent& w = wheelData[i];
        WheelLinks& links = linkData[i];
        Engine::WheelCollider* c = links.collider.object;  // resolved by the wheel pass of this step
        if (!c) continue;
        Engine::WheelInput& drive = links.step.input;
        if (w.drive) {
            if (std::abs(links.stepRpm) > rpmCeiling) {
                drive.motorTorque = 0.0f;
            } else if (coasting) {
                drive.motorTorque = 0.0f;
            } else if (underLimit) {
                // Any throttle drives fully; its amount only sets the wheel-speed ceiling.
                drive.motorTorque = fullTorque + drive.motorTorque * 0.9f;
            } else {
                drive.motorTorque = 0.0f;
                drive.brakeTorque = 0.0f;
            }
        }
        if (brake)
            drive.steerAngle = Lerp(drive.steerAngle, steer * w.maxSteer, 0.05f);
        else
            drive.steerAngle = steer * w.maxSteer / narrowing;
        c->SetFrictionAndDrive(links.step, links.worldLink);
    }

    // 13. Slope damping of the local player's car.
    if (IsMyPlayerCar()) SlopeDamping();
}

void CarBehaviour::SlopeDamping() {
    Engine::Rigidbody* body = myRigidbody.Get();
    const Engine::GameObject& car = GetGameObject();
    Engine::RaycastHit hit;
    static Engine::NamedLayerMask road("Road");
    if (!Engine::Physics::Raycast(car.Position(), Vector3::down, hit, 999.0f, road.Get())) return;
    Vector3 spin = body->AngularVelocity();  // rad/s, world axes
    const float roll = SignedAngle(car.Up(), hit.normal, car.Forward());
    const float pitch = SignedAngle(car.Up(), hit.normal, car.Right());
    if (std::abs(pitch) > 5.0f) spin.x = 0.0f;
    if (std::abs(roll) > 15.0f) spin.z *= -0.5f;
    body->SetAngularVelocity(spin);
}

// --- Wheel smoke, skid sounds, lights and engine sound.

void CarBehaviour::TiltRotations() {
    const float tilt = carWheels.setting.Rotation_z;
    // By bits: the turns of +0 and -0 differ in the sign of a zero.
    if (tiltKnown && Engine::SameBits(tilt, tiltSeen)) return;
    tiltKnown = true;
    tiltSeen = tilt;
    tiltRotation[0] = Engine::Quaternion::Euler(0.0f, 180.0f, -tilt);
    tiltRotation[1] = Engine::Quaternion::Euler(0.0f, 180.0f, tilt);
    tiltRotation[2] = Engine::Quaternion::Euler(0.0f, 180.0f, tilt * 0.0f);
}

ParticleAndSoundAtWheel* CarBehaviour::WheelParticle(std::size_t wheel) {
    if (wheelParticles.size() < wheels.size()) wheelParticles.resize(wheels.size());
    ParticleAndSoundAtWheel& record = wheelParticles[wheel];
    if (wheelLinks[wheel].record.Get(record)) return &record;  // sized by the physics step
    const Engine::GameObject* smoke = carParticles.brakeParticlePerfab.Get();
    const Engine::WheelCollider* c = wheels[wheel].collider.Get();
    if (!smoke || !c) return nullptr;
    Engine::GameObject& obj = Engine::Instantiate(*smoke, c->WorldPosition(), Engine::Quaternion::identity, &GetGameObject());
    obj.SetName("WheelParticle");
    obj.SetActive(true);  // the template itself sits switched off on the car
    record.Obj = Engine::Ref<Engine::GameObject>(&obj);
    record.PS = Engine::Ref<Engine::ParticleSystem>(obj.GetComponent<Engine::ParticleSystem>());
    Engine::AudioSource& audio = obj.AddComponent<Engine::AudioSource>();
    audio.SetMaxDistance(50.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetDopplerLevel(5.0f);
    // Full up close, a quarter at half the range, silent at the edge.
    Engine::AnimationCurve fade;
    fade.AddKey({0.0f, 1.0f, 0.0f, -3.0f});
    fade.AddKey({0.5f, 0.25f, -1.0f, -1.0f});
    fade.AddKey({1.0f, 0.0f, 0.0f, 0.0f});
    audio.SetCustomRolloff(std::move(fade));
    audio.SetOutputAudioMixerGroup(carSounds.brakeAudioMixer);
    record.Audio = Engine::Ref<Engine::AudioSource>(&audio);
    return &record;
}

// Called by the wheel pass alone, once per grounded wheel: built into it.
[[gnu::always_inline]] inline void CarBehaviour::WheelEffects(std::size_t wheel, WheelLinks& links, const Engine::TagName* groundTag, float sideways,
                                                              float fade, bool rough) {
    // The kept record at once; the first contact (or a lost smoke object) makes one.
    if (!links.record.Get(wheelParticles[wheel])) {
        if (!WheelParticle(wheel)) return;
        links.record.Get(wheelParticles[wheel]);  // a record just made names new objects
    }
    Engine::ParticleSystem* ps = links.record.particles;
    Engine::AudioSource* audio = links.record.sound;
    if (!audio) return;
    const bool handbrake = brake;  // the driver's handbrake of this step
    const bool moving = speed > 1.0f;
    const bool skidding = (handbrake || sideways > 0.3f) && moving;
    // The surfaces the wheel pass matched for the grip, matched again by the same tag.
    if (groundTag) for (const HitGround& surface : carSetting.hitGround) {
        if (!(surface.tag == *groundTag)) continue;
        // A clip set again is left as it is: no handle copy for it. The skid picks its clip without
        // a branch, and a rolling wheel's clip waits until the last one has played out.
        const std::shared_ptr<Engine::AudioClip>& clip = skidding ? surface.brakeSound : surface.groundSound;
        if (audio->Clip() != clip && (skidding || !audio->IsPlaying())) audio->SetClip(clip);
        if (ps) ps->startColor = surface.brakeColor;
    }
    auto smoke = [&](float rate, float factor) {
        if (!ps) return;
        ps->Play();
        ps->emissionEnabled = true;
        ps->rateOverTime = Lerp(ps->rateOverTime, rate, factor);
    };
    auto sound = [&](float volume) {
        audio->SetVolume(volume);
        if (!audio->IsPlaying()) audio->Play();
    };
    if (rough && speed > 5.0f && !handbrake) {
        smoke(100.0f, 0.1f);
        sound(0.5f);
    } else if ((handbrake || sideways > 0.2f) && moving) {
        if (accel < 0.0f || wheel >= 2) {
            smoke(100.0f, 0.5f);
            sound(10.0f);
        }  // a front wheel with the throttle on is left as it is
    } else {
        // A fade that leaves a value as it is writes nothing: a volume the source holds is finite
        // and within 0..1 already.
        if (ps) {
            float rate = ps->rateOverTime;
            if (links.smokeFade.Fade(rate, 0.05f)) ps->rateOverTime = rate;
            if (rate < 2.0f) ps->emissionEnabled = false;
        }
        float volume = audio->Volume();
        if (links.soundFade.Fade(volume, fade)) audio->SetVolume(volume);
    }
}

void CarBehaviour::FadeWheelEffects(int wheel) {
    if (static_cast<std::size_t>(wheel) >= wheelParticles.size()) return;
    Engine::ParticleSystem* ps = wheelParticles[static_cast<std::size_t>(wheel)].PS.Get();
    if (!ps) return;
    ps->rateOverTime = Lerp(ps->rateOverTime, 0.0f, 0.1f);
    if (ps->rateOverTime < 2.0f) ps->emissionEnabled = false;
}

// The frame step's parts are built into it: each runs once a frame for every car.
[[gnu::always_inline]] inline void CarBehaviour::LightsAndEngineSound(float dt) {
    --updateLightFrame;
    if (updateLightFrame < 0 && carLights.UseMaterial) {
        const bool braking = brake || accel < 0.0f || speed < 1.0f;
        const bool reversing = speed > 2.0f && currentGear == 0;
        for (const auto& light : carLights.listLightMeshRenderer) {
            Engine::MeshRenderer* renderer = light.Get();
            if (!renderer) continue;
            const std::shared_ptr<Engine::Material> material = renderer->GetMaterial();
            if (!material) continue;
            Engine::Color glow = material->GetColor(emissionID);
            glow = Engine::Color::Lerp(glow, braking ? carLights.ColorBrake : carLights.ColorDisable, dt * 5.0f);
            glow = Engine::Color::Lerp(glow, reversing ? carLights.ColorReverse : carLights.ColorDisable, dt * 5.0f);
            material->SetColor(emissionID, glow);
        }
    }
    if (updateLightFrame < 0) updateLightFrame = isBot ? 30 : 5;

    const float range = carSetting.shiftUpRPM - carSetting.idleRPM;
    const float ratio = range != 0.0f ? (motorRPM - carSetting.idleRPM) / range : 0.0f;
    Pitch = Clamp(ratio + 1.2f, 1.0f, 10.0f);
    shiftTime = MoveTowards(shiftTime, 0.0f, 0.1f);
    Engine::AudioSource* idle = frameSounds.idle;
    Engine::AudioSource* low = frameSounds.low;
    Engine::AudioSource* high = frameSounds.high;
    auto toward = [](Engine::AudioSource* s, float volume, float factor) {
        if (s) s->SetVolume(Lerp(s->Volume(), volume, factor));
    };
    // A layer fading out settles on a subnormal volume that the fade keeps: the fade that leaves
    // it as it is writes nothing (a volume the source holds is finite and within 0..1 already).
    auto silence = [](Engine::AudioSource* s, FadeToZero& fade, float factor) {
        if (!s) return;
        float volume = s->Volume();
        if (fade.Fade(volume, factor)) s->SetVolume(volume);
    };
    if (Pitch == 1.0f) {
        toward(idle, 1.0f, 0.1f);
        toward(low, 0.5f, 0.1f);
        silence(high, frameSounds.highFade, 0.1f);
        return;
    }
    toward(idle, 1.8f - Pitch, 0.1f);
    if ((Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f) {
        silence(low, frameSounds.lowFade, 0.2f);
        toward(high, 1.0f, 0.1f);
    } else {
        toward(low, 0.5f, 0.1f);
        silence(high, frameSounds.highFade, 0.2f);
    }
    if (high) high->SetPitch(Pitch * 0.4f);
    if (low) low->SetPitch(Pitch * 0.4f);
    PitchDelay = Pitch;
}

// --- The frame step.

void CarBehaviour::Update() {
    const float dt = Engine::Time::DeltaTime();  // s
    if (nitroHandle == NitroHandle::UntilEmpty && carSetting.CurrentNitroStack().CurrentNitroAmount <= 0.0f) EndNitro();
    frameSounds.Resolve(carSounds);
    BoostStep(dt);
    if (soundsStarted) NitroSounds();
    // The layers are resolved again when an object has been released since.
    if (frameSounds.releasedAt != Engine::detail::releasedIds) frameSounds.Resolve(carSounds);
    LightsAndEngineSound(dt);
    if (!shifting) curTorque = carSetting.carPower;
    carSetting.carPower = speed < 100.0f ? TMath::Remap(StatsSetting.Power, 0.0f, 1.0f, 40.0f, 100.0f)
                                         : TMath::Remap(StatsSetting.Acceleration, 0.0f, 1.0f, 40.0f, 120.0f);
    carSetting.LimitForwardSpeed = TMath::Remap(StatsSetting.MaxSpeed, 0.0f, 1.0f, 0.0f, 300.0f);
    carSetting.stiffness = Lerp(carSetting.stiffness, 15.0f, dt);
}

[[gnu::always_inline]] inline void CarBehaviour::BoostStep(float dt) {
    NitroStack& store = carSetting.CurrentNitroStack();
    Engine::AudioSource* start = frameSounds.start;
    if (shift && shifmotor && !InputEntry.Brake && InputEntry.Accel >= 0.0f) {
        if (store.CurrentNitroAmount == 0.0f) shifmotor = false;
        store.CurrentNitroAmount = MoveTowards(store.CurrentNitroAmount, 0.0f, dt * store.NitroBurnSpeed);
        if (start) start->SetVolume(Lerp(start->Volume(), 1.0f, dt * 10.0f));
        shifting = true;
        curTorque = store.CurrentNitroAmount > 0.0f ? store.Power : carSetting.carPower;
        psEmission = Lerp(psEmission, store.CurrentNitroAmount == 0.0f ? 0.0f : 50.0f, dt * 10.0f);
    } else {
        if (store.CurrentNitroAmount > 10.0f) shifmotor = true;
        if (start) {
            // From +0 towards 0 the volume stays +0 whatever the step (a negative or NaN one included).
            if (Engine::FloatBits(start->Volume()) != 0) start->SetVolume(MoveTowards(start->Volume(), 0.0f, 2.0f * dt));
            if (start->Volume() <= 0.0f) start->Stop();
        }
        shift = false;
        shifting = false;
        // Braking, the reverse pedal or an empty store ends a boost for good (a boost already
        // released has nothing to end: only a boost that is not released holds an end call).
        if (nitroHandle != NitroHandle::None) ReleaseNitro();
        curTorque = carSetting.carPower;
        emissionFade.Fade(psEmission, dt * 10.0f);
    }
    if (--shiftParticlesCounter < 0) {
        SetShiftParticlesRate(psEmission);
        shiftParticlesCounter = 10;
    }
}

[[gnu::always_inline]] inline void CarBehaviour::NitroSounds() {
    const bool first = !lastShiftingSeen;
    if (!first && shifting == lastShifting) {
        if (awaitActiveEnd) {
            Engine::AudioSource* active = carSounds.nitroActive.Get();
            if (!active || !active->IsPlaying()) {
                awaitActiveEnd = false;
                if (Engine::AudioSource* loop = carSounds.nitroContinue.Get()) {
                    loop->SetLoop(true);
                    loop->Play();
                }
            }
        }
        return;
    }
    lastShiftingSeen = true;
    lastShifting = shifting;
    awaitActiveEnd = false;
    if (shifting) {
        for (const auto& sound : {carSounds.nitroStart, carSounds.nitroActive})
            if (sound) {
                sound->SetLoop(false);
                sound->Play();
            }
        awaitActiveEnd = true;
    } else {
        for (const auto& sound : {carSounds.nitroStart, carSounds.nitroActive, carSounds.nitroContinue})
            if (sound) sound->Stop();
        if (Engine::AudioSource* end = carSounds.nitroEnd.Get()) {
            end->SetLoop(false);
            end->Play();
        }
    }
}

void CarBehaviour::ReleaseNitro() {
    if (nitroHandle == NitroHandle::Timer) CancelInvoke(kNitroTimer);
    nitroHandle = NitroHandle::None;
    nitroOnEnd = nullptr;
}

void CarBehaviour::EndNitro() {
    std::function<void()> onEnd = std::move(nitroOnEnd);
    shift = false;
    ReleaseNitro();
    if (onEnd) onEnd();
}

void CarBehaviour::UseNitroStack() {
    if (nitroHandle != NitroHandle::None) return;
    for (int i = static_cast<int>(carSetting.NitroStackList.size()) - 1; i >= 0; --i) {
        const NitroStack& s = carSetting.NitroStackList[static_cast<std::size_t>(i)];
        if (!s.IsFull()) continue;
        carSetting.currentNitroIndex = i;
        shift = true;
        UseNitro(s.MaxNitroAmount / (s.NitroBurnSpeed * 4.0f));
        return;
    }
}

void CarBehaviour::UseNitro(std::function<void()> onEnd) {
    shift = true;
    ReleaseNitro();
    nitroHandle = NitroHandle::UntilEmpty;
    nitroOnEnd = std::move(onEnd);
}

void CarBehaviour::UseNitro(float seconds) {
    shift = true;
    ReleaseNitro();
    nitroHandle = NitroHandle::Timer;
    Invoke(
        kNitroTimer,
        [this] {
            nitroHandle = NitroHandle::None;  // the timer has run: nothing left to cancel
            EndNitro();
        },
        seconds);
}

}  // namespace Vexor::Drivora2
