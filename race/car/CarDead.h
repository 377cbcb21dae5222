#pragma once
// Wreck and respawn: a car flipped, facing against the track, stuck against something or fallen
// below the road is put back on the track at its nearest node, rolling forward, and passes through
// the other cars until it overlaps none of them.
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/time/Routine.h"
#include "race/track/HeldFrame.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Vexor::Drivora2 {

class BoundMesh;
class CarBehaviour;
class CarNavCalculate;
class NodeInfor;

/// Whether the angle between two vectors, as Vector3::Angle gives it, lies beyond a limit: the
/// same answer, with the arc tangent worked out only for angles near the limit. Elsewhere the
/// squared cosines of the limit less and more a slack, made once per limit, decide.
class AngleLimit {
public:
    /// Vector3::Angle(from, to) > degrees.
    bool Exceeded(const Engine::Vector3& from, const Engine::Vector3& to, float degrees) {
        const int decided = Decided(from, to, degrees);
        return decided < 0 ? Engine::Vector3::Angle(from, to) > degrees : decided == 1;
    }
    /// The answer of Exceeded for vectors away from the limit by more than the slack (1 beyond,
    /// 0 within); -1 near the limit, for lengths far from 1, or for vectors that are not finite.
    /// The slack also covers vectors off by their rounding.
    int Decided(const Engine::Vector3& from, const Engine::Vector3& to, float degrees) {
        if (!(degrees == limit)) SetLimit(degrees);
        if (!decides) return -1;
        const float fromSq = from.sqrMagnitude(), toSq = to.sqrMagnitude();
        if (!(fromSq > kLeastSq && fromSq < kMostSq && toSq > kLeastSq && toSq < kMostSq)) return -1;
        // The angle's cosine is from . to over the lengths' product; its square is compared, so no
        // root is taken.
        const float dot = Engine::Vector3::Dot(from, to);
        if (dot <= 0.0f) return 1;  // a right angle or more
        const double dotSq = static_cast<double>(dot) * dot, lengthsSq = static_cast<double>(fromSq) * toSq;
        if (dotSq > lengthsSq * cosBelowSq) return 0;
        if (dotSq < lengthsSq * cosAboveSq) return 1;
        return -1;
    }

private:
    /// The squared lengths decided here: far from where a float product loses precision or overflows.
    static constexpr float kLeastSq = 1e-12f, kMostSq = 1e12f;
    void SetLimit(float degrees);
    /// The limit the cosines were made for, and whether they decide.
    float limit = std::numeric_limits<float>::quiet_NaN();
    bool decides = false;
    /// Squared cosines of the limit less and more the slack.
    double cosBelowSq = 0.0, cosAboveSq = 0.0;
};

/// Watches one race car for trouble and respawns it on the track.
class CarDead final : public Engine::Component {
public:
    /// The tag of a trigger volume that wrecks every car entering it at once.
    static constexpr const char* kDeadTriggerTag = "Dead Trigger";
    /// Seconds in trouble before the respawn (game time).
    static constexpr float kTroubleSeconds = 2.0f;
    /// Seconds of real time a respawned car passes through the others at the least.
    static constexpr float kPassThroughSeconds = 2.0f;
    /// Seconds of real time between two overlap checks at the end of the pass-through.
    static constexpr float kRecheckSeconds = 0.2f;
    /// Speed a respawned car rolls forward at (m/s).
    static constexpr float kRevivalSpeed = 30.0f / 3.6f;
    /// Depth below its nearest node (m, along the node's up) past which a car has fallen off the road.
    static constexpr float kFallenDepth = 10.0f;

    CarDead() = default;
    /// A copy keeps the authored set-up; the colliders, contacts and timers start afresh.
    CarDead(const CarDead& other)
        : Component(other),
          IsAllowDead(other.IsAllowDead),
          AngleDead(other.AngleDead),
          carNav(other.carNav),
          carBehaviour(other.carBehaviour),
          rigidbody(other.rigidbody),
          boundMesh(other.boundMesh) {}

    /// When false neither the wreck nor the respawn happens.
    bool IsAllowDead = true;
    /// The angle (degrees) beyond which the car counts as wrecked.
    float AngleDead = 60.0f;
    /// The car's parts; taken from the car's object when not set.
    Engine::Ref<CarNavCalculate> carNav;
    Engine::Ref<CarBehaviour> carBehaviour;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<BoundMesh> boundMesh;

    /// Moves the car's colliders to the layer "Car" (true) or "Car Dead" (false).
    void SetCollisionWithOtherCar(bool collide);
    /// Wrecks the car and respawns it at its nearest node; nothing before it has one.
    void DeadAndRevival();
    /// Puts the car's colliders on "Car Dead" and raises OnDead; nothing when not allowed or ended.
    void Dead();
    /// Puts the car at the pose, rolling forward, and starts the pass-through wait of
    /// `timeToRevival` seconds of real time; nothing when not allowed or ended.
    void Revival(const Engine::Vector3& position, const Engine::Quaternion& rotation, float timeToRevival);
    /// True while the car is in trouble: stuck against something, wrecked or fallen off the road.
    bool IsInTrouble() const;
    /// The wreck test of a car turned by `rotation` on a road running along `roadDirection`: its
    /// forward axis or its up axis (rotation * forward, rotation * up) lies beyond `degrees` from
    /// the road's direction or the world's up, by `limit`.
    static bool Wrecked(AngleLimit& limit, const Engine::Vector3& roadDirection, const Engine::Quaternion& rotation, float degrees);
    /// True while the pass-through wait or its re-checks run.
    bool IsPassingThrough() const { return passThrough.IsRunning(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    bool Blocked() const;
    /// Starts the trouble timer unless it runs: out of line, so that the frames without trouble
    /// build no timer call.
    [[gnu::noinline]] void TimeTrouble();
    /// IsInTrouble by the car's nearest node.
    bool IsInTroubleAt(const NodeInfor& node) const;
    /// True when the car's box overlaps a collider of another car.
    bool OverlapsOtherCar() const;
    Engine::Routine PassThrough(float seconds);

    /// The other colliders the car touches now (packed ids).
    std::set<std::uint64_t> contacts;
    /// The wreck angle test, made for AngleDead.
    mutable AngleLimit deadAngle;
    /// The nearest node's up axis and the node rotation it was turned by, and the node's pose
    /// while it is known to keep that rotation.
    mutable bool nodeUpMade = false;
    mutable Engine::Quaternion nodeUpFrom;
    mutable Engine::Vector3 nodeUp;
    mutable HeldPose nodePose;
    bool watching = false;
    /// The trouble timer was started and may still run: only then is there one to cancel.
    bool troubleTimed = false;
    Engine::RoutineHandle passThrough;

public:
    // What the frame's trouble test reads lies before, packed: the signals and the colliders after.
    /// Raised with the car's position when it is wrecked.
    Engine::Signal<Engine::Vector3> OnDead;
    /// Raised when the car has been put back on the track.
    Engine::Signal<> OnRevival;
    /// Every collider under the car but the wheel colliders, gathered when created.
    std::vector<Engine::Ref<Engine::Collider>> CollidersList;
};

/// A piece of breakable debris: fixed until a car hits it, then it moves under physics.
class WreckageScript final : public Engine::Component {
public:
    WreckageScript() = default;
    WreckageScript(const WreckageScript& other) : Component(other), rigidbody(other.rigidbody) {}

    /// A car has hit it.
    bool isHitCar = false;
    /// The skill rewards have counted it. Kept apart from isHitCar, which the debris may set first
    /// when both see the same contact.
    bool isRewarded = false;
    /// Its rigid body; taken from the object when not set.
    Engine::Ref<Engine::Rigidbody> rigidbody;

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Vexor::Drivora2
