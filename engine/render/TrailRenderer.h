#pragma once
// A trail left behind a moving object (tyre marks, light streaks), kept as timed points.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Records the object's world position every frame while emitting and keeps the points
/// younger than `time`; a time of zero or less keeps none, so nothing is drawn.
class TrailRenderer : public Renderer {
public:
    /// How long a point stays (s).
    float time = 5.0f;
    /// Whether new points are added as the object moves.
    bool emitting = true;
    /// Points closer than this to the last one are not added (m).
    float minVertexDistance = 0.1f;

    /// Drops every point.
    void Clear() { points.clear(); }
    /// Number of points that would be drawn.
    int PositionCount() const { return static_cast<int>(points.size()); }
    /// The point at `index`, oldest first.
    Vector3 GetPosition(int index) const { return points[static_cast<std::size_t>(index)].position; }

    /// The box around the points; without points, an empty box at the object's position.
    Bounds WorldBounds() const override;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double born;  // game time (s)
    };
    std::vector<Point> points;
};

}  // namespace Engine
