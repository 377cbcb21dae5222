#pragma once
// The gates of a checkpoint race: the gate component, the asset that lays them out and the
// authoring tool that places them along a track's main route.
#include <memory>
#include <vector>

#include "core/base/DataAsset.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace Vexor::Drivora2 {

class NodeInfor;
class SplineInfor;

/// One gate of a checkpoint race.
class CheckPointTime final : public Engine::Component {
public:
    CheckPointTime() = default;
    CheckPointTime(const CheckPointTime&) = default;

    /// The graph node nearest to the gate.
    Engine::Ref<NodeInfor> NearestNode;
    /// Seconds granted for this gate.
    float TimeToCheck = 10.0f;
    /// The gate's trigger volume.
    Engine::Ref<Engine::Collider> Collider;
};

/// Where the gates of a track stand and what each grants.
class CheckpointConfig : public Vexor::Lib::DataAsset {
public:
    /// One gate: a point of the main route and its seconds.
    struct CheckpointData {
        /// Index of a point of the track's main route.
        int IndexAppearInMainTrack = 0;
        float TimeToCheck = 10.0f;
    };
    std::vector<CheckpointData> checkpointDatas;
    /// Seconds of the final gate.
    float TimeToCheckFinish = 10.0f;
};

/// Authoring tool placed in a track template: makes the gates under its own object from a
/// configuration. Nothing calls it during a race.
class GenerateCheckPointTime final : public Engine::Component {
public:
    GenerateCheckPointTime() = default;
    GenerateCheckPointTime(const GenerateCheckPointTime&) = default;

    /// The gate template (a child of this object, kept inactive).
    Engine::Ref<Engine::GameObject> CheckpointPrefabs;
    std::shared_ptr<const Vexor::Drivora2::CheckpointConfig> CheckpointConfig;
    /// The graph whose nearest nodes the gates take; the parent track's when not set.
    Engine::Ref<Vexor::Drivora2::SplineInfor> SplineInfor;

    /// Replaces the gates under this object: one per configured entry on the main route, named
    /// "Check Point {k}", then the final gate at the route's last point. Entries beyond the route
    /// are skipped (their k is still used up). Without a template, configuration, route or graph it
    /// logs an error and makes nothing.
    void GenerateCheckPointFromConfig();
};

}  // namespace Vexor::Drivora2
