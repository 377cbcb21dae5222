#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/objects/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {
PhysicsWorld& TheWorld() { return PhysicsScene::Get().World(); }
float RpmOf(const WheelState& state) { return state.angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>); }
void LogSettingsRefused(const std::string& name) {
    Log::Error("WheelCollider of {0}: settings refused, radius and mass must be above 0, the travel 0 or more, all finite", name);
}
/// All three figures finite, in line: v - v is 0 for a finite v and not a number otherwise.
bool AllFinite(float a, float b, float c) { return (a - a) + (b - b) + (c - c) == 0.0f; }
/// A brake torque of 0 and up, in line: below 0, -0 and NaN give +0 (as the world keeps it).
float BrakeOf(float brakeTorque) { return brakeTorque > 0.0f ? brakeTorque : 0.0f; }
#if defined(__SSE2__)
/// A curve's figures in two loads of four: all but the stiffness, and all but the extremum slip.
static_assert(sizeof(WheelFrictionCurve) == 5 * sizeof(float) && offsetof(WheelFrictionCurve, stiffness) == 4 * sizeof(float));
__m128 Head(const WheelFrictionCurve& curve) { return _mm_loadu_ps(&curve.extremumSlip); }
__m128 Tail(const WheelFrictionCurve& curve) { return _mm_loadu_ps(&curve.extremumValue); }
/// a == b and c == d, figure by figure as floats (+0 matches -0, a NaN nothing), with no branch
/// between the figures: which of them changes from one step to the next follows no pattern.
bool SameCurves(const WheelFrictionCurve& a, const WheelFrictionCurve& b, const WheelFrictionCurve& c, const WheelFrictionCurve& d) {
    const __m128 ab = _mm_and_ps(_mm_cmpeq_ps(Head(a), Head(b)), _mm_cmpeq_ps(Tail(a), Tail(b)));
    const __m128 cd = _mm_and_ps(_mm_cmpeq_ps(Head(c), Head(d)), _mm_cmpeq_ps(Tail(c), Tail(d)));
    return _mm_movemask_ps(_mm_and_ps(ab, cd)) == 15;
}
/// a.IsFinite() && b.IsFinite(), four figures at a time: v - v is 0 for a finite v and not a number otherwise.
bool FiniteCurves(const WheelFrictionCurve& a, const WheelFrictionCurve& b) {
    const __m128 ha = Head(a), ta = Tail(a), hb = Head(b), tb = Tail(b);
    const __m128 zeros = _mm_add_ps(_mm_add_ps(_mm_sub_ps(ha, ha), _mm_sub_ps(ta, ta)), _mm_add_ps(_mm_sub_ps(hb, hb), _mm_sub_ps(tb, tb)));
    return _mm_movemask_ps(_mm_cmpeq_ps(zeros, _mm_setzero_ps())) == 15;
}
#else
bool SameCurves(const WheelFrictionCurve& a, const WheelFrictionCurve& b, const WheelFrictionCurve& c, const WheelFrictionCurve& d) {
    return (a == b) & (c == d);
}
bool FiniteCurves(const WheelFrictionCurve& a, const WheelFrictionCurve& b) { return a.IsFinite() & b.IsFinite(); }
#endif
/// The ground contact of a grounded state, with the ground's component.
void FillGround(const WheelContact& contact, Collider* ground, WheelHit& hit) {
    static_cast<WheelGround&>(hit) = contact;
    hit.collider = ground;
}
bool FillHit(const WheelState& state, WheelHit& hit) {
    if (!state.grounded) return false;
    FillGround(state.contact, PhysicsScene::Get().ColliderOf(state.contact.collider), hit);
    return true;
}
}  // namespace

void WheelCollider::SetWheelSettings(const WheelSettings& value) {
    if (!value.IsValid()) {
        LogSettingsRefused(Name());
        return;
    }
    wheel = value;
    if (!Handle().IsNone()) TheWorld().SetWheelSettings(Handle(), wheel);
}

void WheelCollider::SetRadius(float metres) { ChangeSetting(&WheelSettings::radius, metres); }
void WheelCollider::SetMass(float kilograms) { ChangeSetting(&WheelSettings::mass, kilograms); }
void WheelCollider::SetSuspensionDistance(float metres) { ChangeSetting(&WheelSettings::suspensionDistance, metres); }
void WheelCollider::SetSuspensionSpring(const JointSpring& value) { ChangeSetting(&WheelSettings::suspensionSpring, value); }
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& value) { ChangeSetting(&WheelSettings::forwardFriction, value); }
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& value) { ChangeSetting(&WheelSettings::sidewaysFriction, value); }

void WheelCollider::SetInput(const WheelInput& value) {
    if (!std::isfinite(value.motorTorque) || !std::isfinite(value.brakeTorque) || !std::isfinite(value.steerAngle)) {
        Log::Error("WheelCollider of {0}: input refused, motor {1}, brake {2} or steer {3} is not finite", Name(), value.motorTorque,
                   value.brakeTorque, value.steerAngle);
        return;
    }
    HandInput(value);
}

void WheelCollider::HandInput(const WheelInput& value) {
    WheelInput next = value;
    next.brakeTorque = BrakeOf(value.brakeTorque);
    // The world holds the input last set (placing the collider hands it over): the same again asks nothing of it.
    if (next.motorTorque == input.motorTorque && next.brakeTorque == input.brakeTorque && next.steerAngle == input.steerAngle) return;
    input = next;
    if (!Handle().IsNone()) TheWorld().SetWheelInput(Handle(), input);
}

void WheelCollider::SetMotorTorque(float newtonMetres) {
    WheelInput i = input;
    i.motorTorque = newtonMetres;
    SetInput(i);
}

void WheelCollider::SetBrakeTorque(float newtonMetres) {
    WheelInput i = input;
    i.brakeTorque = newtonMetres;
    SetInput(i);
}

void WheelCollider::SetSteerAngle(float degrees) {
    WheelInput i = input;
    i.steerAngle = degrees;
    SetInput(i);
}

void WheelCollider::SetDrive(float motorTorque, float brakeTorque, float steerAngle) {
    if (!std::isfinite(motorTorque) || !std::isfinite(brakeTorque) || !std::isfinite(steerAngle)) {
        SetMotorTorque(motorTorque);
        SetBrakeTorque(brakeTorque);
        SetSteerAngle(steerAngle);
        return;
    }
    HandInput({motorTorque, brakeTorque, steerAngle});
}

void WheelCollider::SetFriction(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways) {
    if (forward == wheel.forwardFriction && sideways == wheel.sidewaysFriction) return;  // the world holds them already
    // The rest of the settings passed their check when they were set: only the curves need one.
    if (!forward.IsFinite() || !sideways.IsFinite()) {
        LogSettingsRefused(Name());
        return;
    }
    wheel.forwardFriction = forward;
    wheel.sidewaysFriction = sideways;
    if (!Handle().IsNone()) TheWorld().SetWheelFriction(Handle(), forward, sideways);
}

void WheelCollider::SetFrictionAndDrive(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float motorTorque,
                                        float brakeTorque, float steerAngle) {
    // The curves held are finite, so curves that are not never match them; a drive figure that is
    // not finite counts as a change (a brake of NaN would turn into none).
    const bool friction = !SameCurves(forward, wheel.forwardFriction, sideways, wheel.sidewaysFriction);
    const bool finiteDrive = AllFinite(motorTorque, brakeTorque, steerAngle);
    const WheelInput next{motorTorque, BrakeOf(brakeTorque), steerAngle};
    // The drive's figures are compared without branches between them: which of them changes from
    // one step to the next follows no pattern.
    const bool drive = !finiteDrive | !((next.motorTorque == input.motorTorque) & (next.brakeTorque == input.brakeTorque) &
                                        (next.steerAngle == input.steerAngle));
    // The common case, with no call on its way: finite figures for a wheel in the world made
    // already, its link holding. Any other goes the way that looks up.
    const PhysicsWorld* world = PhysicsScene::MadeWorld();
    if (!world || Handle().IsNone() || !finiteDrive || (friction & !FiniteCurves(forward, sideways))) [[unlikely]]
        return LookUpFrictionAndDrive(forward, sideways, motorTorque, brakeTorque, steerAngle, friction, drive);
    if (!(worldLink.layout == world->impl->layout && worldLink.wheel == Handle())) [[unlikely]]
        return LookUpFrictionAndDrive(forward, sideways, motorTorque, brakeTorque, steerAngle, friction, drive);
    // The linked setters of the world, in line: the world's record takes what changed, the
    // friction first, and nothing when nothing did.
    WheelRecord& w = *worldLink.record;
    if (friction) {
        wheel.forwardFriction = forward;
        wheel.sidewaysFriction = sideways;
        w.settings.forwardFriction = forward;
        w.settings.sidewaysFriction = sideways;
    }
    if (drive) {
        input = next;
        w.input = next;
    }
}

void WheelCollider::LookUpFrictionAndDrive(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float motorTorque,
                                           float brakeTorque, float steerAngle, bool friction, bool drive) {
    // A change that is not finite, or a wheel not in the world, goes the single setters' way (which
    // do nothing with parts that are unchanged).
    if (Handle().IsNone() || !AllFinite(motorTorque, brakeTorque, steerAngle) || (friction && !FiniteCurves(forward, sideways))) {
        SetFriction(forward, sideways);
        SetDrive(motorTorque, brakeTorque, steerAngle);
        return;
    }
    WheelRecord* w = TheWorld().impl->LinkedWheel(Handle(), worldLink);
    if (friction) {
        wheel.forwardFriction = forward;
        wheel.sidewaysFriction = sideways;
        if (w) {
            w->settings.forwardFriction = forward;
            w->settings.sidewaysFriction = sideways;
        }
    }
    if (drive) {
        input = {motorTorque, BrakeOf(brakeTorque), steerAngle};
        if (w) w->input = input;
    }
}

float WheelCollider::Rpm() const { return Handle().IsNone() ? 0.0f : RpmOf(TheWorld().GetWheelState(Handle())); }

bool WheelCollider::IsGrounded() const { return !Handle().IsNone() && TheWorld().GetWheelState(Handle()).grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const { return !Handle().IsNone() && FillHit(TheWorld().GetWheelState(Handle()), hit); }

bool WheelCollider::GetRpmAndGroundHit(float& rpm, WheelHit& hit) const {
    if (Handle().IsNone()) {
        rpm = 0.0f;
        return false;
    }
    const WheelState& state = TheWorld().GetWheelState(Handle());
    rpm = RpmOf(state);
    return FillHit(state, hit);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (Handle().IsNone() || TheWorld().GetColliderBody(Handle()).IsNone()) {
        position = GetGameObject().Position();
        rotation = GetGameObject().Rotation();
        return;
    }
    const Pose pose = TheWorld().GetWheelPose(Handle());
    position = pose.position;
    rotation = pose.rotation;
}

Vector3 WheelCollider::WorldPosition() const {
    Vector3 centre;
    return !Handle().IsNone() && TheWorld().GetWheelPositionOnBody(Handle(), centre) ? centre : GetGameObject().Position();
}

// The common case, with no call on its way: a wheel on a body in the world made already, its link
// holding, and its ground's too while it is grounded. Any other goes the way that looks up.
[[gnu::always_inline]] inline const WheelState* WheelCollider::StepState(Vector3& position) const {
    const PhysicsWorld* world = PhysicsScene::MadeWorld();
    if (!world || Handle().IsNone()) [[unlikely]]
        return LookUpStepState(position);
    const PhysicsWorld::Impl& impl = *world->impl;
    const WheelLink& link = worldLink;
    if (!(link.layout == impl.layout && link.wheel == Handle()) || !link.body) [[unlikely]]
        return LookUpStepState(position);
    const WheelRecord& w = *link.record;
    const WheelState& state = w.state;
    if (state.grounded && !(link.groundLayout == impl.layout && link.ground == state.contact.collider)) [[unlikely]]
        return LookUpStepState(position);
    position = OnBody(*link.body, LocalWheelCentre(w));
    return &state;
}

const WheelState* WheelCollider::LookUpStepState(Vector3& position) const {
    if (Handle().IsNone()) {
        position = GetGameObject().Position();
        return nullptr;
    }
    // PhysicsWorld::GetWheelStateAndPosition, in line.
    const WheelRecord* w = TheWorld().impl->LinkedWheelAndGround(Handle(), worldLink);
    if (w && worldLink.body)
        position = OnBody(*worldLink.body, LocalWheelCentre(*w));
    else
        position = GetGameObject().Position();
    return w ? &w->state : nullptr;
}

bool WheelCollider::GetRpmGroundHitAndPosition(float& rpm, WheelHit& hit, Vector3& position) const {
    const WheelState* state = StepState(position);
    if (!state) {
        rpm = 0.0f;
        return false;
    }
    rpm = RpmOf(*state);
    if (!state->grounded) return false;
    FillGround(state->contact, PhysicsScene::ColliderOfUser(worldLink.groundUser), hit);
    return true;
}

namespace {
/// ReadStep's figures of the state found (nullptr for a wheel not in the world), the ground's
/// owner value taken from the link that reached it.
[[gnu::always_inline]] inline bool ReadState(const WheelState* state, const WheelLink& link, WheelReading& reading) {
    if (!state) {
        reading.rpm = 0.0f;
        return false;
    }
    reading.rpm = RpmOf(*state);
    if (!state->grounded) return false;
    reading.sidewaysSlip = state->contact.sidewaysSlip;
    reading.ground = PhysicsScene::ColliderOfUser(link.groundUser);
    return true;
}
}  // namespace

bool WheelCollider::ReadStep(WheelReading& reading) const { return ReadState(StepState(reading.position), worldLink, reading); }

// The common case, with no call on its way and nothing read of the collider: the link holds for
// this collider in the world made already, the wheel is on a body and the ground's link holds
// too while it is grounded. The world's record holds the collider's drive and curves (every
// setter hands them over), so they are read beside the state. Any other case goes the way that
// looks up.
bool WheelCollider::ReadStep(WheelReading& reading, WheelHandOver& held, WheelOwnerLink& link) const {
    const PhysicsWorld* world = PhysicsScene::MadeWorld();
    const WheelLink& l = link.world;
    const WheelState* state = nullptr;
    if (world && link.collider == this && l.layout == world->impl->layout && l.body) [[likely]] {
        const WheelRecord& w = *l.record;
        if (!w.state.grounded || (l.groundLayout == world->impl->layout && l.ground == w.state.contact.collider)) [[likely]] {
            held.input = w.input;
            held.forward = w.settings.forwardFriction;
            held.sideways = w.settings.sidewaysFriction;
            reading.position = OnBody(*l.body, LocalWheelCentre(w));
            state = &w.state;
        }
    }
    if (!state) [[unlikely]]
        state = LookUpOwnerStep(reading.position, held, link);
    return ReadState(state, l, reading);
}

const WheelState* WheelCollider::LookUpOwnerStep(Vector3& position, WheelHandOver& held, WheelOwnerLink& link) const {
    held = {input, wheel.forwardFriction, wheel.sidewaysFriction};
    const WheelRecord* w = Handle().IsNone() ? nullptr : TheWorld().impl->LinkedWheelAndGround(Handle(), link.world);
    // A link left as it was by a failed look-up may still name another collider's record.
    link.collider = w ? this : nullptr;
    if (w && link.world.body)
        position = OnBody(*link.world.body, LocalWheelCentre(*w));
    else
        position = GetGameObject().Position();
    return w ? &w->state : nullptr;
}

void WheelCollider::SetFrictionAndDrive(const WheelHandOver& next, WheelOwnerLink& link) {
    const WheelInput& in = next.input;
    // As the other SetFrictionAndDrive, but compared with the world's record (which holds what
    // the collider holds) reached through the caller's link: no read of the collider on the way.
    const PhysicsWorld* world = PhysicsScene::MadeWorld();
    if (!world || !(link.collider == this && link.world.layout == world->impl->layout) ||
        !AllFinite(in.motorTorque, in.brakeTorque, in.steerAngle)) [[unlikely]]
        return SetFrictionAndDrive(next.forward, next.sideways, in.motorTorque, in.brakeTorque, in.steerAngle);
    WheelRecord& w = *link.world.record;
    const bool friction = !SameCurves(next.forward, w.settings.forwardFriction, next.sideways, w.settings.sidewaysFriction);
    if (friction & !FiniteCurves(next.forward, next.sideways)) [[unlikely]]
        return SetFrictionAndDrive(next.forward, next.sideways, in.motorTorque, in.brakeTorque, in.steerAngle);
    const WheelInput held{in.motorTorque, BrakeOf(in.brakeTorque), in.steerAngle};
    const bool drive = !((held.motorTorque == w.input.motorTorque) & (held.brakeTorque == w.input.brakeTorque) &
                         (held.steerAngle == w.input.steerAngle));
    if (friction) {
        wheel.forwardFriction = next.forward;
        wheel.sidewaysFriction = next.sideways;
        w.settings.forwardFriction = next.forward;
        w.settings.sidewaysFriction = next.sideways;
    }
    if (drive) {
        input = held;
        w.input = held;
    }
}

void WheelCollider::Push() {
    TheWorld().SetWheelSettings(Handle(), wheel);
    TheWorld().SetWheelInput(Handle(), input);
}

}  // namespace Engine
