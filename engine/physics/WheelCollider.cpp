#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <numbers>

#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {
PhysicsWorld& TheWorld() { return PhysicsScene::Get().World(); }
}  // namespace

void WheelCollider::SetWheelSettings(const WheelSettings& value) {
    if (!value.IsValid()) {
        Log::Error("WheelCollider of {0}: settings refused, radius and mass must be above 0, the travel 0 or more, all finite", Name());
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
    WheelInput next = value;
    next.brakeTorque = std::fmax(0.0f, value.brakeTorque);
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

float WheelCollider::Rpm() const {
    return Handle().IsNone() ? 0.0f : TheWorld().GetWheelState(Handle()).angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

bool WheelCollider::IsGrounded() const { return !Handle().IsNone() && TheWorld().GetWheelState(Handle()).grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (Handle().IsNone()) return false;
    const WheelState& state = TheWorld().GetWheelState(Handle());
    if (!state.grounded) return false;
    const WheelContact& c = state.contact;
    static_cast<WheelGround&>(hit) = c;
    hit.collider = PhysicsScene::Get().ColliderOf(c.collider);
    return true;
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
    if (Handle().IsNone()) return GetGameObject().Position();
    const PhysicsWorld& world = TheWorld();
    return world.GetColliderBody(Handle()).IsNone() ? GetGameObject().Position() : world.GetWheelPosition(Handle());
}

void WheelCollider::Push() {
    TheWorld().SetWheelSettings(Handle(), wheel);
    TheWorld().SetWheelInput(Handle(), input);
}

}  // namespace Engine
