#pragma once
// The Bezier spline component: a curve through the control points among its object's children.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/spline/BezierCurve.h"

namespace Engine {

class BezierControlPoint;

/// A cubic Bezier spline through the control points found among its object's descendants
/// (inactive ones included), in hierarchy order. Every query reads the points as they stand; take
/// `Curve()` once to evaluate many times. Parameters t run from 0 to 1 over the whole spline.
class BezierSpline final : public Component {
public:
    BezierSpline() = default;
    BezierSpline(const BezierSpline&) = default;

    /// The control points, in hierarchy order.
    std::vector<BezierControlPoint*> ControlPoints() const;
    /// Number of control points.
    int PointCount() const { return static_cast<int>(ControlPoints().size()); }
    /// The curve through the control points as they stand now, in world space.
    BezierCurve Curve() const;

    /// The point at t (m, world).
    Vector3 GetPoint(float t) const { return Curve().GetPoint(t); }
    /// The tangent at t, not normalised (see BezierCurve::GetTangent).
    Vector3 GetTangent(float t) const { return Curve().GetTangent(t); }
    /// The up direction at t (unit).
    Vector3 GetNormal(float t) const { return Curve().GetNormal(t); }
    /// The length between two parameters as a sum of `accuracy` chords (m).
    float GetLengthApproximately(float t0, float t1, int accuracy = 50) const { return Curve().GetLengthApproximately(t0, t1, accuracy); }
    /// The whole length (m).
    float Length() const { return Curve().Length(); }
};

}  // namespace Engine
