#pragma once
// The track builder: the road pieces of a race's routes and the race points computed from them.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/track/RacingTrackMode.h"
#include "race/track/SplinePosLength.h"

namespace Vexor::Drivora2 {

class Crossline;
class RoadLine;

/// One entry of a route: a road line or a junction.
struct RoadNode {
    /// The road line of a line entry.
    Engine::Ref<RoadLine> Line;
    /// The junction of a junction entry (exactly one of Line and Cross is set).
    Engine::Ref<Crossline> Cross;
    /// The line is driven from its spline end to its start.
    bool Inverse = false;
    /// The first entry of the finish run-out: the race part of the route ends before it.
    bool AIFinishRoad = false;
    /// Factor on the push of this junction's collision curve away from the junction centre.
    float CollisionExpand = 1.0f;
    /// The collision curve runs from the outgoing line's corner to the incoming line's.
    bool TurnInverse = false;
    /// This junction's wall uses CollisionHeight instead of the track-wide height.
    bool OverrideCollisionHeight = false;
    /// Wall height when OverrideCollisionHeight is set (m).
    float CollisionHeight = 10.0f;
};

/// Entries are shared records: lists copied from a route hold the same entries.
using RoadNodes = std::vector<std::shared_ptr<RoadNode>>;

/// The builder on a track object of the authoring scene: one main route and up to three sub routes
/// (each leaving the main route at one junction and rejoining it at another), and the race-track
/// points, run-out points and turn-wall curves computed from them. Points lie 3 m apart on lines.
class RacingTrack final : public Engine::Component {
public:
    RacingTrack() = default;
    RacingTrack(const RacingTrack&) = default;

    /// The main route in driving order.
    RoadNodes Nodes;
    /// The sub routes; each begins and ends with a junction that is also an entry of Nodes.
    RoadNodes SubNodes1, SubNodes2, SubNodes3;
    /// The list the add operations append to: 1, 2, 3 the sub routes, anything else Nodes.
    int CurrentNodes = 0;
    /// Race mode of the track.
    RacingTrackMode Mode = RacingTrackMode::Normal;
    /// The main route is a closed circuit.
    bool Loop = false;
    /// Laps of a circuit.
    int LoopCount = 0;
    /// Weather flags.
    bool IsRain = false;
    bool IsSnow = false;
    /// Estimated race speed (km/h); nothing here reads it.
    float SpeedEst = 120.0f;
    /// Extra sideways distance of every collision curve beyond the pavement (m).
    float CollisionExpand = 0.0f;
    /// Chapters whose scenes the track needs loaded with it.
    std::vector<int> ChaptersAddtive;
    /// Fraction of the first line's length where a route's points begin (0..1).
    float Start = 0.0f;
    /// Fraction of the last race line's length where a route's points end (0..1).
    float End = 1.0f;
    /// Fraction of the run-out's last line where the run-out points end (0..1).
    float FinishAI = 1.0f;

    /// Appends a line entry to the current list.
    void AddRoad(RoadLine& roadLine);
    /// Appends a junction entry to the current list.
    void AddCross(Crossline& crossline, bool aiFinish);
    /// Appends a run-out line entry to Nodes.
    void AddFinishAIRoad(RoadLine& roadLine);
    /// Exchanges two vectors.
    static void SwapVector3(Engine::Vector3& p1, Engine::Vector3& p2);
    /// Whether any sub route has an entry.
    bool HaveSubTrack() const;
    /// A copy of sub route 1..3, or of Nodes (followed by Nodes[0] again on a circuit).
    RoadNodes GetRoadNodes(int roadNodesID) const;
    /// The first entry of Nodes with junction `cross`, its index in `id`; nullptr (id = count) when none.
    std::shared_ptr<RoadNode> FindMainTrackNode(const Crossline* cross, int& id) const;
    /// Whether a sub route uses the node's junction.
    bool NodeInSubTrack(const RoadNode& node) const;
    /// The race points of the main route (0) or of a sub route (1..3), distances summed from 0.
    std::vector<SplinePosLength> GetRaceTrackPoint(int roadNodesID) const;
    /// The points of the main route's finish run-out.
    std::vector<SplinePosLength> GetFinishRaceTrackPoint() const;
    /// The junction entries of a route at which a turn wall stands.
    RoadNodes GetTurnNodes(int roadNodesID) const;
    /// The wall curve along the outer edge of one junction turn of the main route (11 points per
    /// matching arm); empty when there is none.
    std::vector<SplinePosLength> GetTurnCollisionPoint(const std::shared_ptr<RoadNode>& targetNode) const;

private:
    RoadNodes& Current();
};

}  // namespace Vexor::Drivora2
