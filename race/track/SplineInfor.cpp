// The navigation graph: construction, the nearest-node search and the bake of nodes and turns.
#include "race/track/SplineInfor.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/math/Quaternion.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Format.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeSearch.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Vector3;

namespace {

// New entries go to the end, so the first neighbour keeps its place; CalculateLeftRight follows
// that first entry.
void AddOnce(std::vector<int>& list, int index) {
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

// The separator keeps neighbouring numbers apart: without it, 1 then 23 and 12 then 3 would give
// the same text.
std::string PointKey(const TrackPoint& p) {
    std::string key;
    for (const Vector3* v : {&p.Position, &p.Direction, &p.Up})
        for (float f : {v->x, v->y, v->z}) key += Engine::ToText(f) + ";";
    return key;
}

}  // namespace

SplineInfor::SplineInfor() = default;

// The search tree is not copied; the copy builds its own in Awake or on its first query.
SplineInfor::SplineInfor(const SplineInfor& other)
    : Component(other), levelTrackData(other.levelTrackData), isClockwise(other.isClockwise), nodePoints(other.nodePoints) {}

SplineInfor::~SplineInfor() = default;

void SplineInfor::Awake() { BuildKDTree(); }

void SplineInfor::BuildKDTree() {
    if (!search) search = std::make_unique<NodeSearch>();
    std::vector<Vector3> positions;
    positions.reserve(nodePoints.size());
    // An empty reference still takes a slot, at the origin, because the search returns positions
    // in this list and they must match the indices of nodePoints.
    for (const auto& node : nodePoints) positions.push_back(node ? node->Position : Vector3::zero);
    search->Build(std::move(positions));
}

int SplineInfor::GetNearestPosition(const Vector3& pos) {
    if (nodePoints.empty()) throw std::out_of_range("nearest node of a graph without nodes");
    // Only the counts are compared. After nodes move without their number changing, BuildKDTree
    // has to be called for the search to see the new positions.
    if (!search || search->Count() != static_cast<int>(nodePoints.size())) BuildKDTree();
    return search->Nearest(pos);
}

NodeInfor& SplineInfor::GetNodeNearestPosition(const Vector3& pos) { return Node(GetNearestPosition(pos)); }

Vector3 SplineInfor::GetDirectionOfNearestPoint(const Vector3& pos) { return GetNodeNearestPosition(pos).Direction; }

// The sign of step is dropped and isClockWise alone sets the direction: steps of 3 and -3 both
// move by +3 when it is true and by -3 when it is false.
int SplineInfor::GetNextIPosition(int currentIPosition, int step, bool isClockWise) const {
    const int distance = step < 0 ? -step : step;
    return TMath::LoopStepCalculate(static_cast<int>(nodePoints.size()), currentIPosition, isClockWise ? distance : -distance);
}

// The order matters: reading appends to nodePoints and numbers nodes from its current size, so
// cleaning comes first, and the turn calculation follows the links that reading creates. Without a
// data component, only the reading is skipped.
void SplineInfor::RegenerateAllPointAndDirection() {
    CleanPointAndDirection();
    if (const LevelTrackData* data = levelTrackData.Get()) ReadFromTrackData(*data);
    CalculateLeftRight();
}

// The first of several equal points stays and the order is kept, so A, B, A becomes A, B. Points
// whose text differs in even one component are both kept, however close they are. `kept` holds
// indices into `out`, which stay valid as it grows.
std::vector<TrackPoint> SplineInfor::FixDuplicate(const std::vector<TrackPoint>& trackList) {
    // Candidates share the text of all nine components; equality then allows the vectors' tolerance.
    std::unordered_map<std::string, std::vector<std::size_t>> kept;
    std::vector<TrackPoint> out;
    for (const TrackPoint& p : trackList) {
        std::vector<std::size_t>& same = kept[PointKey(p)];
        const bool repeat = std::any_of(same.begin(), same.end(), [&](std::size_t i) {
            return out[i].Position == p.Position && out[i].Direction == p.Direction && out[i].Up == p.Up;
        });
        if (repeat) continue;
        same.push_back(out.size());
        out.push_back(p);
    }
    return out;
}

// Builds the main route as a chain, closes it if it is a loop, then adds the sub-tracks in list
// order. Node numbers follow that order: with 100 main nodes, a first sub-track of 5 points gets
// 100 to 104, and a second one may start at 102.
void SplineInfor::ReadFromTrackData(const LevelTrackData& data) {
    const LevelTrack* track = data.Data.get();
    if (!track) return;
    std::vector<TrackPoint> points = track->MainTrack->Points;
    points.insert(points.end(), track->MainTrack->FinishPoints.begin(), track->MainTrack->FinishPoints.end());
    // Repeats go before any node is numbered, so Start and End of the sub-tracks count nodes of
    // the shortened list.
    points = FixDuplicate(points);

    GameObject& self = GetGameObject();
    for (int i = 0; i < self.ChildCount(); ++i)
        if (self.Child(i).Name() == "Node Container") {
            Engine::DestroyNow(self.Child(i));
            // Leaving at once avoids walking on through a child list that has just been changed.
            break;
        }
    GameObject& container = self.CreateChild("Node Container");
    // The node is not yet in nodePoints when this returns. The callers link it first, while back()
    // is still the previous node, and then append it, which makes PosInList its true index.
    auto makeNode = [&](std::string name, const TrackPoint& point) -> NodeInfor& {
        GameObject& object = container.CreateChild(std::move(name));
        NodeInfor& node = object.AddComponent<NodeInfor>();
        node.PosInList = static_cast<int>(nodePoints.size());
        node.Position = point.Position;
        node.Direction = point.Direction;
        node.splineInfor = Engine::Ref<SplineInfor>(*this);
        object.SetPositionAndRotation(point.Position, Engine::Quaternion::LookRotation(point.Direction, Vector3::up));
        return node;
    };

    for (std::size_t i = 0; i < points.size(); ++i) {
        NodeInfor& node = makeNode(Engine::Format("Node {0}", i), points[i]);
        node.IsStartSpline = i == 0;
        node.IsEndSpline = i + 1 == points.size();
        if (!nodePoints.empty()) {
            NodeInfor& last = *nodePoints.back();
            AddOnce(node.PrevNodes, last.PosInList);
            AddOnce(last.NextNodes, node.PosInList);
        }
        nodePoints.emplace_back(node);
    }
    // Closing the loop before the sub-tracks are added makes the first node the first entry in the
    // last node's NextNodes, so a branch leaving there comes second.
    if (track->IsLoop && !nodePoints.empty()) {
        NodeInfor& first = *nodePoints.front();
        NodeInfor& last = *nodePoints.back();
        AddOnce(last.NextNodes, first.PosInList);
        AddOnce(first.PrevNodes, last.PosInList);
    }

    for (std::size_t i = 0; i < track->SubTrack.size(); ++i) {
        const RaceTrack& sub = *track->SubTrack[i];
        const std::size_t count = sub.Points.size();
        for (std::size_t j = 0; j < count; ++j) {
            const int built = static_cast<int>(nodePoints.size());
            const int joint = j == 0 ? sub.Start : sub.End;
            const bool joins = j == 0 || j + 1 == count;
            // Only the end points of a sub-track are tested; for points between them `joint` is
            // unused. With 100 nodes built, Start may be 0 to 99, so -1 throws here although it
            // passes the JSON check.
            if (joins && (joint < 0 || joint >= built))
                throw std::out_of_range(Engine::Format("sub-track {0}: {1} {2} is outside the {3} nodes built so far", i,
                                                       j == 0 ? "Start" : "End", joint, built));
            NodeInfor& node = makeNode(Engine::Format("Sub Node {0}-{1}", i, j), sub.Points[j]);
            if (j == 0) {
                NodeInfor& start = Node(sub.Start);
                start.NextNodes.push_back(node.PosInList);
                node.PrevNodes.push_back(start.PosInList);
            } else {
                NodeInfor& previous = *nodePoints.back();
                if (j + 1 < count) {
                    AddOnce(node.PrevNodes, previous.PosInList);
                    AddOnce(previous.NextNodes, node.PosInList);
                } else {
                    // The last point is linked both to the point before it and to the node where
                    // the sub-track rejoins, whose PrevNodes gains this entry at the end.
                    NodeInfor& end = Node(sub.End);
                    node.NextNodes.push_back(end.PosInList);
                    node.PrevNodes.push_back(previous.PosInList);
                    end.PrevNodes.push_back(node.PosInList);
                    previous.NextNodes.push_back(node.PosInList);
                }
            }
            nodePoints.emplace_back(node);
        }
    }
    container.SetActive(false);
}

void SplineInfor::CalculateLeftRight() {
    const int count = static_cast<int>(nodePoints.size());
    // Nodes need 15 others after them in the list, sub-track nodes included. With 100 nodes the
    // last one handled is 84; 85 to 99 keep the value they had, and with fewer than 16 nodes none
    // is changed.
    for (int i = 0; i <= count - 16; ++i) {
        NodeInfor& node = Node(i);
        Vector3 ahead = node.Direction;
        NodeInfor* x = &node;
        for (int k = 0; k < 15; ++k) {
            // This call fixes the node's neighbour list for good, so the links must be complete by
            // now.
            const auto& next = x->NextNodesList();
            if (next.empty()) break;
            NodeInfor* y = next.front().Get();
            // Each step overwrites `ahead`, so a full walk ends with the midpoint of the
            // directions 14 and 15 nodes on. If the route ends sooner, the last pair reached
            // counts, and with no next node the angle is 0.
            ahead = Vector3::Lerp(x->Direction, y->Direction, 0.5f);
            x = y;
        }
        // Dropping y keeps slopes out of the angle. A bend of 35 degrees to the right gives 0.5,
        // and anything from 70 degrees up gives 1.
        const float angle = Vector3::SignedAngle({node.Direction.x, 0.0f, node.Direction.z}, {ahead.x, 0.0f, ahead.z}, Vector3::up);
        node.TurnLeftRight = TMath::RemapClamp(angle, -70.0f, 70.0f, -1.0f, 1.0f);
    }
}

}  // namespace Vexor::Drivora2
