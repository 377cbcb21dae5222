#pragma once
// Mesh settings of road lines and junctions, and their pavements.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/track/SplinePosLength.h"

namespace Vexor::Drivora2 {

class ConnectLine;
class Crossline;
class RoadLine;

/// One segment of a road along its line.
struct RoadSegmentGenerate {
    /// Where the segment ends, as a fraction of the line (0..1).
    float End = 1.0f;
    /// Length of one mesh step (m, 0.2..1000).
    float PolyLength = 10.0f;
    /// Width of the driving surface (m, 0.2..100).
    float RoadWidth = 9.0f;
    /// Width of the road-side strip on each side (m, 0..10).
    float RoadSideWidth = 2.5f;
    /// Road length covered by one texture repeat (m, 0.2..100).
    float UVLength = 20.0f;
};

/// Mesh settings of one road line.
class RoadMeshGenerate final : public Engine::Component {
public:
    RoadMeshGenerate() = default;
    RoadMeshGenerate(const RoadMeshGenerate&) = default;
    /// The line whose spline is meshed.
    Engine::Ref<RoadLine> roadLine;
    /// Spline segments sampled (5..2000).
    int Smooth = 1000;
    /// The road's segments along the line, the first at the spline's start.
    std::vector<RoadSegmentGenerate> Segments;
    /// Texture offset along the road (0..1).
    float UVOffset = 0.0f;

    /// The line's spline sampled with Smooth segments; empty without a spline of two points.
    std::vector<SplinePosLength> GetSplineSegments() const;
};

/// The pavement along one road line.
class RoadPavement final : public Engine::Component {
public:
    RoadPavement() = default;
    RoadPavement(const RoadPavement&) = default;
    /// The road it borders.
    Engine::Ref<RoadMeshGenerate> RoadMesh;
    /// Width (m).
    float Width = 3.0f;
    /// Height of the kerb above the road (m, 0..0.5).
    float BorderHeight = 0.1f;
    /// Length covered by one texture repeat (m, 0.2..100).
    float UVLength = 20.0f;
};

/// One arm of a junction: the stretch between two of the roads that meet there.
struct CrossRoadData {
    /// The two connector points of the arm.
    Engine::Ref<ConnectLine> P1, P2;
    /// The two road lines the arm joins.
    Engine::Ref<RoadLine> Line1, Line2;
    /// The line meets the junction with its spline start (t = 0) rather than its end.
    bool IsLine1Start = false;
    bool IsLine2Start = false;
    /// The mesh settings of the two lines.
    Engine::Ref<RoadMeshGenerate> RoadMesh1, RoadMesh2;
};

/// Mesh settings of one junction, on a child of the junction object.
class CrossRoadMeshGenerate final : public Engine::Component {
public:
    CrossRoadMeshGenerate() = default;
    CrossRoadMeshGenerate(const CrossRoadMeshGenerate&) = default;
    /// The junction.
    Engine::Ref<Crossline> Cross;
    /// Puts the pavement and the turn walls on the other side of the road lines.
    bool Flip = false;
    /// The junction's arms.
    std::vector<CrossRoadData> Data;
    /// Length covered by one texture repeat (m).
    float UVLength = 16.0f;
};

/// The pavement round one junction, on a child of the junction object.
class CrossRoadPavement final : public Engine::Component {
public:
    CrossRoadPavement() = default;
    CrossRoadPavement(const CrossRoadPavement&) = default;
    /// The junction's mesh settings.
    Engine::Ref<CrossRoadMeshGenerate> CrossRoadMesh;
    /// Width (m).
    float Width = 3.0f;
    /// Height of the kerb above the road (m, 0..0.5).
    float BorderHeight = 0.1f;
    /// Length covered by one texture repeat (m, 0.2..100).
    float UVLength = 20.0f;
};

}  // namespace Vexor::Drivora2
