#pragma once
// The local player's driving feats during a race: each shows a banner on the display, most of them
// advance a daily quest, and the two aggressive ones wear the selected car's chassis.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/Collision.h"

namespace Vexor::Drivora2 {

class CarBehaviour;
class VehicleDamage;

/// Recognises the feats of the car it is given; lives on the local player's car.
class SkillRewards final : public Engine::Component {
public:
    /// A drift held this long counts (s).
    static constexpr float TIME_PERFECT_DRIFT = 0.5f;
    /// Debris hits this close together make a combo (s).
    static constexpr float TIME_DELAY_Wreckage = 3.0f;
    /// Speed held this long counts (s).
    static constexpr float TIME_HIGH_SPEED = 3.0f;
    /// The least time between two overtake banners (s).
    static constexpr float TIME_ADDITIONAL_OVERTAKE = 1.0f;
    /// The high speed (race speed units).
    static constexpr float HIGH_SPEED = 150.0f;
    /// Distance of one perfect run (m).
    static constexpr float PERFECT_RUN = 1000.0f;
    /// The least time between two airborne banners (s).
    static constexpr float TIME_AIRBONE = 2.0f;
    /// Radius of the overtake search around the car (m).
    static constexpr float kOvertakeRadius = 50.0f;
    /// Height of free space below the car that counts as airborne (m).
    static constexpr float kAirborneHeight = 5.0f;
    /// How far above the car's origin the airborne ray starts (m).
    static constexpr float kAirborneLift = 1.0f;
    /// How many of the colliders nearest along the airborne ray are looked at.
    static constexpr std::size_t kGroundHits = 4;
    /// Impact strength of a knockout (m/s along the contact normal).
    static constexpr float kKnockOutStrength = 25.0f;

    SkillRewards() = default;
    SkillRewards(const SkillRewards& other) : Component(other) {}

    /// The watched car and its damage component.
    Engine::Ref<CarBehaviour> carBehaviour;
    Engine::Ref<VehicleDamage> vehicleDamage;
    /// Timers (s).
    float timeDrift = 0.0f;
    float timeHighSpeed = 0.0f;
    float timeOverTake = TIME_ADDITIONAL_OVERTAKE;
    float timeAirBone = TIME_AIRBONE;
    float timeWreckage = 0.0f;
    /// The debris combo.
    int countWreckage = 0;
    bool isTriggerDrift = false;
    bool isTriggerHighSpeed = false;
    Engine::Vector3 lastPosition;
    /// Distance driven since the last perfect run (m).
    float distanceRace = 0.0f;
    /// The players last counted as overtaken.
    std::vector<std::uint64_t> listOverTake;

    /// Watches `car` and its damage component.
    void setCarBehavior(CarBehaviour* car);
    /// The start gauge's perfect start.
    void TriggerPrefectGas();
    /// Always false.
    bool checkGasPerfect() const { return false; }
    void TriggerPerfectDrift();
    void TriggerHighSpeed();
    void TriggerPerfectRun();
    void TriggerOverTake(int count);
    void TriggerAirBorne();
    void TriggerWreckage(int number);
    void TriggerKnockOut();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void Feat(const std::string& banner, const char* quest, bool wearChassis);
    void StepDrift(float dt);
    void StepHighSpeed(float dt);
    void StepPerfectRun();
    void StepOverTake(float dt);
    void StepAirBorne(float dt);
    /// True when something other than the car lies within kAirborneHeight below its origin.
    bool GroundBelow();

    /// The players found passed by the last overtake search (scratch, reused).
    std::vector<std::uint64_t> passed;
    /// The last ground test's ray and answer, with what else the answer rests on: the car, what
    /// the physics world shows to queries, the objects' roots (which tell the car's own colliders)
    /// and the released ids (a destroyed collider counts as none). A frame without a physics step
    /// mostly asks the same again.
    struct GroundProbe {
        Engine::Vector3 from, down;
        std::uint64_t world = 0, hierarchy = 0, released = 0;
        Engine::ObjectId car;
        bool known = false, below = false;
    };
    GroundProbe groundProbe;
};

}  // namespace Vexor::Drivora2
