#pragma once
// The driver beside a racing car: who writes the car's input record and when. The local player's
// driver copies the race input and the start gas into it and reports it to a multiplayer session;
// a bot's driver hands over to the bot driving; a peer's and a ghost's input come from elsewhere.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/UserIngameData.h"
#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "race/track/HeldFrame.h"

namespace Vexor::Drivora {
class CarStaticConfig;
}

namespace Vexor::Drivora2 {

class CarBehaviour;
class CarNavCalculate;
class IRaceInput;
class IngameController;
class NodeInfor;

/// The driver of one racing car: the local player, a bot, the boss, a multiplayer peer or a ghost.
class PlayerBehaviour : public Engine::Component {
public:
    /// Reach of the bot's probe rays (m).
    static constexpr float kProbeLength = 8.0f;

    /// One probe ray of the bot driver.
    struct raycastHitScore {
        /// Unit direction in world space.
        Engine::Vector3 Direction;
        /// Probe origin + Direction x Distance.
        Engine::Vector3 NearestPoint;
        /// Distance to the nearest obstacle box closer than kProbeLength, else kProbeLength (m).
        float Distance = kProbeLength;
        float Score = 0.0f;
        /// How many obstacle boxes the ray meets closer than kProbeLength.
        int Hit = 0;
    };
    /// One obstacle of a probe: another car's box in its own space and its world-to-local transform.
    struct CarBound {
        Engine::Bounds bounds;
        Engine::Matrix4x4 worldToLocal;
        /// The car's frame is a rotation and a translation (a top-level, unscaled car).
        bool rigid = false;
    };

    PlayerBehaviour() = default;
    /// A copy keeps the configured fields, not the subscriptions of the original.
    PlayerBehaviour(const PlayerBehaviour& other);

    /// A driver's last steering value and the bits of what it was worked out from: the flattened
    /// forward axis, the flattened offset to the target and the lock. A car that has not moved
    /// since (a frame without a physics step) aiming at the same point gets it back as it was.
    struct SteerMemo {
        std::uint64_t forward = 0, offset = 0;  // x then z, low half first
        std::uint32_t lock = 0;
        float steer = 0.0f;
        bool have = false;
    };

    // What the driver's frame step reads comes first, the bot's state and memos packed after it
    // (every bot's record is read every frame); the set-up, the interface's data and the probe's
    // scratch storage follow.
    /// The bot driver drives the car.
    bool isBot = false;
    /// The bot is the race's target (boss) car.
    bool isBoss = false;
    /// A replay ghost of a shadow race.
    bool isReplay = false;
    /// The driver takes the local race input.
    bool canControl = false;
    /// Last steering value of the bot driver.
    float steer = 0.0f;
    /// The driven car.
    Engine::Ref<CarBehaviour> Car;
    /// The car's track-progress tracker.
    Engine::Ref<CarNavCalculate> nav;
    /// Lane side of the bot driver.
    float sideRoad = 1.0f;
    /// Bot obstacle-brake timer (s).
    float brakeTime = 0.0f;
    /// The car's stats as they were on the driver's first frame.
    float initAcceleration = 3.0f, initHandling = 3.0f, initMaxSpeed = 3.0f, initPower = 3.0f;
    /// The car's brake torque on the first frame (N·m).
    float initBrakeForce = 0.0f;
    /// The race's track belongs to the first chapter.
    bool isFirstChapter = false;
    /// A probe result exists.
    bool haveCacheDirection = false;
    /// False in a knockout race until 7 s after the race first runs; nothing refuses nitro on it.
    bool isAllowUseNitro = true;
    /// The local player's car is straight ahead within the bot's look-ahead ray.
    bool brakeWhenNearPlayer = false;
    /// 1-based chapter and track numbers of the race's track.
    std::int32_t currentChapter = 0, currentTrack = 0;
    /// The probe ray with the closest obstacle, from the last probe.
    raycastHitScore nearestPoint;
    /// The best free direction of the last probe, times kProbeLength.
    Engine::Vector3 bestDirection;
    /// Frames since the last probe; starts at a random 0..2.
    int cacheFrameFindDirection = 0;
    /// Full throttle held by a nitro fired in a manual-gas control mode, until the boost ends.
    bool isAutoGasOnNitro = false;

private:
    // The play mode last tested by InKnockoutRace and its answer.
    Engine::ObjectId knockoutTestedMode;
    bool knockoutMode = false;
    // The first chapter's throttle terms, worked out for the track number in throttleTrack: the
    // lift added to the place factor and the scale of the sum.
    std::optional<std::int32_t> throttleTrack;
    float throttleLift = 0.0f, throttleScale = 0.0f;
    // The aim's blend weight, worked out for the obstacle distance with the bits in aimWeightFor;
    // the distance changes only when a probe runs.
    std::optional<std::uint32_t> aimWeightFor;
    float aimWeight = 0.0f;
    // The bot's last steering value.
    SteerMemo steerMemo;
    // The nearest node's frame, for the lane test's offset from the centre line.
    HeldFrame laneFrame;

public:
    /// Racer data shown by the interface.
    Vexor::Drivora::UserIngameData UserData;
    /// Display name of the driver.
    std::string Name;
    /// The driver's multiplayer client id (a ghost's index among the ghosts).
    std::uint64_t IDGameNetPortal = 0;
    /// The driver's account user id.
    std::string uid;
    /// Layers of the cars' colliders, for the bot's look-ahead ray.
    int LayerCar = 0;
    /// The car's catalogue entry, set by spawning.
    const Vexor::Drivora::CarStaticConfig* CarConfig = nullptr;
    /// The probe's scratch storage, cleared and reused by every probe: its rays, each ray's
    /// nearest hit distance and the obstacles.
    std::vector<raycastHitScore> dirEmptylist;
    std::array<float, 100> dis{};
    std::vector<CarBound> allCarBounds;

    /// Drops the car's finest level of detail on a device below the High tier.
    void DisableLOD0();
    /// One probe of the bot driver: five rays fanned over 120 degrees about the nearest node's up
    /// axis, each tested against the other cars' local boxes; returns the best free direction times
    /// kProbeLength and sets `nearest` to the ray with the closest obstacle.
    Engine::Vector3 GetBestEmptyDirection(raycastHitScore& nearest);
    /// The steering value on -1..1 that points the car at `targetPosition`, with the steering lock
    /// of its first wheel.
    float CalculateSteerAngle(const Engine::Vector3& targetPosition) const;
    /// The same for any transform and steering lock (degrees): the signed angle about the world up
    /// axis from the flattened forward axis to the flattened direction to the target, over |maxSteer|,
    /// clamped to -1..1; positive when the target lies to the right.
    static float CalculateSteerAngle(const Engine::GameObject& obj, const Engine::Vector3& targetPosition, float maxSteer);
    /// Whether `bot` stands before `me` in `list` (the race order): the first index of each, a
    /// driver not listed (or none) standing at -1.
    static bool ComesBefore(const std::vector<Engine::Ref<PlayerBehaviour>>& list, const PlayerBehaviour& bot, const PlayerBehaviour* me);
    /// CalculateSteerAngle through `memo`.
    static float CalculateSteerAngle(const Engine::GameObject& obj, const Engine::Vector3& targetPosition, float maxSteer, SteerMemo& memo);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// CalculateSteerAngle for the driver's car.
    static float SteerOf(const CarBehaviour& car, const Engine::Vector3& targetPosition);
    /// The same through the bot's memo.
    float BotSteerOf(const CarBehaviour& car, const Engine::Vector3& targetPosition);
    void OnNitroEnter();
    /// Listens to the nitro button of the race input in place (again when another is installed).
    void ListenToNitro();
    void StopListeningToNitro();
    void ReportToSession();
    /// The bot step on the driven car: lane, obstacles, throttle and stats by the difficulty rule.
    void DriveBot(CarBehaviour& driven);
    /// The bot's rules after the first chapter; writes the throttle, the brake and the stats.
    void DriveLaterChapter(CarBehaviour& car, const NodeInfor& node, bool ahead);
    /// Sets the live stats to k times the first frame's.
    void ScaleStats(CarBehaviour& car, float k) const;
    /// Whether the race's play mode is a knockout race, tested once a mode.
    bool InKnockoutRace(const IngameController& controller);

    // The race input the nitro handler listens to (the stand-in when nothing is installed).
    std::weak_ptr<IRaceInput> nitroInput;
    IRaceInput* nitroSource = nullptr;
    bool nitroOnStandIn = false;
    Engine::SignalKey nitroKey = 0;
    Engine::SignalKey stateKey = 0;
};

}  // namespace Vexor::Drivora2
