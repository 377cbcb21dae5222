#pragma once
// Smooth paths: curves through waypoints placed relative to their object, for cameras on a dolly.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"

namespace Engine {

/// A curve that passes through every waypoint (a Catmull-Rom spline), the waypoints given in the
/// object's local space. Positions along it are in path units: waypoint i sits at i, so an open
/// path runs from 0 to count - 1 and a looped one from 0 to count. Distances along it come from a
/// cache that `InvalidateDistanceCache` drops after the waypoints change.
class SmoothPath final : public Component {
public:
    /// One waypoint.
    struct Waypoint {
        /// Position in the path object's space (m).
        Vector3 position;
        /// Roll of a follower about the path (degrees).
        float roll = 0.0f;
    };

    SmoothPath() = default;
    /// A copy keeps the waypoints and rebuilds its own cache.
    SmoothPath(const SmoothPath& other) : Component(other), waypoints(other.waypoints), looped(other.looped) {}

    /// The waypoints in order.
    const std::vector<Waypoint>& Waypoints() const { return waypoints; }
    /// Editable waypoints; call InvalidateDistanceCache after changing them.
    std::vector<Waypoint>& EditWaypoints() { return waypoints; }
    /// Replaces the waypoints and drops the distance cache.
    void SetWaypoints(std::vector<Waypoint> value);
    /// Whether the path closes from the last waypoint back to the first.
    bool Looped() const { return looped; }
    void SetLooped(bool value);
    /// Says that the waypoints changed: distances are measured again on next use.
    void InvalidateDistanceCache() { cache.clear(); }

    /// The largest position (path units): count - 1 open, count looped, 0 without waypoints.
    float MaxPos() const;
    /// The point at `pos` in the object's space (m); positions are clamped, or wrapped when looped.
    Vector3 EvaluateLocalPosition(float pos) const;
    /// The point at `pos` in world space (m).
    Vector3 EvaluatePosition(float pos) const;
    /// The direction of travel at `pos` in world space (unit; zero where the path has no length).
    Vector3 EvaluateTangent(float pos) const;
    /// The roll at `pos` (degrees), eased linearly between the waypoints around it.
    float EvaluateRoll(float pos) const;
    /// The orientation of a follower at `pos` in world space: looking along the tangent, the path
    /// object's up as up, turned by the roll about the tangent.
    Quaternion EvaluateOrientation(float pos) const;
    /// The position (path units) a fraction `t` (0..1) of the path's length from the start.
    float PositionAtFraction(float t) const { return PositionAtDistance(t * PathLength()); }
    /// The length of the whole path (m).
    float PathLength() const;
    /// The position (path units) `distance` metres from the start, clamped or wrapped as above.
    float PositionAtDistance(float distance) const;

private:
    /// Waypoint `i`, wrapped when looped; past an open end, the end mirrored.
    Vector3 At(int i) const;
    float Standardize(float pos) const;
    /// Fills the cache: cumulative length at every sample (kSamplesPerSegment per segment).
    void MeasureDistances() const;
    std::vector<Waypoint> waypoints;
    bool looped = false;
    mutable std::vector<float> cache;
};

}  // namespace Engine
