/*
 * Finds where a ray meets a plane by solving the plane equation for the distance along the ray,
 * and formats planes as text.
 */
#include "engine/math/Plane.h"

#include <cstdio>

namespace Engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From 5 above the ground plane, straight down: -5 / -1 = 5.
    enter = toPlane / along;
    return enter > 0.0f;
}

std::string Plane::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", distance);
    return "(normal:" + normal.ToString() + ", distance:" + text + ")";
}

}  // namespace Engine
