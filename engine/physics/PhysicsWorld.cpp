/*
 * Runs rigid bodies, colliders and wheels on a Bullet world and lets callers reach them through
 * ids that are looked up on each call. A collider with a body becomes a child of that body's
 * compound shape, centred on the centre of mass; one without a body becomes a static object of its
 * own. Attach and Detach move colliders in and out of those places, and a change of shape, trigger
 * flag or owner goes through Detach, change, Attach in that order. Step takes snapshots, runs
 * equal sub-steps, then either makes the events or puts the snapshots back when a figure is no
 * longer finite. The layout value tells kept wheel links when their pointers are out of date.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/FloatBits.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/BulletWorld.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

// Lets through only the pairs of Bullet objects that can ever meet: a dynamic body with anything,
// or a body with a trigger. The layers and ignored pairs are applied per collider afterwards.
struct BroadphaseFilter : btOverlapFilterCallback {
    explicit BroadphaseFilter(const PhysicsWorld::Impl& world) : world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const BodyRecord* b0 = world.BodyOf(o0);
        const BodyRecord* b1 = world.BodyOf(o1);
        // One dynamic side is enough. Without one, a body meeting a static collider, or another
        // such body, passes just when either side has a trigger.
        if ((b0 && b0->IsDynamic()) || (b1 && b1->IsDynamic())) return true;
        // Two static objects are dropped even when one of them is a trigger.
        if (!b0 && !b1) return false;
        return AnyTrigger(o0, b0) || AnyTrigger(o1, b1);
    }
    // A body answers with the flag RebuildCompound keeps, so one trigger among its children lets
    // the whole body through. A static object carries a single collider, for which ColliderAt
    // ignores the child index, hence the -1.
    bool AnyTrigger(const btCollisionObject* o, const BodyRecord* b) const {
        if (b) return b->anyTrigger;
        const ColliderRecord* c = world.Collider(world.ColliderAt(o, -1));
        return c && c->settings.isTrigger;
    }
    // Held by reference: the Impl hands itself over in its constructor and owns the filter, so the
    // filter must not outlive it.
    const PhysicsWorld::Impl& world;
};

// A new contact on a mesh triangle takes the surface's normal where the closest points lie on an
// edge the triangle shares with a neighbour: a box sliding over that edge is otherwise pushed back
// along the edge's normal, which at speed throws the body off the road.
bool MeshEdgeContact(btManifoldPoint& point, const btCollisionObjectWrapper* o0, int part0, int index0, const btCollisionObjectWrapper* o1,
                     int part1, int index1) {
    // Bullet's helper wants the triangle's object first, with the part and index that belong to
    // it, so the two branches swap the objects and pick the matching figures.
    if (o1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, o1, o0, part1, index1);
    else if (o0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, o0, o1, part0, index0);
    return false;
}

// The getters return references, so an unknown id needs a lasting object to refer to. These hold
// the default values and live as long as the program.
const BodySettings kNoBody;
const ColliderSettings kNoCollider;
const WheelSettings kNoWheelSettings;
const WheelInput kNoWheelInput;
const WheelState kNoWheelState;

// Compares the settings a shape is built from. The trigger flag is not among them;
// SetColliderSettings compares it separately. A mesh changed in place still compares equal here,
// which is why that method checks the mesh version too.
bool SameShape(const ColliderSettings& a, const ColliderSettings& b) {
    return a.type == b.type && a.center == b.center && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction && a.mesh == b.mesh && a.convex == b.convex;
}

// Takes the child's pose from the parent's frame to the frame the parent is given in. A parent at
// (10, 0, 0) without rotation and a child at (0, 1, 0) give (10, 1, 0). Scale has no part in it.
Pose Compose(const Pose& parent, const Pose& child) {
    return {parent.position + parent.rotation * child.position, parent.rotation * child.rotation};
}

// Bullet's damping keeps (1 - d)^dt of the speed per step; drag keeps 1 / (1 + drag·dt).
btScalar Damping(float drag, float seconds) {
    // Setting (1 - d)^dt equal to 1 / (1 + drag·dt) gives d = 1 - (1 + drag·dt)^(-1/dt). With drag
    // 1 and a step of 0.02 s, 1.02^-50 is about 0.372, so d is about 0.628; Bullet then keeps
    // 0.372^0.02, about 0.980, which is 1 / 1.02. No drag returns early with exactly 0.
    if (drag <= 0.0f) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * seconds, -1.0f / seconds), 0.0f, 1.0f);
}

// Mixes in the bits of the floats, not their values: 0 and -0 give different results, and so does
// another order of the same figures. Two states hash alike only if they were added in the same
// order.
struct Hasher {
    std::uint64_t value = 14695981039346656037ull;
    void Add(float f) {
        value ^= std::bit_cast<std::uint32_t>(f);
        value *= 1099511628211ull;
    }
    // A btVector3 stores a fourth float as padding; it is left out, since it could differ between
    // equal vectors.
    void Add(const btVector3& v) {
        Add(v.x());
        Add(v.y());
        Add(v.z());
    }
};

}  // namespace

// The mass must be above 0 for a kinematic body as well. UpdateMass gives Bullet 0 for it, but the
// stored mass comes into use as soon as the body is made dynamic.
bool BodySettings::IsValid() const {
    return std::isfinite(mass) && mass > 0.0f && std::isfinite(drag) && drag >= 0.0f && std::isfinite(angularDrag) && angularDrag >= 0.0f &&
           IsFinite(centerOfMass);
}

// A suspension without travel is accepted, a radius or mass of 0 is not. Spring and damper are
// tested for being finite and nothing more.
bool WheelSettings::IsValid() const {
    return std::isfinite(radius) && radius > 0.0f && std::isfinite(mass) && mass > 0.0f && std::isfinite(suspensionDistance) &&
           suspensionDistance >= 0.0f && std::isfinite(suspensionSpring.spring) && std::isfinite(suspensionSpring.damper) &&
           forwardFriction.IsFinite() && sidewaysFriction.IsFinite();
}

// Builds the parts in the order they depend on each other: Bullet's world takes plain pointers to
// the dispatcher, broadphase, solver and configuration, so those must exist before it and be freed
// after it.
PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
    // The step bounds must leave a step of at most a thousand sub-steps.
    const bool boundsValid = std::isfinite(s.maxSubStep) && s.maxSubStep > 0.0f && std::isfinite(s.maxStep) && s.maxStep >= s.maxSubStep &&
                             s.maxStep <= s.maxSubStep * 1000.0f;
    // The two bounds are checked against each other, so both are replaced even if one alone is
    // wrong. For example, 0.01 s per sub-step with 20 s per step would mean 2000 sub-steps and is
    // refused.
    if (!boundsValid) {
        const PhysicsSettings defaults;
        Log::Error("Physics: step bounds of {0} s per sub-step and {1} s per step refused, {2} s and {3} s are used", s.maxSubStep,
                   s.maxStep, defaults.maxSubStep, defaults.maxStep);
        settings.maxSubStep = defaults.maxSubStep;
        settings.maxStep = defaults.maxStep;
    }
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    boxTriangle = BoxTriangleCreateFunc(*configuration);
    // Without a create function of its own, the pair of box and triangle keeps the algorithm
    // Bullet registered for it.
    if (boxTriangle) dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, boxTriangle.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Pairs of moved objects are found once per step for all of them, not on each move.
    broadphase->m_deferedcollide = true;
    filter = std::make_unique<BroadphaseFilter>(*this);
    // The pair cache keeps a plain pointer, so the filter stays a member of the Impl.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SimulationWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    world->setGravity(ToBt(settings.gravity));
    // Lets Bullet pass over sleeping objects when it updates bounds. Attach puts static objects to
    // sleep for this, so code that moves one must call updateSingleAabb itself.
    world->setForceUpdateAllAabbs(false);
    world->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // Bullet sorts the pairs before it handles them, so the outcome of a step does not hang on the
    // order in which the broadphase found them.
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    // The last argument asks for the call before the internal step, so the forces of the wheels
    // are in place when Bullet solves and integrates. The Impl travels along as the user pointer.
    world->setInternalTickCallback(&Impl::RunAllWheels, this, true);
    // This is a global of Bullet, shared by the worlds of the process. Each Impl stores the same
    // function, and the function keeps no state, so several worlds can live side by side.
    gContactAddedCallback = &MeshEdgeContact;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must let go of the objects before they are freed.
    colliders.ForEach([&](ColliderId, ColliderRecord& c) {
        if (c.object) world->removeCollisionObject(c.object.get());
    });
    bodies.ForEach([&](BodyId, BodyRecord& b) { world->removeRigidBody(b.rigid.get()); });
    // Reset by hand, so that it is gone before the dispatcher, broadphase and solver it points to,
    // whatever the order of the members.
    world.reset();
}

// Finds the collider behind a Bullet object from its two user indices: the first tells a static
// collider from a body, the second is the slot in the matching table. For a body, childIndex picks
// the entry in `children`, which RebuildCompound keeps in the compound's order. A child index out
// of range, such as -1, gives an empty id.
ColliderId PhysicsWorld::Impl::ColliderAt(const btCollisionObject* object, int childIndex) const {
    const auto index = static_cast<std::uint32_t>(object->getUserIndex2());
    if (object->getUserIndex() == kStaticCollider) return colliders.At(index) ? colliders.IdAt(index) : ColliderId{};
    const BodyRecord* b = bodies.At(index);
    if (!b || childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return {};
    return b->children[childIndex];
}

bool PhysicsWorld::Impl::QueryAccepts(const ColliderRecord& c, int layerMask, QueryTriggerInteraction triggers) {
    if (c.settings.isTrigger && triggers == QueryTriggerInteraction::Ignore) return false;
    // Bit n of the mask stands for layer n: a mask of 5 lets through layers 0 and 2. The cast
    // makes the shift bring in zeros for a negative mask too, and layers are kept in 0..31, so the
    // shift stays in range.
    return (static_cast<std::uint32_t>(layerMask) >> c.layer) & 1u;
}

// Bullet puts the origin of a rigid body at its centre of mass, while callers place the body's own
// frame. A pose at (0, 1, 0) without rotation and a centre of mass at (0, -0.5, 0) give a Bullet
// origin of (0, 0.5, 0). ObjectPose goes the other way.
btTransform PhysicsWorld::Impl::BodyTransform(const BodySettings& s, const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * s.centerOfMass));
}

// Gives the pose of the body's own frame, undoing the shift of BodyTransform. The result is kept
// with the transform and centre of mass it came from, so repeated calls skip the matrix to
// quaternion conversion. The method is const but writes keptPose, so calls for one body must not
// overlap on several threads.
Pose PhysicsWorld::Impl::ObjectPose(const BodyRecord& b) const {
    const btTransform& t = b.rigid->getWorldTransform();
    BodyRecord::KeptPose& kept = b.keptPose;
    if (!kept.made || !SameBytes(kept.transform, t) || !SameBits(kept.centerOfMass, b.settings.centerOfMass)) {
        kept.transform = t;
        kept.centerOfMass = b.settings.centerOfMass;
        kept.pose = {FromBt(t.getOrigin() - t.getBasis() * ToBt(b.settings.centerOfMass)), FromBt(t.getRotation())};
        kept.made = true;
    }
    return kept.pose;
}

// Bullet's cached pairs hold collision algorithms made for the old shapes. Refreshing the proxy
// drops those pairs, and the next step finds them again. An object that is not in the world yet
// has no proxy and nothing to forget.
void PhysicsWorld::Impl::ForgetContacts(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world->refreshBroadphaseProxy(&object);
}

// Puts the body into Bullet's world, with its flags and mass set first: addRigidBody reads them to
// decide whether the body gets gravity and whether it goes on the list of moving bodies.
void PhysicsWorld::Impl::AddRigid(BodyRecord& b) {
    int flags = b.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.settings.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rigid->setCollisionFlags(flags);
    UpdateMass(b);
    // Group and mask decide nothing about pairs here, because the pair cache asks BroadphaseFilter
    // in their place.
    world->addRigidBody(b.rigid.get(), 1, -1);
    // Must follow the add, which puts a body of zero mass, as a kinematic one has, to sleep.
    // Asleep, it would be passed over by the bounds update of the step.
    b.rigid->setActivationState(DISABLE_DEACTIVATION);
}

// Needs `children` and the compound's child shapes in the same order, as RebuildCompound leaves
// them. To be called again whenever a child moves or the mass or centre of mass changes.
void PhysicsWorld::Impl::UpdateMass(BodyRecord& b) {
    // Zero mass is Bullet's sign for a body that forces do not move. The mass in the settings
    // stays as it was.
    if (b.settings.isKinematic) {
        b.rigid->setMassProps(0, btVector3(0, 0, 0));
        b.rigid->updateInertiaTensor();
        return;
    }
    // The inertia of the box around the solid colliders, moved to the centre of mass.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
        const ColliderRecord* c = Collider(b.children[i]);
        // Triggers have no weight in this: a large trigger around a small body must not make it
        // harder to turn.
        if (!c || c->settings.isTrigger) continue;
        btVector3 clo, chi;
        // The child transforms are relative to the centre of mass, so the box, and its middle
        // below, are too.
        b.compound->getChildShape(i)->getAabb(b.compound->getChildTransform(i), clo, chi);
        lo.setMin(clo);
        hi.setMax(chi);
    }
    const btScalar m = b.settings.mass;
    // From 2/5 · m · r²: with r = 0.5 that is 0.4 · 0.25 · m = 0.1 · m.
    btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // a ball of 0.5 m without solid colliders
    // Without a solid child lo is still at its large start value and hi at the negative of it, so
    // the test fails and the ball stays.
    if (lo.x() <= hi.x()) {
        // Size and middle of the box, with their squares. A box of mass 12 and size (2, 1, 4)
        // around the centre of mass has an inertia of (17, 20, 5). With its middle at (0, 1, 0),
        // the second term adds 12 to x and z, which gives (29, 20, 17).
        const btVector3 size = hi - lo, c = (hi + lo) * 0.5f, s2 = size * size, c2 = c * c;
        inertia = btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) * (m / 12) +
                  btVector3(c2.y() + c2.z(), c2.x() + c2.z(), c2.x() + c2.y()) * m;
    }
    b.rigid->setMassProps(m, inertia);
    // setMassProps changes just the inertia in the body's own axes; this brings the world-space
    // tensor into line with it.
    b.rigid->updateInertiaTensor();
}

// Empties the compound and fills it again from `children`, so that a child's index in the compound
// equals its place in that list. ColliderAt and UpdateMass rely on this. Mass, contacts and bounds
// follow, since each depends on the children.
void PhysicsWorld::Impl::RebuildCompound(BodyRecord& b) {
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    b.anyTrigger = false;
    // Takes a pose in the body's own frame to the frame around the centre of mass, in which Bullet
    // keeps the compound.
    const btTransform toCentre(btQuaternion::getIdentity(), -ToBt(b.settings.centerOfMass));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        // Entries of `children` have a record and a shape: Attach turns away colliders without a
        // shape, and Detach takes the id out before the record is erased.
        ColliderRecord& c = *Collider(b.children[i]);
        c.child = static_cast<int>(i);
        compound.addChildShape(toCentre * ToBt(c.pose) * c.shape->offset, c.shape->shape.get());
        b.anyTrigger = b.anyTrigger || c.settings.isTrigger;
    }
    UpdateMass(b);
    ForgetContacts(*b.rigid);
    world->updateSingleAabb(b.rigid.get());
}

// Puts a collider where its record says it belongs: a wheel on its body's wheel lists, a shape in
// its body's compound, or a shape without a body in the world as a static object. What cannot take
// part is left out quietly; the callers have logged the reason. Call Detach first for a collider
// that is already in, or it would be entered twice.
void PhysicsWorld::Impl::Attach(ColliderId id, ColliderRecord& c) {
    if (c.placementRefused) return;
    BodyRecord* b = Body(c.body);
    if (c.wheel) {
        // A wheel without a body goes on no list, so Step takes no snapshot of it. It waits until
        // SetColliderPlacement gives it a body.
        if (!b) return;
        // The ids and the records are kept in two lists that must change together; Detach takes
        // the wheel out of both.
        b->wheels.push_back(id);
        b->wheelRecords.push_back(c.wheel.get());
        return;
    }
    if (!c.shape) return;
    if (b) {
        b->children.push_back(id);
        RebuildCompound(*b);
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape->shape.get());
    c.object->setWorldTransform(ToBt(c.pose) * c.shape->offset);
    c.object->setUserIndex(kStaticCollider);
    c.object->setUserIndex2(static_cast<int>(id.index));
    // Bullet calls gContactAddedCallback only for objects with the custom material flag, so
    // MeshEdgeContact runs for static shapes that carry edge data and costs the others nothing.
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.shape->edges ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0));
    world->addCollisionObject(c.object.get(), 1, -1);
    // Counts changes to the set or the poses of static objects; Detach and a move in
    // SetColliderPlacement raise it too.
    ++staticsVersion;
    // Static objects are left out of the per-step bounds update; moves update them one by one.
    c.object->setActivationState(ISLAND_SLEEPING);
}

// Undoes Attach. The record must still name the old body here, so callers change `body`, `pose` or
// `shape` after this call.
void PhysicsWorld::Impl::Detach(ColliderId id, ColliderRecord& c) {
    if (c.object) {
        // The world holds a plain pointer, so the object has to leave it before it is freed.
        world->removeCollisionObject(c.object.get());
        c.object.reset();
        ++staticsVersion;
    }
    BodyRecord* b = Body(c.body);
    if (!b) return;
    if (c.wheel) {
        std::erase(b->wheels, id);
        std::erase(b->wheelRecords, c.wheel.get());
        // Loose from its body, the wheel touches nothing, so its ground contact and compression
        // are cleared. Its spin and spin angle stay, and it goes on with them on its next body.
        WheelState& state = c.wheel->state;
        state.grounded = false;
        state.compression = 0.0f;
        state.contact = WheelContact{};
    } else if (c.child >= 0) {
        std::erase(b->children, id);
        c.child = -1;
        // The children after the removed one move up: of A, B and C without A, B gets index 0 and
        // C index 1.
        RebuildCompound(*b);
    }
}

// Drops the open pairs of a collider and, when `exits` is given, appends an exit event for each of
// them. The collider's record must still exist, because its user value goes into the events. With
// a null `exits` the pairs end without a word.
void PhysicsWorld::Impl::EndPairs(ColliderId id, std::vector<ContactEvent>* exits) {
    const ColliderRecord* c = Collider(id);
    std::erase_if(openPairs, [&](const PairContact& p) {
        if (!(p.a == id || p.b == id)) return false;
        if (exits) {
            // The other side may be gone already; its user value is then given as 0.
            const ColliderRecord* other = Collider(p.a == id ? p.b : p.a);
            ContactEvent e;
            e.type = p.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit;
            e.a = p.a;
            e.b = p.b;
            e.userA = p.a == id ? c->user : (other ? other->user : 0);
            e.userB = p.b == id ? c->user : (other ? other->user : 0);
            e.relativeVelocity = p.relativeVelocity;
            exits->push_back(std::move(e));
        }
        return true;
    });
}

// queryVersion goes up with calls that create, destroy or move things, at their start and so even
// if they are then refused. Setters of velocity, force and wheel figures leave it alone.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl(std::make_unique<Impl>(settings)) { ++queryVersion; }
PhysicsWorld::~PhysicsWorld() { ++queryVersion; }

const PhysicsSettings& PhysicsWorld::Settings() const { return impl->settings; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics: gravity {0} refused, it is not finite", gravity.ToString());
        return;
    }
    impl->settings.gravity = gravity;
    // Bullet passes the new value on to the bodies already in its world; bodies added later get it
    // in addRigidBody. The copy in the settings is what callers read back.
    impl->world->setGravity(ToBt(gravity));
}

// The ranges are tested before the table is read. A layer outside 0..31 collides with nothing.
bool PhysicsWorld::LayersCollide(int a, int b) const { return a >= 0 && a < 32 && b >= 0 && b < 32 && impl->LayersCollide(a, b); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics: layers {0} and {1} are not both in 0..31", a, b);
        return;
    }
    // One row of bits per layer, kept symmetrical: ignoring 3 and 5 clears bit 5 in row 3 and bit
    // 3 in row 5. A change to one row alone would make the answer depend on the order of the
    // layers.
    auto& rows = impl->settings.layerCollisions;
    if (ignore) {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
}

// The pair is filed under a key made of the two serials, which DestroyCollider searches to clear
// out the pairs of a collider that goes away. If either id is unknown nothing is stored.
void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    const ColliderRecord* ca = impl->Collider(a);
    const ColliderRecord* cb = impl->Collider(b);
    if (!ca || !cb) return;
    if (ignore)
        impl->ignoredPairs.insert(Impl::PairKey(*ca, *cb));
    else
        impl->ignoredPairs.erase(Impl::PairKey(*ca, *cb));
}

bool PhysicsWorld::IsIgnoringCollision(ColliderId a, ColliderId b) const {
    const ColliderRecord* ca = impl->Collider(a);
    const ColliderRecord* cb = impl->Collider(b);
    return ca && cb && impl->Ignored(*ca, *cb);
}

// Advances the world by one sub-step and leaves its contacts in stepContacts. Step splits longer
// times and checks the outcome.
void PhysicsWorld::Impl::SubStep(float seconds) {
    bodies.ForEach([&](BodyId, BodyRecord& b) {
        // Damping needs a call to pow, so its result is kept until the drag, the angular drag or
        // the length of the sub-step changes.
        if (b.dampedDrag != b.settings.drag || b.dampedAngularDrag != b.settings.angularDrag || b.dampedSeconds != seconds) {
            b.dampedDrag = b.settings.drag;
            b.dampedAngularDrag = b.settings.angularDrag;
            b.dampedSeconds = seconds;
            b.linearDamping = Damping(b.settings.drag, seconds);
            b.angularDamping = Damping(b.settings.angularDrag, seconds);
        }
        b.rigid->setDamping(b.linearDamping, b.angularDamping);
    });
    stepContacts.clear();
    // Bounds worked out by the wheel pass hold for one sub-step. The flag is cleared before and
    // after, so that neither an earlier pass nor a later update outside the step can make
    // updateAabbs use old ones.
    boundsFresh = false;
    // With a maximum of 0 sub-steps, Bullet makes a single step of exactly the time given, without
    // saving up a remainder.
    world->stepSimulation(seconds, 0, seconds);
    boundsFresh = false;
}

void SimulationWorld::updateAabbs() {
    // Without fresh bounds from the wheel pass, Bullet's own update does the work.
    if (!owner.boundsFresh) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // Used up by one call: a second update in the same sub-step could meet bodies that have moved
    // since.
    owner.boundsFresh = false;
    // Bullet's updateSingleAabb step for step; only the bounds at the pose come from the wheel
    // pass, which worked them out with the same shape and transform.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        const BodyRecord* b = owner.BodyOf(o);
        // boundsIndex means something only while boundsPass carries the number of the current
        // wheel pass. Static colliders and bodies without that mark get their bounds from Bullet.
        if (!b || b->boundsPass != owner.wheelPass || o->getInternalType() != btCollisionObject::CO_RIGID_BODY) {
            updateSingleAabb(o);
            continue;
        }
        const PhysicsWorld::Impl::BodyBounds& known = owner.bodyBounds[b->boundsIndex];
        btVector3 lo = known.lo, hi = known.hi;
        lo -= threshold;
        hi += threshold;
        // With continuous collision the bounds also cover the predicted pose, so that a fast body
        // is paired with what lies on its way.
        if (getDispatchInfo().m_useContinuous && !o->isStaticOrKinematicObject()) {
            btVector3 lo2, hi2;
            o->getCollisionShape()->getAabb(o->getInterpolationWorldTransform(), lo2, hi2);
            lo2 -= threshold;
            hi2 += threshold;
            lo.setMin(lo2);
            hi.setMax(hi2);
        }
        // Bounds Bullet finds too large for a moving object take its own way (it leaves the body out).
        if (!o->isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) {
            // The test is a negated less-than, so a size that is not a number ends up here as
            // well. The limit on the squared diagonal means a diagonal below 1,000,000.
            updateSingleAabb(o);
            continue;
        }
        m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), lo, hi, m_dispatcher1);
    }
}

// Tells whether the moving state, bodies and wheels, is free of infinities and NaN after a
// sub-step. It walks the snapshots, so Step must have filled them for this step; values that were
// read before the step are not looked at.
bool PhysicsWorld::Impl::StateIsFinite() const {
    // v - v is 0 for a finite v and not a number otherwise, so the sum stays 0 while all are finite.
#if defined(__SSE2__)
    // Three figures a load, summed lane by lane; the fourth lane of each load is left out of the answer.
    static_assert(sizeof(btScalar) == sizeof(float));
    // One load from `compression` takes four floats, so the three figures must lie next to each
    // other and at least one more float's worth of WheelState must follow rotationAngle. Moving
    // members of WheelState has to respect both.
    static_assert(offsetof(WheelState, rotationAngle) == offsetof(WheelState, compression) + 2 * sizeof(float));
    __m128 sum = _mm_setzero_ps();
    const auto add = [&sum](const float* v) {
        const __m128 x = _mm_loadu_ps(v);
        // Infinity minus infinity is not a number, and a sum that has once become NaN stays so;
        // one check at the end is enough for the whole walk.
        sum = _mm_add_ps(sum, _mm_sub_ps(x, x));
    };
    for (const BodySnapshot& snap : bodySnapshots) {
        const btRigidBody& r = *snap.body->rigid;
        const btTransform& t = r.getWorldTransform();
        add(t.getOrigin().m_floats);
        add(t.getBasis()[0].m_floats);
        add(t.getBasis()[1].m_floats);
        add(t.getBasis()[2].m_floats);
        add(r.getLinearVelocity().m_floats);
        add(r.getAngularVelocity().m_floats);
    }
    // The compression, the spin and the spin angle, side by side.
    for (const auto& [wheel, before] : wheelSnapshots) add(&wheel->state.compression);
    // A lane equal to 0 sets its bit, and NaN equals nothing. If y has gone bad the mask is 1101
    // in binary; with 7 that leaves 101, which is 5, and the answer is false.
    return (_mm_movemask_ps(_mm_cmpeq_ps(sum, _mm_setzero_ps())) & 7) == 7;
#else
    btScalar sum = 0;
    // Relies on IEEE rules: a compiler option that lets v - v be folded to 0 would make each state
    // pass as finite.
    const auto add = [&sum](const btVector3& v) { sum += (v.x() - v.x()) + (v.y() - v.y()) + (v.z() - v.z()); };
    for (const BodySnapshot& snap : bodySnapshots) {
        const btRigidBody& r = *snap.body->rigid;
        const btTransform& t = r.getWorldTransform();
        add(t.getOrigin());
        add(t.getBasis()[0]);
        add(t.getBasis()[1]);
        add(t.getBasis()[2]);
        add(r.getLinearVelocity());
        add(r.getAngularVelocity());
    }
    for (const auto& [wheel, before] : wheelSnapshots) {
        const WheelState& w = wheel->state;
        sum += (w.angularVelocity - w.angularVelocity) + (w.rotationAngle - w.rotationAngle) + (w.compression - w.compression);
    }
    return sum == 0;
#endif
}

// Advances the simulation by `seconds` or leaves it as it was: a time out of range is refused at
// the start, and a step that ends in a state that is not finite is undone. In both of those cases
// Events is empty afterwards.
void PhysicsWorld::Step(float seconds) {
    ++queryVersion;
    const PhysicsSettings& s = impl->settings;
    if (!std::isfinite(seconds) || seconds <= 0.0f || seconds > s.maxStep) {
        Log::Error("Physics: a step of {0} s is refused; steps must be longer than 0 and at most {1} s", seconds, s.maxStep);
        // Events of the step before must not be read a second time as if they came from this call.
        impl->events.clear();
        return;
    }
    // Everything a step moves, to undo it when it leaves a state that is not finite.
    impl->bodySnapshots.clear();
    // The snapshots point at the records, so no body or wheel may be created or destroyed until
    // the step is over.
    impl->wheelSnapshots.clear();
    impl->bodies.ForEach([&](BodyId, BodyRecord& b) {
        btRigidBody& r = *b.rigid;
        impl->bodySnapshots.push_back({&b, r.getWorldTransform(), r.getInterpolationWorldTransform(), r.getLinearVelocity(),
                                       r.getAngularVelocity(), r.getActivationState()});
        for (WheelRecord* w : b.wheelRecords) impl->wheelSnapshots.emplace_back(w, w->state);
    });
    // Rounded up, so that no sub-step is longer than maxSubStep: 0.05 s with a bound of 0.02 s
    // gives 2.5, hence 3 sub-steps of about 0.0167 s. At least one is made even if the division
    // comes out as 0.
    const int count = std::max(1, static_cast<int>(std::ceil(seconds / s.maxSubStep)));
    const float sub = seconds / static_cast<float>(count);
    bool finite = true;
    if (count == 1) {
        impl->SubStep(seconds);
        finite = impl->StateIsFinite();
    } else {
        // A pair counts as touching in the step when it touched in any sub-step; its first contact is kept.
        std::vector<PairContact>& merged = impl->mergedContacts;
        merged.clear();
        // Stops at the first sub-step that goes wrong, since the whole step is undone then anyway.
        for (int i = 0; i < count && finite; ++i) {
            impl->SubStep(sub);
            finite = impl->StateIsFinite();
            // Marks where the contacts of earlier sub-steps end. The search below covers that part
            // and not the entries added in this sub-step.
            const std::size_t before = merged.size();
            for (PairContact& p : impl->stepContacts) {
                // Made anew for each contact, because push_back may move the vector's storage and
                // leave older iterators dangling.
                const auto end = merged.begin() + static_cast<std::ptrdiff_t>(before);
                if (std::find_if(merged.begin(), end, [&](const PairContact& m) { return m.key == p.key && m.trigger == p.trigger; }) ==
                    end)
                    merged.push_back(std::move(p));
            }
            // Puts the merged contacts in the order of their keys, a solid contact before a
            // trigger one of the same key, so the order does not tell in which sub-step a pair
            // first touched. It runs after the search, which needs the earlier entries in front.
            std::sort(merged.begin(), merged.end(),
                      [](const PairContact& x, const PairContact& y) { return x.key != y.key ? x.key < y.key : x.trigger < y.trigger; });
        }
        // MakeEvents finds the contacts in stepContacts whether or not the step was split.
        // Swapping lets both vectors keep their storage for the next step.
        std::swap(impl->stepContacts, merged);
    }
    if (finite) {
        impl->MakeEvents();
        return;
    }
    for (const Impl::BodySnapshot& snap : impl->bodySnapshots) {
        btRigidBody& r = *snap.body->rigid;
        // The interpolation pose and velocities go back along with the real ones, because Bullet
        // predicts motion from them.
        r.setWorldTransform(snap.transform);
        r.setInterpolationWorldTransform(snap.interpolation);
        r.setLinearVelocity(snap.velocity);
        r.setAngularVelocity(snap.angularVelocity);
        r.setInterpolationLinearVelocity(snap.velocity);
        r.setInterpolationAngularVelocity(snap.angularVelocity);
        // Forces still held would act once more in the next step.
        r.clearForces();
        // setActivationState would be ignored for a body that is marked DISABLE_DEACTIVATION, as
        // AddRigid marks them; the forced form is not.
        r.forceActivationState(snap.activation);
        // Bullet's contacts of the step are not to be trusted: they are found again.
        if (r.getBroadphaseHandle())
            impl->broadphase->getOverlappingPairCache()->cleanProxyFromPairs(r.getBroadphaseHandle(), impl->dispatcher.get());
        impl->world->updateSingleAabb(&r);
    }
    // Brings back the state of the wheels; their settings and input are left as the caller set
    // them.
    for (auto& [wheel, state] : impl->wheelSnapshots) wheel->state = state;
    impl->events.clear();
    Log::Error("Physics: a step of {0} s is refused and undone, it would leave a pose or velocity that is not finite", seconds);
}

void PhysicsWorld::Step() { Step(impl->settings.fixedStep); }

// Hashes poses, velocities and wheel figures bit for bit, to compare two runs. Records are walked
// in table order, so both runs must have created their bodies and colliders alike. Settings,
// gravity and the poses of static colliders are not included.
std::uint64_t PhysicsWorld::StateHash() const {
    Hasher h;
    impl->bodies.ForEach([&](BodyId, const BodyRecord& b) {
        const btTransform& t = b.rigid->getWorldTransform();
        h.Add(t.getOrigin());
        for (int r = 0; r < 3; ++r) h.Add(t.getBasis()[r]);
        h.Add(b.rigid->getLinearVelocity());
        h.Add(b.rigid->getAngularVelocity());
    });
    impl->colliders.ForEach([&](ColliderId, const ColliderRecord& c) {
        if (!c.wheel) return;
        h.Add(c.wheel->state.angularVelocity);
        h.Add(c.wheel->state.rotationAngle);
        h.Add(c.wheel->state.compression);
    });
    return h.value;
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl->events; }

// Makes a body without colliders; they join it through CreateCollider or SetColliderPlacement.
// Settings or a pose that are refused give an empty id and leave no record behind.
BodyId PhysicsWorld::CreateBody(const BodySettings& settings, const Pose& pose, std::string_view name) {
    ++queryVersion;
    if (!settings.IsValid()) {
        Log::Error("Physics: body {0} refused: its mass must be finite and above 0, its drags finite and 0 or more", name);
        return {};
    }
    if (!IsFinite(pose)) {
        Log::Error("Physics: body {0} refused: its pose {1} {2} is not finite", name, pose.position.ToString(), pose.rotation.ToString());
        return {};
    }
    const BodyId id = impl->bodies.Insert();
    BodyRecord& b = *impl->bodies.Find(id);
    b.name = name;
    b.settings = settings;
    b.serial = impl->nextSerial++;
    b.compound = std::make_unique<btCompoundShape>();
    // No motion state is given, so Bullet's own transform is the one source of the pose. The
    // inertia is left at zero here and set by UpdateMass inside AddRigid.
    btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, b.compound.get());
    info.m_startWorldTransform = Impl::BodyTransform(settings, pose);
    b.rigid = std::make_unique<btRigidBody>(info);
    // Set before the body enters the world, as BroadphaseFilter and ColliderAt find its record by
    // these indices.
    b.rigid->setUserIndex(kBody);
    b.rigid->setUserIndex2(static_cast<int>(id.index));
    impl->AddRigid(b);
    return id;
}

// The colliders outlive the body: those with a shape stay where they are as static objects, and
// wheels come loose and wait for another body.
void PhysicsWorld::DestroyBody(BodyId id) {
    ++queryVersion;
    BodyRecord* b = impl->Body(id);
    if (!b) return;
    // Read while the rigid body still exists; the colliders' new poses are worked out from it.
    const Pose frame = impl->ObjectPose(*b);
    // A copy, because Detach takes entries out of the body's own lists while the loop runs.
    std::vector<ColliderId> released = b->children;
    released.insert(released.end(), b->wheels.begin(), b->wheels.end());
    for (ColliderId cid : released) {
        ColliderRecord& c = *impl->Collider(cid);
        impl->Detach(cid, c);
        c.body = {};
        // With no body left the pose counts from the world, so the body's frame is multiplied in.
        // A wheel's mount is worked out from the new pose.
        c.pose = Compose(frame, c.pose);
        if (c.wheel) c.wheel->Mount(c.pose);
    }
    impl->world->removeRigidBody(b->rigid.get());
    impl->bodies.Erase(id);
    // Wheel links hold plain pointers to bodies, so the erased body has to make them out of date.
    impl->layout = Impl::NextLayout();
    // In a second loop, after the body is gone and with `body` unset, so that Attach takes the way
    // for static objects.
    for (ColliderId cid : released) impl->Attach(cid, *impl->Collider(cid));
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl->Body(id) != nullptr; }

const BodySettings& PhysicsWorld::GetBodySettings(BodyId id) const {
    const BodyRecord* b = impl->Body(id);
    return b ? b->settings : kNoBody;
}

void PhysicsWorld::SetBodySettings(BodyId id, const BodySettings& settings) {
    ++queryVersion;
    BodyRecord* b = impl->Body(id);
    if (!b) return;
    if (!settings.IsValid()) {
        Log::Error("Physics: settings of body {0} refused: the mass must be finite and above 0, the drags finite and 0 or more", b->name);
        return;
    }
    // Taken before the settings change, since ObjectPose counts back from the old centre of mass.
    const Pose frame = impl->ObjectPose(*b);
    const bool readd = settings.isKinematic != b->settings.isKinematic;
    // Bullet sorts bodies into moving and static when they are added, so a switch between
    // kinematic and dynamic takes a removal and a new add.
    if (readd) impl->world->removeRigidBody(b->rigid.get());
    b->settings = settings;
    // The body's frame stays where it was and Bullet's origin moves to the new centre of mass.
    b->rigid->setCenterOfMassTransform(Impl::BodyTransform(settings, frame));
    if (readd) {
        // A body that changes its kind starts from rest.
        b->rigid->setLinearVelocity(btVector3(0, 0, 0));
        b->rigid->setAngularVelocity(btVector3(0, 0, 0));
        impl->AddRigid(*b);
    }
    // The child transforms count from the centre of mass, so they are made anew, and mass and
    // bounds with them.
    impl->RebuildCompound(*b);
}

Pose PhysicsWorld::GetBodyPose(BodyId id) const {
    const BodyRecord* b = impl->Body(id);
    return b ? impl->ObjectPose(*b) : Pose{};
}

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    ++queryVersion;
    BodyRecord* b = impl->Body(id);
    if (!b) return;
    if (!IsFinite(pose)) {
        Log::Error("Physics: pose {0} {1} of body {2} refused, it is not finite", pose.position.ToString(), pose.rotation.ToString(),
                   b->name);
        return;
    }
    const btTransform t = Impl::BodyTransform(b->settings, pose);
    // setWorldTransform leaves the interpolation pose of a kinematic body behind, and Bullet takes
    // its velocity from the difference: 0.1 m before a sub-step of 0.02 s counts as 5 m/s. For a
    // dynamic body both poses are set together, so the jump gives it no speed.
    if (b->settings.isKinematic)
        b->rigid->setWorldTransform(t);
    else
        b->rigid->setCenterOfMassTransform(t);
    // Lets queries made before the next step find the body at its new place.
    impl->world->updateSingleAabb(b->rigid.get());
}

Vector3 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodyRecord* b = impl->Body(id);
    return b ? FromBt(b->rigid->getLinearVelocity()) : Vector3::zero;
}

// Sets the speed of the centre of mass, which differs from that of the body's own origin when the
// body turns.
void PhysicsWorld::SetVelocity(BodyId id, const Vector3& velocity) {
    BodyRecord* b = impl->Body(id);
    if (!b) return;
    if (!IsFinite(velocity)) {
        Log::Error("Physics: velocity {0} of body {1} refused, it is not finite", velocity.ToString(), b->name);
        return;
    }
    b->rigid->setLinearVelocity(ToBt(velocity));
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyRecord* b = impl->Body(id);
    return b ? FromBt(b->rigid->getAngularVelocity()) : Vector3::zero;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& angularVelocity) {
    BodyRecord* b = impl->Body(id);
    if (!b) return;
    if (!IsFinite(angularVelocity)) {
        Log::Error("Physics: angular velocity {0} of body {1} refused, it is not finite", angularVelocity.ToString(), b->name);
        return;
    }
    b->rigid->setAngularVelocity(ToBt(angularVelocity));
}

// Forces add up in Bullet until stepSimulation has used and cleared them. A body that is not
// dynamic takes none and gives no log line.
void PhysicsWorld::AddForce(BodyId id, const Vector3& force) {
    BodyRecord* b = impl->Body(id);
    if (!b || !b->IsDynamic()) return;
    if (!IsFinite(force)) {
        Log::Error("Physics: force {0} on body {1} refused, it is not finite", force.ToString(), b->name);
        return;
    }
    b->rigid->applyCentralForce(ToBt(force));
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque) {
    BodyRecord* b = impl->Body(id);
    if (!b || !b->IsDynamic()) return;
    if (!IsFinite(torque)) {
        Log::Error("Physics: torque {0} on body {1} refused, it is not finite", torque.ToString(), b->name);
        return;
    }
    b->rigid->applyTorque(ToBt(torque));
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& point) {
    BodyRecord* b = impl->Body(id);
    if (!b || !b->IsDynamic()) return;
    if (!IsFinite(force) || !IsFinite(point)) {
        Log::Error("Physics: force {0} at {1} on body {2} refused, it is not finite", force.ToString(), point.ToString(), b->name);
        return;
    }
    // Bullet wants the point as an offset from the centre of mass, in world axes: a point at (1,
    // 2, 0) with the centre at (1, 1, 0) becomes (0, 1, 0).
    b->rigid->applyForce(ToBt(force), ToBt(point) - b->rigid->getCenterOfMassPosition());
}

Vector3 PhysicsWorld::GetPointVelocity(BodyId id, const Vector3& point) const {
    const BodyRecord* b = impl->Body(id);
    if (!b) return Vector3::zero;
    // Despite the name of Bullet's method the offset is in world axes. The result is v + ω × r:
    // turning at (0, 2, 0), a point at offset (1, 0, 0) has (0, 0, -2) on top of the body's
    // velocity.
    return FromBt(b->rigid->getVelocityInLocalPoint(ToBt(point) - b->rigid->getCenterOfMassPosition()));
}

// Returns an id even for a collider that is refused. The record then stays out of the world until
// SetColliderPlacement or SetColliderSettings mends it.
ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
    ++queryVersion;
    const ColliderId id = impl->colliders.Insert();
    ColliderRecord& c = *impl->colliders.Find(id);
    c.name = def.name;
    c.settings = def.settings;
    // Clamped here, whereas SetColliderLayer refuses a layer out of range; either way the stored
    // layer can be used as a shift.
    c.layer = std::clamp(def.layer, 0, 31);
    c.user = def.user;
    c.serial = impl->nextSerial++;
    // An unknown body makes the collider static, with its pose counted from the world.
    c.body = impl->Body(def.body) ? def.body : BodyId{};
    c.pose = def.pose;
    c.scale = def.scale;
    if (!IsFinite(def.pose) || !IsFinite(def.scale)) {
        Log::Error("Physics: collider {0} refused, its pose {1} {2} or scale {3} is not finite; it takes no part until placed again",
                   c.name, def.pose.position.ToString(), def.pose.rotation.ToString(), def.scale.ToString());
        c.placementRefused = true;
    }
    if (c.settings.type == ShapeType::Wheel) {
        c.wheel = std::make_unique<WheelRecord>();
        c.wheel->Mount(c.pose);
    } else {
        std::string error;
        c.shape = BuildShape(c.settings, c.scale, nullptr, error);
        // A refused placement has been logged above, so one bad collider does not bring a second
        // line.
        if (!c.shape && !c.placementRefused && !error.empty())
            Log::Error("Physics: collider {0} refused, {1}; it takes no part until mended", c.name, error);
    }
    impl->Attach(id, c);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id, std::vector<ContactEvent>* exits) {
    ++queryVersion;
    ColliderRecord* c = impl->Collider(id);
    if (!c) return;
    // First of all, since EndPairs reads the record that is erased below.
    impl->EndPairs(id, exits);
    if (!impl->ignoredPairs.empty()) {
        const std::uint64_t serial = c->serial;
        // A key holds one serial in its upper and one in its lower 32 bits, so both halves are
        // compared.
        std::erase_if(impl->ignoredPairs, [serial](std::uint64_t key) { return key >> 32 == serial || (key & 0xFFFFFFFFu) == serial; });
    }
    impl->Detach(id, *c);
    impl->colliders.Erase(id);
    // Kept links point into the erased record; a new layout tells them to look it up again.
    impl->layout = Impl::NextLayout();
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl->Collider(id) != nullptr; }

// A wheel has no Bullet object of its own, so being on a body is what counts for it.
bool PhysicsWorld::IsActive(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c && (c->InWorld() || (c->wheel && !c->body.IsNone() && !c->placementRefused));
}

const ColliderSettings& PhysicsWorld::GetColliderSettings(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c ? c->settings : kNoCollider;
}

void PhysicsWorld::SetColliderSettings(ColliderId id, const ColliderSettings& settings) {
    ++queryVersion;
    ColliderRecord* c = impl->Collider(id);
    if (!c) return;
    // A wheel keeps a WheelRecord in place of a shape, and nothing here makes or drops that record
    // after creation.
    if ((settings.type == ShapeType::Wheel) != (c->wheel != nullptr)) {
        Log::Error("Physics: a collider cannot turn into a wheel or back");
        return;
    }
    // The shape is built anew when its settings differ, when the mesh was changed in place since
    // the last build, or when an earlier build failed and may work now.
    const bool reshape = !SameShape(settings, c->settings) ||
                         (settings.mesh && c->shape && c->shape->meshVersion != settings.mesh->Version()) || (!c->shape && !c->wheel);
    // A new trigger flag alone keeps the shape but still needs Detach and Attach, because the
    // body's anyTrigger, its inertia and the broadphase pairs depend on it.
    const bool retrigger = settings.isTrigger != c->settings.isTrigger;
    if (!reshape && !retrigger) {
        c->settings = settings;
        return;
    }
    impl->Detach(id, *c);
    c->settings = settings;
    if (reshape && !c->wheel) {
        std::string error;
        c->shape = BuildShape(c->settings, c->scale, std::move(c->shape), error);
        if (!c->shape && !c->placementRefused && !error.empty())
            Log::Error("Physics: collider {0} refused, {1}; it takes no part until mended", c->name, error);
    }
    impl->Attach(id, *c);
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    ++queryVersion;
    ColliderRecord* c = impl->Collider(id);
    if (!c) return;
    if (layer < 0 || layer > 31) {
        Log::Error("Physics: layer {0} is not in 0..31", layer);
        return;
    }
    // No new attaching is needed: the broadphase filter does not look at layers.
    c->layer = layer;
}

// Moves a collider, to another body if asked. The pose counts from the body, or from the world
// without one. If just the pose changed, the collider is moved in place and keeps its shape and
// child index; otherwise it is detached, changed and attached again.
void PhysicsWorld::SetColliderPlacement(ColliderId id, BodyId body, const Pose& pose, const Vector3& scale) {
    ++queryVersion;
    ColliderRecord* c = impl->Collider(id);
    if (!c) return;
    if (!IsFinite(pose) || !IsFinite(scale)) {
        Log::Error("Physics: placement of collider {0} refused, pose {1} {2} or scale {3} is not finite", c->name, pose.position.ToString(),
                   pose.rotation.ToString(), scale.ToString());
        return;
    }
    // An id that names no body is treated as no body at all.
    if (!impl->Body(body)) body = {};
    BodyRecord* b = impl->Body(body);
    const bool rescale = scale.x != c->scale.x || scale.y != c->scale.y || scale.z != c->scale.z;
    if (body == c->body && !rescale && !c->placementRefused && (c->shape || c->wheel)) {
        c->pose = pose;
        if (c->wheel) c->wheel->Mount(pose);
        if (c->object) {
            c->object->setWorldTransform(ToBt(pose) * c->shape->offset);
            impl->world->updateSingleAabb(c->object.get());
            ++impl->staticsVersion;
        } else if (b && c->child >= 0) {
            // The same transform RebuildCompound would give this child.
            const btTransform toCentre(btQuaternion::getIdentity(), -ToBt(b->settings.centerOfMass));
            b->compound->updateChildTransform(c->child, toCentre * ToBt(pose) * c->shape->offset);
            // The inertia comes from the box around the children, which has just changed.
            impl->UpdateMass(*b);
            impl->world->updateSingleAabb(b->rigid.get());
        }
        return;
    }
    impl->Detach(id, *c);
    // Links remember a wheel's body, so a change of body makes them out of date, while a new pose
    // or scale does not.
    if (!(body == c->body)) impl->layout = Impl::NextLayout();
    c->body = body;
    c->pose = pose;
    if (c->wheel) c->wheel->Mount(pose);
    c->scale = scale;
    c->placementRefused = false;
    // Scale is built into the shape, and a shape that failed before gets another try.
    if (!c->wheel && (rescale || !c->shape)) {
        std::string error;
        c->shape = BuildShape(c->settings, scale, std::move(c->shape), error);
        if (!c->shape && !error.empty()) Log::Error("Physics: collider {0} refused, {1}; it takes no part until mended", c->name, error);
    }
    impl->Attach(id, *c);
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c ? c->body : BodyId{};
}

std::uint64_t PhysicsWorld::GetColliderUser(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c ? c->user : 0;
}

// Notes the ground collider's user value together with the layout it was read under. A missing
// collider is noted with 0 for both.
void PhysicsWorld::Impl::LinkGround(ColliderId id, WheelLink& link) const {
    const ColliderRecord* c = Collider(id);
    link.ground = id;
    link.groundLayout = c ? layout : 0;
    link.groundUser = c ? c->user : 0;
}

WheelRecord* PhysicsWorld::Impl::LinkWheel(ColliderId id, WheelLink& link) const {
    ColliderRecord* c = Collider(id);
    if (!c || !c->wheel) return nullptr;
    link.wheel = id;
    link.layout = layout;
    link.record = c->wheel.get();
    link.body = Body(c->body);
    return link.record;
}

// Returns the point itself when the collider is unknown or out of the world, or when the point is
// not finite.
Vector3 PhysicsWorld::ClosestPoint(ColliderId id, const Vector3& point) const {
    const ColliderRecord* c = impl->Collider(id);
    if (!c || !c->InWorld() || !IsFinite(point)) return point;
    btTransform t;
    if (c->object)
        t = c->object->getWorldTransform();
    else {
        const BodyRecord& b = *impl->Body(c->body);
        // The child transform already counts from the centre of mass and includes the shape's
        // offset, so the body's Bullet transform is all it needs.
        t = b.rigid->getWorldTransform() * b.compound->getChildTransform(c->child);
    }
    return FromBt(ClosestPointOnShape(*c->shape, t, ToBt(point)));
}

const WheelSettings& PhysicsWorld::GetWheelSettings(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c && c->wheel ? c->wheel->settings : kNoWheelSettings;
}

void PhysicsWorld::SetWheelSettings(ColliderId id, const WheelSettings& settings) {
    ColliderRecord* c = impl->Collider(id);
    if (!c || !c->wheel) return;
    if (!settings.IsValid()) {
        Log::Error("Physics: settings of wheel {0} refused: radius and mass must be above 0, travel 0 or more, and all of them finite",
                   c->name);
        return;
    }
    // Replaces the settings whole; the wheel's state and input go on as they were.
    c->wheel->settings = settings;
}

namespace {

// The refusals' log lines, kept out of the stores that run every step.
[[gnu::noinline, gnu::cold]] void LogFrictionRefused(const ColliderRecord& c) {
    Log::Error("Physics: friction of wheel {0} refused, its curves must be finite", c.name);
}

[[gnu::noinline, gnu::cold]] void LogInputRefused(const ColliderRecord& c, const WheelInput& input) {
    Log::Error("Physics: input of wheel {0} refused, motor {1}, brake {2} or steer {3} is not finite", c.name, input.motorTorque,
               input.brakeTorque, input.steerAngle);
}

// Both curves are tested before either is stored, so a refusal leaves the earlier pair complete.
inline void StoreFriction(ColliderRecord& c, const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways) {
    if (!forward.IsFinite() || !sideways.IsFinite()) {
        LogFrictionRefused(c);
        return;
    }
    c.wheel->settings.forwardFriction = forward;
    c.wheel->settings.sidewaysFriction = sideways;
}

inline void StoreInput(ColliderRecord& c, const WheelInput& input) {
    if (!std::isfinite(input.motorTorque) || !std::isfinite(input.brakeTorque) || !std::isfinite(input.steerAngle)) {
        LogInputRefused(c, input);
        return;
    }
    c.wheel->input = input;
    // A negative brake counts as none: -5 is stored as 0.
    c.wheel->input.brakeTorque = std::max(0.0f, input.brakeTorque);
}

}  // namespace

void PhysicsWorld::SetWheelFriction(ColliderId id, const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways) {
    ColliderRecord* c = impl->Collider(id);
    if (c && c->wheel) StoreFriction(*c, forward, sideways);
}

const WheelInput& PhysicsWorld::GetWheelInput(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c && c->wheel ? c->wheel->input : kNoWheelInput;
}

void PhysicsWorld::SetWheelInput(ColliderId id, const WheelInput& input) {
    ColliderRecord* c = impl->Collider(id);
    if (c && c->wheel) StoreInput(*c, input);
}

// The linked setters take figures their caller has checked already.

void PhysicsWorld::SetWheelFriction(ColliderId id, WheelLink& link, const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways) {
    if (WheelRecord* w = impl->LinkedWheel(id, link)) {
        w->settings.forwardFriction = forward;
        w->settings.sidewaysFriction = sideways;
    }
}

void PhysicsWorld::SetWheelInput(ColliderId id, WheelLink& link, const WheelInput& input) {
    // Stored as given, without the lower limit of 0 that StoreInput puts on the brake; the caller
    // must see to that.
    if (WheelRecord* w = impl->LinkedWheel(id, link)) w->input = input;
}

void PhysicsWorld::SetWheelFrictionAndInput(ColliderId id, WheelLink& link, const WheelFrictionCurve& forward,
                                            const WheelFrictionCurve& sideways, const WheelInput& input) {
    // One lookup serves both stores, for callers that set friction and input together.
    WheelRecord* w = impl->LinkedWheel(id, link);
    if (!w) return;
    w->settings.forwardFriction = forward;
    w->settings.sidewaysFriction = sideways;
    w->input = input;
}

const WheelState& PhysicsWorld::GetWheelState(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    return c && c->wheel ? c->wheel->state : kNoWheelState;
}

namespace {

Vector3 WheelCentre(const Pose& mount, const WheelSettings& settings, const WheelState& state) {
    return WheelCentre(mount.position, mount.rotation * Vector3::up, settings, state);
}

}  // namespace

// Gives the wheel's pose as it stands now, from the body's present pose and the compression, steer
// and spin. Without a body the collider's pose is already in the world.
Pose PhysicsWorld::GetWheelPose(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    if (!c || !c->wheel) return {};
    const BodyRecord* b = impl->Body(c->body);
    const Pose mount = b ? Compose(impl->ObjectPose(*b), c->pose) : c->pose;
    const WheelRecord& w = *c->wheel;
    // The spin is applied first and the steer around it, so the axle turns with the steering.
    const Quaternion turn =
        Quaternion::AngleAxis(w.input.steerAngle, Vector3::up) * Quaternion::AngleAxis(w.state.rotationAngle, Vector3::right);
    return {WheelCentre(mount, w.settings, w.state), mount.rotation * turn};
}

// Gives the centre alone and skips the composed rotations GetWheelPose needs. Without a body the
// local centre is the world position.
Vector3 PhysicsWorld::GetWheelPosition(ColliderId id) const {
    const ColliderRecord* c = impl->Collider(id);
    if (!c || !c->wheel) return Vector3::zero;
    const Vector3 local = LocalWheelCentre(*c->wheel);
    const BodyRecord* b = impl->Body(c->body);
    return b ? OnBody(*b, local) : local;
}

// Returns false for a wheel without a body and then leaves `centre` as it was.
bool PhysicsWorld::GetWheelPositionOnBody(ColliderId id, Vector3& centre) const {
    const ColliderRecord* c = impl->Collider(id);
    const BodyRecord* b = c && c->wheel ? impl->Body(c->body) : nullptr;
    if (!b) return false;
    centre = OnBody(*b, LocalWheelCentre(*c->wheel));
    return true;
}

namespace {

// The wheel's state, with its centre when it is on body `b`.
[[gnu::always_inline]] inline const WheelState& StateAndPosition(const WheelRecord& w, const BodyRecord* b, bool& onBody, Vector3& centre) {
    // The centre is written only along with a true `onBody`, so callers must look at the flag
    // first.
    onBody = b != nullptr;
    if (b) centre = OnBody(*b, LocalWheelCentre(w));
    return w.state;
}

}  // namespace

const WheelState& PhysicsWorld::GetWheelStateAndPosition(ColliderId id, bool& onBody, Vector3& centre) const {
    const ColliderRecord* c = impl->Collider(id);
    // Set before the early return, so the flag is right for an unknown id too.
    onBody = false;
    if (!c || !c->wheel) return kNoWheelState;
    return StateAndPosition(*c->wheel, impl->Body(c->body), onBody, centre);
}

const WheelState& PhysicsWorld::GetWheelStateAndPosition(ColliderId id, WheelLink& link, bool& onBody, Vector3& centre) const {
    const WheelRecord* w = impl->LinkedWheelAndGround(id, link);
    onBody = false;
    if (!w) return kNoWheelState;
    // The body is read from the link after the lookup above, which is what brings the link up to
    // date.
    return StateAndPosition(*w, link.body, onBody, centre);
}

}  // namespace Engine
