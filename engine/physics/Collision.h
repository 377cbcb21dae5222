#pragma once
// What the physics components report: a collision of two colliders and a hit of a query.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "engine/reactive/TriggerStreams.h"

namespace Engine {

class Collider;
class Rigidbody;

/// One collision, seen from one of the two colliders.
struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The other collider's rigid body; none for a static collider.
    Ref<Rigidbody> rigidbody;
    /// Velocity of the other body minus this one's, before the solver acted (m/s).
    Vector3 relativeVelocity = Vector3::zero;
    /// Where they touch this step; normals point away from the other body. Empty when it ends.
    std::vector<ContactPoint> contacts;
};

/// One hit of a ray or sphere cast.
struct RaycastHit {
    /// Where the ray meets the surface (m).
    Vector3 point = Vector3::zero;
    /// Surface normal there (unit).
    Vector3 normal = Vector3::zero;
    /// Distance from the ray's origin (m).
    float distance = 0.0f;
    Ref<Collider> collider;
    /// The collider's rigid body; none for a static collider.
    Ref<Rigidbody> rigidbody;
};

}  // namespace Engine
