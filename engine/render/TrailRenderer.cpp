/*
 * Ages and extends a list of timed points each late update, and boxes them on request.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

Bounds TrailRenderer::WorldBounds() const {
    if (points.empty()) return Renderer::WorldBounds();
    Bounds box(points.front().position, Vector3::zero);
    for (const Point& p : points) box.Encapsulate(p.position);
    return box;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    // Expiry comes before the emitting check, so a trail that has stopped emitting still runs out.
    std::erase_if(points, [&](const Point& p) { return time <= 0.0f || now - p.born >= time; });
    if (!emitting || time <= 0.0f) return;
    const Vector3 here = GetGameObject().Position();
    // Measured from the last kept point, so slow movement adds up.
    if (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance) points.push_back({here, now});
}

}  // namespace Engine
