#pragma once
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// An infinite plane of points p with Dot(normal, p) + distance == 0; normal points to its front side.
struct Plane {
    /// Unit length when set through a constructor.
    Vector3 normal = Vector3::up;
    /// Signed distance from the plane to the world origin, measured along normal.
    float distance = 0.0f;

    /// The ground plane through the origin, facing up.
    constexpr Plane() = default;
    /// The plane facing inNormal (normalised) at signed offset d, so that Dot(normal, p) + d == 0.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    /// The plane facing inNormal (normalised) that passes through inPoint.
    Plane(const Vector3& inNormal, const Vector3& inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    /// The plane through a, b and c; its front is the side from which a, b, c run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

    /// Signed distance from the plane to point: positive in front, negative behind.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    /// Whether point lies strictly in front of the plane.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// Whether a and b lie on the same side of the plane.
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    /// The point on the plane nearest to point.
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    /// The same plane facing the other way.
    Plane flipped() const { return Plane(-normal, -distance); }
    /// Turns the plane to face the other way.
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    /// Moves the plane to face inNormal (normalised) and pass through inPoint.
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) { *this = Plane(inNormal, inPoint); }

    /// Intersects ray with the plane. enter receives the distance along the ray, negative when the
    /// plane is behind the origin and 0 when the ray is parallel; true only for a hit in front.
    bool Raycast(const Ray& ray, float& enter) const;

    /// Text form "(normal:(x, y, z), distance:d)".
    std::string ToString() const;
};

}  // namespace Engine
