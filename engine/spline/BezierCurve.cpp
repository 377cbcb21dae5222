#include "engine/spline/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

BezierCurve::Piece BezierCurve::PieceAt(float t) const {
    const int pieces = KnotCount() - 1;
    const float u = Mathf::Clamp01(t) * static_cast<float>(pieces);
    const int i = std::min(static_cast<int>(u), pieces - 1);
    const BezierKnot& a = knots[static_cast<std::size_t>(i)];
    const BezierKnot& b = knots[static_cast<std::size_t>(i) + 1];
    return {i, u - static_cast<float>(i), a.position, a.position + a.followingHandle, b.position + b.precedingHandle, b.position};
}

Vector3 BezierCurve::GetPoint(float t) const {
    if (knots.empty()) return Vector3::zero;
    if (knots.size() == 1) return knots[0].position;
    const Piece p = PieceAt(t);
    const float s = p.local, r = 1.0f - s;
    return p.p0 * (r * r * r) + p.p1 * (3.0f * r * r * s) + p.p2 * (3.0f * r * s * s) + p.p3 * (s * s * s);
}

Vector3 BezierCurve::GetTangent(float t) const {
    if (knots.size() < 2) return Vector3::zero;
    const Piece p = PieceAt(t);
    const float s = p.local, r = 1.0f - s;
    const Vector3 d = (p.p1 - p.p0) * (3.0f * r * r) + (p.p2 - p.p1) * (6.0f * r * s) + (p.p3 - p.p2) * (3.0f * s * s);
    return d.sqrMagnitude() > 1e-12f ? d : p.p3 - p.p0;
}

Vector3 BezierCurve::GetNormal(float t) const {
    if (knots.empty()) return Vector3::up;
    if (knots.size() == 1) return knots[0].normal.normalized();
    const Piece p = PieceAt(t);
    const Vector3 blended =
        Vector3::Lerp(knots[static_cast<std::size_t>(p.index)].normal, knots[static_cast<std::size_t>(p.index) + 1].normal, p.local)
            .normalized();
    const Vector3 forward = GetTangent(t).normalized();
    const Vector3 square = (blended - forward * Vector3::Dot(blended, forward)).normalized();
    return square == Vector3::zero ? blended : square;
}

float BezierCurve::GetLengthApproximately(float t0, float t1, int accuracy) const {
    if (knots.size() < 2) return 0.0f;
    if (t1 < t0) std::swap(t0, t1);
    const int steps = std::max(accuracy, 1);
    float length = 0.0f;
    Vector3 previous = GetPoint(t0);
    for (int k = 1; k <= steps; ++k) {
        const Vector3 next = GetPoint(t0 + (t1 - t0) * static_cast<float>(k) / static_cast<float>(steps));
        length += Vector3::Distance(previous, next);
        previous = next;
    }
    return length;
}

float BezierCurve::Length() const {
    const int pieces = KnotCount() - 1;
    return pieces < 1 ? 0.0f : GetLengthApproximately(0.0f, 1.0f, 50 * pieces);
}

}  // namespace Engine
