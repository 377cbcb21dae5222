/*
 * Turns a Bezier curve into a list of samples that carry their running length, then answers "where
 * is the point at this distance" from that list alone. A lookup finds the two neighbouring samples
 * around the distance and blends them. The Hint it returns can be passed to the next lookup in the
 * same direction, which then starts near the last hit. No state is kept between calls, and the
 * lookups need distances that do not fall from one sample to the next.
 */
#include "race/track/SplineUtils.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/spline/BezierSpline.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

using Engine::Vector3;

std::vector<SplinePosLength> SplineUtils::GetSplineSegments(const Engine::BezierSpline* spline, int smooth) {
    std::vector<SplinePosLength> samples;
    if (!spline) return samples;
    const Engine::BezierCurve curve = spline->Curve();
    if (curve.KnotCount() < 2) return samples;
    // Also keeps the division by `smooth` below away from zero.
    if (smooth < 1) {
        Engine::Log::Error("[SplineUtils] cannot sample a spline into {0} segments", smooth);
        return samples;
    }
    samples.reserve(static_cast<std::size_t>(smooth) + 1);
    float sum = 0.0f, previous = 0.0f;
    for (int i = 0; i <= smooth; ++i) {
        // Even steps in t are not even steps along the curve, which is why lookups go by Distance
        // and not by index. With smooth 4, t runs 0, 0.25, 0.5, 0.75, 1.
        const float t = static_cast<float>(i) / static_cast<float>(smooth);
        sum += curve.GetLengthApproximately(previous, t, 50);
        samples.push_back({curve.GetPoint(t), curve.GetNormal(t), curve.GetTangent(t), sum});
        previous = t;
    }
    return samples;
}

float SplineUtils::GetTotalLength(const std::vector<SplinePosLength>& posLength) {
    return posLength.empty() ? 0.0f : posLength.back().Distance;
}

SplinePoint SplineUtils::Blend(const SplinePosLength& a, const SplinePosLength& b, float distance, int hint) {
    const float span = b.Distance - a.Distance;
    // A zero-length step has no fraction to speak of: take its first sample.
    const float f = span > 0.0f ? (distance - a.Distance) / span : 0.0f;
    SplinePoint p;
    p.Hint = hint;
    p.Position = Vector3::Lerp(a.Position, b.Position, f);
    p.Normal = Vector3::Slerp(a.Normal, b.Normal, f).normalized();
    p.Direction = Vector3::Slerp(a.Direction, b.Direction, f).normalized();
    return p;
}

namespace {

// Copies the direction without normalizing it, unlike Blend, so its length is that of the stored
// tangent.
SplinePoint LastAsStored(const std::vector<SplinePosLength>& s) {
    const SplinePosLength& last = s.back();
    SplinePoint p;
    p.Hint = 0;
    p.Position = last.Position;
    p.Normal = last.Normal;
    p.Direction = last.Direction;
    return p;
}

}  // namespace

SplinePoint SplineUtils::GetPoint(float distance, const std::vector<SplinePosLength>& s, int hint) {
    if (s.empty()) throw std::out_of_range("GetPoint on an empty sample list");
    const int n = static_cast<int>(s.size());
    // A stale or foreign hint costs a scan from the start but cannot skip the right pair. With
    // samples at 0, 5 and 9 m, distance 7 and hint 1 begin at 5 m and hit at once, halfway between
    // the two.
    int i = hint >= 0 && hint < n && s[hint].Distance <= distance ? hint : 0;
    for (; i < n - 1; ++i)
        if (s[i].Distance <= distance && distance <= s[i + 1].Distance) return Blend(s[i], s[i + 1], distance, i);
    return LastAsStored(s);
}

SplinePoint SplineUtils::GetPointHintBack(float distance, const std::vector<SplinePosLength>& s, int hint) {
    if (s.empty()) throw std::out_of_range("GetPointHintBack on an empty sample list");
    const int n = static_cast<int>(s.size());
    // The hint is the upper sample of a pair, so 0 is no use here. A Hint of 0 from an off-the-end
    // result therefore restarts at the last sample.
    int b = hint > 0 && hint < n && s[hint].Distance >= distance ? hint : n - 1;
    for (; b > 0; --b)
        if (s[b - 1].Distance <= distance && distance <= s[b].Distance) return Blend(s[b - 1], s[b], distance, b);
    return LastAsStored(s);
}

void SplineUtils::Reverse(std::vector<SplinePosLength>& s) {
    std::reverse(s.begin(), s.end());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Must run upwards, since the entry before has to hold its new distance already. Straight
        // steps can make the total differ from the one measured along the curve.
        s[i].Distance = i == 0 ? 0.0f : s[i - 1].Distance + Vector3::Distance(s[i - 1].Position, s[i].Position);
        s[i].Direction = -s[i].Direction;
    }
}

Vector3 SplineUtils::GetBezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    // TMath::Bezier does not limit t itself; clamped here, a t of 1.3 gives p2.
    return TMath::Bezier(Engine::Mathf::Clamp01(t), p0, p1, p2);
}

}  // namespace Vexor::Drivora2
