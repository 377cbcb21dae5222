/*
 * Watches one car and pays out stunts with a banner, usually a daily quest step and, for hits,
 * wear on the chassis. Update runs the frame-based checks, each keeping its own timer, distance or
 * flag, while OnCollisionEnter handles wreckage and knockouts as contacts happen. Either way a
 * Trigger method passes the stunt's text and quest to Feat, which does the paying. setCarBehavior
 * has to supply the car first; until then Update does nothing. The two paths share timeDrift,
 * isTriggerDrift and timeWreckage, so a crash can void a drift that Update is timing.
 */
#include "race/car/SkillRewards.h"

#include <algorithm>
#include <cmath>

#include "app/account/ports/DailyQuestProgress.h"
#include "engine/math/FloatBits.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Format.h"
#include "engine/time/Time.h"
#include "items/CarsSaveData.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/VehicleDamage.h"
#include "race/ports/RaceScreens.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

SplineInfor* CurrentGraph() {
    MapController* map = MapController::Instance();
    TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    // A graph without nodes counts as no graph, so callers may ask for the nearest node without
    // testing again.
    return graph && !graph->NodePoints().empty() ? graph : nullptr;
}

/// The outermost car component at or above a collider.
CarBehaviour* OutermostCar(const Engine::Collider& collider) {
    const std::vector<CarBehaviour*> cars = collider.GetGameObject().GetComponentsInParent<CarBehaviour>(true);
    return cars.empty() ? nullptr : cars.back();
}

}  // namespace

void SkillRewards::setCarBehavior(CarBehaviour* car) {
    carBehaviour = Engine::Ref<CarBehaviour>(car);
    VehicleDamage* damage = car ? car->GetComponent<VehicleDamage>() : nullptr;
    vehicleDamage = Engine::Ref<VehicleDamage>(damage);
    // Starts the distance at the new car's place; otherwise the gap between the old and new
    // positions would count as driven on the next frame.
    if (car) lastPosition = car->GetGameObject().Position();
}

// A null quest pays the banner alone, as for AirBorne. Chassis wear is asked for by the two
// contact stunts, wreckage and knockout.
void SkillRewards::Feat(const std::string& banner, const char* quest, bool wearChassis) {
    IInGameUI::Current().ShowSkillReward(banner);
    if (quest) IDailyQuests::Current().workQuestDaily(quest, 1);
    if (wearChassis) CarsSaveData::Instance().MinusRepairChassis();
}

void SkillRewards::TriggerPrefectGas() { Feat("Perfect Gas", "gameplay_perfectgas", false); }

void SkillRewards::TriggerPerfectDrift() {
    isTriggerDrift = true;
    Feat("Perfect Drift", "gameplay_drift", false);
}

void SkillRewards::TriggerHighSpeed() {
    isTriggerHighSpeed = true;
    Feat("High Speed", "gameplay_highspeed", false);
}

void SkillRewards::TriggerPerfectRun() { Feat("Perfect Run", "gameplay_perfectrun", false); }

void SkillRewards::TriggerOverTake(int count) { Feat(Engine::Format("OverTake x{0}", count), "gameplay_overtake", false); }

void SkillRewards::TriggerAirBorne() { Feat("AirBorne", nullptr, false); }

void SkillRewards::TriggerWreckage(int number) { Feat(Engine::Format("Hit Wreckage x{0}", number), "gameplay_wreckage", true); }

void SkillRewards::TriggerKnockOut() { Feat("KnockOut", "gameplay_knockout", true); }

void SkillRewards::Start() {
    if (const CarBehaviour* car = carBehaviour.Get()) lastPosition = car->GetGameObject().Position();
}

void SkillRewards::Update() {
    if (!carBehaviour) return;
    const float dt = Engine::Time::DeltaTime();
    StepDrift(dt);
    StepHighSpeed(dt);
    StepPerfectRun();
    StepOverTake(dt);
    StepAirBorne(dt);
    timeWreckage -= dt;
}

// The flag limits the reward to one per held drift; releasing the drift input clears both flag and
// timer for the next.
void SkillRewards::StepDrift(float dt) {
    if (!carBehaviour->InputEntry.Dritf) {
        timeDrift = 0.0f;
        isTriggerDrift = false;
        return;
    }
    timeDrift += dt;
    if (!isTriggerDrift && timeDrift >= TIME_PERFECT_DRIFT) TriggerPerfectDrift();
}

void SkillRewards::StepHighSpeed(float dt) {
    // Both sides are cut to whole numbers, so a speed of 99.9 counts as 99. One frame below the
    // limit restarts the timer and allows a new reward.
    if (static_cast<int>(carBehaviour->speed) < static_cast<int>(HIGH_SPEED)) {
        timeHighSpeed = 0.0f;
        isTriggerHighSpeed = false;
        return;
    }
    timeHighSpeed += dt;
    if (!isTriggerHighSpeed && timeHighSpeed >= TIME_HIGH_SPEED) TriggerHighSpeed();
}

void SkillRewards::StepPerfectRun() {
    const Engine::Vector3 position = carBehaviour->GetGameObject().Position();
    // Adds up the path frame by frame, so driving in circles or backwards counts as well.
    distanceRace += Engine::Vector3::Distance(position, lastPosition);
    lastPosition = position;
    if (distanceRace < PERFECT_RUN) return;
    // Starts again from zero: distance beyond PERFECT_RUN is dropped, not carried over.
    distanceRace = 0.0f;
    TriggerPerfectRun();
}

void SkillRewards::StepOverTake(float dt) {
    CarBehaviour& self = *carBehaviour;
    // Without nitro the whole step is skipped, so the cooldown stands still and listOverTake is
    // kept.
    if (!self.checkUseNitro()) return;
    passed.clear();
    SplineInfor* graph = CurrentGraph();
    const IngameController* controller = IngameController::Instance();
    if (graph && controller) {
        const Engine::Vector3 position = self.GetGameObject().Position();
        const int myNode = graph->GetNodeNearestPosition(position).PosInList;
        for (const Engine::Collider* collider : Engine::Physics::OverlapSphere(position, kOvertakeRadius)) {
            const CarBehaviour* car = OutermostCar(*collider);
            if (!car) continue;
            for (const Engine::Ref<PlayerBehaviour>& ref : controller->PlayerList) {
                const PlayerBehaviour* player = ref.Get();
                if (!player || player->IDGameNetPortal != car->idPlayer) continue;
                // One car can bring several colliders into the sphere; its id is listed only once.
                if (std::find(passed.begin(), passed.end(), player->IDGameNetPortal) != passed.end()) break;
                const CarBehaviour* theirs = player->Car.Get();
                // The strict comparison also leaves out the car itself: at node 12, a car at node
                // 11 counts and one at node 12 does not.
                if (theirs && graph->GetNodeNearestPosition(theirs->GetGameObject().Position()).PosInList < myNode)
                    passed.push_back(player->IDGameNetPortal);
                break;
            }
        }
    }
    timeOverTake -= dt;
    if (passed.empty()) {
        // With nobody left behind within the radius the memory is wiped, so the same cars can be
        // overtaken for a reward again.
        listOverTake.clear();
        return;
    }
    // Only an id missing from listOverTake makes a new overtake. With {4} remembered, {4} pays
    // nothing, while {4, 7} pays as x2, because the count covers all cars in passed.
    const bool someoneNew = std::any_of(passed.begin(), passed.end(), [this](std::uint64_t id) {
        return std::find(listOverTake.begin(), listOverTake.end(), id) == listOverTake.end();
    });
    if (!someoneNew) return;
    // Stored before the cooldown test, so cars passed during the cooldown are remembered and do
    // not pay when it ends.
    listOverTake = passed;
    if (timeOverTake > 0.0f) return;
    TriggerOverTake(static_cast<int>(passed.size()));
    timeOverTake = TIME_ADDITIONAL_OVERTAKE;
}

bool SkillRewards::GroundBelow() {
    // From a little above the car's origin, which on a car settled on its springs may lie just
    // below the road; the car's own colliders do not count as ground.
    Engine::GameObject& car = carBehaviour->GetGameObject();
    // The ray follows the car's own down axis, not the world's, so a car on its roof probes away
    // from the road.
    const Engine::Vector3 down = -car.Up();
    const Engine::Vector3 from = car.Position() - down * kAirborneLift;
    // The same ray into a world that shows queries nothing new, among colliders under the same
    // roots and alive as before, has the same answer.
    const std::uint64_t world = Engine::PhysicsWorld::QueryVersion();
    const std::uint64_t hierarchy = Engine::GameObject::HierarchyVersion();
    const std::uint64_t released = Engine::detail::releasedIds;
    GroundProbe& last = groundProbe;
    // Compared bit by bit, so even a NaN would match itself; that is why known stays false for a
    // ray that is not finite.
    if (last.known && last.world == world && last.hierarchy == hierarchy && last.released == released && last.car == carBehaviour.Id() &&
        Engine::SameBits(last.from, from) && Engine::SameBits(last.down, down))
        return last.below;
    // Among the ray's nearest kGroundHits colliders.
    const Engine::GameObject& root = car.Root();
    // The lift is added to the length because the ray starts that much higher, leaving a reach of
    // kAirborneHeight below the origin. Colliders under the car's own root are passed over.
    const bool below = Engine::Physics::RaycastAny(
        from, down, kGroundHits, [&](const Engine::Collider* collider) { return collider && &collider->GetGameObject().Root() != &root; },
        kAirborneHeight + kAirborneLift);
    // A ray that is not finite is refused, with an error each time: it is asked again.
    const auto finite = [](const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    last = {from, down, world, hierarchy, released, carBehaviour.Id(), finite(from) && finite(down), below};
    return below;
}

void SkillRewards::StepAirBorne(float dt) {
    timeAirBone -= dt;
    // The timer is tested first, so no ray is cast during the cooldown. A car still in the air
    // when it ends is paid again.
    if (timeAirBone > 0.0f || GroundBelow()) return;
    TriggerAirBorne();
    timeAirBone = TIME_AIRBONE;
}

void SkillRewards::OnCollisionEnter(const Engine::Collision& collision) {
    // A collision ends the drift in progress: it can no longer count until the drift is released.
    timeDrift = 0.0f;
    // Zeroing the timer alone would only delay the reward, since StepDrift goes on counting while
    // the input is held; the flag blocks it.
    isTriggerDrift = true;

    timeWreckage -= Engine::Time::DeltaTime();
    const Engine::Collider* other = collision.collider.Get();
    if (!other) return;
    // isRewarded makes each piece of debris pay once, however often it is touched.
    if (WreckageScript* debris = other->GetGameObject().GetComponentInParent<WreckageScript>(true); debris && !debris->isRewarded) {
        // Each rewarded piece reopens the time window, so three pieces hit in quick succession pay
        // x1, x2 and x3; after the window runs out the count starts at 1.
        countWreckage = timeWreckage > 0.0f ? countWreckage + 1 : 1;
        timeWreckage = TIME_DELAY_Wreckage;
        debris->isHitCar = true;
        debris->isRewarded = true;
        TriggerWreckage(countWreckage);
    }
    if (other->GetGameObject().GetComponentInParent<CarBehaviour>(true)) {
        const VehicleDamage* damage = vehicleDamage.Get();
        // Without a VehicleDamage there is no strength to compare and no knockout. There is no
        // once-only flag as for debris, so a further contact that is strong enough pays again.
        if (damage && damage->getColStrength() >= kKnockOutStrength) TriggerKnockOut();
    }
}

}  // namespace Vexor::Drivora2
