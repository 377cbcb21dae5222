// Contacts of a step: which collider pairs touch, filtered per collider, and the events they make.
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletWorld.h"

namespace Engine {
namespace {

// A collision counts as touching while its surfaces are this close (m); a trigger needs overlap.
constexpr btScalar kTouchDistance = 0.01f;

template <typename T>
bool Before(const T& x, const T& y) {
    return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
}

// The notes in pair order, equal pairs in the order they were noted: what std::stable_sort gives,
// without its buffer for the few notes of a usual step.
void SortNotes(std::vector<ContactNote>& notes) {
    if (notes.size() > 32) {
        std::stable_sort(notes.begin(), notes.end(), Before<ContactNote>);
        return;
    }
    for (std::size_t k = 1; k < notes.size(); ++k) {
        if (!Before(notes[k], notes[k - 1])) continue;
        const ContactNote moving = notes[k];
        std::size_t m = k;
        for (; m > 0 && Before(moving, notes[m - 1]); --m) notes[m] = notes[m - 1];
        notes[m] = moving;
    }
}

Vector3 Velocity(const BodyRecord* b) { return b ? FromBt(b->rigid->getLinearVelocity()) : Vector3::zero; }

// Whether one axis of the separating-axis test parts the box of half size `h` (centred at the
// origin of its frame) from the triangle `v` by more than `gap` (m). `axis` need not be of unit length.
bool Parts(const btVector3& axis, const btVector3& h, const btVector3* v, btScalar gap) {
    const btScalar length = axis.length();
    if (length < btScalar(1e-6)) return false;
    const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    const btScalar reach = h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z()) + gap * length;
    return std::min({p0, p1, p2}) > reach || std::max({p0, p1, p2}) < -reach;
}

// Parts() on the box's own axis `axis` (0..2), of unit length: the same answer without the length.
bool PartsOnBoxAxis(int axis, const btVector3& h, const btVector3* v, btScalar gap) {
    const btScalar p0 = v[0][axis], p1 = v[1][axis], p2 = v[2][axis];
    const btScalar reach = h[axis] + gap;
    return std::min({p0, p1, p2}) > reach || std::max({p0, p1, p2}) < -reach;
}

// The triangle object's frame in the box's: the same for every triangle of one mesh against one box,
// so it is kept for the transforms it was made from.
const btTransform& TriangleToBox(const btTransform& box, const btTransform& triangle) {
    struct Kept {
        btTransform box, triangle, toBox;
        bool made = false;
    };
    static Kept kept;
    if (!kept.made || !SameBytes(kept.box, box) || !SameBytes(kept.triangle, triangle)) {
        kept.box = box;
        kept.triangle = triangle;
        kept.toBox = box.inverse() * triangle;
        kept.made = true;
    }
    return kept.toBox;
}

// A box against one triangle of a mesh. Bullet runs its general convex test on every triangle whose
// bounds meet the box's world-aligned bounds, which for a turned or tilted box holds many triangles
// that are nowhere near it. The separating axes of box and triangle find those cheaply and exactly:
// a gap along any axis is at most the true distance, so a triangle parted by more than the contact
// threshold would have given no contact point.
class BoxTriangleAlgorithm : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

    void processCollision(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* triangle, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        const auto* boxShape = static_cast<const btBoxShape*>(box->getCollisionShape());
        const auto* triangleShape = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
        const btPersistentManifold* manifold = result->getPersistentManifold();
        if (manifold) {
            const btTransform& toBox = TriangleToBox(box->getWorldTransform(), triangle->getWorldTransform());
            const btVector3 v[3] = {toBox * triangleShape->m_vertices1[0], toBox * triangleShape->m_vertices1[1],
                                    toBox * triangleShape->m_vertices1[2]};
            const btVector3 h = boxShape->getHalfExtentsWithMargin();
            // A little over the threshold, so that rounding never drops a contact Bullet would keep.
            const btScalar gap =
                (triangleShape->getMargin() + manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold) *
                    btScalar(1.01) +
                btScalar(1e-4);
            // Any one parting axis will do, so the cheap ones go first: the box's own, then the
            // triangle's normal, then the crossed edges.
            if (PartsOnBoxAxis(0, h, v, gap) || PartsOnBoxAxis(1, h, v, gap) || PartsOnBoxAxis(2, h, v, gap)) return;
            const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
            bool parted = Parts(edges[0].cross(edges[1]), h, v, gap);
            for (int axis = 0; axis < 3 && !parted; ++axis) {
                btVector3 unit(0, 0, 0);
                unit[axis] = 1;
                for (int e = 0; e < 3 && !parted; ++e) parted = Parts(unit.cross(edges[e]), h, v, gap);
            }
            if (parted) return;
        }
        btConvexConvexAlgorithm::processCollision(box, triangle, info, result);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(const btConvexConvexAlgorithm::CreateFunc& general) : general(general) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxTriangleAlgorithm));
            return new (memory) BoxTriangleAlgorithm(ci.m_manifold, ci, body0, body1, general.m_pdSolver,
                                                     general.m_numPerturbationIterations, general.m_minimumPointsPerturbationThreshold);
        }
        const btConvexConvexAlgorithm::CreateFunc& general;
    };
};

}  // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> BoxTriangleCreateFunc(btCollisionConfiguration& configuration) {
    auto* general = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    if (!general) return nullptr;
    return std::make_unique<BoxTriangleAlgorithm::CreateFunc>(*general);
}

void PhysicsWorld::Impl::FilterContacts() {
    notes.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject* o0 = manifold.getBody0();
        const btCollisionObject* o1 = manifold.getBody1();
        const BodyRecord* b0 = BodyOf(o0);
        const BodyRecord* b1 = BodyOf(o1);
        for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
            btManifoldPoint& p = manifold.getContactPoint(i);
            const ColliderId id0 = ColliderAt(o0, p.m_index0), id1 = ColliderAt(o1, p.m_index1);
            const ColliderRecord* c0 = Collider(id0);
            const ColliderRecord* c1 = Collider(id1);
            if (!c0 || !c1 || !LayersCollide(c0->layer, c1->layer) || Ignored(*c0, *c1)) {
                manifold.removeContactPoint(i);
                continue;
            }
            const bool trigger = c0->settings.isTrigger || c1->settings.isTrigger;
            const bool dynamic = (b0 && b0->IsDynamic()) || (b1 && b1->IsDynamic());
            if (trigger || !dynamic) manifold.removeContactPoint(i);
            if (trigger ? !(b0 || b1) || p.getDistance() > 0 : !dynamic || p.getDistance() > kTouchDistance) continue;
            if (!trigger) {
                p.m_combinedFriction = 0.5f * (c0->settings.material.friction + c1->settings.material.friction);
                p.m_combinedRestitution = 0.5f * (c0->settings.material.bounciness + c1->settings.material.bounciness);
            }
            // Seen from the collider made first; Bullet's normal points from object 1 to object 0.
            const bool firstIs0 = c0->serial < c1->serial;
            ContactNote note;
            note.key = PairKey(*c0, *c1);
            note.trigger = trigger;
            note.a = firstIs0 ? id0 : id1;
            note.b = firstIs0 ? id1 : id0;
            const Vector3 v0 = Velocity(b0), v1 = Velocity(b1);
            note.relativeVelocity = firstIs0 ? v1 - v0 : v0 - v1;
            const Vector3 normal = FromBt(p.m_normalWorldOnB);
            note.point.point = FromBt(firstIs0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            note.point.normal = firstIs0 ? normal : -normal;
            note.point.separation = p.getDistance();
            notes.push_back(note);
        }
    }
    SortNotes(notes);
    for (const ContactNote& n : notes) {
        if (stepContacts.empty() || stepContacts.back().key != n.key || stepContacts.back().trigger != n.trigger) {
            PairContact pair;
            pair.key = n.key;
            pair.trigger = n.trigger;
            pair.a = n.a;
            pair.b = n.b;
            pair.relativeVelocity = n.relativeVelocity;
            stepContacts.push_back(std::move(pair));
        }
        if (!n.trigger) stepContacts.back().contacts.push_back(n.point);
    }
}

void PhysicsWorld::Impl::MakeEvents() {
    events.clear();
    std::vector<PairContact>& open = nextOpen;
    open.clear();
    // The step's points go on to the events; the open pairs keep none.
    const auto emit = [&](ContactEventType type, PairContact& p, bool withContacts) {
        const ColliderRecord* a = Collider(p.a);
        const ColliderRecord* b = Collider(p.b);
        if (!a || !b) return;
        ContactEvent e;
        e.type = type;
        e.a = p.a;
        e.b = p.b;
        e.userA = a->user;
        e.userB = b->user;
        e.relativeVelocity = p.relativeVelocity;
        if (withContacts) e.contacts = std::move(p.contacts);
        events.push_back(std::move(e));
    };
    std::size_t i = 0, j = 0;
    while (i < openPairs.size() || j < stepContacts.size()) {
        const bool takeOld = j == stepContacts.size() || (i < openPairs.size() && Before(openPairs[i], stepContacts[j]));
        const bool takeNew = i == openPairs.size() || (j < stepContacts.size() && Before(stepContacts[j], openPairs[i]));
        if (takeOld) {
            PairContact& p = openPairs[i++];
            emit(p.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit, p, false);
        } else {
            PairContact& p = stepContacts[j++];
            if (!takeNew) ++i;
            const ContactEventType type = takeNew ? (p.trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionEnter)
                                                  : (p.trigger ? ContactEventType::TriggerStay : ContactEventType::CollisionStay);
            PairContact& kept = open.emplace_back();
            kept.key = p.key;
            kept.trigger = p.trigger;
            kept.a = p.a;
            kept.b = p.b;
            kept.relativeVelocity = p.relativeVelocity;
            emit(type, p, true);
        }
    }
    std::swap(openPairs, open);
}

}  // namespace Engine
