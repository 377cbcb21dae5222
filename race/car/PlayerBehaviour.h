#pragma once
// The driver beside a racing car, as the rest of the race reads it; its driving steps are not
// built yet.
#include <cstdint>
#include <string>

#include "app/account/UserIngameData.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

class CarBehaviour;
class CarNavCalculate;

/// The driver of one racing car: the local player, a bot, the boss, a multiplayer peer or a ghost.
class PlayerBehaviour : public Engine::Component {
public:
    PlayerBehaviour() = default;
    PlayerBehaviour(const PlayerBehaviour&) = default;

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
    /// The car's track-progress tracker.
    Engine::Ref<CarNavCalculate> nav;
    /// Lane side of the bot driver.
    float sideRoad = 1.0f;
};

}  // namespace Vexor::Drivora2
