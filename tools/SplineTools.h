#pragma once
// Small authoring tools for splines and roads: height grading, flattening, stepping by length and
// the wall preview.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"

namespace Engine {
class BezierSpline;
}

namespace Vexor::Drivora2 {

/// A line to draw: from `first` to `second` (m, world).
using PreviewLine = std::pair<Engine::Vector3, Engine::Vector3>;

/// Grades the heights of the spline and control points among its object's children.
class SplineAdjustment final : public Engine::Component {
public:
    SplineAdjustment() = default;
    SplineAdjustment(const SplineAdjustment&) = default;
    /// Every inner control point keeps x and z and gets the height that runs evenly from the first
    /// point's to the last point's by its distance along the spline; each change is logged as
    /// "{index} - {position}". Nothing without a spline or with fewer than three points.
    void Adjustment();
    /// Sets the normal of every control point among the children to world up.
    void ResetNormal();
};

/// Flattens junctions and spline points among its object's children onto one height.
class ResetPosition final : public Engine::Component {
public:
    ResetPosition() = default;
    ResetPosition(const ResetPosition&) = default;
    /// The height the operations give (m).
    float PositionY = 2.7f;
    /// Every junction keeps x and z and gets the world height PositionY.
    void ResetCrossPosition();
    /// Every control point gets the world height PositionY, level handles and a world-up normal.
    void ResetLinePosition();
};

/// A wall standing on the spline of its object: `Height` high, sampled with `Smooth` segments.
class WallCollision final : public Engine::Component {
public:
    WallCollision() = default;
    WallCollision(const WallCollision&) = default;
    /// Wall height (m).
    float Height = 20.0f;
    /// Spline segments sampled.
    int Smooth = 100;
    /// Switches of the wall-building command.
    bool FlipFace = false;
    bool TestRenderer = false;
    /// The preview: a vertical line `Height` long from every sample; nothing without a spline of
    /// two points or with Smooth of 0 or less.
    std::vector<PreviewLine> PreviewLines() const;
};

/// Settings of a navigation-graph export: the asset folder.
class SplineInforExport final : public Engine::Component {
public:
    SplineInforExport() = default;
    SplineInforExport(const SplineInforExport&) = default;
    /// Asset folder of the export.
    std::string ResourceFolder;
};

/// Static operations on a spline.
class BezierSplineExtension {
public:
    /// The first parameter, in steps of `step` from `currentT`, at which the arc length from
    /// currentT reaches `length` (clamped to 0..spline length − doChinhXac), or the first at 1 or
    /// beyond; currentT is clamped to 0..1 − 2 × step first.
    static float FindNextT(const Engine::BezierSpline& spline, float currentT, float length, float doChinhXac, float step);
};

}  // namespace Vexor::Drivora2
