#pragma once
// The physics area: rigid bodies, colliders, wheels, contact events and queries on the engine's
// physics world, which steps once per fixed step after the FixedUpdate hooks.
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

/// Queries and settings of the engine's physics world. Queries see the world as of the last
/// physics step, plus the components enabled since; SyncTransforms brings in poses set since.
/// Layer masks default to every layer but "Ignore Raycast", and triggers are skipped unless asked.
class Physics {
public:
    /// The layer "Ignore Raycast" as a mask.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    /// The world the components live in; Loop::Reset replaces it with an empty one.
    static PhysicsWorld& World();
    /// Gravity (m/s²).
    static Vector3 Gravity();
    static void SetGravity(const Vector3& value);
    /// Pushes the poses that code set since the last step into the world now.
    static void SyncTransforms();

    /// Whether a ray hits a collider within `maxDistance` (m); the nearest hit goes to `hit`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kUnlimitedDistance,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kUnlimitedDistance,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimitedDistance, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Every hit of a ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kUnlimitedDistance,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// The nearest hits of a ray that fit into `results`; returns how many were written.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kUnlimitedDistance, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Whether RaycastNonAlloc into a buffer of `room` hits would write one whose collider (null for
    /// a hit with none) `counts` takes. Writes no hits and looks for none past the nearest it takes.
    template <typename Counts>
    static bool RaycastAny(const Vector3& origin, const Vector3& direction, std::size_t room, const Counts& counts,
                           float maxDistance = kUnlimitedDistance, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
        const auto call = [](const void* context, const Collider* collider) -> bool { return (*static_cast<const Counts*>(context))(collider); };
        return RaycastAnyThrough(origin, direction, room, call, &counts, maxDistance, layerMask, triggers);
    }
    /// Whether a sphere of `radius` (m) swept along a ray hits a collider; the nearest hit goes to `hit`.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kUnlimitedDistance, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Colliders overlapping a sphere, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// As OverlapSphere, into `results` (as many as fit); returns how many were written.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                                     int layerMask = DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// As OverlapSphereNonAlloc, with each collider's point nearest to `center` (as ClosestPoint
    /// gives it) at the same place in `nearest`; as many as fit in both.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results, std::span<Vector3> nearest,
                                     int layerMask = DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Colliders overlapping a box of half extents `halfExtents` (m) turned by `orientation`.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity, int layerMask = DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    /// Makes two colliders pass through each other and stop meeting as triggers (until either
    /// leaves the world); nothing for colliders that are not in the world.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    /// Makes layers a and b pass through each other, or collide again.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

private:
    /// RaycastAny with `counts` called as counts(context, collider), so that no std::function is made.
    static bool RaycastAnyThrough(const Vector3& origin, const Vector3& direction, std::size_t room,
                                  bool (*counts)(const void* context, const Collider*), const void* context, float maxDistance,
                                  int layerMask, QueryTriggerInteraction triggers);
};

}  // namespace Engine
