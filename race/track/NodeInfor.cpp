/*
 * Copies graph nodes and turns their stored neighbour indices into node references through the
 * owning graph, keeping each list as first resolved.
 */
#include "race/track/NodeInfor.h"

#include "race/track/SplineInfor.h"

namespace Vexor::Drivora2 {

// Members are copied by hand, so a new one must be added here or the copy gets its default.
NodeInfor::NodeInfor(const NodeInfor& other)
    : Component(other),
      PosInList(other.PosInList),
      Position(other.Position),
      Direction(other.Direction),
      splineInfor(other.splineInfor),
      IsStartSpline(other.IsStartSpline),
      IsEndSpline(other.IsEndSpline),
      TurnLeftRight(other.TurnLeftRight),
      DistanceToFinish(other.DistanceToFinish),
      NearestSignRoadData(other.NearestSignRoadData),
      PrevNodes(other.PrevNodes),
      NextNodes(other.NextNodes) {}

std::vector<Engine::Ref<NodeInfor>> NodeInfor::Resolve(const std::vector<int>& indices) const {
    std::vector<Engine::Ref<NodeInfor>> nodes;
    const SplineInfor* graph = splineInfor.Get();
    // Without a graph the result is empty, and the callers keep that too, so splineInfor must be
    // set before the first request. An index outside the list throws from at().
    if (!graph) return nodes;
    for (int i : indices) nodes.push_back(graph->NodePoints().at(static_cast<std::size_t>(i)));
    return nodes;
}

const std::vector<Engine::Ref<NodeInfor>>& NodeInfor::NextNodesList() {
    if (!nextList) nextList = Resolve(NextNodes);
    return *nextList;
}

const std::vector<Engine::Ref<NodeInfor>>& NodeInfor::PrevNodesList() {
    if (!prevList) prevList = Resolve(PrevNodes);
    return *prevList;
}

}  // namespace Vexor::Drivora2
