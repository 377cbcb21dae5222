#pragma once
// Private to the physics area: the Bullet objects behind a PhysicsWorld and the records that tie
// them to bodies, colliders and wheels. Nothing outside engine/physics includes this header.
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SlotMap.h"

namespace Engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

/// True when both transforms are the same bytes, so every part has the same bits; a difference in
/// the unused fourth lane of a row counts too, which only makes a key that holds them miss.
inline bool SameBytes(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);
bool IsFinite(const Pose& p);

/// The unscaled search tree of one mesh content with its triangle arrays, shared by every collider
/// (in any world) of that content; never changed once built.
struct MeshTree {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    /// The angles between neighbouring triangles of the mesh, which keep a contact on an inner edge
    /// from pushing along the edge's own normal instead of the surface's.
    std::unique_ptr<btTriangleInfoMap> edges;
};

/// The Bullet shape of one collider, with what it is built from.
struct ShapeHolder {
    /// The shape that goes into the world.
    std::unique_ptr<btCollisionShape> shape;
    /// A mesh's search tree; the scaled form in `shape` refers to it.
    std::shared_ptr<const MeshTree> meshTree;
    /// The mesh tree's inner-edge angles; null for other shapes.
    const btTriangleInfoMap* edges = nullptr;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    /// Where the shape sits in the collider object's frame (its centre times the scale).
    btTransform offset = btTransform::getIdentity();
};

/// Builds the shape of `settings` at `scale`, reusing the search tree already built for the same
/// mesh content (by this collider or another, in any world) while that mesh lives; nullptr when
/// the shape has no size (the reason in `error`) or no mesh yet. `previous`, the collider's former
/// shape, goes once the new one is built.
std::unique_ptr<ShapeHolder> BuildShape(const ColliderSettings& settings, const Vector3& scale, std::unique_ptr<ShapeHolder> previous,
                                        std::string& error);
/// The point of `holder`'s shape placed at `transform` nearest to `point`; `point` when inside.
btVector3 ClosestPointOnShape(const ShapeHolder& holder, const btTransform& transform, const btVector3& point);

/// The narrow phase of a box against a mesh triangle: Bullet's general convex test, skipped for a
/// triangle that a separating axis parts from the box; nullptr when `configuration` has no such test.
std::unique_ptr<btCollisionAlgorithmCreateFunc> BoxTriangleCreateFunc(btCollisionConfiguration& configuration);

/// Hands `callback` the triangles that Bullet's ray walk over the tree of `shape`, a mesh collider's
/// scaled shape, reaches from `from` to `to` (in the tree's frame), in its order; false, with nothing
/// handed out, for any other shape.
bool MeshRayWalk(const btCollisionShape& shape, btTriangleCallback& callback, const btVector3& from, const btVector3& to);
/// Bullet's ray test of `object` whose shape is a mesh collider's scaled shape, with what it hands
/// `result` unchanged; false, with nothing tested, for any other shape.
bool RayTestMesh(const btCollisionObject& object, const btTransform& fromTrans, const btTransform& toTrans,
                 btCollisionWorld::RayResultCallback& result);

/// The ray test of the world's rayTest on one object alone, boxes hit exactly; the object is not
/// asked whether it wants the test.
void RayTestObject(btCollisionObject& object, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);

/// std::fmod(degrees, 360) bit for bit; a wheel's turn, which stays within two turns, takes no call.
float WrapDegrees(float degrees);

/// Forward turned about up by a steer angle (degrees): Quaternion::AngleAxis(degrees, Vector3::up) *
/// Vector3::forward bit for bit, with less work.
Vector3 SteerForward(float degrees);

/// A triangle with what Bullet's ray test against a mesh triangle (btTriangleRaycastCallback) works
/// out of it made once: its plane, (v1 - v0) x (v2 - v0) (not unit length) with its offset v0 . normal,
/// and how far outside an edge a ray's point still counts as inside (it grows with the size of the
/// triangle, for rays right on an edge).
struct RayTriangle {
    btVector3 v[3];
    btVector3 normal;
    btScalar offset = 0;
    btScalar edgeTolerance = 0;

    static RayTriangle Of(const btVector3& v0, const btVector3& v1, const btVector3& v2) {
        RayTriangle t{{v0, v1, v2}, (v1 - v0).cross(v2 - v0)};
        t.offset = v0.dot(t.normal);
        t.edgeTolerance = t.normal.length2() * btScalar(-0.0001);
        return t;
    }

    /// Bullet's steps of its test: whether the ray from `from` to `to` meets the triangle short of
    /// `limit` (a share of the ray), and then at which share and with which unit normal.
    [[gnu::always_inline]] bool Meets(const btVector3& from, const btVector3& to, unsigned int flags, btScalar limit, btScalar& fraction,
                                      btVector3& hitNormal) const {
        const btScalar distA = normal.dot(from) - offset;
        const btScalar distB = normal.dot(to) - offset;
        if (distA * distB >= btScalar(0.0)) return false;  // both ends on one side
        if ((flags & btTriangleRaycastCallback::kF_FilterBackfaces) != 0 && distA <= btScalar(0.0)) return false;
        const btScalar distance = distA / (distA - distB);
        if (!(distance < limit)) return false;
        // Inside, edge by edge; the three edges are judged together, with one branch (a point that
        // is not a number is outside).
        btVector3 point;
        point.setInterpolate3(from, to, distance);
        const btVector3 v0p = v[0] - point;
        const btVector3 v1p = v[1] - point;
        const btVector3 v2p = v[2] - point;
        const bool inside = (btScalar(v0p.cross(v1p).dot(normal)) >= edgeTolerance) & (btScalar(v1p.cross(v2p).dot(normal)) >= edgeTolerance) &
                            (btScalar(v2p.cross(v0p).dot(normal)) >= edgeTolerance);
        if (!inside) return false;
        hitNormal = normal;
        hitNormal.normalize();
        if ((flags & btTriangleRaycastCallback::kF_KeepUnflippedNormal) == 0 && distA <= btScalar(0.0)) hitNormal = -hitNormal;
        fraction = distance;
        return true;
    }
};

/// The static colliders near one body's wheels, kept over the steps in which the wheels' rays stay
/// inside its box and no static collider is added, moved or removed. Mesh triangles are held in
/// world space; any other static shape is tested whole.
struct GroundCache {
    using Triangle = RayTriangle;
    /// The bounds of four triangles in a row, figure by figure (lo[axis][lane]), widened a little so
    /// that a ray Bullet counts as on an edge is not dropped (m). Kept apart from the triangles, so
    /// that a search for those near a ray reads less and tests four at once; the lanes past a part's
    /// last triangle are not numbers and meet no box.
    struct alignas(16) Bounds4 {
        btScalar lo[3][4], hi[3][4];
    };
    /// One static collider: its triangles [first, first + count), or none for a shape tested whole,
    /// and their bounds from bounds[row] on.
    struct Part {
        ColliderId collider;
        btCollisionObject* object = nullptr;
        std::uint32_t serial = 0;
        int first = 0, count = 0, row = 0;
    };
    /// The box it covers (m).
    btVector3 lo, hi;
    /// The world's statics version it was made at; 0 before it is made.
    std::uint64_t version = 0;
    std::vector<Part> parts;
    std::vector<Triangle> triangles;
    /// The bounds of `triangles`, each part's from a row of its own: those of its triangle i in
    /// lane i % 4 of bounds[row + i / 4].
    std::vector<Bounds4> bounds;
};

struct WheelRecord {
    WheelSettings settings;
    WheelInput input;
    WheelState state;
    /// The steer angle (degrees) that `steerForward` was turned by; not a number before the first.
    float steeredBy = std::numeric_limits<float>::quiet_NaN();
    /// Forward turned by the steer angle, in the mount's frame.
    Vector3 steerForward = Vector3::forward;
    /// The mount's position and up in the body's frame (in the world's without a body), kept with
    /// every placement of the collider so that the per-step reads find them beside the state.
    Vector3 mountPosition = Vector3::zero;
    Vector3 mountUp = Vector3::up;
    /// Takes the mount from the collider's pose.
    void Mount(const Pose& pose) {
        mountPosition = pose.position;
        mountUp = pose.rotation * Vector3::up;
    }
};

struct ColliderRecord {
    std::string name;
    ColliderSettings settings;
    int layer = 0;
    std::uint64_t user = 0;
    /// Order of creation; fixes the order of pairs and events.
    std::uint32_t serial = 0;
    BodyId body;
    Pose pose;
    Vector3 scale = Vector3::one;
    /// Null while the shape is refused, and for wheels.
    std::unique_ptr<ShapeHolder> shape;
    /// A static collider's own Bullet object.
    std::unique_ptr<btCollisionObject> object;
    /// Index among the body's compound children; -1 when not in one.
    int child = -1;
    std::unique_ptr<WheelRecord> wheel;
    bool placementRefused = false;

    bool InWorld() const { return object != nullptr || child >= 0; }
};

struct BodyRecord {
    std::string name;
    BodySettings settings;
    std::uint32_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    /// Colliders in the compound, by child index.
    std::vector<ColliderId> children;
    /// Wheels moving with the body, in the order they were attached, and their records in that order.
    std::vector<ColliderId> wheels;
    std::vector<WheelRecord*> wheelRecords;
    /// Some collider of the compound is a trigger.
    bool anyTrigger = false;
    /// The static ground under its wheels.
    GroundCache ground;
    /// Bullet's damping factors for the drags and step length (s) they were made for.
    float dampedDrag = -1.0f, dampedAngularDrag = -1.0f, dampedSeconds = 0.0f;
    btScalar linearDamping = 0, angularDamping = 0;
    /// The object pose ObjectPose made last, with the transform and centre of mass it was made from:
    /// the step's end reads it and the next step's wheels ask for it again.
    struct KeptPose {
        btTransform transform;
        Vector3 centerOfMass;
        Pose pose;
        bool made = false;
    };
    mutable KeptPose keptPose;
    /// The wheel pass that last put its bounds at its pose into bodyBounds, and where.
    std::uint64_t boundsPass = 0;
    std::size_t boundsIndex = 0;

    bool IsDynamic() const { return !settings.isKinematic; }
};

/// The wheel's centre: its mount dropped along the mount's up by the suspension's free travel (m).
inline Vector3 WheelCentre(const Vector3& mount, const Vector3& mountUp, const WheelSettings& settings, const WheelState& state) {
    const float drop = settings.suspensionDistance - (state.grounded ? state.compression : 0.0f);
    return mount - mountUp * drop;
}

/// The wheel's centre in its mount's frame: in the body's object frame, or in the world without a body.
[[gnu::always_inline]] inline Vector3 LocalWheelCentre(const WheelRecord& w) {
    return WheelCentre(w.mountPosition, w.mountUp, w.settings, w.state);
}

/// The centre in the body's frame carried by the body's transform: the same point as the composed
/// mount pose gives, with one rotation.
[[gnu::always_inline]] inline Vector3 OnBody(const BodyRecord& b, const Vector3& local) {
    const btTransform& t = b.rigid->getWorldTransform();
    return FromBt(t.getOrigin() + t.getBasis() * ToBt(local - b.settings.centerOfMass));
}

/// Bullet user index of the objects: what a btCollisionObject stands for.
enum BulletObjectKind : int { kStaticCollider = 1, kBody = 2 };

/// One step's contact of a pair of colliders; `a` is the one made first.
struct PairContact {
    std::uint64_t key = 0;
    bool trigger = false;
    ColliderId a, b;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

/// One contact point of a step, noted by the contact filter.
struct ContactNote {
    std::uint64_t key = 0;
    bool trigger = false;
    ColliderId a, b;
    Vector3 relativeVelocity;
    ContactPoint point;
};

class SimulationWorld;

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl();

    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    /// Kept past the dispatcher that calls it.
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxTriangle;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SimulationWorld> world;

    // Mutable: the world's const queries hand out the records they find, as Bullet's objects do.
    // Iteration follows the slot order, which depends only on the order of additions and removals.
    mutable SlotMap<BodyRecord, BodyId> bodies;
    mutable SlotMap<ColliderRecord, ColliderId> colliders;
    std::uint32_t nextSerial = 1;
    /// Changes whenever a static collider is added, moved or removed.
    std::uint64_t staticsVersion = 1;
    /// Bounds of each body with colliders at its pose, made before the wheels run (m).
    struct BodyBounds {
        BodyRecord* body;
        btVector3 lo, hi;
    };
    std::vector<BodyBounds> bodyBounds;
    /// Counts the wheel passes; the bounds of the last one are at the bodies' poses while
    /// `boundsFresh`, which holds from the wheel pass to the bounds update of the same sub-step.
    std::uint64_t wheelPass = 0;
    bool boundsFresh = false;
    /// Pairs of collider serials that ignore each other (lower serial in the high half).
    std::unordered_set<std::uint64_t> ignoredPairs;

    /// Contacts found by this step's narrow phase, then the pairs open after the last step.
    std::vector<PairContact> stepContacts;
    std::vector<PairContact> openPairs;
    std::vector<ContactEvent> events;
    /// Scratch of the contact filter and of MakeEvents, kept to spare allocations.
    std::vector<ContactNote> notes;
    std::vector<PairContact> nextOpen;
    /// The contacts of a step taken in sub-steps, merged by pair.
    std::vector<PairContact> mergedContacts;
    /// What a step is undone to when it leaves a state that is not finite.
    struct BodySnapshot {
        BodyRecord* body;
        btTransform transform, interpolation;
        btVector3 velocity, angularVelocity;
        int activation;
    };
    std::vector<BodySnapshot> bodySnapshots;
    std::vector<std::pair<WheelRecord*, WheelState>> wheelSnapshots;

    BodyRecord* Body(BodyId id) const { return bodies.Find(id); }
    ColliderRecord* Collider(ColliderId id) const { return colliders.Find(id); }
    /// Names the world's layout as WheelLink reads it; taken anew (unique among all worlds) whenever
    /// a body or collider goes or a collider moves to another body.
    std::uint64_t layout = NextLayout();
    static std::uint64_t NextLayout() {
        static std::uint64_t last = 0;
        return ++last;
    }
    /// The wheel `id` names, through `link` while it holds, else looked up (and `link` filled when found).
    [[gnu::always_inline]] WheelRecord* LinkedWheel(ColliderId id, WheelLink& link) const {
        if (link.layout == layout && link.wheel == id) return link.record;
        return LinkWheel(id, link);
    }
    WheelRecord* LinkWheel(ColliderId id, WheelLink& link) const;
    /// LinkedWheel, with the owner value of the ground the wheel stands on kept in `link`.
    [[gnu::always_inline]] WheelRecord* LinkedWheelAndGround(ColliderId id, WheelLink& link) const {
        WheelRecord* w = LinkedWheel(id, link);
        if (w && w->state.grounded && !(link.groundLayout == layout && link.ground == w->state.contact.collider))
            LinkGround(w->state.contact.collider, link);
        return w;
    }
    /// Keeps the owner value of collider `id` in `link` (0, not kept, when it is gone).
    void LinkGround(ColliderId id, WheelLink& link) const;
    /// The collider behind a Bullet object and child index (the index counts only for compounds).
    ColliderId ColliderAt(const btCollisionObject* object, int childIndex) const;
    /// The body behind a Bullet object, or nullptr for a static collider. Inline, as the next few:
    /// the contacts and the wheels ask them for every point and ray.
    BodyRecord* BodyOf(const btCollisionObject* object) const {
        return object->getUserIndex() == kBody ? bodies.At(static_cast<std::uint32_t>(object->getUserIndex2())) : nullptr;
    }
    static std::uint64_t PairKey(const ColliderRecord& a, const ColliderRecord& b) {
        const std::uint64_t lo = std::min(a.serial, b.serial), hi = std::max(a.serial, b.serial);
        return lo << 32 | hi;
    }
    bool Ignored(const ColliderRecord& a, const ColliderRecord& b) const {
        return !ignoredPairs.empty() && ignoredPairs.contains(PairKey(a, b));
    }
    bool LayersCollide(int a, int b) const { return (settings.layerCollisions[a & 31] >> (b & 31)) & 1u; }
    /// Whether a query with this mask and trigger choice may report `c`.
    static bool QueryAccepts(const ColliderRecord& c, int layerMask, QueryTriggerInteraction triggers);

    /// Bullet transform of a body whose object frame is at `pose`, and back.
    static btTransform BodyTransform(const BodySettings& s, const Pose& pose);
    Pose ObjectPose(const BodyRecord& b) const;
    /// Places a collider's shape in the world or in its body's compound, after any change.
    void Attach(ColliderId id, ColliderRecord& c);
    /// Takes a collider's shape out of the world or compound.
    void Detach(ColliderId id, ColliderRecord& c);
    /// Rebuilds a body's compound from its children, then its mass properties.
    void RebuildCompound(BodyRecord& b);
    void UpdateMass(BodyRecord& b);
    /// Adds the body's Bullet object to the world with the flags of its settings.
    void AddRigid(BodyRecord& b);
    /// Drops Bullet's cached contacts of an object (its children were renumbered).
    void ForgetContacts(btCollisionObject& object);
    /// Exit events of every open pair of `id`, removed from the open pairs.
    void EndPairs(ColliderId id, std::vector<ContactEvent>* exits);

    /// Narrow phase done: sorts this step's contact points by collider pair, drops what the layers,
    /// the ignored pairs and the triggers forbid, and notes the rest in stepContacts.
    void FilterContacts();
    /// After the step: turns stepContacts against openPairs into events.
    void MakeEvents();
    /// One sub-step of Bullet's world, with the wheels and this sub-step's contacts in stepContacts.
    void SubStep(float seconds);
    /// Whether the pose and velocity of every body and the state of every wheel in this step's
    /// snapshots are finite.
    bool StateIsFinite() const;

    /// Runs the wheels of one body for a step. Called inside the world step before the solver, so
    /// that the wheels' forces meet gravity and the contacts in the same solve.
    void RunWheels(BodyId body, float seconds);
    /// Makes `body`'s ground cache cover the box lo..hi; when made again it also covers the box
    /// moved by `ahead` (m), where the body is heading.
    void CoverGround(BodyRecord& body, const btVector3& lo, const btVector3& hi, const btVector3& ahead);
    static void RunAllWheels(btDynamicsWorld* world, btScalar seconds);
};

/// Bullet's world with the contact filter run between the narrow phase and the solver.
class SimulationWorld : public btDiscreteDynamicsWorld {
public:
    SimulationWorld(PhysicsWorld::Impl& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner(owner) {}
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        owner.FilterContacts();
    }
    /// Bullet's bounds update, taking a body's bounds at its pose from the wheel pass of the same
    /// sub-step instead of working them out again.
    void updateAabbs() override;
    /// Bullet's ray test, with boxes (alone or in a body's compound) hit exactly at any size.
    void rayTest(const btVector3& rayFromWorld, const btVector3& rayToWorld, RayResultCallback& resultCallback) const override;

private:
    PhysicsWorld::Impl& owner;
};

}  // namespace Engine
