/*
 * Static front of the physics world: each query is passed to the scene's PhysicsWorld, which
 * answers with collider ids, and the results are translated back into Collider pointers or
 * references through the scene. Queries that return a vector build a new one per call, while the
 * NonAlloc ones share static buffers and fill the caller's span. Gravity and the ignore rules are
 * forwarded without any state being kept here.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

PhysicsScene& TheScene() { return PhysicsScene::Get(); }

// Copies the geometry of a world hit and looks up its collider and body. If the scene knows no
// collider for the id, both references stay none but point, normal and distance are still filled
// in, so callers test `collider` before using it.
RaycastHit ToHit(const RayHit& h) {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    Collider* c = TheScene().ColliderOf(h.collider);
    hit.collider = c;
    hit.rigidbody = c ? c->AttachedRigidbody() : nullptr;
    return hit;
}

// Ids without a collider are dropped, so the result can be shorter than `ids` and its indices need
// not match.
std::vector<Collider*> ToColliders(const std::vector<ColliderId>& ids) {
    std::vector<Collider*> out;
    out.reserve(ids.size());
    for (ColliderId id : ids)
        if (Collider* c = TheScene().ColliderOf(id)) out.push_back(c);
    return out;
}

// Reused by the queries that write into the caller's buffer, so that they allocate nothing.
std::vector<RayHit>& HitScratch() {
    // One buffer serves every call and keeps its capacity between them. The reference is good only
    // until the next query that uses it, and two threads must not query through it at once.
    static std::vector<RayHit> hits;
    return hits;
}
std::vector<ColliderId>& ColliderScratch() {
    static std::vector<ColliderId> ids;
    return ids;
}

}  // namespace

PhysicsWorld& Physics::World() { return TheScene().World(); }
Vector3 Physics::Gravity() { return World().Settings().gravity; }
void Physics::SetGravity(const Vector3& value) { World().SetGravity(value); }
void Physics::SyncTransforms() { TheScene().SyncTransforms(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RayHit h;
    // On a miss the function returns before `hit` is touched, so the caller's struct keeps its
    // earlier contents.
    if (!World().Raycast(origin, direction, maxDistance, layerMask, triggers, &h)) return false;
    hit = ToHit(h);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The null pointer asks for no hit details; only the yes or no is needed.
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RayHit> hits;
    World().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const RayHit& h : hits) out.push_back(ToHit(h));
    return out;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RayHit>& hits = HitScratch();
    World().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    // The world collects all hits first and the surplus is cut here: 5 hits with room for 3 write
    // 3 and return 3. Entries past the returned count keep their old values, so a caller reads
    // only that many.
    const std::size_t n = std::min(hits.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = ToHit(hits[i]);
    return static_cast<int>(n);
}

// The collider is handed on as the hits of RaycastNonAlloc hold it: through its handle, so that one
// already destroyed is none.
bool Physics::RaycastAnyThrough(const Vector3& origin, const Vector3& direction, std::size_t room,
                                bool (*counts)(const void* context, const Collider*), const void* context, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers) {
    // The world's callback gets a single context pointer, so the caller's function and its own
    // context travel together in this struct. It lives on the stack, which is enough because it is
    // needed only while RaycastAny runs.
    struct Filter {
        bool (*counts)(const void*, const Collider*);
        const void* context;
    } const filter{counts, context};
    // Captures nothing and reaches the filter through `f` alone. It turns the id into a collider
    // before asking `counts`, which must therefore accept a null collider.
    const auto byId = [](const void* f, ColliderId id) {
        const Filter& filter = *static_cast<const Filter*>(f);
        return filter.counts(filter.context, Ref<Collider>(TheScene().ColliderOf(id)).Get());
    };
    return World().RaycastAny(origin, direction, maxDistance, layerMask, triggers, room, byId, &filter);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    RayHit h;
    // As with Raycast, `hit` is written only when something was struck.
    if (!World().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &h)) return false;
    hit = ToHit(h);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<ColliderId> ids;
    World().OverlapSphere(center, radius, layerMask, triggers, ids);
    return ToColliders(ids);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    std::vector<ColliderId>& ids = ColliderScratch();
    World().OverlapSphere(center, radius, layerMask, triggers, ids);
    std::size_t n = 0;
    for (ColliderId id : ids) {
        // Room is checked before each write, so an empty span returns 0. An id without a collider
        // takes no slot: with ids A, B, C, room for 2 and no collider for B, the results are A and
        // C.
        if (n == results.size()) break;
        if (Collider* c = TheScene().ColliderOf(id)) results[n++] = c;
    }
    return static_cast<int>(n);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results, std::span<Vector3> nearest,
                                   int layerMask, QueryTriggerInteraction triggers) {
    std::vector<ColliderId>& ids = ColliderScratch();
    // Static for the same reason as the scratch buffers: its capacity is reused by later calls.
    static std::vector<Vector3> points;
    World().OverlapSphere(center, radius, layerMask, triggers, ids, &points);
    // Both spans are filled in step, so the shorter one sets the limit: 8 results and 5 nearest
    // leave room for 5.
    const std::size_t room = std::min(results.size(), nearest.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < ids.size() && n < room; ++i)
        if (Collider* c = TheScene().ColliderOf(ids[i])) {
            // `i` walks the world's answer and `n` the caller's spans. A skipped id advances only
            // `i`, and `n` moves on after the second write, so a collider and its point land at
            // the same index.
            results[n] = c;
            nearest[n++] = points[i];
        }
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<ColliderId> ids;
    World().OverlapBox(center, halfExtents, orientation, layerMask, triggers, ids);
    return ToColliders(ids);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    World().IgnoreCollision(a.Handle(), b.Handle(), ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return World().IsIgnoringCollision(a.Handle(), b.Handle()); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
// The world answers whether the layers collide, the opposite of what is asked here, hence the
// negation.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !World().LayersCollide(a, b); }

}  // namespace Engine
