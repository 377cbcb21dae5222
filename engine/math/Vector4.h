#pragma once
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// A 4D vector of floats, mostly used for homogeneous coordinates and shader parameters.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// The zero vector.
    constexpr Vector4() = default;
    /// A vector from its components.
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    /// A 3D vector extended with w (0 for a direction, 1 for a point).
    explicit constexpr Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    /// A 2D vector extended with z = w = 0.
    explicit constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    /// The x, y and z components; w is dropped.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    /// The x and y components.
    explicit constexpr operator Vector2() const { return {x, y}; }

    /// (0, 0, 0, 0).
    static const Vector4 zero;
    /// (1, 1, 1, 1).
    static const Vector4 one;

    /// Component by index: 0..3 are x, y, z, w; throws std::out_of_range otherwise.
    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index out of range");
        }
    }
    /// Component by index: 0..3 are x, y, z, w; throws std::out_of_range otherwise.
    float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index out of range");
        }
    }

    /// Sets all four components.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    /// Squared length; cheaper than magnitude for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Length.
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    /// This vector with length 1, or zero when it is too short to have a direction.
    Vector4 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : Vector4();
    }
    /// Makes this vector length 1, or zero when it is too short to have a direction.
    void Normalize() { *this = normalized(); }
    /// Multiplies component by component, in place.
    void Scale(const Vector4& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }

    /// Text form "(x.xx, y.yy, z.zz, w.ww)".
    std::string ToString() const;

    /// Dot product.
    static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Distance between two points.
    static float Distance(const Vector4& a, const Vector4& b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude(); }
    /// Product component by component.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Smallest of each component.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    /// Largest of each component.
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    /// Interpolates from a to b by t clamped to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates from a to b by t without clamping.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 to(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        const float sqrDist = to.sqrMagnitude();
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float s = maxDistanceDelta / Mathf::Sqrt(sqrDist);
        return {current.x + to.x * s, current.y + to.y * s, current.z + to.z * s, current.w + to.w * s};
    }
    /// The part of a along b; zero when b is zero.
    static constexpr Vector4 Project(const Vector4& a, const Vector4& b) {
        const float sqrMag = b.sqrMagnitude();
        if (sqrMag < Mathf::Epsilon) return {};
        const float s = Dot(a, b) / sqrMag;
        return {b.x * s, b.y * s, b.z * s, b.w * s};
    }

    /// Component-wise sum.
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    /// Component-wise difference.
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    /// Negation.
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    /// Scaled by s.
    friend constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    /// Scaled by s.
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    /// Divided by s.
    friend constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    /// Adds b in place.
    Vector4& operator+=(const Vector4& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        w += b.w;
        return *this;
    }
    /// Subtracts b in place.
    Vector4& operator-=(const Vector4& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        w -= b.w;
        return *this;
    }
    /// Scales in place.
    Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    /// Divides in place.
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    /// Approximate equality: the vectors are within 1e-5 of each other.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace Engine
