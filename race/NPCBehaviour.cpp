/*
 * Steers and throttles one traffic car while the race is running. Update finds the car, its
 * tracker and the nearest track node, takes an aim point on the car's side of the road from
 * LanePoint, and writes steering and throttle into the car's InputEntry. Probe looks ahead at
 * intervals and leaves its answer in `brake`, which Update also reads on the frames between.
 * Separately, Start arms a trigger watch on tracks that are not loops, which switches the car off
 * after it touches the start or finish area.
 */
#include "race/NPCBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FloatBits.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/reactive/TriggerStreams.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/NodeInfor.h"
#include "race/track/TMath.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using State = IngameController::stateGame;

namespace {

// With no controller the race counts as Idle, so Update writes no steering or throttle.
State RaceState() {
    const IngameController* controller = IngameController::Instance();
    return controller ? controller->StateGame : State::Idle;
}

TrackInfor* CurrentTrack() {
    MapController* map = MapController::Instance();
    return map ? map->CurentTrack.Get() : nullptr;
}

/// True when `collider` belongs to a car other than the one whose root is `self`.
bool IsOtherCar(const Engine::Collider& collider, const Engine::GameObject& self) {
    // Colliders under the probing car's own root are passed over, so the car does not brake for
    // itself. `self` must be a root object, or the car's own parts would count as another car.
    Engine::GameObject& object = collider.GetGameObject();
    return &object.Root() != &self && object.GetComponentInParent<CarBehaviour>(true) != nullptr;
}

}  // namespace

float NPCBehaviour::SteerTowards(const CarBehaviour& car, const Engine::Vector3& targetPosition, PlayerBehaviour::SteerMemo* memo) {
    // Without wheels there is no steering limit to read, and wheels[0] would be out of range; the
    // car then steers straight.
    if (car.wheels.empty()) return 0.0f;
    const float maxSteer = car.wheels[0].maxSteer;
    return memo ? PlayerBehaviour::CalculateSteerAngle(car.GetGameObject(), targetPosition, maxSteer, *memo)
                : PlayerBehaviour::CalculateSteerAngle(car.GetGameObject(), targetPosition, maxSteer);
}

float NPCBehaviour::CalculateSteerAngle(const Engine::Vector3& targetPosition) const {
    const CarBehaviour* car = Car.Get();
    return car ? SteerTowards(*car, targetPosition) : 0.0f;
}

Engine::Vector3 NPCBehaviour::TargetPoint() const {
    // `nav` is used as it stands and not looked up on the car here. Without a tracker or a nearest
    // node the result is the zero vector, not a lane point.
    const CarNavCalculate* tracker = nav.Get();
    NodeInfor* node = tracker ? tracker->NearestNodeInfor.Get() : nullptr;
    return node ? LanePoint(*node) : Engine::Vector3::zero;
}

Engine::Vector3 NPCBehaviour::LanePoint(NodeInfor& nearest) const {
    NodeInfor* node = &nearest;
    // While no object has been released, the same address is the same node: its id is not read.
    if (node != aimFrom || aimSide != sideRoad || aimReleased != Engine::detail::releasedIds) {
        aimFrom = node;
        aimSide = sideRoad;
        aimReleased = Engine::detail::releasedIds;
        for (int i = 0; i < 3; ++i) {
            // With the track the walk follows the next nodes, oncoming the previous ones; where a
            // node has several neighbours the first is taken.
            const auto& neighbours = sideRoad > 0 ? node->NextNodesList() : node->PrevNodesList();
            NodeInfor* next = neighbours.empty() ? nullptr : neighbours.front().Get();
            if (!next) break;
            node = next;
        }
        // If the line ends before three steps, this is the last node reached, so it is never null.
        aimNode = node;
        haveLanePoint = false;
    }
    node = aimNode;
    // The side is part of the walk's key; the node's pose and fields may still change. The
    // rotation is read before the frame is taken: while the frame holds, it is the same.
    const Engine::GameObject& object = node->GetGameObject();
    if (!laneFrame.Holds(object)) {
        const Engine::Quaternion rotation = object.Rotation();
        // A frame that no longer holds does not prove that the node has turned, so the kept point
        // is dropped only when the rotation's bits differ.
        if (!Engine::SameBits(rotation, laneFromRotation)) {
            laneFromRotation = rotation;
            haveLanePoint = false;
        }
        laneFrame.Take(object);
    }
    if (haveLanePoint && Engine::SameBits(node->Position, laneFromPosition) && Engine::SameBits(node->Direction, laneFromDirection))
        return lanePoint;
    const float side = static_cast<float>(sideRoad);
    // Both offsets take the sign of the side: with sideRoad 1 the point is 5 m on along the node's
    // direction and 6.25 m to its right, with -1 it is 5 m back and 6.25 m to its left.
    lanePoint = node->Position + node->Direction * kAheadOffset * side + laneFromRotation * Engine::Vector3::right * side * kLaneOffset;
    laneFromPosition = node->Position;
    laneFromDirection = node->Direction;
    haveLanePoint = true;
    return lanePoint;
}

void NPCBehaviour::Start() {
    const TrackInfor* track = CurrentTrack();
    if (track && !track->IsLoop()) StartRoutine(DespawnWatch());
}

Engine::Routine NPCBehaviour::DespawnWatch() {
    // The car arrives after its model has loaded, and the watch needs its object, so the routine
    // waits for the handle.
    co_await Engine::WaitUntil([this] { return static_cast<bool>(Car); });
    Engine::GameObject& carObject = Car->GetGameObject();
    triggerWatch =
        Engine::TriggerStreams::Of(carObject).OnTriggerEnterAsObservable().Subscribe([this](Engine::Ref<Engine::Component> other) {
            const TrackInfor* track = CurrentTrack();
            const Engine::Component* collider = other.Get();
            if (!track || !collider || triggerWatch.IsDisposed()) return;
            const Engine::GameObject& object = collider->GetGameObject();
            const auto within = [&object](const Engine::Ref<Engine::GameObject>& area) {
                const Engine::GameObject* a = area.Get();
                return a && (&object == a || object.IsChildOf(*a));
            };
            if (!within(track->StartObject) && !within(track->FinishObject)) return;
            // Ending the watch at the first contact keeps a later one from queuing a second
            // removal.
            triggerWatch.Dispose();
            Invoke(
                "Despawn",
                [this] {
                    // The handle is resolved again because the car may be gone by the end of the
                    // delay.
                    if (CarBehaviour* car = Car.Get()) car->GetGameObject().SetActive(false);
                },
                kDespawnSeconds);
        });
}

void NPCBehaviour::OnDestroy() { triggerWatch.Dispose(); }

void NPCBehaviour::Update() {
    // The handles are resolved again when one names another object or an object was released;
    // only live objects are kept.
    CarBehaviour* car;
    CarNavCalculate* tracker;
    NodeInfor* node;
    // While nothing was released, a kept tracker is alive and its node handle may be read.
    if (resolved.releasedAt == Engine::detail::releasedIds && ((resolved.car ^ Car.Id().Packed()) | (resolved.nav ^ nav.Id().Packed()) |
                                                               (resolved.node ^ resolved.navObject->NearestNodeInfor.Id().Packed())) == 0) {
        // The three pointers are stored together and only when none was null, so this path needs
        // no null checks.
        car = resolved.carObject;
        tracker = resolved.navObject;
        node = resolved.nodeObject;
    } else {
        car = Car.Get();
        tracker = nav.Get();
        if (!tracker && car)
            if (CarNavCalculate* found = car->GetComponent<CarNavCalculate>()) {
                nav = Engine::Ref<CarNavCalculate>(*found);
                tracker = found;
            }
        node = tracker ? tracker->NearestNodeInfor.Get() : nullptr;
        // Clearing first puts releasedAt back to its maximum, so a step that lacks the car,
        // tracker or node is not taken for a kept one and the look-up is repeated next frame.
        resolved = {};
        if (car && tracker && node)
            resolved = {Engine::detail::releasedIds,
                        Car.Id().Packed(),
                        nav.Id().Packed(),
                        tracker->NearestNodeInfor.Id().Packed(),
                        car,
                        tracker,
                        node};
    }
    const State state = RaceState();
    // The car mirrors the race state even when it is not driven. The cast carries the number over,
    // so both enums must give the same states the same values.
    if (car) car->CarState = static_cast<CarBehaviour::State>(state);
    if (!car || !node || node->IsEndSpline || state != State::Running) return;

    car->CarState = CarBehaviour::State::Running;
    // The flag set here also makes the shift up a single event: later frames find the gearbox
    // automatic and skip it.
    if (!car->carSetting.automaticGear) {
        car->InputEntry.OnShiftUp.Raise();
        car->carSetting.automaticGear = true;
    }
    steer = SteerTowards(*car, LanePoint(*node), &steerMemo);
    car->InputEntry.RawSteer = TMath::Sign(steer);
    car->InputEntry.Steer = steer;

    // The test reads the counter before lowering it. After a probe sets 30, the values 30 down to
    // 0 skip 31 frames and -1 probes on the 32nd.
    if (cacheFrame-- < 0) {
        Probe(*car, *tracker);
        cacheFrame = kProbeFrames;
    }
    // Steering is already written by now, so a braking car still follows its lane; only the
    // throttle is cut.
    if (brake) {
        car->InputEntry.Accel = 0.0f;
        return;
    }
    // The bend matters by size, not direction. At speed 105 the remap gives 0.5, so a turn of 0.1
    // yields 0.5 * -0.15 + 0.1 = 0.025; at 110 the sum is -0.05 and is clamped to 0.
    const float turn = std::abs(node->TurnLeftRight * static_cast<float>(sideRoad));
    car->InputEntry.Accel =
        std::clamp(TMath::RemapClamp(car->speed, 100.0f, 110.0f, 0.0f, 1.0f) * (-1.5f * turn) + kCruiseThrottle, 0.0f, 1.0f);
}

void NPCBehaviour::Probe(const CarBehaviour& car, const CarNavCalculate& tracker) {
    Engine::GameObject& self = car.GetGameObject();
    const Engine::GameObject* nose = tracker.AIPoint.Get();
    const Engine::Vector3 origin = nose ? nose->Position() : self.Position();
    const int count = Engine::Physics::RaycastNonAlloc(origin, self.Forward(), hits, observerRange);
    // Cleared before the hits are read, so a probe that meets no other car gives the throttle
    // back.
    brake = false;
    for (int i = 0; i < count && !brake; ++i)
        if (const Engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider.Get()) brake = IsOtherCar(*collider, self.Root());
}

}  // namespace Vexor::Drivora2
