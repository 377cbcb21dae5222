#pragma once
// The driver beside a racing car: who writes the car's input record and when. The local player's
// driver copies the race input and the start gas into it and reports it to a multiplayer session;
// a bot's driver hands over to the bot driving; a peer's and a ghost's input come from elsewhere.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/account/UserIngameData.h"
#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"

namespace Vexor::Drivora {
class CarStaticConfig;
}

namespace Vexor::Drivora2 {

class CarBehaviour;
class CarNavCalculate;
class IRaceInput;

/// The driver of one racing car: the local player, a bot, the boss, a multiplayer peer or a ghost.
class PlayerBehaviour : public Engine::Component {
public:
    PlayerBehaviour() = default;
    /// A copy keeps the configured fields, not the subscriptions of the original.
    PlayerBehaviour(const PlayerBehaviour& other);

    /// The bot driver drives the car.
    bool isBot = false;
    /// The bot is the race's target (boss) car.
    bool isBoss = false;
    /// Racer data shown by the interface.
    Vexor::Drivora::UserIngameData UserData;
    /// The driven car.
    Engine::Ref<CarBehaviour> Car;
    /// Display name of the driver.
    std::string Name;
    /// A replay ghost of a shadow race.
    bool isReplay = false;
    /// The driver's multiplayer client id (a ghost's index among the ghosts).
    std::uint64_t IDGameNetPortal = 0;
    /// The driver's account user id.
    std::string uid;
    /// The driver takes the local race input.
    bool canControl = false;
    /// Layers of the cars' colliders, for the bot's look-ahead ray.
    int LayerCar = 0;
    /// The car's catalogue entry, set by spawning.
    const Vexor::Drivora::CarStaticConfig* CarConfig = nullptr;
    /// The car's track-progress tracker.
    Engine::Ref<CarNavCalculate> nav;
    /// Last steering value of the bot driver.
    float steer = 0.0f;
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
    /// 1-based chapter and track numbers of the race's track.
    std::int32_t currentChapter = 0, currentTrack = 0;
    /// The bot driver's free-direction cache.
    Engine::Vector3 nearestPoint;
    Engine::Vector3 bestDirection;
    int cacheFrameFindDirection = 0;
    bool haveCacheDirection = false;
    /// False in a knockout race until 7 s after the race first runs; nothing refuses nitro on it.
    bool isAllowUseNitro = true;
    /// Bot flag.
    bool brakeWhenNearPlayer = false;
    /// Full throttle held by a nitro fired in a manual-gas control mode, until the boost ends.
    bool isAutoGasOnNitro = false;
    /// The bot driver's scratch lists.
    std::vector<Engine::Vector3> dirEmptylist;
    std::array<float, 100> dis{};
    std::vector<Engine::Bounds> allCarBounds;

    /// Drops the car's finest level of detail on a device below the High tier.
    void DisableLOD0();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnNitroEnter();
    /// Listens to the nitro button of the race input in place (again when another is installed).
    void ListenToNitro();
    void StopListeningToNitro();
    void ReportToSession();
    /// The bot driving's work; the bot driver fills it.
    void DriveBot() {}

    // The race input the nitro handler listens to (the stand-in when nothing is installed).
    std::weak_ptr<IRaceInput> nitroInput;
    IRaceInput* nitroSource = nullptr;
    bool nitroOnStandIn = false;
    Engine::SignalKey nitroKey = 0;
    Engine::SignalKey stateKey = 0;
};

}  // namespace Vexor::Drivora2
