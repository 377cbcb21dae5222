#pragma once
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// An axis-aligned box given by its center and extents (half its size along each axis).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    /// An empty box at the origin.
    constexpr Bounds() = default;
    /// A box centred on center with the given full size.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    /// Full size, twice the extents.
    constexpr Vector3 size() const { return extents * 2.0f; }
    /// Sets the full size, keeping the center.
    void SetSize(const Vector3& value) { extents = value * 0.5f; }
    /// The lowest corner, center - extents.
    constexpr Vector3 min() const { return center - extents; }
    /// The highest corner, center + extents.
    constexpr Vector3 max() const { return center + extents; }
    /// Makes the box span exactly from min to max.
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Grows the box just enough to contain point.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    /// Grows the box just enough to contain other.
    void Encapsulate(const Bounds& other) { SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max())); }
    /// Grows the size by amount along every axis (the extents by half of it).
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Grows the size by amount along each axis (the extents by half of it).
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    /// Whether point is inside the box or on its surface.
    constexpr bool Contains(const Vector3& point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
    }
    /// Whether the two boxes overlap or touch.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    /// The point of the box nearest to point; point itself when it is inside.
    constexpr Vector3 ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
    /// Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    /// Whether ray hits the box, including when it starts inside.
    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }
    /// Whether ray hits the box; distance receives how far along the ray it enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const;

    /// Text form "Center: (x, y, z), Extents: (x, y, z)".
    std::string ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }

    /// Approximate equality of center and extents.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

}  // namespace Engine
