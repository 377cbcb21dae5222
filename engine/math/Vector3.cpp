/*
 * Moves, clamps, projects, turns and damps 3D vectors, and measures the angles between them.
 * SlerpUnclamped and RotateTowards share one path: they split both inputs into length and
 * direction, turn one direction towards the other by part of the angle between them, then put a
 * length back. Inputs too short to have a direction take a straight-line route instead. Nothing is
 * kept here between calls; SmoothDamp's velocity lives with the caller.
 */
#include "engine/math/Vector3.h"

#include <cstdio>

namespace Engine {

namespace {

// Directions shorter than this are treated as having no direction.
constexpr float kMinLength = 1e-6f;

// A unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
    // An axis nearly parallel to n would give a cross product near zero, so up takes over once n
    // lies close to the x axis.
    const Vector3& axis = Mathf::Abs(n.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Cross(n, axis).normalized();
}

// The unit vector `radians` away from unit `from`, turning in the plane towards unit `to`.
Vector3 TurnTowards(const Vector3& from, const Vector3& to, float radians) {
    // Removing the part of to that lies along from leaves a vector at right angles to from.
    Vector3 side = to - from * Vector3::Dot(from, to);
    const float sideLength = side.magnitude();
    // Parallel or opposite directions leave the plane undefined, so any perpendicular will do.
    side = sideLength > kMinLength ? side / sideLength : AnyPerpendicular(from);
    return from * Mathf::Cos(radians) + side * Mathf::Sin(radians);
}

// Angle in radians between two unit vectors.
float RadiansBetween(const Vector3& a, const Vector3& b) { return Mathf::Atan2(Vector3::Cross(a, b).magnitude(), Vector3::Dot(a, b)); }

}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sqrDist = to.sqrMagnitude();
    // The zero test keeps equal points from dividing by zero below; a negative maxDistanceDelta
    // skips the arrival test and moves away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to * (maxDistanceDelta / Mathf::Sqrt(sqrDist));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    if (Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude()) < 1e-15f) return 0.0f;
    // atan2 of cross and dot stays accurate near 0 and 180, where acos of the dot does not.
    return RadiansBetween(from, to) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the sign depends on axis: forward to right has a cross product along up, giving +90
    // about up and -90 about down.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
    // scales it by 6 / 4, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = planeNormal.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < kMinLength || lengthB < kMinLength) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    // From length 1 to length 3 at right angles, t = 0.5 gives a 45 degree turn and length 2.
    return TurnTowards(dirA, dirB, RadiansBetween(dirA, dirB) * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength < kMinLength || targetLength < kMinLength) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dirCurrent = current / currentLength;
    const Vector3 dirTarget = target / targetLength;
    const float turn = Mathf::Min(RadiansBetween(dirCurrent, dirTarget), maxRadiansDelta);
    return TurnTowards(dirCurrent, dirTarget, turn) * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), accurate for the step sizes a frame produces.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits how far the spring sees: maxSpeed 10 and smoothTime 0.5 pull towards a point at most
    // 5 units away.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // A positive dot means output has passed the real target, so it stops there with no velocity
    // left over.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

std::string Vector3::ToString() const {
    char text[160];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", x, y, z);
    return text;
}

}  // namespace Engine
