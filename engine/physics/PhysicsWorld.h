#pragma once
// A physics world: rigid bodies, colliders and wheels, stepped on demand. Worlds share nothing, so
// two can run side by side (a live race and a check of its replay).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WheelSettings.h"

namespace Engine {

/// How a collider is made: its settings, layer and placement, with a value for its owner.
struct ColliderDef {
    ColliderSettings settings;
    /// Layer, 0 to 31.
    int layer = 0;
    /// The body it moves with; none for a static collider.
    BodyId body;
    /// Placement of the collider object: in the body object's frame, or in the world when static.
    Pose pose;
    /// Scale of the collider object (its sizes are multiplied by it).
    Vector3 scale = Vector3::one;
    /// Anything the owner wants back in queries and events.
    std::uint64_t user = 0;
    /// Name in log lines.
    std::string name = "collider";
};

/// Bodies, colliders and wheels simulated together. Made from a settings record; Step advances it.
/// A non-finite pose, velocity, force or mass is refused with a logged error and changes nothing.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& Settings() const;
    /// Gravity (m/s²).
    void SetGravity(const Vector3& gravity);
    /// Whether colliders of layers a and b collide.
    bool LayersCollide(int a, int b) const;
    /// Makes layers a and b pass through each other (ignore) or collide again.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Makes two colliders pass through each other and stop reporting each other as triggers.
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool IsIgnoringCollision(ColliderId a, ColliderId b) const;

    /// Advances by `seconds`, in equal sub-steps no longer than the settings' maxSubStep. A step of
    /// 0 or less, not finite or above maxStep is refused; so is one that would leave a body's pose
    /// or velocity not finite, which is undone. A refused step changes nothing and has no events.
    void Step(float seconds);
    /// Advances by the settings' fixed step.
    void Step();
    /// Hash of every body's pose and velocity and every wheel's spin and compression, bit for bit.
    std::uint64_t StateHash() const;
    /// Contact events of the last step, in a fixed order.
    const std::vector<ContactEvent>& Events() const;

    // Bodies.
    /// Adds a body whose object frame is at `pose`; none when the settings or pose are refused.
    /// `name` names it in log lines.
    BodyId CreateBody(const BodySettings& settings, const Pose& pose, std::string_view name = "body");
    /// Removes a body; its colliders stay where they are as static ones and its wheels stop.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    const BodySettings& GetBodySettings(BodyId body) const;
    /// Changes the settings; refused (unchanged) when not finite or the mass is not above 0.
    void SetBodySettings(BodyId body, const BodySettings& settings);
    /// The body object's frame.
    Pose GetBodyPose(BodyId body) const;
    /// Moves the body there at once (a kinematic body moves there over the next step); velocities stay.
    void SetBodyPose(BodyId body, const Pose& pose);
    /// Velocity of the centre of mass (m/s).
    Vector3 GetVelocity(BodyId body) const;
    void SetVelocity(BodyId body, const Vector3& velocity);
    /// Spin in world axes (rad/s).
    Vector3 GetAngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, const Vector3& angularVelocity);
    /// Adds a force at the centre of mass for the next step (N).
    void AddForce(BodyId body, const Vector3& force);
    /// Adds a torque in world axes for the next step (N·m).
    void AddTorque(BodyId body, const Vector3& torque);
    /// Adds a force at a world point for the next step (N, m).
    void AddForceAtPosition(BodyId body, const Vector3& force, const Vector3& point);
    /// Velocity of the body at a world point (m/s).
    Vector3 GetPointVelocity(BodyId body, const Vector3& point) const;

    // Colliders and wheels.
    /// Adds a collider (a wheel when its type is Wheel); a shape without size, a mesh without
    /// triangles or a non-finite placement is refused with a logged error and the collider takes
    /// no part until its settings or placement are mended.
    ColliderId CreateCollider(const ColliderDef& def);
    /// Removes a collider; its open contacts end, with their exit events put in `exits` when given.
    void DestroyCollider(ColliderId collider, std::vector<ContactEvent>* exits = nullptr);
    bool IsValid(ColliderId collider) const;
    /// Takes part in contacts and queries (false while its shape or placement is refused).
    bool IsActive(ColliderId collider) const;
    const ColliderSettings& GetColliderSettings(ColliderId collider) const;
    void SetColliderSettings(ColliderId collider, const ColliderSettings& settings);
    void SetColliderLayer(ColliderId collider, int layer);
    /// Moves the collider to `body` (none: static) at `pose` and `scale`, as in ColliderDef.
    void SetColliderPlacement(ColliderId collider, BodyId body, const Pose& pose, const Vector3& scale);
    BodyId GetColliderBody(ColliderId collider) const;
    std::uint64_t GetColliderUser(ColliderId collider) const;
    /// The point of the collider nearest to `point` (m); `point` itself when inside or when the
    /// collider takes no part.
    Vector3 ClosestPoint(ColliderId collider, const Vector3& point) const;
    /// Wheels: their settings, input and state after the last step.
    const WheelSettings& GetWheelSettings(ColliderId wheel) const;
    void SetWheelSettings(ColliderId wheel, const WheelSettings& settings);
    /// Replaces the two friction curves alone; refused (unchanged) when not finite.
    void SetWheelFriction(ColliderId wheel, const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways);
    const WheelInput& GetWheelInput(ColliderId wheel) const;
    void SetWheelInput(ColliderId wheel, const WheelInput& input);
    /// The two setters above, finding the wheel through `link` (which they fill), for figures the
    /// caller has checked: finite curves and input, a brake of 0 and up. They are stored as given.
    void SetWheelFriction(ColliderId wheel, WheelLink& link, const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways);
    void SetWheelInput(ColliderId wheel, WheelLink& link, const WheelInput& input);
    /// Both of the checked setters above, with one look-up.
    void SetWheelFrictionAndInput(ColliderId wheel, WheelLink& link, const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways,
                                  const WheelInput& input);
    const WheelState& GetWheelState(ColliderId wheel) const;
    /// GetWheelState and GetWheelPositionOnBody with one look-up: `onBody` tells whether `centre` was set.
    const WheelState& GetWheelStateAndPosition(ColliderId wheel, bool& onBody, Vector3& centre) const;
    /// As above, finding the wheel and its body through `link` (which it fills); while the state is
    /// grounded, `link.groundUser` is left at the owner value of the collider its contact names (0
    /// when that collider is gone).
    const WheelState& GetWheelStateAndPosition(ColliderId wheel, WheelLink& link, bool& onBody, Vector3& centre) const;
    /// The wheel's centre and orientation (steering and spin included).
    Pose GetWheelPose(ColliderId wheel) const;
    /// The wheel's centre alone, as GetWheelPose gives it.
    Vector3 GetWheelPosition(ColliderId wheel) const;
    /// As GetWheelPosition, for a wheel on a body only: false (`centre` unchanged) otherwise.
    bool GetWheelPositionOnBody(ColliderId wheel, Vector3& centre) const;

    // Queries. A layer mask has bit i set for layer i.
    /// The nearest hit of a ray within `maxDistance`.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 RayHit* hit) const;
    /// Every hit of a ray, nearest first.
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                    std::vector<RayHit>& hits) const;
    /// Whether one of the first `room` hits that RaycastAll gives has a collider that
    /// counts(context, collider) takes (asked once for each hit). Hits past the nearest one it takes
    /// are not looked for.
    bool RaycastAny(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                    std::size_t room, bool (*counts)(const void* context, ColliderId), const void* context) const;
    /// The nearest hit of a sphere of `radius` swept along a ray.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, RayHit* hit) const;
    /// Colliders that overlap a sphere, in the order they were made.
    void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<ColliderId>& found) const;
    /// As above, with each collider's point nearest to `center` (ClosestPoint) at the same place in
    /// `nearest`, found on the way where the sphere test works it out; none when `nearest` is null.
    void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers, std::vector<ColliderId>& found,
                       std::vector<Vector3>* nearest) const;
    /// Colliders that overlap a box of half extents `halfExtents` turned by `orientation`.
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<ColliderId>& found) const;

    /// A count that moves with every change a query can see, in any world: each step, and each
    /// body or collider made, removed, placed or given other settings or layer (and each world made
    /// or gone). While it stays the same, a query asked again the same way has the same answer.
    static std::uint64_t QueryVersion() { return queryVersion; }

    struct Impl;

private:
    // The wheel component reads its record in line, many times a step.
    friend class WheelCollider;
    std::unique_ptr<Impl> impl;
    static inline std::uint64_t queryVersion = 0;
};

}  // namespace Engine
