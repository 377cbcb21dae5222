#pragma once
// Polylines drawn in UI rectangles.
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

/// A polyline drawn in the rectangle (graph lines, route traces); points in the rectangle's local space.
class UILineRenderer : public Graphic {
public:
    /// The points as given (pixels, or fractions when relative).
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> value) { points = std::move(value); }
    /// Line width (pixels, default 2).
    float LineThickness() const { return thickness; }
    void SetLineThickness(float value) { thickness = value; }
    /// When true, points are fractions of the rectangle (0..1) instead of pixels from its pivot.
    bool RelativeSize() const { return relativeSize; }
    void SetRelativeSize(bool value) { relativeSize = value; }
    /// The points in the rectangle's local space (pixels from the pivot).
    std::vector<Vector2> LocalPoints();
    /// Total length of the line (pixels).
    float Length();
    /// A hit lies within half the thickness of a segment.
    bool HitTest(const Vector2& screenPoint) override;

private:
    std::vector<Vector2> points;
    float thickness = 2.0f;
    bool relativeSize = false;
};

}  // namespace Engine
