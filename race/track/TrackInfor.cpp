/*
 * Splits a track's ID into numbers, toggles its finish marker, and bakes its length, checkpoints
 * and spawn list from the scene and the navigation graph. The steps share StartNodeInfor and
 * FinishNodeInfor: CalculateLengthWithNode sets them from the trigger volumes, and
 * GetSequencesFromStartToEnd, GetNodesStartToEnd and CalculateCheckPoint read them. ReCalculate
 * therefore runs the length step before the checkpoint step. A missing graph or node gives an
 * empty result rather than an error.
 */
#include "race/track/TrackInfor.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/objects/GameObject.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "race/track/Finish.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"

namespace Vexor::Drivora2 {

namespace {

// Accepts the text only when the whole of it is one int: "3" passes, while "3a", " 3", an empty
// text and a number too large for an int give none. A leading minus sign is accepted.
std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// The node to end a lap's runs and path at: the finish, or on a loop the start's first previous node.
NodeInfor* LapEnd(NodeInfor& start, NodeInfor& finish) {
    // Different nodes mean an open track. One shared node means a loop, where the lap has to stop
    // one node short of its own beginning.
    if (&start != &finish) return &finish;
    const auto& previous = start.PrevNodesList();
    return previous.empty() ? &finish : previous.front().Get();
}

}  // namespace

std::optional<std::pair<int, int>> TrackInfor::TryGetChapterAndTrackIndex() const {
    // Splits at the first dash, so "0-3" gives (0, 3). "-1-2" gives none, because the part before
    // its first dash is empty.
    const std::size_t dash = ID.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::optional<int> chapter = ParseNumber(std::string_view(ID).substr(0, dash));
    const std::optional<int> track = ParseNumber(std::string_view(ID).substr(dash + 1));
    if (!chapter || !track) return std::nullopt;
    return std::pair<int, int>{*chapter, *track};
}

std::pair<int, int> TrackInfor::GetChapterAndTrackIndex() const {
    if (const auto indices = TryGetChapterAndTrackIndex()) return *indices;
    Engine::Log::Error("[TrackInfor] track ID '{0}' is not two numbers joined by '-'; read as chapter 0, track 0", ID);
    return {0, 0};
}

void TrackInfor::Init(bool isFreeRoam) {
    if (Vexor::Drivora2::AssistantController* assistant = AssistantController.Get()) assistant->Init();
    // The assistant is prepared before this return, so free roam skips just the arrow decorations.
    if (isFreeRoam || ArrowPrefabs.empty()) return;
    if (!Engine::Templates::Instantiate(ArrowPrefabs)) Engine::Log::Error("[TrackInfor] no arrow template '{0}'", ArrowPrefabs);
}

void TrackInfor::ShowHideFinish(bool active) {
    Engine::GameObject* finishObject = FinishObject.Get();
    Finish* finish = finishObject ? finishObject->GetComponentInChildren<Finish>(true) : nullptr;
    // Comparing first means a call that changes nothing does not reach SetActive.
    if (finish && finish->GetGameObject().ActiveSelf() != active) finish->GetGameObject().SetActive(active);
}

SequenceList TrackInfor::GetSequencesFromStartToEnd() const {
    SplineInfor* graph = splineInfor.Get();
    NodeInfor* start = StartNodeInfor.Get();
    NodeInfor* finish = FinishNodeInfor.Get();
    if (!graph || !start || !finish) return {};
    return graph->GetSequence(*start, *LapEnd(*start, *finish));
}

std::vector<NodeInfor*> TrackInfor::GetNodesStartToEnd() const {
    SplineInfor* graph = splineInfor.Get();
    NodeInfor* start = StartNodeInfor.Get();
    NodeInfor* finish = FinishNodeInfor.Get();
    if (!graph || !start || !finish) return {};
    return graph->GetNodeRange(*start, *finish);
}

void TrackInfor::ReCalculate() {
    // Has to come before the length step, which looks up the nodes from where the colliders stand
    // at that moment.
    if (isLoop && StartObject && FinishObject) FinishObject->SetPositionAndRotation(StartObject->Position(), StartObject->Rotation());
    length = CalculateLengthWithNode();
    CalculateCheckPoint();
}

float TrackInfor::CalculateLengthWithNode() {
    SplineInfor* graph = splineInfor.Get();
    if (!graph || !StartCollider || !FinishCollider) return 0.0f;
    // The tree is built again ahead of the two nearest-node searches below. When a reference is
    // missing, the return above leaves the stored nodes as they were.
    graph->BuildKDTree();
    StartNodeInfor = Engine::Ref<NodeInfor>(graph->GetNodeNearestPosition(StartCollider->GetGameObject().Position()));
    FinishNodeInfor = Engine::Ref<NodeInfor>(graph->GetNodeNearestPosition(FinishCollider->GetGameObject().Position()));
    if (!isLoop) return graph->CalculateLengthInSpline(*StartNodeInfor, *FinishNodeInfor);
    // Sharing one node is what LapEnd recognises as a loop, here and later in
    // GetSequencesFromStartToEnd.
    StartNodeInfor = FinishNodeInfor;
    return graph->CalculateLengthInSpline(*FinishNodeInfor, *LapEnd(*FinishNodeInfor, *FinishNodeInfor));
}

void TrackInfor::CalculateCheckPoint() {
    checkPoints.clear();
    SequenceList runs = GetSequencesFromStartToEnd();
    // The runs arrive finish first; reversing them puts the checkpoints in driving order.
    std::reverse(runs.begin(), runs.end());
    // Levels in order of first appearance, each with its runs; a level of one run is a stretch
    // every car drives.
    std::vector<std::pair<int, std::vector<const Sequence*>>> levels;
    for (const auto& run : runs) {
        auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.first == run->LevelBranch; });
        if (it == levels.end())
            levels.push_back({run->LevelBranch, {run.get()}});
        else
            it->second.push_back(run.get());
    }
    for (const auto& [level, members] : levels) {
        // Several runs on one level are alternative branches, and a car could miss a checkpoint on
        // any of them. With runs on levels 0, 1, 1, 2, levels 0 and 2 get two checkpoints each and
        // level 1 gets none.
        if (members.size() != 1) continue;
        const auto& nodes = members.front()->NodeInfors;
        // Integer division: 10 nodes give k = 3, so the checkpoints are nodes 3 and 6.
        const std::size_t k = nodes.size() / 3;
        checkPoints.push_back(nodes[k]);
        checkPoints.push_back(nodes[2 * k]);
    }
}

void TrackInfor::GetSpawnPos() {
    // The list is rebuilt from nothing, so running this step again adds no duplicates; without a
    // start object it stays empty.
    SpawnPos.clear();
    if (!StartObject) return;
    for (int i = 0; i < StartObject->ChildCount(); ++i) {
        Engine::GameObject& child = StartObject->Child(i);
        if (child.Name().starts_with("spawn")) SpawnPos.emplace_back(child);
    }
}

}  // namespace Vexor::Drivora2
