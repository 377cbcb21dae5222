#pragma once
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace Engine {

/// A 2D vector or point of floats; +y is up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// The zero vector.
    constexpr Vector2() = default;
    /// A vector from its components.
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    /// (0, 0).
    static const Vector2 zero;
    /// (1, 1).
    static const Vector2 one;
    /// (0, 1).
    static const Vector2 up;
    /// (0, -1).
    static const Vector2 down;
    /// (-1, 0).
    static const Vector2 left;
    /// (1, 0).
    static const Vector2 right;

    /// Component by index: 0 is x, 1 is y; throws std::out_of_range otherwise.
    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index out of range");
        }
    }
    /// Component by index: 0 is x, 1 is y; throws std::out_of_range otherwise.
    float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index out of range");
        }
    }

    /// Sets both components.
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    /// Squared length; cheaper than magnitude for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Length.
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    /// This vector with length 1, or zero when it is too short to have a direction.
    Vector2 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : Vector2();
    }
    /// Makes this vector length 1, or zero when it is too short to have a direction.
    void Normalize() { *this = normalized(); }
    /// Multiplies component by component, in place.
    void Scale(const Vector2& s) {
        x *= s.x;
        y *= s.y;
    }

    /// Text form "(x.xx, y.yy)".
    std::string ToString() const;

    /// Dot product.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    /// Product component by component.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Smallest of each component.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Largest of each component.
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// Interpolates from a to b by t clamped to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates from a to b by t without clamping.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 to(target.x - current.x, target.y - current.y);
        const float sqrDist = to.sqrMagnitude();
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float scale = maxDistanceDelta / Mathf::Sqrt(sqrDist);
        return {current.x + to.x * scale, current.y + to.y * scale};
    }
    /// v shortened to at most maxLength.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        const Vector2 n = v.normalized();
        return {n.x * maxLength, n.y * maxLength};
    }
    /// Unsigned angle between two vectors in degrees, in [0, 180]; 0 when either is near zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        if (Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude()) < 1e-15f) return 0.0f;
        // atan2 of cross and dot stays accurate near 0 and 180, where acos of the dot does not.
        const float cross = from.x * to.y - from.y * to.x;
        return Mathf::Atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
    }
    /// Angle from one vector to another in degrees; positive when turning counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    /// inDirection mirrored off a surface with the given normal.
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    /// v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

    /// Component-wise sum.
    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    /// Component-wise difference.
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    /// Negation.
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    /// Scaled by s.
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    /// Scaled by s.
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
    /// Divided by s.
    friend constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
    /// Adds b in place.
    Vector2& operator+=(const Vector2& b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    /// Subtracts b in place.
    Vector2& operator-=(const Vector2& b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    /// Scales in place.
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    /// Divides in place.
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    /// Approximate equality: the vectors are within 1e-5 of each other.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace Engine
