#pragma once
// Automatic speed for players who let the game hold the throttle: before a sharp turn or a
// junction the local car's forward speed is pulled down to a safe value.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

class CarBehaviour;
class CarNavCalculate;
class NodeInfor;

/// The speed limiter on a car template; it works only on the local player's car.
class CarAssistant : public Engine::Component {
public:
    /// Forward speed above which the limiter acts and towards which it slows (physics units).
    static constexpr float kSafeSpeed = 38.0f;
    /// Largest change of velocity per physics step (physics units).
    static constexpr float kMaxSlowPerStep = 3.0f;

    CarAssistant() = default;
    CarAssistant(const CarAssistant&) = default;

    /// The last value read from the saved setting `IsSpeedAutomatic`.
    bool SpeedAutomatic = false;
    Engine::Ref<CarNavCalculate> nav;
    Engine::Ref<CarBehaviour> carBehaviour;

    /// Whether a turn (|turn| > 0.5, or a junction) lies within `count` nodes from `from` along
    /// the first next node of each.
    static bool TurnAhead(NodeInfor& from, int count);

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Vexor::Drivora2
