#pragma once
// Small tracks for the race tests: point lists, assets and baked graphs.
#include <memory>
#include <vector>

#include "engine/objects/Objects.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "tests/engine/EngineFixture.h"

namespace TrackRigs {

using namespace Engine;
using namespace Vexor::Drivora2;

/// `count` points from `from`, each `step` further, all heading along the step with world up.
inline std::vector<TrackPoint> Straight(const Vector3& from, const Vector3& step, int count) {
    std::vector<TrackPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({from + step * static_cast<float>(i), step.normalized(), Vector3::up});
    return points;
}

/// `count` points 3 m apart turning by `degreesPerPoint` each (positive: clockwise seen from above).
inline std::vector<TrackPoint> Bend(int count, float degreesPerPoint) {
    std::vector<TrackPoint> points;
    Vector3 at = Vector3::zero;
    for (int i = 0; i < count; ++i) {
        const Vector3 heading = Quaternion::Euler(0.0f, degreesPerPoint * static_cast<float>(i), 0.0f) * Vector3::forward;
        points.push_back({at, heading, Vector3::up});
        at += heading * 3.0f;
    }
    return points;
}

/// An asset whose main route is `points`.
inline std::shared_ptr<LevelTrack> Asset(std::vector<TrackPoint> points, bool loop = false) {
    auto asset = std::make_shared<LevelTrack>();
    asset->MainTrack->Points = std::move(points);
    asset->IsLoop = loop;
    return asset;
}

/// Adds a sub-track of `points` leaving at node `start` and rejoining at node `end`.
inline void AddSub(LevelTrack& asset, std::vector<TrackPoint> points, int start, int end) {
    auto sub = std::make_shared<RaceTrack>();
    sub->Points = std::move(points);
    sub->Start = start;
    sub->End = end;
    sub->Parent = asset.MainTrack;
    asset.SubTrack.push_back(std::move(sub));
}

/// A track object carrying the asset, its graph (baked unless told) and a TrackInfor.
struct Track {
    GameObject* root = nullptr;
    SplineInfor* graph = nullptr;
    TrackInfor* info = nullptr;
    NodeInfor& Node(int i) const { return *graph->NodePoints().at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(graph->NodePoints().size()); }
};

inline Track MakeTrack(std::shared_ptr<LevelTrack> asset, bool bake = true) {
    Track t;
    t.root = &GameObject::Create("Track");
    LevelTrackData& data = t.root->AddComponent<LevelTrackData>();
    data.Data = std::move(asset);
    t.graph = &t.root->AddComponent<SplineInfor>();
    t.graph->levelTrackData = Ref<LevelTrackData>(data);
    t.info = &t.root->AddComponent<TrackInfor>();
    t.info->TrackData = Ref<LevelTrackData>(data);
    t.info->splineInfor = Ref<SplineInfor>(*t.graph);
    if (bake) t.graph->RegenerateAllPointAndDirection();
    return t;
}

/// List indices of nodes.
inline std::vector<int> Indices(const std::vector<NodeInfor*>& nodes) {
    std::vector<int> out;
    for (const NodeInfor* n : nodes) out.push_back(n->PosInList);
    return out;
}

}  // namespace TrackRigs
