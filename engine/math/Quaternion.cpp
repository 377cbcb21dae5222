#include "engine/math/Quaternion.h"

#include <cmath>
#include <cstdio>

#include "engine/math/FloatBits.h"

namespace Engine {

namespace {

Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// a * wa + b * wb, component by component.
Quaternion Blend(const Quaternion& a, float wa, const Quaternion& b, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// A unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
    const Vector3& axis = Mathf::Abs(n.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Cross(n, axis).normalized();
}

// The rotation whose matrix has the orthonormal columns right, up and forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidate components to stay well-conditioned.
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    if (q.w < 0.0f) q = Negated(q);
    return q.normalized();
}

// Degrees in [0, 360) from radians.
float WrappedDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const float result = static_cast<float>(degrees);
    // Rounding to float can land on 360, and -0 should read as 0.
    return (result >= 360.0f || result == 0.0f) ? 0.0f : result;
}

// The sine and cosine of a half angle in radians; a zero angle (often one of an Euler triple)
// skips the library call, whose answer for +-0 is exactly +-0 and 1.
void HalfTurn(float radians, float& sine, float& cosine) {
    if (radians == 0.0f) {
        sine = radians;
        cosine = 1.0f;
        return;
    }
    sine = Mathf::Sin(radians);
    cosine = Mathf::Cos(radians);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float rx = x * Mathf::Deg2Rad * 0.5f, ry = y * Mathf::Deg2Rad * 0.5f, rz = z * Mathf::Deg2Rad * 0.5f;
    float sx, cx, sy, cy, sz, cz;
    HalfTurn(rx, sx, cx);
    HalfTurn(ry, sy, cy);
    HalfTurn(rz, sz, cz);
    // The full product is qy * qx * qz. Its products with the zero parts of the three turns are
    // signed zeros, and adding or taking away a zero changes no sum but the sign of a zero one:
    // without them the sums come out the same wherever they are not zero (or NaN).
    if (ry == 0.0f && rz == 0.0f) {
        // A turn about x alone: the full product's zero parts all come out +0.
        if (IsNonZeroFinite(sx) && IsNonZeroFinite(cx)) return {sx, 0.0f, 0.0f, cx};
    } else if (rx != 0.0f && ry != 0.0f) {
        const Quaternion a(cy * sx, sy * cx, -(sy * sx), cy * cx);
        if (rz == 0.0f) {
            // No turn about z: the last product multiplies each part by 1 and adds a signed zero,
            // which gives a finite non-zero part back as it is; any other part takes the full product.
            if (IsNonZeroFinite(a.x) && IsNonZeroFinite(a.y) && IsNonZeroFinite(a.z) && IsNonZeroFinite(a.w)) return a;
        } else {
            const Quaternion r(a.x * cz + a.y * sz, a.y * cz - a.x * sz, a.w * sz + a.z * cz, a.w * cz - a.z * sz);
            if (IsNonZeroFinite(r.x) && IsNonZeroFinite(r.y) && IsNonZeroFinite(r.z) && IsNonZeroFinite(r.w)) return r;
        }
    }
    const Quaternion qx(sx, 0.0f, 0.0f, cx);
    const Quaternion qy(0.0f, sy, 0.0f, cy);
    const Quaternion qz(0.0f, 0.0f, sz, cz);
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Decompose the rotation matrix Ry * Rx * Rz in double, so that angles near the
    // +-90 degree pitch singularity keep their precision.
    const double qx = x, qy = y, qz = z, qw = w;
    const double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n == 0.0) return Vector3::zero;
    const double s = 2.0 / n;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw;
    double roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so put it all in yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return {WrappedDegrees(pitch), WrappedDegrees(yaw), WrappedDegrees(roll)};
}

Quaternion Quaternion::normalized() const {
    const float mag = Mathf::Sqrt(Dot(*this, *this));
    if (mag < Mathf::Epsilon) return identity;
    return {x / mag, y / mag, z / mag, w / mag};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v(q.x, q.y, q.z);
    const float sinHalf = v.magnitude();
    angle = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-6f ? v / sinHalf : Vector3::right;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    const Vector3 r = Vector3::Cross(up.normalized(), f);
    if (r.magnitude() < 1e-6f) return FromToRotation(Vector3::forward, f);
    const Vector3 right = r.normalized();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(a, b);
    const Vector3 c = Vector3::Cross(a, b);
    if (d < 0.0f && c.magnitude() < 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to both.
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (axis * sin(angle), 1 + cos(angle)) is the half-angle rotation, up to scale.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion r = Inverse(a) * b;
    const float sinHalf = Vector3(r.x, r.y, r.z).magnitude();
    return 2.0f * Mathf::Atan2(sinHalf, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = Dot(a, b);
    Quaternion target = b;
    if (cosTheta < 0.0f) {
        target = Negated(b);
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations: the sine weights lose precision, and a straight blend is as good.
    if (cosTheta > 0.9995f) return Blend(a, 1.0f - t, target, t).normalized();
    const float theta = Mathf::Acos(cosTheta);
    const float sinTheta = Mathf::Sin(theta);
    return Blend(a, Mathf::Sin((1.0f - t) * theta) / sinTheta, target, Mathf::Sin(t * theta) / sinTheta).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Blend(a, 1.0f - t, target, t).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

std::string Quaternion::ToString() const {
    char text[224];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return text;
}

}  // namespace Engine
