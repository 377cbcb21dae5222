#pragma once
// A racing car as the rest of the race reads it; the driving itself belongs to the car physics.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/ports/CarInput.h"

namespace Engine {
class Rigidbody;
}

namespace Vexor::Drivora2 {

class BoundMesh;

/// The component every car of a race carries (player, bots, ghosts, network and traffic cars).
class CarBehaviour : public Engine::Component {
public:
    /// The car's copy of the race state.
    enum class State : std::int32_t { Idle = 0, Running = 1, Ended = 2 };
    /// The driver's input record.
    using Input = CarInput;

    CarBehaviour() = default;
    CarBehaviour(const CarBehaviour&) = default;

    State CarState = State::Idle;
    Input InputEntry;
    /// |rigid body velocity| x 2.7, the race's speed unit.
    float speed = 0.0f;
    float motorRPM = 0.0f;
    int currentGear = 0;
    float dritfFactor = 0.0f;
    bool IsDrifting = false;
    /// A nitro boost is running.
    bool Shifting = false;
    /// The owning player's id.
    std::uint64_t idPlayer = 0;
    /// Bots and traffic cars.
    bool isBot = false;
    /// Traffic cars.
    bool isNPC = false;
    /// The car's rigid body.
    Engine::Ref<Engine::Rigidbody> myRigidbody;
    /// The car's bounds.
    Engine::Ref<BoundMesh> carBound;
};

}  // namespace Vexor::Drivora2
