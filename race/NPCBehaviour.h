#pragma once
// The traffic driver: a slow car that follows its lane in either direction, stops the throttle
// while a car is just ahead, and on a track that is not a loop leaves the race 5 s after it
// reaches the start or finish area.
#include <array>
#include <cstdint>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/Collision.h"
#include "engine/reactive/Disposable.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/HeldFrame.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

class CarBehaviour;
class CarNavCalculate;
class NodeInfor;

/// Drives one traffic car while the race runs.
class NPCBehaviour final : public Engine::Component {
public:
    /// Frames between two forward probes, less 2: one probe every 32 frames.
    static constexpr int kProbeFrames = 30;
    /// Seconds of game time from the start or finish contact to the car's removal.
    static constexpr float kDespawnSeconds = 5.0f;
    /// Lane offset from the node along the right axis (m): 25 x 0.25.
    static constexpr float kLaneOffset = 6.25f;
    /// Look-ahead along the target node's direction (m).
    static constexpr float kAheadOffset = 5.0f;
    /// Throttle on a straight or below speed 100.
    static constexpr float kCruiseThrottle = 0.1f;

    NPCBehaviour() = default;
    /// A copy keeps the set-up, not the probe buffer's hits or the despawn watch.
    NPCBehaviour(const NPCBehaviour& other)
        : Component(other), Car(other.Car), sideRoad(other.sideRoad), nav(other.nav), observerRange(other.observerRange) {}

    /// The traffic car; set once its model has loaded.
    Engine::Ref<CarBehaviour> Car;
    /// Last steering value, -1..1.
    float steer = 0.0f;
    /// +1 with the track direction (right lane), -1 oncoming.
    std::int32_t sideRoad = 1;
    /// The car's track tracker, taken from the car when first needed.
    Engine::Ref<CarNavCalculate> nav;
    /// Length of the forward probe (m).
    float observerRange = 5.0f;
    /// Frames to the next forward probe.
    std::int32_t cacheFrame = 0;
    /// The last probe found a car ahead.
    bool brake = false;

    /// The steering value on -1..1 that points the car at a world position.
    float CalculateSteerAngle(const Engine::Vector3& targetPosition) const;
    /// The lane point the car aims at: three nodes ahead (or back, oncoming) on its side.
    Engine::Vector3 TargetPoint() const;

    /// Arms the despawn watch on a track that is not a loop.
    void Start() override;
    /// The traffic step.
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine DespawnWatch();
    void Probe(const CarBehaviour& car, const CarNavCalculate& tracker);
    /// TargetPoint from the car's nearest node.
    Engine::Vector3 LanePoint(NodeInfor& nearest) const;
    /// The steering value that points `car` at a world position; through `memo` when given.
    static float SteerTowards(const CarBehaviour& car, const Engine::Vector3& targetPosition, PlayerBehaviour::SteerMemo* memo = nullptr);

    // The car, its tracker and the tracker's nearest node as the last step resolved them, kept
    // while the handles name the same objects and no object has been released since: each
    // handle's look-up reads a line of the id table of its own.
    struct Resolved {
        std::uint64_t releasedAt = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t car = 0, nav = 0, node = 0;
        CarBehaviour* carObject = nullptr;
        CarNavCalculate* navObject = nullptr;
        NodeInfor* nodeObject = nullptr;
    };
    Resolved resolved;
    // The last steering value of the traffic step.
    PlayerBehaviour::SteerMemo steerMemo;
    // The lane node of the last lane point: three nodes on from `aimFrom` on `aimSide`. The node
    // lists never change once read, so the walk holds while no object has been released.
    mutable const NodeInfor* aimFrom = nullptr;
    mutable std::int32_t aimSide = 0;
    mutable std::uint64_t aimReleased = std::numeric_limits<std::uint64_t>::max();
    mutable NodeInfor* aimNode = nullptr;
    // The last lane point and what it was made from: the lane node's position, direction and
    // world rotation (bit for bit). Unset whenever the walk is made afresh. While `laneFrame`
    // holds the lane node's object, its rotation is still laneFromRotation and is not read again.
    mutable bool haveLanePoint = false;
    mutable Engine::Vector3 laneFromPosition, laneFromDirection, lanePoint;
    mutable Engine::Quaternion laneFromRotation;
    mutable HeldFrame laneFrame;
    // What the traffic step does not read every frame lies after what it does.
    Engine::Disposable triggerWatch;

public:
    /// Buffer of the forward probe.
    std::array<Engine::RaycastHit, 2> hits{};
};

}  // namespace Vexor::Drivora2
