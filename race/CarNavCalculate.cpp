/*
 * Looks up the graph node nearest to the car and copies that node's distance to the finish, so
 * progress moves in steps from node to node. Update counts frames and hands the due ones to
 * RefreshDue.
 */
#include "race/CarNavCalculate.h"

#include <stdexcept>

#include "engine/objects/GameObject.h"
#include "engine/platform/Random.h"
#include "race/MapController.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

void CarNavCalculate::CalculateLengthToEnd() {
    if (const NodeInfor* node = NearestNodeInfor.Get()) LengthToEndPos = node->DistanceToFinish;
}

void CarNavCalculate::Start() { cacheFrameUpdate = Engine::Random::Range(0, kRefreshFrames); }

void CarNavCalculate::Update() {
    // Nine frames in ten only count; the refresh is out of line, so that they save no registers.
    if (haveCache && ++cacheFrameUpdate < kRefreshFrames) return;
    RefreshDue();
}

void CarNavCalculate::RefreshDue() {
    Refresh();
    // The first refresh keeps the drawn phase: with 7 drawn, the next frames count 8, 9 and 10,
    // the third refreshes, and from then on the count starts at 0.
    if (cacheFrameUpdate >= kRefreshFrames) cacheFrameUpdate = 0;
    haveCache = true;
}

void CarNavCalculate::Refresh() {
    MapController* map = MapController::Instance();
    TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    if (!graph || graph->NodePoints().empty()) return;
    NearestNodeInfor = Engine::Ref<NodeInfor>(graph->GetNodeNearestPosition(GetGameObject().Position()));
    CalculateLengthToEnd();
}

}  // namespace Vexor::Drivora2
