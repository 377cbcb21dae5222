// Wheels: a ray down to the ground, a spring-damper that only pushes, tyre grip from slip curves,
// and the spin of each wheel. They run inside the world step, before the solver.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/math/FloatBits.h"
#include "engine/physics/BulletWorld.h"

namespace Engine {
namespace {

// The wheel's ground ray: the nearest solid collider that the wheel's layer meets.
struct GroundRay : btCollisionWorld::RayResultCallback {
    GroundRay(const PhysicsWorld::Impl& w, const ColliderRecord& wheel) : w(w), wheel(wheel) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    /// Whether the wheel may stand on `c`.
    bool Meets(const ColliderRecord& c) const {
        return !c.settings.isTrigger && w.LayersCollide(wheel.layer, c.layer) && !w.Ignored(wheel, c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderId id = w.ColliderAt(r.m_collisionObject, child);
        const ColliderRecord* c = w.Collider(id);
        if (!c || !Meets(*c)) return m_closestHitFraction;
        Take(r.m_collisionObject, id, r.m_hitFraction,
             normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        return r.m_hitFraction;
    }
    void Take(const btCollisionObject* object, ColliderId id, btScalar fraction, const btVector3& worldNormal) {
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        collider = id;
        normal = worldNormal;
    }
    const PhysicsWorld::Impl& w;
    const ColliderRecord& wheel;
    ColliderId collider;
    btVector3 normal;
};

// A ray against triangles held in world space: the nearest hit of those it is handed.
struct TriangleRay {
    TriangleRay(const btVector3& from, const btVector3& to, unsigned int flags, btScalar limit)
        : from(from), to(to), flags(flags), fraction(limit) {}
    void Test(const GroundCache::Triangle& t) { hit |= t.Meets(from, to, flags, fraction, fraction, normal); }
    btVector3 from, to;
    unsigned int flags;
    btScalar fraction;
    btVector3 normal;
    bool hit = false;
};

// Whether two boxes meet, judged with one branch where it is used: for runs of boxes that meet or
// not with no pattern.
bool BoxesMeet(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
#if defined(__SSE2__)
    // Ordered comparisons, as <= is; the fourth figure is not looked at.
    const __m128 meets = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(lo0.m_floats), _mm_loadu_ps(hi1.m_floats)),
                                    _mm_cmple_ps(_mm_loadu_ps(lo1.m_floats), _mm_loadu_ps(hi0.m_floats)));
    return (_mm_movemask_ps(meets) & 7) == 7;
#else
    return (lo0.x() <= hi1.x()) & (lo1.x() <= hi0.x()) & (lo0.y() <= hi1.y()) & (lo1.y() <= hi0.y()) & (lo0.z() <= hi1.z()) &
           (lo1.z() <= hi0.z());
#endif
}

// btVector3::setMin and setMax with no branch: the same choice of each figure (`b`'s where it is
// below, or above, `a`'s), which the compiler makes with a min or max instruction.
void SetMin(btVector3& a, const btVector3& b) {
    for (int axis = 0; axis < 3; ++axis) a[axis] = b[axis] < a[axis] ? b[axis] : a[axis];
}
void SetMax(btVector3& a, const btVector3& b) {
    for (int axis = 0; axis < 3; ++axis) a[axis] = a[axis] < b[axis] ? b[axis] : a[axis];
}

// A box spread over four lanes, to meet the bounds of four triangles at once.
struct LaneBox {
    LaneBox(const btVector3& lo, const btVector3& hi) {
        for (int axis = 0; axis < 3; ++axis) {
#if defined(__SSE2__)
            this->lo[axis] = _mm_set1_ps(lo[axis]);
            this->hi[axis] = _mm_set1_ps(hi[axis]);
#else
            this->lo[axis] = lo[axis];
            this->hi[axis] = hi[axis];
#endif
        }
    }
    /// The lanes of `b` whose boxes meet this one, as bits.
    unsigned Meeting(const GroundCache::Bounds4& b) const {
#if defined(__SSE2__)
        // Ordered comparisons, as <= is: a figure that is not a number meets nothing.
        const auto axisMeets = [&](int axis) {
            return _mm_and_ps(_mm_cmple_ps(_mm_load_ps(b.lo[axis]), hi[axis]), _mm_cmple_ps(lo[axis], _mm_load_ps(b.hi[axis])));
        };
        return static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(_mm_and_ps(axisMeets(0), axisMeets(1)), axisMeets(2))));
#else
        unsigned lanes = 0;
        for (unsigned lane = 0; lane < 4; ++lane) {
            bool meets = true;
            for (int axis = 0; axis < 3; ++axis) meets &= (b.lo[axis][lane] <= hi[axis]) & (lo[axis] <= b.hi[axis][lane]);
            lanes |= static_cast<unsigned>(meets) << lane;
        }
        return lanes;
#endif
    }
#if defined(__SSE2__)
    __m128 lo[3], hi[3];
#else
    btScalar lo[3], hi[3];
#endif
};

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return outerLo.x() <= lo.x() && outerLo.y() <= lo.y() && outerLo.z() <= lo.z() && hi.x() <= outerHi.x() && hi.y() <= outerHi.y() &&
           hi.z() <= outerHi.z();
}

// The triangles of a static mesh that meet a box, moved to world space.
struct TriangleGather : btTriangleCallback {
    TriangleGather(const btTransform& at, const btVector3& lo, const btVector3& hi, GroundCache& out)
        : at(at), lo(lo), hi(hi), out(out), first(out.triangles.size()) {}
    void processTriangle(btVector3* triangle, int, int) override {
        const GroundCache::Triangle t = RayTriangle::Of(at * triangle[0], at * triangle[1], at * triangle[2]);
        btVector3 tLo = t.v[0], tHi = t.v[0];
        for (int i = 1; i < 3; ++i) {
            SetMin(tLo, t.v[i]);
            SetMax(tHi, t.v[i]);
        }
        const btScalar pad = (tHi - tLo).length() * btScalar(1e-3) + btScalar(1e-4);
        tLo -= btVector3(pad, pad, pad);
        tHi += btVector3(pad, pad, pad);
        if (!BoxesMeet(tLo, tHi, lo, hi)) return;
        const std::size_t lane = (out.triangles.size() - first) % 4;
        if (lane == 0) {
            GroundCache::Bounds4& b = out.bounds.emplace_back();
            std::fill_n(&b.lo[0][0], 24, std::numeric_limits<btScalar>::quiet_NaN());
        }
        for (int axis = 0; axis < 3; ++axis) {
            out.bounds.back().lo[axis][lane] = tLo[axis];
            out.bounds.back().hi[axis][lane] = tHi[axis];
        }
        out.triangles.push_back(t);
    }
    btTransform at;
    btVector3 lo, hi;
    GroundCache& out;
    std::size_t first;
};

// The static objects whose bounds meet a box.
struct StaticsGather : btBroadphaseAabbCallback {
    explicit StaticsGather(std::vector<btCollisionObject*>& out) : out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kStaticCollider) out.push_back(object);
        return true;
    }
    std::vector<btCollisionObject*>& out;
};

// A body's ground box reaches this far (m) around its wheels' rays, and on along its motion for
// this many steps.
constexpr btScalar kGroundMargin = 0.5f;
constexpr btScalar kGroundSteps = 20.0f;
// A box holding more triangles than this is made again tight around the rays.
constexpr std::size_t kGroundTriangles = 1024;
constexpr btScalar kTightMargin = 0.05f;

// One wheel's ray from the top of its travel to the bottom of the tyre, its axes, and its collider.
struct WheelRay {
    btVector3 top, bottom, up, forward;
    ColliderRecord* collider;
};

// Scratch of RunWheels, kept to spare allocations: the wheels' rays, and the collider of each
// ground part, looked up once for all the wheels (records stay put while the wheels run).
std::vector<WheelRay> rays;
std::vector<const ColliderRecord*> partColliders;
std::vector<BodyRecord*> nearBodies;
std::vector<btCollisionObject*> nearStatics;

// The bodies with wheels, in slot order: scratch of RunAllWheels.
std::vector<std::pair<BodyId, const BodyRecord*>> wheeledBodies;

// Starts the reads of the records a body's wheels go through first, while another body's wheels
// run: records last read a step ago are seldom still at hand.
void PrefetchWheels(const PhysicsWorld::Impl& w, const BodyRecord& b) {
    const auto lines = [](const void* record, std::size_t size) {
        const char* at = static_cast<const char*>(record);
        for (std::size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(at + offset);
        __builtin_prefetch(at + size - 1);
    };
    for (const WheelRecord* r : b.wheelRecords) lines(r, sizeof(WheelRecord));
    for (ColliderId id : b.wheels)
        if (const ColliderRecord* c = w.Collider(id)) lines(c, sizeof(ColliderRecord));
}

// Ground speed (m/s) under which a tyre starts to hold like static friction, fully from half of it down.
constexpr btScalar kHoldSpeed = 0.1f;

// Rounds of the holding tyres after the first, per step.
constexpr int kHoldPasses = 4;

// A tyre that holds like static friction this step, with the pushes it gave so far (N·s).
struct Hold {
    WheelRecord* wheel;
    btRigidBody* ground;
    btVector3 point, arm, rolling, side, pull;
    btScalar forwardLimit, sideLimit, forwardSum, sideSum, inertia;
    /// How hard the contact is to move along `rolling` and `side` (impulse denominators); the
    /// step's pushes change speeds only, so they hold through the rounds.
    btScalar forwardResistance, sideResistance;
    bool locked;
};

// The holding tyres of the body whose wheels run; only one body's wheels run at a time.
std::vector<Hold> holds;

// The highest grip of a curve (share of the load).
btScalar PeakGrip(const WheelFrictionCurve& c) { return std::max(std::fabs(c.extremumValue), std::fabs(c.asymptoteValue)); }

// 1, -1 or 0 (for zeros and what is not a number), with no branch.
btScalar Sign(btScalar v) { return static_cast<btScalar>(static_cast<int>(v > 0) - static_cast<int>(v < 0)); }

// btRigidBody::applyImpulse without its products by the linear and angular factors, which the world
// leaves at one: a product by one is exact, so the velocities come out bit for bit the same.
[[gnu::always_inline]] inline void ApplyImpulse(btRigidBody& r, const btVector3& impulse, const btVector3& arm) {
    if (r.getInvMass() == btScalar(0)) return;
    btVector3 linear = r.getLinearVelocity();
    linear += impulse * r.getInvMass();
    r.setLinearVelocity(linear);
    btVector3 angular = r.getAngularVelocity();
    angular += r.getInvInertiaTensorWorld() * arm.cross(impulse);
    r.setAngularVelocity(angular);
}

}  // namespace

float WrapDegrees(float degrees) {
    const float size = std::fabs(degrees);
    if (!(size < 720.0f)) return std::fmod(degrees, 360.0f);
    // Within a turn the remainder is the angle itself; within two, the difference of two figures
    // less than a factor of two apart, which is exact, and its zero takes the angle's sign.
    const float turned = std::copysign(degrees - std::copysign(360.0f, degrees), degrees);
    const std::uint32_t within = 0u - static_cast<std::uint32_t>(size < 360.0f);  // all ones or none: a pick with no branch
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(degrees) & within) | (std::bit_cast<std::uint32_t>(turned) & ~within));
}

Vector3 SteerForward(float degrees) {
    // AngleAxis's arithmetic less the axis' normalisation, which leaves the unit up as it is: each
    // part is divided by a length of exactly one.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    const Quaternion turn{Vector3::up.x * s, Vector3::up.y * s, Vector3::up.z * s, Mathf::Cos(half)};
    return turn * Vector3::forward;
}

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float grip;
    if (s == 0.0f) {
        grip = 0.0f;
    } else if (s < extremumSlip) {
        const float t = s / extremumSlip;  // eases out to a flat top at the extremum
        grip = extremumValue * t * (2.0f - t);
    } else if (asymptoteSlip <= extremumSlip) {
        grip = s > extremumSlip ? asymptoteValue : extremumValue;
    } else if (s < asymptoteSlip) {
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);  // flat at both ends
        grip = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    } else {
        grip = asymptoteValue;
    }
    return slip < 0.0f ? -grip : grip;
}

void PhysicsWorld::Impl::CoverGround(BodyRecord& body, const btVector3& lo, const btVector3& hi, const btVector3& ahead) {
    GroundCache& g = body.ground;
    if (g.version == staticsVersion && Inside(lo, hi, g.lo, g.hi)) return;
    for (const bool tight : {false, true}) {
        const btScalar widen = tight ? kTightMargin : kGroundMargin;
        const btVector3 reach = tight ? btVector3(0, 0, 0) : ahead;
        g.lo = lo;
        g.lo.setMin(lo + reach);
        g.lo -= btVector3(widen, widen, widen);
        g.hi = hi;
        g.hi.setMax(hi + reach);
        g.hi += btVector3(widen, widen, widen);
        g.version = staticsVersion;
        g.parts.clear();
        g.triangles.clear();
        g.bounds.clear();
        nearStatics.clear();
        StaticsGather statics(nearStatics);
        broadphase->aabbTest(g.lo, g.hi, statics);
        for (btCollisionObject* object : nearStatics) {
            const ColliderId id = ColliderAt(object, -1);
            const ColliderRecord* c = Collider(id);
            if (!c || !c->shape || c->settings.isTrigger) continue;
            GroundCache::Part part{id, object, c->serial, static_cast<int>(g.triangles.size()), 0, static_cast<int>(g.bounds.size())};
            const btCollisionShape& shape = *object->getCollisionShape();
            if (shape.getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                const btTransform& at = object->getWorldTransform();
                btVector3 localLo, localHi;
                btTransformAabb(g.lo, g.hi, 0, at.inverse(), localLo, localHi);
                TriangleGather gather(at, g.lo, g.hi, g);
                static_cast<const btConcaveShape&>(shape).processAllTriangles(&gather, localLo, localHi);
                part.count = static_cast<int>(g.triangles.size()) - part.first;
                if (part.count == 0) continue;
            }
            g.parts.push_back(part);
        }
        if (g.triangles.size() <= kGroundTriangles) break;
    }
    std::sort(g.parts.begin(), g.parts.end(), [](const GroundCache::Part& a, const GroundCache::Part& b) { return a.serial < b.serial; });
}

void PhysicsWorld::Impl::RunAllWheels(btDynamicsWorld* world, btScalar seconds) {
    Impl& self = *static_cast<Impl*>(world->getWorldUserInfo());
    // The bodies' bounds hold through the wheels' run: their pushes change speeds, never poses.
    self.bodyBounds.clear();
    const std::uint64_t pass = ++self.wheelPass;
    self.bodies.ForEach([&](BodyId, BodyRecord& b) {
        if (b.children.empty()) return;
        BodyBounds bounds{&b, {}, {}};
        b.rigid->getCollisionShape()->getAabb(b.rigid->getWorldTransform(), bounds.lo, bounds.hi);
        b.boundsPass = pass;
        b.boundsIndex = self.bodyBounds.size();
        self.bodyBounds.push_back(bounds);
    });
    self.boundsFresh = true;
    wheeledBodies.clear();
    self.bodies.ForEach([&](BodyId id, const BodyRecord& b) {
        if (!b.wheels.empty()) wheeledBodies.emplace_back(id, &b);
    });
    for (std::size_t i = 0; i < wheeledBodies.size(); ++i) {
        if (i + 1 < wheeledBodies.size()) PrefetchWheels(self, *wheeledBodies[i + 1].second);
        self.RunWheels(wheeledBodies[i].first, seconds);
    }
}

void PhysicsWorld::Impl::RunWheels(BodyId bodyId, float dt) {
    BodyRecord* body = Body(bodyId);
    if (!body || dt <= 0.0f) return;
    btRigidBody& chassis = *body->rigid;
    const Pose frame = ObjectPose(*body);
    // Every wheel's ray, and the ground and bodies near them all.
    rays.clear();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    // The steered wheels of a body mostly turn by one angle: the turn last made here is kept for
    // the next wheel with the very same angle.
    bool turnMade = false;
    float turnAngle = 0.0f;
    Vector3 turnForward;
    for (ColliderId id : body->wheels) {
        ColliderRecord& c = *Collider(id);
        WheelRecord& wheel = *c.wheel;
        const Quaternion mountRotation = frame.rotation * c.pose.rotation;
        WheelRay r;
        r.top = ToBt(frame.position + frame.rotation * c.pose.position);
        r.up = ToBt(mountRotation * Vector3::up);
        if (!(wheel.steeredBy == wheel.input.steerAngle)) {
            wheel.steeredBy = wheel.input.steerAngle;
            if (!turnMade || !SameBits(turnAngle, wheel.input.steerAngle)) {
                turnMade = true;
                turnAngle = wheel.input.steerAngle;
                turnForward = SteerForward(turnAngle);
            }
            wheel.steerForward = turnForward;
        }
        r.forward = ToBt(mountRotation * wheel.steerForward);
        r.bottom = r.top - r.up * (wheel.settings.suspensionDistance + wheel.settings.radius);
        r.collider = &c;
        SetMin(lo, r.top);
        SetMin(lo, r.bottom);
        SetMax(hi, r.top);
        SetMax(hi, r.bottom);
        rays.push_back(r);
    }
    btVector3 ahead = chassis.getLinearVelocity() * (kGroundSteps * dt);
    if (!(ahead.length2() < 2500)) ahead = btVector3(0, 0, 0);  // beyond 50 m, or not finite: no reach ahead
    CoverGround(*body, lo, hi, ahead);
    partColliders.clear();
    for (const GroundCache::Part& part : body->ground.parts) partColliders.push_back(Collider(part.collider));
    nearBodies.clear();
    for (const BodyBounds& b : bodyBounds)
        if (b.body != body && BoxesMeet(b.lo, b.hi, lo, hi)) nearBodies.push_back(b.body);

    for (std::size_t wheelIndex = 0; wheelIndex < body->wheels.size(); ++wheelIndex) {
        ColliderRecord& c = *rays[wheelIndex].collider;
        WheelRecord& wheel = *c.wheel;
        const WheelSettings& s = wheel.settings;
        WheelState& state = wheel.state;
        const float inertia = 0.5f * s.mass * s.radius * s.radius;
        float spin = state.angularVelocity + wheel.input.motorTorque / inertia * dt;

        const btVector3& top = rays[wheelIndex].top;
        const btVector3& bottom = rays[wheelIndex].bottom;
        const btVector3& up = rays[wheelIndex].up;
        const btVector3& forward = rays[wheelIndex].forward;
        GroundRay ray(*this, c);
        btVector3 rayLo = top, rayHi = top;
        SetMin(rayLo, bottom);
        SetMax(rayHi, bottom);
        const LaneBox rayBox(rayLo, rayHi);
        TriangleRay triangles(top, bottom, ray.m_flags, 0);
        for (std::size_t partIndex = 0; partIndex < body->ground.parts.size(); ++partIndex) {
            const GroundCache::Part& part = body->ground.parts[partIndex];
            if (!ray.Meets(*partColliders[partIndex])) continue;
            if (part.count == 0) {
                RayTestObject(*part.object, top, bottom, ray);
                continue;
            }
            // The triangles whose bounds meet the ray's, in order: sixteen rows of four at a time
            // into one word of bits, and then the tests of those only.
            triangles.fraction = ray.m_closestHitFraction;
            triangles.hit = false;
            const GroundCache::Triangle* partTriangles = &body->ground.triangles[static_cast<std::size_t>(part.first)];
            const GroundCache::Bounds4* rows = &body->ground.bounds[static_cast<std::size_t>(part.row)];
            const int rowCount = (part.count + 3) / 4;
            for (int block = 0; block < rowCount; block += 16) {
                std::uint64_t meeting = 0;
                const int blockEnd = std::min(rowCount, block + 16);
                for (int row = block, shift = 0; row < blockEnd; ++row, shift += 4)
                    meeting |= std::uint64_t{rayBox.Meeting(rows[row])} << shift;
                for (; meeting != 0; meeting &= meeting - 1) triangles.Test(partTriangles[4 * block + std::countr_zero(meeting)]);
            }
            if (triangles.hit) ray.Take(part.object, part.collider, triangles.fraction, triangles.normal);
        }
        for (BodyRecord* other : nearBodies) RayTestObject(*other->rigid, top, bottom, ray);

        state.grounded = ray.hasHit();
        if (state.grounded) {
            WheelContact& contact = state.contact;
            const btScalar along = ray.m_closestHitFraction * (s.suspensionDistance + s.radius);
            const btVector3 point = top.lerp(bottom, ray.m_closestHitFraction);
            const btVector3 normal = ray.normal.normalized();
            state.compression = std::clamp(s.suspensionDistance - (along - s.radius), 0.0f, s.suspensionDistance);

            BodyRecord* ground = BodyOf(ray.m_collisionObject);
            btRigidBody* groundRigid = ground ? ground->rigid.get() : nullptr;
            const auto velocityAt = [&](const btRigidBody& r) { return r.getVelocityInLocalPoint(point - r.getCenterOfMassPosition()); };
            btVector3 relative = velocityAt(chassis);
            if (groundRigid) relative -= velocityAt(*groundRigid);

            // The spring-damper only pushes; its force is the tyre's load.
            const btScalar closing = -relative.dot(up);
            const btScalar load =
                std::max<btScalar>(0, s.suspensionSpring.spring * state.compression + s.suspensionSpring.damper * closing);
            const btVector3 arm = point - chassis.getCenterOfMassPosition();
            ApplyImpulse(chassis, normal * (load * dt), arm);
            if (ground && ground->IsDynamic())
                ApplyImpulse(*groundRigid, -normal * (load * dt), point - groundRigid->getCenterOfMassPosition());

            btVector3 rolling = forward - normal * forward.dot(normal);
            rolling = rolling.fuzzyZero() ? forward : rolling.normalized();
            const btVector3 side = normal.cross(rolling).normalized();
            relative = velocityAt(chassis);
            if (groundRigid) relative -= velocityAt(*groundRigid);
            contact.point = FromBt(point);
            contact.normal = FromBt(normal);
            contact.forwardDir = FromBt(rolling);
            contact.sidewaysDir = FromBt(side);
            contact.force = load;
            contact.forwardSlip = spin * s.radius - relative.dot(rolling);
            contact.sidewaysSlip = relative.dot(side);
            contact.collider = ray.collider;

            // Tyre impulses against the slip, never more than what cancels it. Below kHoldSpeed a braked
            // tyre also holds like static friction: it may push up to its peak grip, and it takes out the slip
            // that this step's forces on the body would add, so that a still car stays still.
            const auto resistance = [&](const btVector3& dir) {
                btScalar r = chassis.computeImpulseDenominator(point, dir);
                if (ground && ground->IsDynamic()) r += groundRigid->computeImpulseDenominator(point, dir);
                return r;
            };
            const auto push = [&](const btVector3& impulse) __attribute__((always_inline)) {
                ApplyImpulse(chassis, impulse, arm);
                if (ground && ground->IsDynamic()) ApplyImpulse(*groundRigid, -impulse, point - groundRigid->getCenterOfMassPosition());
            };
            const btScalar groundSpeed = (relative - normal * relative.dot(normal)).length();
            const btScalar hold = wheel.input.brakeTorque > 0 ? std::clamp<btScalar>(2 - 2 * groundSpeed / kHoldSpeed, 0, 1) : 0;
            btVector3 pull(0, 0, 0);
            if (hold > 0) {
                const btVector3 turn = chassis.getInvInertiaTensorWorld() * chassis.getTotalTorque();
                pull = (chassis.getTotalForce() * chassis.getInvMass() + turn.cross(arm)) * (hold * dt);
            }
            const btScalar forwardSlip = contact.forwardSlip - pull.dot(rolling);
            const btScalar forwardGrip = std::max(std::fabs(s.forwardFriction.Evaluate(forwardSlip)), hold * PeakGrip(s.forwardFriction)) *
                                         s.forwardFriction.stiffness;
            const btScalar forwardLimit = std::max<btScalar>(0, forwardGrip) * load * dt;
            const btScalar forwardResistance = resistance(rolling);
            // A wheel that its brake holds through this step rolls no faster for the push: it is locked.
            bool locked = false;
            btScalar forwardImpulse = 0;
            if (hold > 0) {
                const btScalar lockedSlip = -(relative + pull).dot(rolling);
                const btScalar lockedImpulse = std::min(forwardLimit, std::fabs(lockedSlip) / forwardResistance);
                locked = lockedImpulse * s.radius <= wheel.input.brakeTorque * dt - std::fabs(spin) * inertia;
                forwardImpulse = Sign(lockedSlip) * lockedImpulse;
            }
            if (!locked) {
                const btScalar forwardCancel = std::fabs(forwardSlip) / (forwardResistance + s.radius * s.radius / inertia);
                forwardImpulse = Sign(forwardSlip) * std::min(forwardLimit, forwardCancel);
            }
            push(rolling * forwardImpulse);
            spin -= forwardImpulse * s.radius / inertia;

            const btScalar sideSlip = contact.sidewaysSlip + pull.dot(side);
            // A body that no push can move (kinematic, on still ground) puts no limit on the side push.
            const btScalar sideResistance = resistance(side);
            const btScalar sideCancel = sideResistance > 0 ? std::fabs(sideSlip) / sideResistance : BT_LARGE_FLOAT;
            const btScalar sideGrip = std::max(std::fabs(s.sidewaysFriction.Evaluate(sideSlip)), hold * PeakGrip(s.sidewaysFriction)) *
                                      s.sidewaysFriction.stiffness;
            const btScalar sideLimit = std::max<btScalar>(0, sideGrip) * load * dt;
            const btScalar sideImpulse = -Sign(sideSlip) * std::min(sideLimit, sideCancel);
            push(side * sideImpulse);
            if (hold > 0) {
                const btScalar brakeRoom = wheel.input.brakeTorque * dt - std::fabs(spin) * inertia;
                holds.push_back({&wheel, groundRigid, point, arm, rolling, side, pull,
                                 locked ? std::min(forwardLimit, brakeRoom / s.radius) : forwardLimit, sideLimit, forwardImpulse,
                                 sideImpulse, inertia, forwardResistance, sideResistance, locked});
            }
        } else {
            state.compression = 0.0f;
            state.contact = WheelContact{};
        }
        // The brake slows the spin down to a standstill, never through it.
        const float brake = wheel.input.brakeTorque / inertia * dt;
        spin = std::fabs(spin) <= brake ? 0.0f : spin - std::copysign(brake, spin);
        state.angularVelocity = spin;
        state.rotationAngle = WrapDegrees(state.rotationAngle + spin * dt * 180.0f / std::numbers::pi_v<float>);
    }
    // Each wheel's push moves the others' contacts: the holding tyres go round again, each keeping
    // the sum of its pushes within its grip, so that together they hold the car.
    for (int pass = 0; pass < kHoldPasses && !holds.empty(); ++pass) {
        for (Hold& h : holds) {
            const bool dynamicGround = h.ground && !h.ground->isStaticOrKinematicObject();
            const auto push = [&](const btVector3& impulse) __attribute__((always_inline)) {
                ApplyImpulse(chassis, impulse, h.arm);
                if (dynamicGround) ApplyImpulse(*h.ground, -impulse, h.point - h.ground->getCenterOfMassPosition());
            };
            const auto velocity = [&] {
                btVector3 v = chassis.getVelocityInLocalPoint(h.arm);
                if (h.ground) v -= h.ground->getVelocityInLocalPoint(h.point - h.ground->getCenterOfMassPosition());
                return v + h.pull;
            };
            const auto add = [](btScalar& sum, btScalar change, btScalar limit) {
                const btScalar next = std::clamp(sum + change, -limit, limit);
                const btScalar applied = next - sum;
                sum = next;
                return applied;
            };
            const btScalar sideResistance = h.sideResistance, forwardResistance = h.forwardResistance;
            if (sideResistance > 0) push(h.side * add(h.sideSum, -velocity().dot(h.side) / sideResistance, h.sideLimit));
            const btScalar radius = h.wheel->settings.radius;
            if (h.locked) {
                if (forwardResistance > 0)
                    push(h.rolling * add(h.forwardSum, -velocity().dot(h.rolling) / forwardResistance, h.forwardLimit));
            } else {
                float& spin = h.wheel->state.angularVelocity;
                const btScalar slip = spin * radius - velocity().dot(h.rolling);
                const btScalar applied = add(h.forwardSum, slip / (forwardResistance + radius * radius / h.inertia), h.forwardLimit);
                push(h.rolling * applied);
                spin -= applied * radius / h.inertia;
            }
        }
    }
    holds.clear();
}

}  // namespace Engine
