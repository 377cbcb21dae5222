#pragma once
// Rigid bodies: objects moved by the engine's physics world.
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

/// Puts its object under physics: the colliders of the object and of its descendants (those with
/// no nearer body above) move with it as one. After each physics step the object's pose follows the
/// body; writing the object's pose moves the body there at the next step (a teleport).
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    /// A copy keeps the settings, not the motion.
    Rigidbody(const Rigidbody& other) : Component(other), settings(other.settings) {}

    const BodySettings& Settings() const { return settings; }
    /// Replaces the settings; refused (with an error) when not finite or the mass is not above 0.
    void SetSettings(const BodySettings& value);
    /// Mass (kg).
    float Mass() const { return settings.mass; }
    void SetMass(float kilograms);
    /// Linear drag (1/s).
    float Drag() const { return settings.drag; }
    void SetDrag(float value);
    /// Angular drag (1/s).
    float AngularDrag() const { return settings.angularDrag; }
    void SetAngularDrag(float value);
    /// Moved only by its object's pose; switching it stops the body.
    bool IsKinematic() const { return settings.isKinematic; }
    void SetIsKinematic(bool value);
    /// Centre of mass in the object's own frame (m); the object's origin unless set.
    const Vector3& CenterOfMass() const { return settings.centerOfMass; }
    void SetCenterOfMass(const Vector3& local);

    /// Velocity in world axes (m/s); zero while the body is not in the world.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    /// Spin in world axes (rad/s).
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    /// Adds a force at the centre of mass for the next step (N).
    void AddForce(const Vector3& force);
    /// Adds a torque given in the object's own axes for the next step (N·m).
    void AddRelativeTorque(const Vector3& torque);
    /// Adds a force at a world point for the next step (N, m).
    void AddForceAtPosition(const Vector3& force, const Vector3& position);
    /// Velocity of the body at a world point (m/s).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// The body in the engine's physics world; none while not enabled and active.
    BodyId Handle() const { return body; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    template <typename T>
    void ChangeSetting(T BodySettings::*field, T value) {
        BodySettings s = settings;
        s.*field = value;
        SetSettings(s);
    }
    BodySettings settings;
    BodyId body;
    /// The object's pose as the physics world last saw it.
    Pose seenPose;
};

}  // namespace Engine
