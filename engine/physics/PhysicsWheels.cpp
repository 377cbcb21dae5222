// Wheels: a ray down to the ground, a spring-damper that only pushes, tyre grip from slip curves,
// and the spin of each wheel. They run inside the world step, before the solver.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/BulletWorld.h"

namespace Engine {
namespace {

// The wheel's ground ray: the nearest solid collider that the wheel's layer meets, not on its own body.
struct GroundRay : btCollisionWorld::RayResultCallback {
    GroundRay(const PhysicsWorld::Impl& w, const ColliderRecord& wheel, const btCollisionObject* own) : w(w), wheel(wheel), own(own) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != own; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderId id = w.ColliderAt(r.m_collisionObject, child);
        const ColliderRecord* c = w.Collider(id);
        if (!c || c->settings.isTrigger || !w.LayersCollide(wheel.layer, c->layer) || w.Ignored(wheel, *c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = id;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    const PhysicsWorld::Impl& w;
    const ColliderRecord& wheel;
    const btCollisionObject* own;
    ColliderId collider;
    btVector3 normal;
};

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
    bool locked;
};

// The holding tyres of the body whose wheels run; only one body's wheels run at a time.
std::vector<Hold> holds;

// The highest grip of a curve (share of the load).
btScalar PeakGrip(const WheelFrictionCurve& c) { return std::max(std::fabs(c.extremumValue), std::fabs(c.asymptoteValue)); }

btScalar Sign(btScalar v) { return v > 0 ? btScalar(1) : (v < 0 ? btScalar(-1) : btScalar(0)); }

}  // namespace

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

void PhysicsWorld::Impl::RunAllWheels(btDynamicsWorld* world, btScalar seconds) {
    Impl& self = *static_cast<Impl*>(world->getWorldUserInfo());
    self.bodies.ForEach([&](BodyId id, const BodyRecord& b) {
        if (!b.wheels.empty()) self.RunWheels(id, seconds);
    });
}

void PhysicsWorld::Impl::RunWheels(BodyId bodyId, float dt) {
    BodyRecord* body = Body(bodyId);
    if (!body || dt <= 0.0f) return;
    btRigidBody& chassis = *body->rigid;
    const Pose frame = ObjectPose(*body);
    for (ColliderId id : body->wheels) {
        ColliderRecord& c = *Collider(id);
        WheelRecord& wheel = *c.wheel;
        const WheelSettings& s = wheel.settings;
        WheelState& state = wheel.state;
        const float inertia = 0.5f * s.mass * s.radius * s.radius;
        float spin = state.angularVelocity + wheel.input.motorTorque / inertia * dt;

        const Quaternion mountRotation = frame.rotation * c.pose.rotation;
        const btVector3 top = ToBt(frame.position + frame.rotation * c.pose.position);
        const btVector3 up = ToBt(mountRotation * Vector3::up);
        const btVector3 forward = ToBt(mountRotation * (Quaternion::AngleAxis(wheel.input.steerAngle, Vector3::up) * Vector3::forward));
        const btVector3 bottom = top - up * (s.suspensionDistance + s.radius);
        GroundRay ray(*this, c, &chassis);
        world->rayTest(top, bottom, ray);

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
            chassis.applyImpulse(normal * (load * dt), arm);
            if (ground && ground->IsDynamic())
                groundRigid->applyImpulse(-normal * (load * dt), point - groundRigid->getCenterOfMassPosition());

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
            const auto push = [&](const btVector3& impulse) {
                chassis.applyImpulse(impulse, arm);
                if (ground && ground->IsDynamic()) groundRigid->applyImpulse(-impulse, point - groundRigid->getCenterOfMassPosition());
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
            // A wheel that its brake holds through this step rolls no faster for the push: it is locked.
            bool locked = false;
            btScalar forwardImpulse = 0;
            if (hold > 0) {
                const btScalar lockedSlip = -(relative + pull).dot(rolling);
                const btScalar lockedImpulse = std::min(forwardLimit, std::fabs(lockedSlip) / resistance(rolling));
                locked = lockedImpulse * s.radius <= wheel.input.brakeTorque * dt - std::fabs(spin) * inertia;
                forwardImpulse = Sign(lockedSlip) * lockedImpulse;
            }
            if (!locked) {
                const btScalar forwardCancel = std::fabs(forwardSlip) / (resistance(rolling) + s.radius * s.radius / inertia);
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
                                 sideImpulse, inertia, locked});
            }
        } else {
            state.compression = 0.0f;
            state.contact = WheelContact{};
        }
        // The brake slows the spin down to a standstill, never through it.
        const float brake = wheel.input.brakeTorque / inertia * dt;
        spin = std::fabs(spin) <= brake ? 0.0f : spin - std::copysign(brake, spin);
        state.angularVelocity = spin;
        state.rotationAngle = std::fmod(state.rotationAngle + spin * dt * 180.0f / std::numbers::pi_v<float>, 360.0f);
    }
    // Each wheel's push moves the others' contacts: the holding tyres go round again, each keeping
    // the sum of its pushes within its grip, so that together they hold the car.
    for (int pass = 0; pass < kHoldPasses && !holds.empty(); ++pass) {
        for (Hold& h : holds) {
            const bool dynamicGround = h.ground && !h.ground->isStaticOrKinematicObject();
            const auto resistance = [&](const btVector3& dir) {
                btScalar r = chassis.computeImpulseDenominator(h.point, dir);
                if (dynamicGround) r += h.ground->computeImpulseDenominator(h.point, dir);
                return r;
            };
            const auto push = [&](const btVector3& impulse) {
                chassis.applyImpulse(impulse, h.arm);
                if (dynamicGround) h.ground->applyImpulse(-impulse, h.point - h.ground->getCenterOfMassPosition());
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
            const btScalar sideResistance = resistance(h.side);
            if (sideResistance > 0) push(h.side * add(h.sideSum, -velocity().dot(h.side) / sideResistance, h.sideLimit));
            const btScalar forwardResistance = resistance(h.rolling);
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
