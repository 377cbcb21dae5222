#pragma once
// Road networks described in files: the authoring objects of one track's roads and routes.
#include "engine/platform/Json.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// Builds the authoring scene of a track from its network description (JSON):
/// - "Lines": road lines, each {"Name", "Points": [{"Position", "Preceding"?, "Following"?, "Normal"?}],
///   "Smooth"?, "Segments": [{"End", "PolyLength", "RoadWidth", "RoadSideWidth", "UVLength"}],
///   "Pavement"?: {"Width", "BorderHeight"}}; a missing handle points a third of the way to the
///   neighbouring point, a missing normal is world up;
/// - "Junctions": {"Name", "Position", "Flip"?, "Pavement"?: {"Width", "BorderHeight"},
///   "Arms": [{"Line1", "IsLine1Start", "Line2", "IsLine2Start"}]};
/// - "Track": the builder's fields ("Nodes", "SubNodes1".."SubNodes3" as lists of {"Line"} or
///   {"Cross"} entries with the entry fields, "Mode", "Loop", "LoopCount", "IsRain", "IsSnow",
///   "CollisionExpand", "ChaptersAddtive", "Start", "End", "FinishAI");
/// - "Config": {"ArrowCollisionHeight"}.
class RoadNetwork {
public:
    /// The network's objects under a new root "Road Network {ID}" that carries the RacingTrack and
    /// its RacingTrackConfig; throws std::invalid_argument naming the first fault and its JSON path,
    /// before anything is meshed: an ID that is not a plain name (letters, digits, '_' and '-'), a
    /// value of a wrong type, a number not finite as a float, a coordinate, handle or width beyond
    /// 100 km, a line of fewer than two points or whose control polygon exceeds 50 km, a Smooth
    /// outside 1..100000, a fraction outside 0..1, an empty main route.
    static Engine::GameObject& Create(const Engine::Json& network);
};

}  // namespace Vexor::Drivora2
