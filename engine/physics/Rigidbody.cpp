/*
 * Keeps a rigid body's settings in the component and leaves its motion to the physics world,
 * reached through the body handle. Settings are stored with or without a body, while velocities
 * and forces have no copy here: without a body, reads give zero and writes are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {
PhysicsWorld& TheWorld() { return PhysicsScene::Get().World(); }
}  // namespace

void Rigidbody::SetSettings(const BodySettings& value) {
    // The whole set is checked before anything is stored, so a refused one leaves both the
    // component and the world unchanged.
    if (!value.IsValid()) {
        Log::Error("Rigidbody of {0}: settings refused, the mass must be finite and above 0 and the drags finite and 0 or more", Name());
        return;
    }
    settings = value;
    if (!body.IsNone()) TheWorld().SetBodySettings(body, settings);
}

// These setters change one field in a copy and submit the full set, so a refused figure leaves the
// old one in place.
void Rigidbody::SetMass(float kilograms) { ChangeSetting(&BodySettings::mass, kilograms); }
void Rigidbody::SetDrag(float value) { ChangeSetting(&BodySettings::drag, value); }
void Rigidbody::SetAngularDrag(float value) { ChangeSetting(&BodySettings::angularDrag, value); }
void Rigidbody::SetIsKinematic(bool value) { ChangeSetting(&BodySettings::isKinematic, value); }
void Rigidbody::SetCenterOfMass(const Vector3& local) { ChangeSetting(&BodySettings::centerOfMass, local); }

Vector3 Rigidbody::Velocity() const { return body.IsNone() ? Vector3::zero : TheWorld().GetVelocity(body); }
void Rigidbody::SetVelocity(const Vector3& value) {
    if (!body.IsNone()) TheWorld().SetVelocity(body, value);
}

Vector3 Rigidbody::AngularVelocity() const { return body.IsNone() ? Vector3::zero : TheWorld().GetAngularVelocity(body); }
void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!body.IsNone()) TheWorld().SetAngularVelocity(body, value);
}

void Rigidbody::AddForce(const Vector3& force) {
    if (!body.IsNone()) TheWorld().AddForce(body, force);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque) {
    // The world takes torque in its own axes, so the body's rotation turns it first: with a half
    // turn about y, (1, 0, 0) becomes (-1, 0, 0).
    if (!body.IsNone()) TheWorld().AddTorque(body, TheWorld().GetBodyPose(body).rotation * torque);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position) {
    if (!body.IsNone()) TheWorld().AddForceAtPosition(body, force, position);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return body.IsNone() ? Vector3::zero : TheWorld().GetPointVelocity(body, worldPoint);
}

void Rigidbody::OnEnable() { PhysicsScene::Get().Add(*this); }
void Rigidbody::OnDisable() { PhysicsScene::Get().Remove(*this); }

}  // namespace Engine
