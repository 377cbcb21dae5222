#pragma once
// Records of a wheel: its authored settings, what drives it, what it reports after a step, and the
// link its owner keeps to the world's records.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

/// A spring with a damper.
struct JointSpring {
    /// Stiffness (N/m).
    float spring = 35000.0f;
    /// Damping (N·s/m).
    float damper = 4500.0f;

    bool operator==(const JointSpring&) const = default;
};

/// Tyre grip as a function of slip (m/s): rises from 0 to the extremum, where it is flat, then
/// moves to the asymptote, flat at both ends, and stays there. With the asymptote slip at or
/// before the extremum slip the grip steps to the asymptote value past the extremum. Odd in the slip.
struct WheelFrictionCurve {
    /// Slip of the extremum (m/s).
    float extremumSlip = 0.4f;
    /// Grip at the extremum (share of the load).
    float extremumValue = 1.0f;
    /// Slip from which the grip stays at the asymptote (m/s).
    float asymptoteSlip = 0.8f;
    /// Grip from the asymptote on (share of the load).
    float asymptoteValue = 0.5f;
    /// Factor on the whole curve.
    float stiffness = 1.0f;

    /// Grip at `slip` (m/s), without the stiffness.
    float Evaluate(float slip) const;
    /// True when every figure is finite.
    bool IsFinite() const {
        // v - v is 0 for a finite v and not a number otherwise, so the sum stays 0 while all are finite.
        return (extremumSlip - extremumSlip) + (extremumValue - extremumValue) + (asymptoteSlip - asymptoteSlip) +
                   (asymptoteValue - asymptoteValue) + (stiffness - stiffness) ==
               0.0f;
    }

    bool operator==(const WheelFrictionCurve&) const = default;
};

/// Authored settings of a wheel.
struct WheelSettings {
    /// Tyre radius (m).
    float radius = 0.5f;
    /// Wheel mass (kg); gives the spin inertia ½·mass·radius².
    float mass = 20.0f;
    /// Suspension travel (m): the wheel hangs at most this far below the wheel collider's position.
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    /// Grip along the rolling direction.
    WheelFrictionCurve forwardFriction;
    /// Grip across it.
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    /// Finite, with radius and mass above 0 and the travel 0 or more.
    bool IsValid() const;
};

/// What drives a wheel, set by game code.
struct WheelInput {
    /// Drive torque on the wheel (N·m); positive rolls it forward.
    float motorTorque = 0.0f;
    /// Brake torque (N·m), 0 and up; slows the spin, never reverses it.
    float brakeTorque = 0.0f;
    /// Steering angle about the wheel's up axis (degrees); positive turns to the right.
    float steerAngle = 0.0f;
};

/// Where a wheel touches the ground and how it slips there.
struct WheelGround {
    /// Contact point (m).
    Vector3 point = Vector3::zero;
    /// Ground normal (unit).
    Vector3 normal = Vector3::zero;
    /// Rolling direction along the ground (unit).
    Vector3 forwardDir = Vector3::zero;
    /// Direction across the wheel along the ground, to its right (unit).
    Vector3 sidewaysDir = Vector3::zero;
    /// Suspension force pushing the body up (N).
    float force = 0.0f;
    /// Rim speed minus ground speed along the rolling direction (m/s).
    float forwardSlip = 0.0f;
    /// Ground speed across the wheel (m/s).
    float sidewaysSlip = 0.0f;
};

/// The ground contact as the world reports it.
struct WheelContact : WheelGround {
    /// The ground's collider.
    ColliderId collider;
};

/// Run-time state of a wheel after a step.
struct WheelState {
    bool grounded = false;
    /// Suspension compression (m), 0 at full extension.
    float compression = 0.0f;
    /// Spin (rad/s); positive rolls forward.
    float angularVelocity = 0.0f;
    /// Spin angle (degrees), for drawing the wheel.
    float rotationAngle = 0.0f;
    /// The ground contact; meaningful while grounded.
    WheelContact contact;
};

struct BodyRecord;
struct WheelRecord;

/// What the owner of a wheel keeps between calls so the world reaches the wheel's record, its
/// body's and the owner value of its last ground again without looking their ids up. It holds
/// while the world's layout (which bodies and colliders exist, and which body each collider rides)
/// stays as it was when it was filled; after any change, and in another world, the next call looks
/// the ids up again. A default one holds nothing.
struct WheelLink {
    ColliderId wheel;
    std::uint64_t layout = 0;
    WheelRecord* record = nullptr;
    BodyRecord* body = nullptr;
    ColliderId ground;
    std::uint64_t groundLayout = 0;
    std::uint64_t groundUser = 0;
};

}  // namespace Engine
