#pragma once
// One node of a track's navigation graph.
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

class SignRoad;
class SplineInfor;

/// A node of the navigation graph, on its own object under the graph's "Node Container". Indices
/// in PrevNodes and NextNodes name entries of the graph's node list; the first entry of each is
/// the main route's neighbour, a branch or merge adds its entry after it.
class NodeInfor final : public Engine::Component {
public:
    /// The next turn sign ahead of a node and the path length to it.
    struct NearestSignRoad {
        /// The sign.
        Engine::Ref<SignRoad> signRoad;
        /// Path length from the node to the sign's nearest node (m).
        float Distance = 0.0f;
    };

    NodeInfor() = default;
    /// A copy keeps the node's data; its neighbour lists resolve afresh.
    NodeInfor(const NodeInfor& other);

    /// The node's index in the graph's node list.
    int PosInList = 0;
    /// World position (m).
    Engine::Vector3 Position;
    /// Driving direction as authored (not normalised).
    Engine::Vector3 Direction;
    /// The graph that owns the node.
    Engine::Ref<SplineInfor> splineInfor;
    /// The first node of the main route.
    bool IsStartSpline = false;
    /// The last node of the main route.
    bool IsEndSpline = false;
    /// Bend of the road ahead, -1..1: positive turns right (clockwise seen from above), 0 straight.
    float TurnLeftRight = 0.0f;
    /// Remaining driving distance to the finish (m); below 0 past the finish.
    float DistanceToFinish = 0.0f;
    /// The next turn sign ahead, when the bake found one.
    std::optional<NearestSignRoad> NearestSignRoadData;
    /// Indices of the nodes before this one.
    std::vector<int> PrevNodes;
    /// Indices of the nodes after this one.
    std::vector<int> NextNodes;

    /// The nodes of NextNodes, resolved on first use and kept as they were then.
    const std::vector<Engine::Ref<NodeInfor>>& NextNodesList();
    /// The nodes of PrevNodes, resolved on first use and kept as they were then.
    const std::vector<Engine::Ref<NodeInfor>>& PrevNodesList();

private:
    std::vector<Engine::Ref<NodeInfor>> Resolve(const std::vector<int>& indices) const;
    std::optional<std::vector<Engine::Ref<NodeInfor>>> nextList;
    std::optional<std::vector<Engine::Ref<NodeInfor>>> prevList;
};

}  // namespace Vexor::Drivora2
