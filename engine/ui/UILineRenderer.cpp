/*
 * Points are converted to local space on every call, so length and hit tests follow the
 * rectangle's present size.
 */
#include "engine/ui/UILineRenderer.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

std::vector<Vector2> UILineRenderer::LocalPoints() {
    if (!relativeSize) return points;
    const Rect r = GetRectTransform().GetRect();
    std::vector<Vector2> out;
    out.reserve(points.size());
    // With min (-50, -20) and size (100, 40), the fraction (0.5, 1) becomes (0, 20).
    for (const Vector2& p : points) out.push_back(r.min() + Vector2::Scale(p, r.size()));
    return out;
}

float UILineRenderer::Length() {
    const auto pts = LocalPoints();
    float length = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i) length += Vector2::Distance(pts[i - 1], pts[i]);
    return length;
}

bool UILineRenderer::HitTest(const Vector2& screenPoint) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, local)) return false;
    const auto pts = LocalPoints();
    const float half = thickness * 0.5f;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vector2 a = pts[i - 1];
        const Vector2 ab = pts[i] - a;
        const float len2 = ab.sqrMagnitude();
        // Clamping to the segment's ends gives the line round caps; two equal points would divide
        // by zero, so t stays 0 and they act as a dot.
        const float t = len2 > 0.0f ? Mathf::Clamp01(Vector2::Dot(local - a, ab) / len2) : 0.0f;
        if (Vector2::Distance(local, a + ab * t) <= half) return true;
    }
    return false;
}

}  // namespace Engine
