#pragma once
// Wheel colliders: a suspended, driven and steered wheel of a rigid body.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelSettings.h"

namespace Engine {

/// Where a wheel touches the ground.
struct WheelHit : WheelGround {
    /// The ground's collider.
    Ref<Collider> collider;
};

/// What the owner of a wheel reads of it every step: GetRpmGroundHitAndPosition's figures, of the
/// hit only the ground's collider and the sideways slip.
struct WheelReading {
    /// Spin (revolutions per minute).
    float rpm = 0.0f;
    /// Ground speed across the wheel (m/s); kept as it was while the wheel is in the air.
    float sidewaysSlip = 0.0f;
    /// The ground's collider; kept as it was while the wheel is in the air.
    Collider* ground = nullptr;
    /// The centre WorldPosition gives.
    Vector3 position;
};

/// What the owner of a wheel hands it every step, and reads back of what it holds: the drive
/// (the brake as given) and both friction curves.
struct WheelHandOver {
    WheelInput input;
    WheelFrictionCurve forward, sideways;
};

class WheelCollider;

/// A link to a wheel's records in the world, kept by the wheel's owner among its own per-step data,
/// so that the per-step reads and hand-overs through it touch neither the collider nor its
/// handle. It holds for the collider it was filled for while the world's layout stays as it was
/// (a collider that goes, or moves to another body, changes the layout). A default one holds nothing.
struct WheelOwnerLink {
    const WheelCollider* collider = nullptr;
    WheelLink world;
};

/// A wheel hung below its object's position along the object's down axis, rolling along its
/// forward axis, on the rigid body above it. It has no volume: other colliders and queries do not
/// meet it; it finds the ground by a ray of travel plus radius.
class WheelCollider final : public Collider {
public:
    WheelCollider() : Collider(ShapeType::Wheel) {}
    /// A copy keeps the settings, not the input or the spin.
    WheelCollider(const WheelCollider& other) : Collider(other), wheel(other.wheel) {}

    const WheelSettings& GetWheelSettings() const { return wheel; }
    /// Replaces the settings; refused (with an error) when not finite, the radius or mass not above 0.
    void SetWheelSettings(const WheelSettings& value);
    /// Tyre radius (m).
    float Radius() const { return wheel.radius; }
    void SetRadius(float metres);
    /// Wheel mass (kg).
    float Mass() const { return wheel.mass; }
    void SetMass(float kilograms);
    /// Suspension travel (m).
    float SuspensionDistance() const { return wheel.suspensionDistance; }
    void SetSuspensionDistance(float metres);
    const JointSpring& SuspensionSpring() const { return wheel.suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& value);
    const WheelFrictionCurve& ForwardFriction() const { return wheel.forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& value);
    const WheelFrictionCurve& SidewaysFriction() const { return wheel.sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& value);

    /// Drive torque (N·m); positive rolls forward.
    float MotorTorque() const { return input.motorTorque; }
    void SetMotorTorque(float newtonMetres);
    /// Brake torque (N·m), 0 and up.
    float BrakeTorque() const { return input.brakeTorque; }
    void SetBrakeTorque(float newtonMetres);
    /// Steering angle (degrees); positive turns right.
    float SteerAngle() const { return input.steerAngle; }
    void SetSteerAngle(float degrees);
    /// Sets drive (N·m), brake (N·m) and steering (degrees) in one hand-over; a value that is not
    /// finite is refused (with an error) and only that one kept, as its own setter does.
    void SetDrive(float motorTorque, float brakeTorque, float steerAngle);
    /// Replaces both friction curves in one hand-over; nothing when both are unchanged, refused
    /// (with an error) when not finite.
    void SetFriction(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways);
    /// SetFriction, then SetDrive, in one hand-over to the world when both change.
    void SetFrictionAndDrive(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float motorTorque, float brakeTorque,
                             float steerAngle);

    /// Spin (revolutions per minute).
    float Rpm() const;
    /// Touching the ground after the last step.
    bool IsGrounded() const;
    /// The ground contact of the last step; false (hit unchanged) in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// Rpm and GetGroundHit together, with one look-up in the world.
    bool GetRpmAndGroundHit(float& rpm, WheelHit& hit) const;
    /// The wheel's centre and orientation, steering and spin included (the object's pose while
    /// the wheel is not on a body).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// The position GetWorldPose gives, without working out the orientation.
    Vector3 WorldPosition() const;
    /// GetRpmAndGroundHit and WorldPosition together, with one look-up in the world.
    bool GetRpmGroundHitAndPosition(float& rpm, WheelHit& hit, Vector3& position) const;
    /// GetRpmGroundHitAndPosition without copying the hit: true while grounded.
    bool ReadStep(WheelReading& reading) const;
    /// ReadStep through a link its caller keeps, with the drive and friction curves held (what
    /// MotorTorque, BrakeTorque, SteerAngle and the curves' getters give).
    bool ReadStep(WheelReading& reading, WheelHandOver& held, WheelOwnerLink& link) const;
    /// SetFrictionAndDrive of `next` through a link its caller keeps.
    void SetFrictionAndDrive(const WheelHandOver& next, WheelOwnerLink& link);

private:
    friend class PhysicsScene;
    template <typename T>
    void ChangeSetting(T WheelSettings::*field, T value) {
        if (wheel.*field == value) return;  // the world holds it already
        WheelSettings s = wheel;
        s.*field = value;
        SetWheelSettings(s);
    }
    /// The wheel's state after the last step, with its centre; nullptr (the centre the object's
    /// position) for a wheel not in the world. The link then holds the ground's owner value.
    const WheelState* StepState(Vector3& position) const;
    /// StepState by the world's look-ups, for the cases its common one leaves out.
    [[gnu::noinline]] const WheelState* LookUpStepState(Vector3& position) const;
    /// SetFrictionAndDrive by the world's look-ups, for the cases its common one leaves out, told
    /// whether the curves and the drive differ from those held.
    [[gnu::noinline]] void LookUpFrictionAndDrive(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float motorTorque,
                                                  float brakeTorque, float steerAngle, bool friction, bool drive);
    /// ReadStep through `link` by the world's look-ups, for the cases its common one leaves out;
    /// the link is filled for this collider, or cleared when the world holds no record of it.
    [[gnu::noinline]] const WheelState* LookUpOwnerStep(Vector3& position, WheelHandOver& held, WheelOwnerLink& link) const;
    void SetInput(const WheelInput& value);
    /// Stores finite input (a negative brake as none) and hands it to the world when it changed.
    void HandInput(const WheelInput& value);
    /// Hands settings and input to the world after the wheel joins it.
    void Push();
    WheelSettings wheel;
    WheelInput input;
    /// The world's records of this wheel and the owner value of its last ground, kept between the per-step calls.
    mutable WheelLink worldLink;
};

}  // namespace Engine
