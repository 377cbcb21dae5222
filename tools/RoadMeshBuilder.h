#pragma once
// Meshes of the road network: roads along lines, junction surfaces and turn walls.
#include <memory>
#include <vector>

#include "race/track/SplinePosLength.h"

namespace Engine {
class Mesh;
}

namespace Vexor::Drivora2 {

class CrossRoadMeshGenerate;
class CrossRoadPavement;
class RoadMeshGenerate;
class RoadPavement;

/// Builds meshes in world space. Road and junction meshes have three sub-meshes: 0 the driving
/// surface, 1 the road sides, 2 the pavement (raised by its kerb height); faces look up.
class RoadMeshBuilder {
public:
    /// The road along a line: each segment's widths, a cross-section every PolyLength metres; throws
    /// std::invalid_argument for a segment of more than a million cross-sections.
    static std::shared_ptr<Engine::Mesh> BuildRoad(const RoadMeshGenerate& road, const RoadPavement* pavement);
    /// A junction: every arm swept from its first line's end through the junction's centre to its
    /// second line's end, the widths blending from one line's segment to the other's.
    static std::shared_ptr<Engine::Mesh> BuildJunction(const CrossRoadMeshGenerate& junction, const CrossRoadPavement* pavement);
    /// A wall standing on a curve, `height` metres along each point's normal (from 1 m below it).
    static std::shared_ptr<Engine::Mesh> BuildWall(const std::vector<SplinePosLength>& curve, float height);
};

}  // namespace Vexor::Drivora2
