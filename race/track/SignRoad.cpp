/*
 * Ties a sign to the closest node of its track's graph, looked up at Start or on an earlier
 * request.
 */
#include "race/track/SignRoad.h"

#include "engine/objects/GameObject.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

NodeInfor* SignRoad::NearestNodeInfor() {
    if (!nearestNodeInfor) GetNearestNodeInfor();
    return nearestNodeInfor.Get();
}

void SignRoad::GetNearestNodeInfor() {
    const TrackInfor* track = GetGameObject().GetComponentInParent<TrackInfor>(true);
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    // The early return keeps the node found before, and avoids the search, which throws on an
    // empty graph.
    if (!graph || graph->NodePoints().empty()) return;
    nearestNodeInfor = Engine::Ref<NodeInfor>(graph->GetNodeNearestPosition(GetGameObject().Position()));
}

}  // namespace Vexor::Drivora2
