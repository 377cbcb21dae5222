/*
 * Lays out the gates of a checkpoint track by copying an inactive template under the tool's own
 * object. Old gates are cleared first, then the main route is taken from the parent track and the
 * node graph from the tool or, failing that, the track. Each valid configuration entry and then
 * the route's last point becomes a gate that holds its seconds and its nearest graph node.
 */
#include "race/CheckPointTime.h"

#include <string>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

void GenerateCheckPointTime::GenerateCheckPointFromConfig() {
    Engine::GameObject* gate = CheckpointPrefabs.Get();
    const Vexor::Drivora2::CheckpointConfig* config = CheckpointConfig.get();
    if (!gate || !config) {
        Engine::Log::Error("[GenerateCheckPointTime] the gate template or the configuration is not set");
        return;
    }
    gate->SetActive(false);
    Engine::GameObject& self = GetGameObject();
    // Counts down because each immediate destroy shortens the child list; the template itself is
    // spared.
    for (int i = self.ChildCount() - 1; i >= 0; --i)
        if (Engine::GameObject& child = self.Child(i); &child != gate) Engine::DestroyNow(child);

    TrackInfor* track = self.GetComponentInParent<TrackInfor>(true);
    const LevelTrackData* data = track ? track->TrackData.Get() : nullptr;
    if (!data || !data->Data || data->Data->MainTrack->Points.empty()) {
        Engine::Log::Error("[GenerateCheckPointTime] no main route above '{0}'", self.Name());
        return;
    }
    if (!SplineInfor && track->splineInfor) SplineInfor = track->splineInfor;
    Vexor::Drivora2::SplineInfor* graph = SplineInfor.Get();
    if (!graph || graph->NodePoints().empty()) {
        Engine::Log::Error("[GenerateCheckPointTime] no navigation graph for '{0}'", self.Name());
        return;
    }
    graph->BuildKDTree();
    const std::vector<TrackPoint>& points = data->Data->MainTrack->Points;

    auto place = [&](const TrackPoint& point, const std::string& name, float seconds) {
        Engine::GameObject& copy =
            Engine::Instantiate(*gate, point.Position, Engine::Quaternion::LookRotation(point.Direction, point.Up), &self);
        // The copy comes from a template switched off above, so it has to be switched on here.
        copy.SetActive(true);
        copy.SetName(name);
        if (CheckPointTime* time = copy.GetComponent<CheckPointTime>()) {
            time->TimeToCheck = seconds;
            time->NearestNode = Engine::Ref<NodeInfor>(graph->GetNodeNearestPosition(copy.Position()));
        }
    };
    const auto& entries = config->checkpointDatas;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int index = entries[k].IndexAppearInMainTrack;
        // Entries at 10, 250 and 40 on a 100-point route give "Check Point 0", "Check Point 2" and
        // a final "Check Point 3".
        if (index < 0 || index >= static_cast<int>(points.size())) continue;
        place(points[static_cast<std::size_t>(index)], "Check Point " + std::to_string(k), entries[k].TimeToCheck);
    }
    place(points.back(), "Check Point " + std::to_string(entries.size()), config->TimeToCheckFinish);
}

}  // namespace Vexor::Drivora2
