#pragma once
// Cubic Bezier curves through knots with handles: the evaluation behind the spline component.
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

/// One knot of a curve: where it passes and the handles that shape the pieces on either side.
struct BezierKnot {
    /// Position (m).
    Vector3 position;
    /// The up direction of the curve at the knot (unit).
    Vector3 normal = Vector3::up;
    /// Handle of the piece that ends here, relative to `position` (m).
    Vector3 precedingHandle;
    /// Handle of the piece that starts here, relative to `position` (m).
    Vector3 followingHandle;
};

/// A chain of cubic Bezier pieces, one between each pair of consecutive knots. A parameter t in
/// 0..1 spreads evenly over the pieces: with n knots, piece i covers t from i/(n-1) to (i+1)/(n-1).
/// Parameters outside 0..1 are clamped. Fewer than two knots make a curve of no length.
class BezierCurve {
public:
    BezierCurve() = default;
    /// A curve through `knots`, in order.
    explicit BezierCurve(std::vector<BezierKnot> knots) : knots(std::move(knots)) {}

    /// The knots in order.
    const std::vector<BezierKnot>& Knots() const { return knots; }
    /// Number of knots.
    int KnotCount() const { return static_cast<int>(knots.size()); }

    /// The point at t (m); the only knot for a curve of one, zero for an empty one.
    Vector3 GetPoint(float t) const;
    /// The derivative of the piece at t, in metres per unit of the piece's own parameter (not
    /// normalised); where the handles vanish, the chord of the piece.
    Vector3 GetTangent(float t) const;
    /// The up direction at t: the knots' normals blended along the piece, turned square to the
    /// tangent (unit).
    Vector3 GetNormal(float t) const;
    /// The length between parameters t0 and t1 (either order) as the sum of `accuracy` chords
    /// (at least one), m.
    float GetLengthApproximately(float t0, float t1, int accuracy = 50) const;
    /// The whole length, 50 chords a piece (m).
    float Length() const;

private:
    /// The piece holding a parameter: its index, the parameter within it (0..1), its four points.
    struct Piece {
        int index;
        float local;
        Vector3 p0, p1, p2, p3;
    };
    /// The piece at t; the curve has two knots or more.
    Piece PieceAt(float t) const;
    std::vector<BezierKnot> knots;
};

}  // namespace Engine
