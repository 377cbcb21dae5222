#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace Engine {

/// A rotation stored as a unit quaternion (x, y, z, w). Angles are in degrees; Euler angles
/// apply about z first, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// A quaternion from its raw components (not normalised).
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// No rotation.
    static const Quaternion identity;

    /// Sets all four components.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    /// The rotation as Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    /// This rotation scaled to unit length; identity when it is too short.
    Quaternion normalized() const;
    /// Scales this rotation to unit length; identity when it is too short.
    void Normalize() { *this = normalized(); }
    /// The angle in degrees and the unit axis of this rotation; the axis is +x when there is no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    /// Text form "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)".
    std::string ToString() const;

    /// Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    /// Rotation by euler.z about z, then euler.x about x, then euler.y about y.
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Euler(x, y, 0), in line: rotation by x degrees about x, then y about y.
    static Quaternion Euler(float x, float y);
    /// Rotation by angle degrees about axis; identity when the axis is zero.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// Rotation whose forward (+z) points along forward and whose up leans towards up;
    /// identity when forward is zero. When up is parallel to forward, the shortest turn from +z is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    /// Shortest rotation that turns direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// The opposite rotation.
    static Quaternion Inverse(const Quaternion& q);
    /// q scaled to unit length; identity when it is too short.
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
    /// Four-component dot product.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation from a to b by t clamped to [0, 1], along the shorter arc.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical interpolation from a to b by t without clamping, along the shorter arc.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation by t clamped to [0, 1]; cheaper than Slerp, uneven speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation by t without clamping.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    /// Composition: the result applies rhs first, then lhs.
    friend constexpr Quaternion operator*(const Quaternion& l, const Quaternion& r) {
        return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
                l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
    }
    /// v rotated by q.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    /// Composes in place: this becomes this * r.
    Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    /// Approximate equality of unit quaternions: their dot product exceeds 0.999999.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.999999f; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

inline Quaternion Quaternion::Euler(float x, float y) {
    // The common cases of Euler(x, y, 0) with its very arithmetic, where the turn about z (sine
    // +0, cosine 1) leaves each part as it is; the rest go the full way.
    const float rx = x * Mathf::Deg2Rad * 0.5f, ry = y * Mathf::Deg2Rad * 0.5f;
    if (rx != 0.0f) {
        const float sx = Mathf::Sin(rx), cx = Mathf::Cos(rx);
        if (ry == 0.0f) {
            if (IsNonZeroFinite(sx) && IsNonZeroFinite(cx)) return {sx, 0.0f, 0.0f, cx};
        } else {
            const float sy = Mathf::Sin(ry), cy = Mathf::Cos(ry);
            const Quaternion a(cy * sx, sy * cx, -(sy * sx), cy * cx);
            if (IsNonZeroFinite(a.x) && IsNonZeroFinite(a.y) && IsNonZeroFinite(a.z) && IsNonZeroFinite(a.w)) return a;
        }
    }
    return Euler(x, y, 0.0f);
}

}  // namespace Engine
