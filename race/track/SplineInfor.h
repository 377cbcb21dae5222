#pragma once
// A track's navigation graph: the nodes baked from the track asset, and the searches over them.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/track/NodeInfor.h"
#include "race/track/Sequence.h"
#include "race/track/TrackPoint.h"

namespace Vexor::Drivora2 {

class LevelTrackData;
class NodeSearch;

/// The navigation graph on a track object: an ordered node list (the main route first, its finish
/// points after its ordinary points, then each sub-track's nodes in point order) linked forward
/// and backward by index. The bake runs while content is authored; a race only reads the graph
/// and asks for the node nearest to a position.
class SplineInfor final : public Engine::Component {
public:
    SplineInfor();
    /// A copy keeps the settings and the node list (remapped to the copied nodes); it builds its
    /// own search structure when it wakes.
    SplineInfor(const SplineInfor& other);
    ~SplineInfor() override;

    /// The track-data component whose asset the bake reads.
    Engine::Ref<LevelTrackData> levelTrackData;

    /// Default true; nothing in a race reads it.
    bool IsClockwise() const { return isClockwise; }
    void SetIsClockwise(bool value) { isClockwise = value; }
    /// The nodes in list order.
    const std::vector<Engine::Ref<NodeInfor>>& NodePoints() const { return nodePoints; }
    /// Appends a node built elsewhere (a track file); its PosInList should be the list's size.
    void AddNode(NodeInfor& node) { nodePoints.emplace_back(node); }

    /// Builds the search structure when the component is created.
    void Awake() override;

    // Used while the race runs.
    /// Builds the search structure over the node positions, in list order.
    void BuildKDTree();
    /// List index of the node nearest to `pos` (straight line, 3D); builds the structure first when
    /// there is none. Throws std::out_of_range for a graph without nodes.
    int GetNearestPosition(const Engine::Vector3& pos);
    /// The node at GetNearestPosition(pos).
    NodeInfor& GetNodeNearestPosition(const Engine::Vector3& pos);
    /// Direction of the nearest node.
    Engine::Vector3 GetDirectionOfNearestPoint(const Engine::Vector3& pos);
    /// LoopStepCalculate over the node count, |step| forward when isClockWise, backward otherwise.
    int GetNextIPosition(int currentIPosition, int step, bool isClockWise) const;
    /// The route from node1 towards node2 split into runs, the runs that branch off listed before
    /// the run they leave; a run stops at node2 and at the main route's last node. The same node
    /// twice logs "2 Node giong nhau!" and gives one run holding it.
    SequenceList GetSequence(NodeInfor& node1, NodeInfor& node2);

    // Authoring: the track tools run these on a track object.
    /// Empties the node list, reads the track data when set, then computes the turn values.
    void RegenerateAllPointAndDirection();
    /// Empties the node list (the node objects stay).
    void CleanPointAndDirection() { nodePoints.clear(); }
    /// Builds the nodes under a new "Node Container" from the asset. A sub-track Start or End
    /// outside the list built so far throws std::out_of_range; what was built until then remains.
    void ReadFromTrackData(const LevelTrackData& data);
    /// The turn value of every node but the last 15 of the list.
    void CalculateLeftRight();
    /// The next turn sign ahead of every node, with the path length to it.
    void CalculateSignRoadData();
    /// The first route found depth first, main route first, from node1 to node2 (both included);
    /// `lengthOut` is its length without the steps between runs, or -1 with an empty list when there
    /// is none. The pointers are valid while the graph lives.
    std::vector<NodeInfor*> FindPath(NodeInfor& node1, NodeInfor& node2, float& lengthOut);
    /// The nodes of FindPath.
    std::vector<NodeInfor*> GetNodeRange(NodeInfor& from, NodeInfor& to);
    /// The length of FindPath (m); -1 without a route.
    float CalculateLengthInSpline(NodeInfor& node1, NodeInfor& node2);
    /// The whole graph split into runs from the first node, each node in exactly one run.
    SequenceList GetSequence();
    /// Keeps the first of each group of equal points (position, direction and up equal), in order.
    static std::vector<TrackPoint> FixDuplicate(const std::vector<TrackPoint>& trackList);
    /// Bakes DistanceToFinish: the FindPath length from each node to `finish`; past the finish,
    /// minus the length from `finish` to the node; a node with neither route takes its first
    /// previous node's value.
    void CalculateLengthToFinish(NodeInfor& finish);

private:
    NodeInfor& Node(int index) const { return *nodePoints[static_cast<std::size_t>(index)]; }
    bool isClockwise = true;
    std::vector<Engine::Ref<NodeInfor>> nodePoints;
    std::unique_ptr<NodeSearch> search;
};

}  // namespace Vexor::Drivora2
