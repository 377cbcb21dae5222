#pragma once
// The root component of a track: identity, start and finish, spawn points, length and checkpoints.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/ports/StoryRaces.h"
#include "race/track/AssistantController.h"
#include "race/track/Sequence.h"

namespace Engine {
class GameObject;
class Collider;
}  // namespace Engine

namespace Vexor::Drivora2 {

class BossData;
class LevelTrackData;
class NodeInfor;
class SplineInfor;

/// What a track object knows of itself, baked while content is authored and only read in a race.
class TrackInfor final : public Engine::Component {
public:
    TrackInfor() = default;
    TrackInfor(const TrackInfor&) = default;

    /// The 0-based chapter and track numbers joined by "-" (e.g. "0-3").
    std::string ID;
    /// The boss of the track, or none.
    std::shared_ptr<const Vexor::Drivora2::BossData> BossData;
    /// The story configuration of this track; set by the track loader, empty when the story has none.
    std::optional<Vexor::Drivora2::TrackModeConfig> TrackModeConfig;
    /// The template name of the track's arrow decorations; empty for none.
    std::string ArrowPrefabs;
    /// The track's point data.
    Engine::Ref<LevelTrackData> TrackData;
    /// The start object; the spawn points are its children.
    Engine::Ref<Engine::GameObject> StartObject;
    /// The finish object; a child of it carries the Finish marker.
    Engine::Ref<Engine::GameObject> FinishObject;
    /// The object holding the checkpoint-race gates.
    Engine::Ref<Engine::GameObject> CheckPointTimeContainer;
    /// The object holding the road signs.
    Engine::Ref<Engine::GameObject> RoadSignContainer;
    /// The racing-line arrows.
    Engine::Ref<Vexor::Drivora2::AssistantController> AssistantController;
    /// The grid positions in order.
    std::vector<Engine::Ref<Engine::GameObject>> SpawnPos;
    /// The navigation graph.
    Engine::Ref<SplineInfor> splineInfor;
    /// The start and finish trigger volumes.
    Engine::Ref<Engine::Collider> StartCollider;
    Engine::Ref<Engine::Collider> FinishCollider;
    /// The graph nodes of the start and the finish; on a looped track both are the finish node.
    Engine::Ref<NodeInfor> StartNodeInfor;
    Engine::Ref<NodeInfor> FinishNodeInfor;

    /// A closed circuit whose finish is its start.
    bool IsLoop() const { return isLoop; }
    void SetIsLoop(bool value) { isLoop = value; }
    /// Driving length of one lap from start to finish (m).
    float Length() const { return length; }
    void SetLength(float value) { length = value; }
    /// The lap checkpoints from the start to the finish.
    const std::vector<Engine::Ref<NodeInfor>>& CheckPoints() const { return checkPoints; }
    /// The checkpoints to fill (a track file's reader).
    std::vector<Engine::Ref<NodeInfor>>& EditCheckPoints() { return checkPoints; }

    /// `ID` split at '-' into (chapter, track); an `ID` that is not two integers is logged and reads (0, 0).
    std::pair<int, int> GetChapterAndTrackIndex() const;
    /// `ID` split at '-' into (chapter, track), or none when it is not two integers.
    std::optional<std::pair<int, int>> TryGetChapterAndTrackIndex() const;
    /// Once after the track is instantiated: prepares the assistance arrows and, outside free roam,
    /// places the arrow decorations at the scene root.
    void Init(bool isFreeRoam);
    /// Sets the active state of the Finish marker's object (on or below the finish object).
    void ShowHideFinish(bool active);
    /// The runs from the start node to the finish node (on a looped track, to the start node's
    /// first previous node), finish first.
    SequenceList GetSequencesFromStartToEnd() const;
    /// The nodes of the path from the start node to the finish node.
    std::vector<NodeInfor*> GetNodesStartToEnd() const;

    // Authoring steps, run by the track tools.
    /// On a looped track moves the finish to the start; then bakes the length and the checkpoints.
    void ReCalculate();
    /// Finds the start and finish nodes (nearest to the trigger volumes) and returns one lap's length.
    float CalculateLengthWithNode();
    /// Two checkpoints, at a third and two thirds, on every stretch that every car must drive.
    void CalculateCheckPoint();
    /// The children of the start object whose names start with "spawn", in order.
    void GetSpawnPos();

private:
    bool isLoop = false;
    float length = 0.0f;
    std::vector<Engine::Ref<NodeInfor>> checkPoints;
};

}  // namespace Vexor::Drivora2
