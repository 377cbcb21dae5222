/*
 * Evaluates a smooth curve through waypoints and turns distances along it into curve positions.
 * Point queries clamp or wrap the position, then blend the four waypoints around it; world-space
 * results pass through the object's transform, and the tangent is the difference of two such
 * points. Distance queries read a table of cumulative local-space lengths, built on first need.
 * Replacing the waypoints or setting the looping drops that table, while edits through the mutable
 * reference need an explicit invalidation.
 */
#include "engine/spline/SmoothPath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"

namespace Engine {
namespace {

constexpr int kSamplesPerSegment = 20;

}  // namespace

void SmoothPath::SetWaypoints(std::vector<Waypoint> value) {
    waypoints = std::move(value);
    InvalidateDistanceCache();
}

void SmoothPath::SetLooped(bool value) {
    looped = value;
    InvalidateDistanceCache();
}

float SmoothPath::MaxPos() const {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return 0.0f;
    return static_cast<float>(looped ? count : count - 1);
}

Vector3 SmoothPath::At(int i) const {
    const int count = static_cast<int>(waypoints.size());
    // Adding count before the second remainder keeps negative indices in range: with 4 waypoints,
    // -1 gives (-1 + 4) % 4 = 3. The list must not be empty here, which the caller checks.
    if (looped) return waypoints[static_cast<std::size_t>(((i % count) + count) % count)].position;
    const auto at = [&](int k) { return waypoints[static_cast<std::size_t>(std::clamp(k, 0, count - 1))].position; };
    // Past an open end, the end mirrored: the curve leaves and reaches its ends heading straight.
    if (i < 0) return at(0) * 2.0f - at(1);
    if (i >= count) return at(count - 1) * 2.0f - at(count - 2);
    return at(i);
}

float SmoothPath::Standardize(float pos) const {
    const float max = MaxPos();
    if (looped && max > 0.0f) {
        const float wrapped = std::fmod(pos, max);
        // fmod keeps the sign of its input, so on a loop of 4 a position of -0.5 stays -0.5 and
        // becomes 3.5 here.
        return wrapped < 0.0f ? wrapped + max : wrapped;
    }
    return std::clamp(pos, 0.0f, max);
}

Vector3 SmoothPath::EvaluateLocalPosition(float pos) const {
    if (waypoints.empty()) return Vector3::zero;
    const float p = Standardize(pos);
    // The cap keeps the path's end inside the last segment: with 3 open waypoints, pos 2 gives i =
    // 1 and s = 1.
    const int i = std::min(static_cast<int>(p), std::max(static_cast<int>(MaxPos()) - 1, 0));
    const float s = std::clamp(p - static_cast<float>(i), 0.0f, 1.0f);
    const Vector3 p0 = At(i - 1), p1 = At(i), p2 = At(i + 1), p3 = At(i + 2);
    // Uniform Catmull-Rom: passes through p1 at s = 0 and p2 at s = 1.
    return ((p1 * 2.0f) + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (s * s) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (s * s * s)) *
           0.5f;
}

Vector3 SmoothPath::EvaluatePosition(float pos) const { return GetGameObject().TransformPoint(EvaluateLocalPosition(pos)); }

Vector3 SmoothPath::EvaluateTangent(float pos) const {
    const float step = 1.0f / kSamplesPerSegment;
    const float max = MaxPos();
    // An open path is sampled a step to either side, cut short at its ends; a looped one looks a
    // step ahead and wraps.
    const float a = looped ? pos : std::clamp(pos - step, 0.0f, max);
    const float b = looped ? pos + step : std::clamp(pos + step, 0.0f, max);
    return (EvaluatePosition(b) - EvaluatePosition(a)).normalized();
}

float SmoothPath::EvaluateRoll(float pos) const {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return 0.0f;
    const float p = Standardize(pos);
    const int i = std::min(static_cast<int>(p), count - 1);
    const int next = looped ? (i + 1) % count : std::min(i + 1, count - 1);
    return Mathf::LerpAngle(waypoints[static_cast<std::size_t>(i)].roll, waypoints[static_cast<std::size_t>(next)].roll,
                            std::clamp(p - static_cast<float>(i), 0.0f, 1.0f));
}

Quaternion SmoothPath::EvaluateOrientation(float pos) const {
    const Quaternion base = GetGameObject().Rotation();
    const Vector3 tangent = EvaluateTangent(pos);
    if (tangent.sqrMagnitude() < 1e-10f) return base;
    // Multiplied on the right, the roll turns about the already aimed forward axis, which is the
    // tangent.
    return Quaternion::LookRotation(tangent, base * Vector3::up) * Quaternion::AngleAxis(EvaluateRoll(pos), Vector3::forward);
}

void SmoothPath::MeasureDistances() const {
    cache.assign(1, 0.0f);
    // On a looped path the last sample wraps to the first waypoint, so the closing segment is
    // measured too.
    const int samples = static_cast<int>(MaxPos()) * kSamplesPerSegment;
    Vector3 previous = EvaluateLocalPosition(0.0f);
    for (int k = 1; k <= samples; ++k) {
        const Vector3 next = EvaluateLocalPosition(static_cast<float>(k) / kSamplesPerSegment);
        cache.push_back(cache.back() + Vector3::Distance(previous, next));
        previous = next;
    }
}

float SmoothPath::PathLength() const {
    if (waypoints.size() < 2) return 0.0f;
    if (cache.empty()) MeasureDistances();
    return cache.back();
}

float SmoothPath::PositionAtDistance(float distance) const {
    const float length = PathLength();
    if (length <= 0.0f) return 0.0f;
    float d = distance;
    if (looped) {
        d = std::fmod(d, length);
        if (d < 0.0f) d += length;
    } else {
        d = std::clamp(d, 0.0f, length);
    }
    const auto it = std::lower_bound(cache.begin(), cache.end(), d);
    // Entry k belongs to position k / kSamplesPerSegment, and the minimum of 1 gives distance 0 an
    // entry before it. With a cache of 0, 2, 5 and d = 3, k is 2 and f is 1/3, so the result is (1
    // + 1/3) / 20, about 0.067.
    const int k = std::max(static_cast<int>(it - cache.begin()), 1);
    const float span = cache[k] - cache[k - 1];
    const float f = span > 0.0f ? (d - cache[k - 1]) / span : 0.0f;
    return (static_cast<float>(k - 1) + f) / kSamplesPerSegment;
}

}  // namespace Engine
