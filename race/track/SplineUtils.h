#pragma once
// Sampling Bezier splines into points with cumulative length, and looking points up by distance.
#include <vector>

#include "engine/math/Vector3.h"
#include "race/track/SplinePosLength.h"

namespace Engine {
class BezierSpline;
}

namespace Vexor::Drivora2 {

/// Static spline sampling and lookups; only results are allocated.
class SplineUtils {
public:
    /// `smooth` + 1 samples at t = i / smooth, each with the spline's point, normal and tangent
    /// there and the running sum of the approximate lengths (accuracy 50) from the previous t.
    /// Empty for a missing spline, one of fewer than 2 points, or `smooth` below 1 (logged).
    static std::vector<SplinePosLength> GetSplineSegments(const Engine::BezierSpline* spline, int smooth);
    /// The last sample's Distance, 0 for an empty list (m).
    static float GetTotalLength(const std::vector<SplinePosLength>& posLength);
    /// The point at `distance`, scanning forward from `hint` when that sample does not lie beyond
    /// `distance`, else from the first sample; beyond either end, the last sample as stored with
    /// Hint 0. Throws std::out_of_range for an empty list.
    static SplinePoint GetPoint(float distance, const std::vector<SplinePosLength>& posLength, int hint);
    /// The same scanning backward from `hint` (a sample above 0 not below `distance`), else from
    /// the last sample; Hint is the upper sample of the pair found.
    static SplinePoint GetPointHintBack(float distance, const std::vector<SplinePosLength>& posLength, int hint);
    /// Turns the samples round in place: directions negated, distances re-summed as straight steps
    /// from the new first sample; normals kept.
    static void Reverse(std::vector<SplinePosLength>& posLength);
    /// The quadratic Bezier point, t clamped to 0..1.
    static Engine::Vector3 GetBezierPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2, float t);

private:
    static SplinePoint Blend(const SplinePosLength& a, const SplinePosLength& b, float distance, int hint);
};

}  // namespace Vexor::Drivora2
