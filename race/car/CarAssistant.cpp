/*
 * Slows the local car ahead of turns while the throttle is automatic. Each physics step runs
 * through early exits, cheapest conditions first, then walks the track graph from the car's
 * nearest node and, if a turn or junction is close, rewrites the rigidbody's velocity. Both
 * component handles are fetched in Awake and fetched again in the step while they are empty.
 */
#include "race/car/CarAssistant.h"

#include <cmath>

#include "app/account/SaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceInput.h"
#include "race/track/NodeInfor.h"

namespace Vexor::Drivora2 {

void CarAssistant::Awake() {
    nav = GetComponent<CarNavCalculate>();
    carBehaviour = GetComponent<CarBehaviour>();
}

bool CarAssistant::TurnAhead(NodeInfor& from, int count) {
    NodeInfor* node = &from;
    for (int i = 0; i < count && node; ++i) {
        // The walk ends, untested, where the graph or a spline ends.
        if (node->IsEndSpline || node->NextNodes.empty()) return false;
        // The starting node is tested too, so a count of 1 looks at `from` alone.
        if (std::fabs(node->TurnLeftRight) > 0.5f || node->NextNodes.size() > 1) return true;
        const auto& next = node->NextNodesList();
        node = next.empty() ? nullptr : next.front().Get();
    }
    return false;
}

void CarAssistant::FixedUpdate() {
    const IngameController* race = IngameController::Registered();  // every physics step: no search
    PlayerBehaviour* me = race ? race->MyPlayer.Get() : nullptr;
    CarBehaviour* car = carBehaviour.Get();
    if (!car) {
        carBehaviour = GetComponent<CarBehaviour>();
        car = carBehaviour.Get();
    }
    // Leaving here keeps SpeedAutomatic at its last value; the setting is reread only for the
    // local car in auto-gas mode.
    if (!me || !car || me->Car.Get() != car || !IRaceInput::Current().IsAutoGasMode()) return;
    if (!nav) nav = GetComponent<CarNavCalculate>();  // only the local car's assistant reads it
    SpeedAutomatic = SaveDataManager::Instance().settingSaveData.IsSpeedAutomatic;
    CarNavCalculate* tracker = nav.Get();
    NodeInfor* nearest = tracker ? tracker->NearestNodeInfor.Get() : nullptr;
    Engine::Rigidbody* body = car->myRigidbody.Get();
    if (!SpeedAutomatic || !nearest || !body) return;
    const Engine::Vector3 velocity = body->Velocity();
    const float forward = Engine::Vector3::Dot(velocity, car->GetGameObject().Forward());
    if (forward <= kSafeSpeed) return;
    // The look-ahead grows with the speed: a quarter of a node per unit of speed.
    const int lookAhead = static_cast<int>(velocity.magnitude() * 0.25f) + 1;
    if (!TurnAhead(*nearest, lookAhead)) return;
    // Forward speed above 38 means the magnitude is above 38 too, so this can only slow the car,
    // and the direction of travel is kept. From 50 a step gives 47; from 39 it stops at 38.
    body->SetVelocity(Engine::Vector3::MoveTowards(velocity, velocity.normalized() * kSafeSpeed, kMaxSlowPerStep));
}

}  // namespace Vexor::Drivora2
