#pragma once
// The car physics controller every racing car carries (player, bots, ghosts, network and traffic
// cars): the driver's input record turned into torques on four wheel colliders and forces on the
// body, with a gearbox over a modelled engine speed, brakes, speed-narrowed steering, drift, grip by
// surface tag, downforce on airborne wheels, slope damping for the local car, and the nitro store.
//
// Units: `speed` is |body velocity| (m/s) x 2.7, the race's speed unit; engine speeds are in
// revolutions per minute; torques in N·m, forces in N; angles in degrees; times in seconds.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/TagName.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/BoundMesh.h"
#include "race/ports/CarInput.h"

namespace Engine {
class Rigidbody;
}

namespace Vexor::Drivora2 {

class PlayerBehaviour;

/// The kind of a car's nitro: one gauge fired at any level, or stacks fired only when full.
enum class NitroType : std::int32_t { Gauge = 0, Stack = 1 };

/// One nitro store.
struct NitroStack {
    float MaxNitroAmount = 100.0f;
    float CurrentNitroAmount = 100.0f;
    /// The torque base while it burns (N·m).
    float Power = 300.0f;
    /// Amount burnt per second of boost (1/s).
    float NitroBurnSpeed = 1.0f;
    /// Amount refilled per second per grounded wheel (1/s).
    float NitroRefilSpeed = 1.0f;
    /// The same while drifting (1/s).
    float NitroDritfRefilSpeed = 1.0f;
    bool IsFull() const { return MaxNitroAmount <= CurrentNitroAmount; }
};

/// One ground surface, chosen by the tag of the collider a wheel touches.
struct HitGround {
    Engine::TagName tag = "street";
    /// Grip factor on the forward friction.
    float frictionEnvironment = 1.0f;
    /// A rough surface: it drags the car above speed 70.
    bool grounded = false;
    std::shared_ptr<Engine::AudioClip> brakeSound;
    std::shared_ptr<Engine::AudioClip> groundSound;
    Engine::Color brakeColor = Engine::Color::white;
};

/// The authored car set-up; defaults are those of a new car. What the frame step reads comes first,
/// then what the physics step reads, the set-up read at spawn last.
struct CarSetting {
    /// The stacks of a stack car, in authored order.
    std::vector<NitroStack> NitroStackList;
    /// The store of a gauge car.
    NitroStack GaugeNitro;
    /// The store that boosts, burns and refills now.
    NitroStack& CurrentNitroStack();
    const NitroStack& CurrentNitroStack() const;
    /// Makes the current store the last stack (stack car) or the gauge, and fills every stack.
    void Init();
    /// Index of the current store in NitroStackList; -1 for the gauge.
    int currentNitroIndex = -1;
    /// Engine torque base (N·m), rewritten every frame from the stats.
    float carPower = 120.0f;
    /// Tyre friction stiffness, pulled towards 15 every frame.
    float stiffness = 2.0f;
    float shiftUpRPM = 2500.0f;
    float idleRPM = 500.0f;
    /// Top speed without a boost, rewritten every frame from the stats.
    float LimitForwardSpeed = 220.0f;
    /// Brake torque (N·m).
    float brakePower = 8000.0f;
    /// Steering lock of the front wheels (degrees).
    float maxSteerAngle = 25.0f;
    float shiftDownRPM = 1500.0f;
    float LimitBackwardSpeed = 60.0f;
    bool automaticGear = true;
    /// The steering wheel in the cockpit (optional).
    Engine::Ref<Engine::GameObject> carSteer;
    std::vector<HitGround> hitGround{HitGround{}};
    /// Gear ratios: index 0 is reverse, 1 to 5 the forward gears.
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};
    /// The race camera's target.
    Engine::Ref<Engine::GameObject> FollowPoint;
    /// Suspension spring (N/m) and damper (N·s/m).
    float springs = 25000.0f;
    float dampers = 1500.0f;
    /// The body's centre of mass in its own space (m).
    Engine::Vector3 shiftCentre{0.0f, -0.8f, 0.0f};
    NitroType TypeNitro = NitroType::Gauge;
};

/// The visible wheels and which axles drive.
struct ConnectWheel {
    bool frontWheelDrive = true;
    Engine::Ref<Engine::GameObject> frontRight, frontLeft;
    bool backWheelDrive = true;
    Engine::Ref<Engine::GameObject> backRight, backLeft;
};

/// The wheels' shared settings.
struct WheelSetting {
    /// Tilt of a visible wheel about its forward axis (degrees).
    float Rotation_z = 0.0f;
    /// Tyre radius (m).
    float Radius = 0.4f;
    /// Wheel mass (kg).
    float Weight = 1000.0f;
    /// Suspension travel (m).
    float Distance = 0.2f;
};

struct CarWheels {
    ConnectWheel wheels;
    WheelSetting setting;
};

/// The car's catalogue stats, each on 0..1.
struct StatsCar {
    float MaxSpeed = 1.0f;
    float Power = 0.5f;
    float Acceleration = 0.5f;
    float Handling = 1.0f;
    /// The start gauge's perfect range, as a share of 5000 rpm.
    Engine::Vector2 rpmPerfectRange{0.6f, 0.7f};
};

/// The wheel-smoke template and the particles fired at a gear change.
struct CarParticles {
    /// The wheel smoke template; without it no surface matching, wheel effect or nitro refill runs.
    Engine::Ref<Engine::GameObject> brakeParticlePerfab;
    /// Fired at a gear change and fed by the nitro.
    std::vector<Engine::Ref<Engine::ParticleSystem>> shiftParticles;
};

/// The car's sound sources of the engine, the nitro and the gearbox, and the wheel sounds' group. The
/// engine layers and the nitro's first two, which the frame step reads, come first.
struct CarSounds {
    Engine::Ref<Engine::AudioSource> IdleEngine, LowEngine, HighEngine;
    Engine::Ref<Engine::AudioSource> nitroStart, nitroActive, nitroContinue, nitroEnd;
    Engine::Ref<Engine::AudioSource> switchGear;
    /// The mixer group the wheel sounds play into.
    std::shared_ptr<Engine::AudioMixerGroup> brakeAudioMixer;
};

/// The brake and reverse light meshes and their emission colours.
struct CarLights {
    bool UseMaterial = true;
    Engine::Color ColorDisable = Engine::Color::black;
    Engine::Color ColorBrake = Engine::Color::red;
    Engine::Color ColorReverse = Engine::Color::white;
    std::vector<Engine::Ref<Engine::MeshRenderer>> listLightMeshRenderer;
};

/// The smoke and skid sound of one wheel, made on its first ground contact and kept.
struct ParticleAndSoundAtWheel {
    Engine::Ref<Engine::GameObject> Obj;
    Engine::Ref<Engine::ParticleSystem> PS;
    Engine::Ref<Engine::AudioSource> Audio;
};

/// The camera views of the car, read by the race camera and the finish cinematic.
struct CameraView {
    std::vector<Engine::Ref<Engine::GameObject>> cameraSwitchView;
    float distance = 8.0f;
    float height = 2.5f;
    float angle = 8.0f;
    /// The car's end-of-race virtual cameras.
    std::vector<Engine::Ref<Engine::GameObject>> ListCameraEndGame;
};

/// One wheel: its collider and its visible wheel.
struct WheelComponent {
    Engine::Ref<Engine::GameObject> wheel;
    Engine::Ref<Engine::WheelCollider> collider;
    /// The collider's local position (m).
    Engine::Vector3 startPos;
    /// Visual spin and steer angles (degrees).
    float rotation = 0.0f;
    float rotation2 = 0.0f;
    /// Steering lock (degrees): maxSteerAngle for front wheels, 0 for rear wheels.
    float maxSteer = 0.0f;
    bool drive = false;
    /// Local height (m).
    float pos_y = 0.0f;
};

/// The component every car of a race carries.
class CarBehaviour : public Engine::Component {
public:
    /// The car's copy of the race state.
    enum class State : std::int32_t { Idle = 0, Running = 1, Ended = 2 };
    /// The driver's input record.
    using Input = CarInput;

    CarBehaviour() = default;
    /// A copy keeps the authored set-up and the input values, not the input's listeners or a boost.
    CarBehaviour(const CarBehaviour& other);

    static constexpr int kEfficiencySteps = 22;
    static constexpr float efficiencyTableStep = 250.0f;
    /// Engine efficiency by engine speed / efficiencyTableStep.
    static const float efficiencyTable[kEfficiencySteps];
    /// The material colour the lights glow with.
    static constexpr const char* emissionID = "_EmissionColor";

    /// A boost burns in this frame.
    bool Shifting() const { return shifting; }

    /// The body's bounds in its own space. Inline and one look-up: the bot's probe reads every
    /// car's box.
    Engine::Bounds GetLocalBounds() const {
        const BoundMesh* bound = carBound.Get();
        return bound ? bound->Bounds : Engine::Bounds();
    }
    /// Efficiency of the engine at `rpm`.
    static float Efficiency(float rpm);
    /// 0 for 0, else the sign of t.
    static float Sign(float t) { return t == 0.0f ? 0.0f : (t > 0.0f ? 1.0f : -1.0f); }
    /// Mathf::Repeat(degrees, 360) bit for bit, without its division and floor above +0 and below two
    /// turns, where a wheel's spin is after one step.
    static float SpinAngle(float degrees);

    /// Applies the suspension, mass, radius and friction set-up to every wheel collider.
    void SetupWheels();
    /// One gear up (or out of neutral of a manual gearbox); refused within 1 s of the last shift.
    void ShiftUp();
    /// One gear down (or into neutral of a manual gearbox); refused within 0.1 s of a down-shift and
    /// within 1 s of an up-shift.
    void ShiftDown();
    /// Straightens every wheel (respawn).
    void ResetWheel();
    /// Mutes or unmutes every audio source under the car.
    void MuteAllAudio(bool mute);

    /// Fires the highest full stack for MaxNitroAmount / (NitroBurnSpeed x 4) s; ignored while a
    /// boost runs or with no full stack.
    void UseNitroStack();
    /// Fires the store until it is empty, then calls `onEnd` (gauge cars).
    void UseNitro(std::function<void()> onEnd = nullptr);
    /// Fires the store for `seconds` of game time.
    void UseNitro(float seconds);
    /// True while a fired boost has not ended.
    bool checkUseNitro() const { return nitroHandle != NitroHandle::None; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    enum class NitroHandle { None, Timer, UntilEmpty };
    bool DrivenAxle() const;
    bool IsMyPlayerCar();
    void BoostStep(float dt);
    void NitroSounds();
    void ReleaseNitro();
    void EndNitro();
    void SlopeDamping();
    void PlaySwitchGear();
    void SetShiftParticlesRate(float rate);
    struct WheelLinks;
    /// Smoke and skid sound of a grounded wheel, by the surfaces of carSetting.hitGround tagged
    /// `groundTag` (none without a ground collider; `rough` when the last of them is) and its sideways
    /// slip (m/s); `fade` is the share of the volume a quiet wheel loses in this physics step. The
    /// physics step sizes the wheel's records before; `links` are the wheel's.
    void WheelEffects(std::size_t wheel, WheelLinks& links, const Engine::TagName* groundTag, float sideways, float fade, bool rough);
    /// Fades the smoke of a wheel off the ground.
    void FadeWheelEffects(int wheel);
    /// The light glow every few frames, then the engine sound layers; `dt` is the frame's (s).
    void LightsAndEngineSound(float dt);
    /// The wheel's smoke and sound record, made on first use; nullptr without a live smoke object.
    ParticleAndSoundAtWheel* WheelParticle(std::size_t wheel);
    /// Works out the visible wheels' turns when the tilt setting has changed.
    void TiltRotations();

    /// A handle's object as last resolved, kept while the handle names the same object and no
    /// object has been released since: the physics step reads each wheel's handles every step.
    /// Both keys are tested at once: one branch per look-up.
    template <typename T>
    struct Resolved {
        std::uint64_t id = 0;
        std::uint64_t releasedAt = std::numeric_limits<std::uint64_t>::max();
        T* object = nullptr;
        T* Get(const Engine::Ref<T>& ref) {
            const std::uint64_t now = ref.Id().Packed();
            if (((releasedAt ^ Engine::detail::releasedIds) | (id ^ now)) != 0) {
                id = now;
                releasedAt = Engine::detail::releasedIds;
                object = ref.Get();
            }
            return object;
        }
    };
    /// The three objects of a wheel's smoke record as last resolved, kept together while the record
    /// names the same objects and no object has been released since.
    struct ResolvedRecord {
        std::uint64_t obj = 0, ps = 0, audio = 0;
        std::uint64_t releasedAt = std::numeric_limits<std::uint64_t>::max();
        Engine::GameObject* smoke = nullptr;
        Engine::ParticleSystem* particles = nullptr;
        Engine::AudioSource* sound = nullptr;
        /// The record's live smoke object, or nullptr.
        Engine::GameObject* Get(const ParticleAndSoundAtWheel& record) {
            const std::uint64_t nowObj = record.Obj.Id().Packed(), nowPs = record.PS.Id().Packed(), nowAudio = record.Audio.Id().Packed();
            if (((releasedAt ^ Engine::detail::releasedIds) | (obj ^ nowObj) | (ps ^ nowPs) | (audio ^ nowAudio)) != 0) {
                obj = nowObj;
                ps = nowPs;
                audio = nowAudio;
                releasedAt = Engine::detail::releasedIds;
                smoke = record.Obj.Get();
                particles = record.PS.Get();
                sound = record.Audio.Get();
            }
            return smoke;
        }
    };
    /// Lerp(value, 0, factor) without the arithmetic where it leaves the value as it is. A fading
    /// smoke rate or volume settles on a subnormal value that the fade then keeps, and arithmetic on
    /// subnormals is many times slower than on normal values: the last value and factor seen to
    /// stay (by their bits) are known at once.
    struct FadeToZero {
        float value = 0.0f, factor = 0.0f;  // Lerp(+0, 0, +0) is +0
        /// Fades `now` by `by`; false when that leaves its bits as they are.
        bool Fade(float& now, float by) {
            if (((Engine::FloatBits(now) ^ Engine::FloatBits(value)) | (Engine::FloatBits(by) ^ Engine::FloatBits(factor))) == 0) return false;
            const float faded = Engine::Mathf::Lerp(now, 0.0f, by);
            if (Engine::SameBits(faded, now)) {
                value = now;
                factor = by;
                return false;
            }
            now = faded;
            return true;
        }
    };
    /// The objects behind one wheel's handles and its smoke record's,
    /// and what the wheel pass of this physics step found and works out for the motor pass.
    struct WheelLinks {
        Resolved<Engine::WheelCollider> collider;
        Resolved<Engine::GameObject> visible;
        ResolvedRecord record;
        /// The spin read at the start of the wheel pass (rpm): the world does not move it before the motor pass.
        float stepRpm = 0.0f;
        /// Drive, brake and steering, and both friction curves, read at the start of the wheel pass
        /// and handed to the world together at the step's end.
        Engine::WheelHandOver step;
        /// The collider's records in the world, kept here so that the wheel's reads and hand-overs
        /// of a step do not touch the collider.
        Engine::WheelOwnerLink worldLink;
        /// The fades of the wheel's smoke rate and skid volume.
        FadeToZero smokeFade, soundFade;
    };
    /// The engine layers' and the nitro start's sources as last resolved, read every frame: kept
    /// together while the handles name the same objects and no object has been released since.
    struct FrameSounds {
        std::uint64_t idleId = 0, lowId = 0, highId = 0, startId = 0;
        std::uint64_t releasedAt = std::numeric_limits<std::uint64_t>::max();
        Engine::AudioSource* idle = nullptr;
        Engine::AudioSource* low = nullptr;
        Engine::AudioSource* high = nullptr;
        Engine::AudioSource* start = nullptr;
        /// The low and high layers' fades toward silence.
        FadeToZero lowFade, highFade;
        void Resolve(const CarSounds& sounds) {
            const std::uint64_t nowIdle = sounds.IdleEngine.Id().Packed(), nowLow = sounds.LowEngine.Id().Packed(),
                                nowHigh = sounds.HighEngine.Id().Packed(), nowStart = sounds.nitroStart.Id().Packed();
            if (((releasedAt ^ Engine::detail::releasedIds) | (idleId ^ nowIdle) | (lowId ^ nowLow) | (highId ^ nowHigh) |
                 (startId ^ nowStart)) != 0) {
                idleId = nowIdle;
                lowId = nowLow;
                highId = nowHigh;
                startId = nowStart;
                releasedAt = Engine::detail::releasedIds;
                idle = sounds.IdleEngine.Get();
                low = sounds.LowEngine.Get();
                high = sounds.HighEngine.Get();
                start = sounds.nitroStart.Get();
            }
        }
    };

    // The fields lie in the order the steps read them: the car's cache lines are cold at every step.
    // What both the physics and the frame step read comes first, next to the component's own fields,
    // then what only the frame step reads, the set-up both read, what only the physics step reads,
    // and last what is read at spawn, by the cameras or every few frames.
public:
    /// The car's bounds: every bot's probe reads them of every other car with the car's object.
    Engine::Ref<BoundMesh> carBound;
    /// The car's copy of the race state.
    State CarState = State::Idle;
    /// |body velocity| x 2.7.
    float speed = 0.0f;
    float accel = 0.0f;
    int currentGear = 0;
    /// Engine speed (rpm).
    float motorRPM = 0.0f;
    /// Torque base of this frame (N·m).
    float curTorque = 100.0f;
    bool brake = false;
    // Nitro state.
    /// A boost has been fired and not ended.
    bool shift = false;
    /// The store holds enough to boost.
    bool shifmotor = false;
    /// A boost burns in this frame.
    bool shifting = false;

    // Read by the frame step alone.
    float shiftTime = 0.0f;
    /// Engine sound pitch (1 at rest, up to 10) and its value of the last frame.
    float Pitch = 1.0f;
    float PitchDelay = 0.0f;
    /// Emission of the shift particles.
    float psEmission = 0.0f;
    /// Frames until the light materials are touched again.
    int updateLightFrame = 0;

private:
    NitroHandle nitroHandle = NitroHandle::None;
    int shiftParticlesCounter = 0;
    // The nitro sounds' last seen `shifting`, and whether `nitroActive` is awaited to end.
    bool soundsStarted = false;
    bool lastShiftingSeen = false;
    bool lastShifting = false;
    bool awaitActiveEnd = false;
    /// The boost particles' rate fading out once a boost ends.
    FadeToZero emissionFade;
    FrameSounds frameSounds;

public:
    StatsCar StatsSetting;
    CarSounds carSounds;
    CarSetting carSetting;

    // Read by the physics step alone.
    float steer = 0.0f;
    float lastSpeed = -10.0f;
    float wantedRPM = 0.0f;
    /// Tyre-slip divisor of the friction stiffness.
    float slip = 0.0f;
    /// The spin angle a braked wheel freezes at (degrees).
    float w_rotate = 0.0f;
    float currentFrictionEnvironment = 1.0f;
    /// 0..1.
    float dritfFactor = 0.0f;
    /// Neutral of a manual gearbox; false in an automatic one.
    bool NeutralGear = true;
    bool Backward = false;
    bool IsDrifting = false;

private:
    // The visible wheels' turn and outward tilt (left side, right side, centre) for the tilt last
    // read, so that the physics step works them out only when the setting changes.
    bool tiltKnown = false;
    float tiltSeen = 0.0f;

public:
    /// The car's rigid body.
    Engine::Ref<Engine::Rigidbody> myRigidbody;

private:
    /// The body, the cockpit's steering wheel, the wheel smoke template and the local player, read
    /// every physics step.
    Resolved<Engine::Rigidbody> stepBody;
    Resolved<Engine::GameObject> stepSteeringWheel, stepSmoke;
    Resolved<PlayerBehaviour> stepMyPlayer;

public:
    /// In the order front right, front left, back right, back left.
    std::vector<WheelComponent> wheels;

private:
    std::vector<WheelLinks> wheelLinks;

public:
    /// The wheels' smoke and skid sounds, by wheel index; empty records until first contact.
    std::vector<ParticleAndSoundAtWheel> wheelParticles;

private:
    Engine::Quaternion tiltRotation[3];

public:
    CarParticles carParticles;
    CarWheels carWheels;
    /// Its values lead, its listeners follow among the fields read at spawn.
    Input InputEntry;

    CarLights carLights;
    CameraView cameraView;
    /// The owning player's id.
    std::uint64_t idPlayer = 0;
    /// The steering wheel's rest angles (degrees).
    Engine::Vector3 steerCurAngle;
    /// Scene clock (s) before which a shift is refused.
    float shiftDelay = 0.0f;
    /// Bots and traffic cars.
    bool isBot = false;
    /// Traffic cars.
    bool isNPC = false;

private:
    std::function<void()> nitroOnEnd;
    Engine::SignalKey shiftUpKey = 0, shiftDownKey = 0;
};

}  // namespace Vexor::Drivora2
