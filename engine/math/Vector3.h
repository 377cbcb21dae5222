#pragma once
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A 3D vector or point of floats in the engine's left-handed space: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// The zero vector.
    constexpr Vector3() = default;
    /// A vector from its components.
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// A 2D vector widened with z = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    /// The x and y components; z is dropped.
    explicit constexpr operator Vector2() const { return {x, y}; }

    /// (0, 0, 0).
    static const Vector3 zero;
    /// (1, 1, 1).
    static const Vector3 one;
    /// (0, 1, 0).
    static const Vector3 up;
    /// (0, -1, 0).
    static const Vector3 down;
    /// (-1, 0, 0).
    static const Vector3 left;
    /// (1, 0, 0).
    static const Vector3 right;
    /// (0, 0, 1).
    static const Vector3 forward;
    /// (0, 0, -1).
    static const Vector3 back;

    /// Component by index: 0 is x, 1 is y, 2 is z; throws std::out_of_range otherwise.
    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index out of range");
        }
    }
    /// Component by index: 0 is x, 1 is y, 2 is z; throws std::out_of_range otherwise.
    float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index out of range");
        }
    }

    /// Sets all three components.
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    /// Squared length; cheaper than magnitude for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Length.
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    /// This vector with length 1, or zero when it is too short to have a direction.
    Vector3 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : Vector3();
    }
    /// Makes this vector length 1, or zero when it is too short to have a direction.
    void Normalize() { *this = normalized(); }
    /// Multiplies component by component, in place.
    void Scale(const Vector3& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }

    /// Text form "(x.xx, y.yy, z.zz)".
    std::string ToString() const;

    /// v with length 1, or zero when it is too short to have a direction.
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    /// Dot product.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; in this left-handed space Cross(right, up) is forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    /// Length of v.
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    /// Squared length of v.
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    /// Product component by component.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Smallest of each component.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Largest of each component.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Interpolates from a to b by t clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates from a to b by t without clamping.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// v shortened to at most maxLength.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    /// Unsigned angle between two vectors in degrees, in [0, 180]; 0 when either is near zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle from one vector to another in degrees, signed by the turn about axis:
    /// about up, turning from forward to right is +90 (clockwise seen from above).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// The part of v along onNormal; zero when onNormal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    /// v with its part along planeNormal removed; v itself when planeNormal is zero.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// inDirection mirrored off a surface with the given normal (expected unit length).
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y, factor * inNormal.z + inDirection.z};
    }
    /// Spherical interpolation by t clamped to [0, 1]: turns the direction and interpolates the length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    /// Spherical interpolation by t without clamping.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Turns current towards target by at most maxRadiansDelta (radians) and changes its
    /// length by at most maxMagnitudeDelta, never past the target.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta);
    /// Critically damped spring towards target, reaching it in roughly smoothTime seconds.
    /// currentVelocity carries state between calls; maxSpeed caps the speed in units per second.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    /// Component-wise sum.
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    /// Component-wise difference.
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    /// Negation.
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    /// Scaled by s.
    friend constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    /// Scaled by s.
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
    /// Divided by s.
    friend constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    /// Adds b in place.
    Vector3& operator+=(const Vector3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    /// Subtracts b in place.
    Vector3& operator-=(const Vector3& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    /// Scales in place.
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Divides in place.
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    /// Approximate equality: the vectors are within 1e-5 of each other.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

}  // namespace Engine
