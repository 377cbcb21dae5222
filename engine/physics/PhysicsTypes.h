#pragma once
// Records of the physics world: identities, poses, body and collider settings, query results and
// contact events. The components and the world share them.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/TriggerStreams.h"

namespace Engine {

class Mesh;

/// Position and rotation of a frame, without scale.
struct Pose {
    /// Origin (m).
    Vector3 position = Vector3::zero;
    /// Orientation (unit quaternion).
    Quaternion rotation = Quaternion::identity;
};

/// A body of one world: slot index and generation; none when the generation is 0. A handle to a
/// destroyed body stays none even after its slot is reused.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    bool operator==(const BodyId&) const = default;
};

/// A collider (or wheel) of one world, as BodyId.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    bool operator==(const ColliderId&) const = default;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// Surface of a collider; where two touch, the averages count.
struct PhysicMaterial {
    /// Friction coefficient, 0 (ice) and up.
    float friction = 0.6f;
    /// Share of the approach speed kept when bouncing off, 0 to 1.
    float bounciness = 0.0f;
};

/// What a collider's volume is.
enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh, Wheel };

/// Authored settings of one collider. Sizes are in the collider object's own space and follow its
/// scale; only the fields of the shape's type count.
struct ColliderSettings {
    ShapeType type = ShapeType::Box;
    /// Centre of the shape in the object's space (m); not used by meshes and wheels.
    Vector3 center = Vector3::zero;
    /// Box size along each axis (m).
    Vector3 size = Vector3::one;
    /// Sphere or capsule radius (m).
    float radius = 0.5f;
    /// Capsule height including both caps (m).
    float height = 2.0f;
    /// Capsule axis: 0 x, 1 y, 2 z.
    int direction = 1;
    /// Triangles of a mesh collider, in the object's space.
    std::shared_ptr<const Mesh> mesh;
    /// A mesh collider uses the convex hull of its vertices; required under a rigid body.
    bool convex = false;
    /// Reports overlaps instead of colliding.
    bool isTrigger = false;
    PhysicMaterial material;
};

/// Authored settings of one rigid body.
struct BodySettings {
    /// Mass (kg), above 0.
    float mass = 1.0f;
    /// Linear drag (1/s): the speed falls by this share per second.
    float drag = 0.0f;
    /// Angular drag (1/s), as drag for the spin.
    float angularDrag = 0.05f;
    /// Moved by its pose only, never by forces or contacts.
    bool isKinematic = false;
    /// Centre of mass in the body object's own frame (m).
    Vector3 centerOfMass = Vector3::zero;

    /// Finite, with a mass above 0 and drags of 0 or more.
    bool IsValid() const;
};

/// Settings of a physics world.
struct PhysicsSettings {
    /// Gravity (m/s²).
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Length of a step taken by Step() without an argument (s).
    float fixedStep = 0.02f;
    /// Longest sub-step (s): a longer step is taken as equal sub-steps no longer than this.
    float maxSubStep = 0.04f;
    /// Longest step taken at all (s); a longer one is refused.
    float maxStep = 1.0f;
    /// Bit j of row i: colliders of layers i and j collide (and meet as triggers).
    std::array<std::uint32_t, 32> layerCollisions = [] {
        std::array<std::uint32_t, 32> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }();
    /// Contact solver passes per step (count).
    int solverIterations = 10;
};

/// One hit of a ray or sphere cast, as the world reports it.
struct RayHit {
    /// Where the ray (or the swept sphere) touches the surface (m).
    Vector3 point = Vector3::zero;
    /// Surface normal there (unit).
    Vector3 normal = Vector3::zero;
    /// Distance travelled along the ray from its origin (m).
    float distance = 0.0f;
    ColliderId collider;
    /// The collider's rigid body; none for a static collider.
    BodyId body;
};

/// What happened to a pair of colliders in a step.
enum class ContactEventType : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

/// One contact event of a pair of colliders, seen from collider `a`.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    ColliderId a, b;
    /// The colliders' user values.
    std::uint64_t userA = 0, userB = 0;
    /// Velocity of b's body minus velocity of a's body before the solver acted (m/s).
    Vector3 relativeVelocity = Vector3::zero;
    /// Points of a collision; normals point away from b.
    std::vector<ContactPoint> contacts;
};

/// Maximum distance of a query that is given none (m).
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

}  // namespace Engine
