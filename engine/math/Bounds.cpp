/*
 * Finds whether and where a ray meets an axis-aligned box.
 */
#include "engine/math/Bounds.h"

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: clip the ray's parameter range against each pair of axis-aligned faces.
    const Vector3 lo = min(), hi = max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to these faces can't cross them, so it must already lie between them;
        // dividing by zero could give NaN here.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin) / direction;
        float t2 = (hi[axis] - origin) / direction;
        if (t1 > t2) {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        enter = Mathf::Max(enter, t1);
        exit = Mathf::Min(exit, t2);
        // The ray leaves one slab before it enters another.
        if (enter > exit) return false;
    }
    // The whole box lies behind the origin.
    if (exit < 0.0f) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

}  // namespace Engine
