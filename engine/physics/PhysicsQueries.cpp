// Ray casts, sphere casts and overlap tests of a world.
#include <algorithm>
#include <cmath>
#include <utility>
#include <xmmintrin.h>

#include "engine/physics/BulletWorld.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

// Longest query that is really cast; an unlimited distance stops here (m).
constexpr float kFarthest = 100000.0f;

// Up to this many hits of one ray are sorted in place.
constexpr std::size_t kFewHits = 16;

// The leaves of the broadphase's two trees (the moving objects', then the resting ones') whose
// volume `enters` takes, in the order of Bullet's own walks, handed to `leaf` until it returns false.
// Bullet stacks both children of a node it enters and takes the second off at once; here both
// children are tested together, the first kept for later when it is entered and the second gone
// into straight away, so that the two nodes are read side by side and only entered ones are
// stacked. A local stack instead of the one Bullet allocates, and no call through a policy object
// for each leaf.
template <typename Enters, typename Leaf>
void WalkBroadphase(const btDbvtBroadphase& broadphase, Enters enters, Leaf leaf) {
    constexpr int kLocal = 16;
    const btDbvtNode* local[kLocal];
    std::vector<const btDbvtNode*> grown;
    const btDbvtNode** stack = local;
    int room = kLocal;
    for (const btDbvt& tree : broadphase.m_sets) {
        const btDbvtNode* node = tree.m_root;
        if (!node || !enters(node->volume)) continue;
        int depth = 0;
        for (;;) {
            if (node->isinternal()) {
                const btDbvtNode* first = node->childs[0];
                const btDbvtNode* second = node->childs[1];
                const bool intoFirst = enters(first->volume), intoSecond = enters(second->volume);
                if (intoFirst) {
                    if (depth == room) {
                        if (stack == local) grown.assign(local, local + depth);
                        room *= 2;
                        grown.resize(static_cast<std::size_t>(room));
                        stack = grown.data();
                    }
                    stack[depth++] = first;
                }
                if (intoSecond) {
                    node = second;
                    continue;
                }
            } else if (!leaf(static_cast<const btBroadphaseProxy*>(node->data))) {
                return;
            }
            if (!depth) break;
            node = stack[--depth];
        }
    }
}

// Bullet's node test of its broadphase ray walk (btRayAabb2 from the ray's start, up to its length)
// with the three axes side by side. Each axis crosses the box between the same two products as
// there, the smaller one first; Bullet's test, which takes the axes one after another, lets a ray in
// when the last of those entries comes no later than the first exit, before the length and with
// the exit past the start, which is what is asked here for every box whose bounds are numbers.
class RayEntry {
public:
    RayEntry(const btVector3& from, const btVector3& inverse, btScalar length)
        : from(_mm_setr_ps(from.x(), from.y(), from.z(), 0.0f)),
          inverse(_mm_setr_ps(inverse.x(), inverse.y(), inverse.z(), 0.0f)),
          length(_mm_set_ss(length)) {}
    bool Enters(const btDbvtVolume& volume) const {
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(volume.Mins().m_floats), from), inverse);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(volume.Maxs().m_floats), from), inverse);
        const __m128 in = _mm_min_ps(a, b), out = _mm_max_ps(a, b);
        // The latest entry and the earliest exit over x, y and z, in the lowest lane.
        const __m128 enter = _mm_max_ss(_mm_max_ss(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(in, in));
        const __m128 leave = _mm_min_ss(_mm_min_ss(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(out, out));
        return _mm_comile_ss(enter, leave) & _mm_comilt_ss(enter, length) & _mm_comigt_ss(leave, _mm_setzero_ps());
    }

private:
    __m128 from, inverse, length;
};

// Child index of a compound hit, from Bullet's shape info (-1 when there is none).
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// The record of a static collider's own object, as ColliderAt and Collider find it; null for any
// other object.
const ColliderRecord* StaticCollider(const PhysicsWorld::Impl& w, const btCollisionObject* o) {
    return o->getUserIndex() == kStaticCollider ? w.colliders.At(static_cast<std::uint32_t>(o->getUserIndex2())) : nullptr;
}

// A body whose colliders all fail the layer mask is skipped before its shapes are tested.
bool MayAccept(const PhysicsWorld::Impl& w, const btCollisionObject* o, int layerMask, QueryTriggerInteraction triggers) {
    if (const BodyRecord* b = w.BodyOf(o)) {
        return std::any_of(b->children.begin(), b->children.end(),
                           [&](ColliderId id) { return PhysicsWorld::Impl::QueryAccepts(*w.Collider(id), layerMask, triggers); });
    }
    const ColliderRecord* c = StaticCollider(w, o);
    return c && PhysicsWorld::Impl::QueryAccepts(*c, layerMask, triggers);
}

RayHit MakeHit(const PhysicsWorld::Impl& w, ColliderId id, const btVector3& from, const btVector3& to, btScalar fraction,
               const btVector3& point, const btVector3& normal) {
    RayHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = static_cast<float>(fraction * (to - from).length());
    hit.collider = id;
    hit.body = w.Collider(id)->body;
    return hit;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, int mask, QueryTriggerInteraction triggers,
                 std::vector<RayHit>* all)
        : w(w), from(from), to(to), mask(mask), triggers(triggers), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(w, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ColliderId id = w.ColliderAt(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        const ColliderRecord* c = w.Collider(id);
        if (!c || !PhysicsWorld::Impl::QueryAccepts(*c, mask, triggers)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const RayHit hit = MakeHit(w, id, from, to, r.m_hitFraction, from.lerp(to, r.m_hitFraction), normal);
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        nearest = hit;
        return r.m_hitFraction;
    }
    const PhysicsWorld::Impl& w;
    btVector3 from, to;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<RayHit>* all;
    RayHit nearest;
};

// A hit of a collider that a ray's query does not count: where it comes in RaycastAll's order.
struct PassedHit {
    ColliderId collider;
    float distance = 0.0f;
    std::size_t order = 0;
};

// The hits of a ray up to the nearest one whose collider `counts` takes, in the order RaycastAll
// gives them (nearest first, equal distances in the order found). Once such a hit is known the
// closest fraction is cut down to it, so that nothing farther is looked for: a hit at a larger
// fraction lies no nearer, and one found later at the same distance comes after it.
struct FirstCountedCollector : btCollisionWorld::RayResultCallback {
    FirstCountedCollector(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, int mask,
                          QueryTriggerInteraction triggers, bool (*counts)(const void*, ColliderId), const void* context,
                          std::vector<PassedHit>& others)
        : w(w), length((to - from).length()), mask(mask), triggers(triggers), counts(counts), context(context), others(others) {
        others.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(w, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        const ColliderId id = w.ColliderAt(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        const ColliderRecord* c = w.Collider(id);
        if (!c || !PhysicsWorld::Impl::QueryAccepts(*c, mask, triggers)) return m_closestHitFraction;
        // As MakeHit works it out.
        const float distance = static_cast<float>(r.m_hitFraction * length);
        const std::size_t order = found++;
        if (counts(context, id)) {
            if (!counted || distance < countedDistance) {
                counted = true;
                countedDistance = distance;
                countedOrder = order;
            }
            m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
            return m_closestHitFraction;
        }
        if (counted && distance >= countedDistance) return m_closestHitFraction;
        // Each collider once, at its first hit in that order.
        const auto seen = std::find_if(others.begin(), others.end(), [&](const PassedHit& h) { return h.collider == id; });
        if (seen == others.end())
            others.push_back({id, distance, order});
        else if (distance < seen->distance)
            *seen = {id, distance, order};
        return m_closestHitFraction;
    }
    /// Whether the nearest counted hit comes among the first `room` colliders.
    bool Within(std::size_t room) const {
        if (!counted) return false;
        std::size_t before = 0;
        for (const PassedHit& h : others)
            if (h.distance < countedDistance || (h.distance == countedDistance && h.order < countedOrder)) ++before;
        return before < room;
    }
    const PhysicsWorld::Impl& w;
    btScalar length;
    int mask;
    QueryTriggerInteraction triggers;
    bool (*counts)(const void*, ColliderId);
    const void* context;
    std::vector<PassedHit>& others;
    std::size_t found = 0;
    bool counted = false;
    float countedDistance = 0.0f;
    std::size_t countedOrder = 0;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, int mask, QueryTriggerInteraction triggers)
        : w(w), from(from), to(to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(w, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ColliderId id = w.ColliderAt(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        const ColliderRecord* c = w.Collider(id);
        if (!c || !PhysicsWorld::Impl::QueryAccepts(*c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        nearest = MakeHit(w, id, from, to, r.m_hitFraction, r.m_hitPointLocal, normal);
        found = true;
        return r.m_hitFraction;
    }
    const PhysicsWorld::Impl& w;
    btVector3 from, to;
    int mask;
    QueryTriggerInteraction triggers;
    RayHit nearest;
    bool found = false;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld::Impl& w, const btCollisionObject& probe, int mask, QueryTriggerInteraction triggers,
                     std::vector<ColliderId>& found)
        : w(w), probe(probe), mask(mask), triggers(triggers), found(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(w, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                             int) override {
        if (p.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe ? w1 : w0;
        const ColliderId id = w.ColliderAt(other->getCollisionObject(), other->m_index);
        const ColliderRecord* c = w.Collider(id);
        if (c && PhysicsWorld::Impl::QueryAccepts(*c, mask, triggers) && std::find(found.begin(), found.end(), id) == found.end())
            found.push_back(id);
        return 0;
    }
    const PhysicsWorld::Impl& w;
    const btCollisionObject& probe;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<ColliderId>& found;
};

// Where a ray enters a box: the share of the way from `from` to `to` (0 to `limit`) and the face's
// normal in world axes. Worked out in double precision, so that it is exact for boxes kilometres
// wide; a ray that starts inside the box does not hit it.
bool RayEntersBox(const btBoxShape& box, const btTransform& at, const btVector3& from, const btVector3& to, btScalar limit,
                  btScalar& fraction, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 localFrom = at.invXform(from), localTo = at.invXform(to);
    double enter = -1.0, leave = 1.0;
    int axis = -1;
    double side = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double o = localFrom[i], d = static_cast<double>(localTo[i]) - o, h = half[i];
        if (d == 0.0) {
            if (o < -h || o > h) return false;
            continue;
        }
        double near = (-h - o) / d, far = (h - o) / d;
        double outward = -1.0;
        if (near > far) {
            std::swap(near, far);
            outward = 1.0;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = outward;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0.0 || enter > limit) return false;
    fraction = static_cast<btScalar>(enter);
    btVector3 local(0, 0, 0);
    local[axis] = static_cast<btScalar>(side);
    normal = at.getBasis() * local;
    return true;
}

// The broadphase's ray walk: boxes are tested exactly here, every other shape by Bullet.
struct ExactRayWalk : btBroadphaseRayCallback {
    ExactRayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result) {
        fromTrans.setIdentity();
        fromTrans.setOrigin(from);
        toTrans.setIdentity();
        toTrans.setOrigin(to);
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result.needsCollision(object->getBroadphaseHandle())) Test(object);
        return true;
    }
    /// Hands the hits of one object to the result, with no question asked of it first.
    void Test(btCollisionObject* object) {
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& at = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            Box(object, static_cast<const btBoxShape&>(*shape), at, nullptr);
        } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            const btCollisionObjectWrapper whole(nullptr, shape, object, at, -1, -1);
            for (int i = 0; i < compound.getNumChildShapes() && result.m_closestHitFraction > 0; ++i) {
                const btCollisionShape* child = compound.getChildShape(i);
                const btTransform childAt = at * compound.getChildTransform(i);
                btCollisionWorld::LocalShapeInfo info;
                info.m_shapePart = -1;
                info.m_triangleIndex = i;
                if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    Box(object, static_cast<const btBoxShape&>(*child), childAt, &info);
                } else {
                    const btCollisionObjectWrapper part(&whole, child, object, childAt, -1, i);
                    ChildHits hits(info, result);
                    btCollisionWorld::rayTestSingleInternal(fromTrans, toTrans, &part, hits);
                }
            }
        } else if (!RayTestMesh(*object, fromTrans, toTrans, result)) {
            btCollisionWorld::rayTestSingle(fromTrans, toTrans, object, shape, at, result);
        }
    }
    void Box(const btCollisionObject* object, const btBoxShape& box, const btTransform& at, btCollisionWorld::LocalShapeInfo* info) {
        btScalar fraction;
        btVector3 normal;
        if (!RayEntersBox(box, at, from, to, result.m_closestHitFraction, fraction, normal)) return;
        btCollisionWorld::LocalRayResult hit(object, info, normal, fraction);
        result.addSingleResult(hit, true);
    }
    // Hands on the hits of one compound child with its index, as Bullet does.
    struct ChildHits : btCollisionWorld::RayResultCallback {
        ChildHits(btCollisionWorld::LocalShapeInfo& info, btCollisionWorld::RayResultCallback& user) : info(info), user(user) {
            m_closestHitFraction = user.m_closestHitFraction;
            m_flags = user.m_flags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            const btScalar kept = user.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = user.m_closestHitFraction;
            return kept;
        }
        btCollisionWorld::LocalShapeInfo& info;
        btCollisionWorld::RayResultCallback& user;
    };
    btVector3 from, to;
    btTransform fromTrans, toTrans;
    btCollisionWorld::RayResultCallback& result;
};

// A ray's end points, or false (with an error) when it cannot be cast.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to) {
    const Vector3 d = direction.normalized();
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("Physics: a query from {0} along {1} is refused, it is not finite", origin.ToString(), direction.ToString());
        return false;
    }
    if (d == Vector3::zero || maxDistance <= 0.0f) return false;
    from = ToBt(origin);
    to = ToBt(origin + d * std::min(maxDistance, kFarthest));
    return true;
}

void Overlap(const PhysicsWorld::Impl& w, btCollisionShape& shape, const btTransform& at, int mask, QueryTriggerInteraction triggers,
             std::vector<ColliderId>& found) {
    found.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    OverlapCollector collector(w, probe, mask, triggers, found);
    w.world->contactTest(&probe, collector);
    std::sort(found.begin(), found.end(), [&](ColliderId a, ColliderId b) { return w.Collider(a)->serial < w.Collider(b)->serial; });
}

// Shapes whose overlap with a sphere is decided here, by their nearest point to its centre.
bool HasExactNearestPoint(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// The broadphase's box walk of a sphere overlap: a box, sphere or capsule overlaps when its nearest
// point lies within the radius; an object holding any other shape goes to Bullet's contact test.
// Bullet's full contact generation spends most of its time on the depth of boxes deep inside a
// large sphere, which an overlap does not need.
struct SphereOverlapWalk : btBroadphaseAabbCallback {
    SphereOverlapWalk(const PhysicsWorld::Impl& w, btCollisionObject& probe, const btVector3& centre, btScalar radius, int mask,
                      QueryTriggerInteraction triggers, std::vector<ColliderId>& found, std::vector<Vector3>* nearest)
        : w(w), probe(probe), centre(centre), radius2(radius * radius), mask(mask), triggers(triggers), found(found), nearest(nearest) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object == &probe || !MayAccept(w, object, mask, triggers)) return true;
        const BodyRecord* body = w.BodyOf(object);
        if (!body) {
            const ColliderId id = w.ColliderAt(object, -1);
            const ColliderRecord* c = w.Collider(id);
            if (!c || !c->shape) return true;
            if (!HasExactNearestPoint(*c->shape->shape)) return Bullet(object);
            Test(id, *c, object->getWorldTransform());
            return true;
        }
        const auto& compound = static_cast<const btCompoundShape&>(*object->getCollisionShape());
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (!HasExactNearestPoint(*compound.getChildShape(i))) return Bullet(object);
        for (int i = 0; i < compound.getNumChildShapes() && i < static_cast<int>(body->children.size()); ++i) {
            const ColliderId id = body->children[i];
            const ColliderRecord* c = w.Collider(id);
            if (c && c->shape && PhysicsWorld::Impl::QueryAccepts(*c, mask, triggers))
                Test(id, *c, object->getWorldTransform() * compound.getChildTransform(i));
        }
        return true;
    }
    void Test(ColliderId id, const ColliderRecord& c, const btTransform& at) {
        if (!PhysicsWorld::Impl::QueryAccepts(c, mask, triggers)) return;
        const btVector3 point = ClosestPointOnShape(*c.shape, at, centre);
        if ((point - centre).length2() > radius2) return;
        if (std::find(found.begin(), found.end(), id) != found.end()) return;
        found.push_back(id);
        if (nearest) nearest->push_back(FromBt(point));
    }
    bool Bullet(btCollisionObject* object) {
        OverlapCollector collector(w, probe, mask, triggers, found);
        w.world->contactPairTest(&probe, object, collector);
        // Their nearest points are found once the walk is done.
        if (nearest) nearest->resize(found.size(), Vector3(std::nanf(""), 0.0f, 0.0f));
        return true;
    }
    const PhysicsWorld::Impl& w;
    btCollisionObject& probe;
    btVector3 centre;
    btScalar radius2;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<ColliderId>& found;
    std::vector<Vector3>* nearest;
};

}  // namespace

void RayTestObject(btCollisionObject& object, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    if (result.m_closestHitFraction == 0) return;
    ExactRayWalk walk(from, to, result);
    walk.Test(&object);
}

void SimulationWorld::rayTest(const btVector3& rayFromWorld, const btVector3& rayToWorld, RayResultCallback& resultCallback) const {
    ExactRayWalk walk(rayFromWorld, rayToWorld, resultCallback);
    if (m_broadphasePairCache != owner.broadphase.get()) {
        m_broadphasePairCache->rayTest(rayFromWorld, rayToWorld, walk);
        return;
    }
    // Bullet's broadphase ray walk with its own node test; once a hit at the ray's start is known
    // no object is tested any more, so the walk stops there.
    const RayEntry entry(rayFromWorld, walk.m_rayDirectionInverse, walk.m_lambda_max);
    WalkBroadphase(
        *owner.broadphase, [&](const btDbvtVolume& volume) { return entry.Enters(volume); },
        [&](const btBroadphaseProxy* proxy) { return walk.process(proxy); });
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RayHit* hit) const {
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
    RayCollector collector(*impl, from, to, layerMask, triggers, nullptr);
    impl->world->rayTest(from, to, collector);
    if (!collector.hasHit()) return false;
    if (hit) *hit = collector.nearest;
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<RayHit>& hits) const {
    hits.clear();
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return;
    RayCollector collector(*impl, from, to, layerMask, triggers, &hits);
    impl->world->rayTest(from, to, collector);
    // A mesh reports every triangle the ray meets: keep the nearest hit of each collider. Nearest
    // first, equal distances in the order found; the few hits of most rays are put in order in
    // place, with no buffer to allocate.
    const auto nearer = [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; };
    if (hits.size() <= kFewHits) {
        for (std::size_t i = 1; i < hits.size(); ++i)
            for (std::size_t k = i; k > 0 && nearer(hits[k], hits[k - 1]); --k) std::swap(hits[k - 1], hits[k]);
    } else {
        std::stable_sort(hits.begin(), hits.end(), nearer);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const auto seen = std::find_if(hits.begin(), hits.begin() + kept, [&](const RayHit& h) { return h.collider == hits[i].collider; });
        if (seen == hits.begin() + kept) hits[kept++] = hits[i];
    }
    hits.resize(kept);
}

bool PhysicsWorld::RaycastAny(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, std::size_t room, bool (*counts)(const void*, ColliderId),
                              const void* context) const {
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
    // Scratch kept between queries (main thread only).
    static std::vector<PassedHit> others;
    FirstCountedCollector collector(*impl, from, to, layerMask, triggers, counts, context, others);
    impl->world->rayTest(from, to, collector);
    return collector.Within(room);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, RayHit* hit) const {
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Error("Physics: a sphere cast of radius {0} is refused", radius);
        return false;
    }
    btSphereShape sphere(radius);
    SweepCollector collector(*impl, from, to, layerMask, triggers);
    const btQuaternion still = btQuaternion::getIdentity();
    impl->world->convexSweepTest(&sphere, btTransform(still, from), btTransform(still, to), collector);
    if (!collector.found) return false;
    if (hit) *hit = collector.nearest;
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<ColliderId>& found) const {
    OverlapSphere(center, radius, layerMask, triggers, found, nullptr);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<ColliderId>& found, std::vector<Vector3>* nearest) const {
    found.clear();
    if (nearest) nearest->clear();
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("Physics: an overlap sphere at {0} of radius {1} is refused", center.ToString(), radius);
        return;
    }
    // No collider is on a layer of an empty mask.
    if (layerMask == 0) return;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const btVector3 reach(radius, radius, radius);
    SphereOverlapWalk walk(*impl, probe, ToBt(center), radius, layerMask, triggers, found, nearest);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBt(center) - reach, ToBt(center) + reach);
    WalkBroadphase(
        *impl->broadphase, [&](const btDbvtVolume& volume) { return Intersect(volume, bounds); },
        [&](const btBroadphaseProxy* proxy) { return walk.process(proxy); });
    // In the order the colliders were made. Scratch kept between queries (main thread only), so
    // that a query into a buffer allocates nothing.
    struct Found {
        std::uint32_t serial;
        ColliderId id;
        Vector3 point;
    };
    static std::vector<Found> sorted;
    sorted.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        Vector3 point;
        if (nearest) point = std::isnan((*nearest)[i].x) ? ClosestPoint(found[i], center) : (*nearest)[i];
        sorted.push_back({impl->Collider(found[i])->serial, found[i], point});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Found& a, const Found& b) { return a.serial < b.serial; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        found[i] = sorted[i].id;
        if (nearest) (*nearest)[i] = sorted[i].point;
    }
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<ColliderId>& found) const {
    found.clear();
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) {
        Log::Error("Physics: an overlap box at {0} of half extents {1} is refused", center.ToString(), halfExtents.ToString());
        return;
    }
    const Vector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    btBoxShape box(ToBt(half));
    Overlap(*impl, box, btTransform(ToBt(orientation), ToBt(center)), layerMask, triggers, found);
}

}  // namespace Engine
