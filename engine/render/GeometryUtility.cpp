#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.WorldToClipMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is a row of the matrix
    // added to or taken from the w row.
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    const std::array<Vector4, 6> rows = {w + x, w - x, w + y, w - y, w + z, w - z};
    std::array<Plane, 6> planes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Vector4& p = rows[i];
        const Vector3 normal(p.x, p.y, p.z);
        const float length = normal.magnitude();
        Plane plane;
        if (length > 0.0f) {
            plane.normal = normal / length;
            plane.distance = p.w / length;
        }
        planes[i] = plane;
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's corner farthest along the plane's normal.
        const float reach = std::abs(plane.normal.x) * bounds.extents.x + std::abs(plane.normal.y) * bounds.extents.y +
                            std::abs(plane.normal.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
