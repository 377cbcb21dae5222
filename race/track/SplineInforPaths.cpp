// The navigation graph: paths, runs, sign data and distances to the finish.
#include <algorithm>
#include <functional>
#include <optional>

#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "race/track/SignRoad.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Engine::Vector3;

namespace {

float Step(const NodeInfor& a, const NodeInfor& b) { return Vector3::Distance(a.Position, b.Position); }

/// Whether a plain stretch goes on from `node`: one next node, and that node has one previous node.
NodeInfor* Continuation(NodeInfor& node) {
    // Taken by reference because the list is walked again by the callers when this function
    // answers null.
    const auto& next = node.NextNodesList();
    // A dead end and a fork both end the stretch here. Callers then go through the next nodes
    // themselves, which for a dead end is no step at all.
    if (next.size() != 1) return nullptr;
    NodeInfor* following = next.front().Get();
    // A node that several nodes lead into starts a run of its own, so a run does not cross a join.
    // With 5 and 9 both leading to 6, the walk from 5 stops at 5 even though 6 is its one next
    // node.
    return following && following->PrevNodesList().size() == 1 ? following : nullptr;
}

/// Depth-first search over runs, main route first, for the first route to a target node.
struct PathSearch {
    NodeInfor* target;
    int count;
    // The route so far in travel order. It works as a stack across the recursion: a call owns the
    // part from its runStart upwards.
    std::vector<NodeInfor*> result;
    // Indexed by PosInList, so that value must be the node's index in the list `count` was taken
    // from.
    std::vector<char> inResult;
    bool found = false;
    // Filled in as the successful calls return, one run length at a time. Runs of 10 m and 4 m
    // joined by a 3 m link give 14.
    float total = 0.0f;

    PathSearch(NodeInfor& target, int count) : target(&target), count(count), inResult(static_cast<std::size_t>(count), 0) {}

    // Walks a plain stretch in the loop and recurses just where it ends, so the call depth grows
    // with the number of runs, not of nodes.
    void Explore(NodeInfor* s) {
        const std::size_t runStart = result.size();
        float sum = 0.0f;
        for (int i = 0; i < count && s; ++i) {
            // Once the target is added the walk may still move on one node, and this test stops it
            // before that node joins the route. It also ends a route that comes back to a node it
            // already holds, as on a closed circuit.
            if (found || inResult[static_cast<std::size_t>(s->PosInList)]) break;
            if (result.size() > runStart) sum += Step(*s, *result.back());
            result.push_back(s);
            inResult[static_cast<std::size_t>(s->PosInList)] = 1;
            if (s == target) found = true;
            if (NodeInfor* next = Continuation(*s)) {
                s = next;
                continue;
            }
            for (const auto& next : s->NextNodesList()) {
                if (found) break;
                Explore(next.Get());
            }
            break;
        }
        if (found) {
            total += sum;
            return;
        }
        // Children that failed took their own nodes off already, so this run is the tail.
        for (std::size_t i = runStart; i < result.size(); ++i) inResult[static_cast<std::size_t>(result[i]->PosInList)] = 0;
        // The caller gets back the route it had before this branch, and with the marks cleared a
        // sibling branch may pass through the same nodes.
        result.resize(runStart);
    }
};

/// For each node, the runs that contain it.
std::vector<std::vector<Sequence*>> Containing(const SequenceList& runs, int count) {
    // A node that one run holds twice is entered twice, and so counts as having several holders.
    std::vector<std::vector<Sequence*>> in(static_cast<std::size_t>(count));
    for (const auto& run : runs)
        for (const auto& node : run->NodeInfors) in[static_cast<std::size_t>(node->PosInList)].push_back(run.get());
    return in;
}

/// Links every run to the runs holding its first node's previous and its last node's next nodes;
/// `log` says whether a neighbour in no run or in several is reported.
void LinkRuns(SequenceList& runs, int count, bool log) {
    // Needs the final run list. The raw pointers stay good when the list is returned, because a
    // run is a heap object of its own that does not move with the list.
    const auto in = Containing(runs, count);
    auto linked = [&](NodeInfor& neighbour, Sequence* self) -> Sequence* {
        const auto& holders = in[static_cast<std::size_t>(neighbour.PosInList)];
        // A neighbour in no run is normal when the runs cover just part of the graph; it adds no
        // link, and neither does one whose run is ambiguous.
        if (holders.size() != 1) {
            if (log && holders.size() > 1) Engine::Log::Error("Tim thay node {0} trong hon 1 sequence!", neighbour.GetGameObject().Name());
            if (log && holders.empty()) Engine::Log::Error("khong tim thay node {0} trong sequence nao!", neighbour.GetGameObject().Name());
            return nullptr;
        }
        // A closed loop held as one run finds itself at both ends; null keeps it from being linked
        // to itself.
        return holders.front() == self ? nullptr : holders.front();
    };
    for (const auto& run : runs) {
        for (const auto& previous : run->NodeInfors.front()->PrevNodesList())
            if (Sequence* s = linked(*previous, run.get())) run->PrevSequences.push_back(s);
        for (const auto& next : run->NodeInfors.back()->NextNodesList())
            if (Sequence* s = linked(*next, run.get())) run->NextSequences.push_back(s);
    }
}

}  // namespace

std::vector<NodeInfor*> SplineInfor::FindPath(NodeInfor& node1, NodeInfor& node2, float& lengthOut) {
    PathSearch search(node2, static_cast<int>(nodePoints.size()));
    search.Explore(&node1);
    // A route from a node to itself has length 0, so the test for "no route" is a negative length,
    // not zero.
    lengthOut = search.found && !search.result.empty() ? search.total : -1.0f;
    // The vector is a member of a local object, which a plain return would copy.
    return std::move(search.result);
}

std::vector<NodeInfor*> SplineInfor::GetNodeRange(NodeInfor& from, NodeInfor& to) {
    float length = 0.0f;
    return FindPath(from, to, length);
}

float SplineInfor::CalculateLengthInSpline(NodeInfor& node1, NodeInfor& node2) {
    float length = 0.0f;
    FindPath(node1, node2, length);
    return length;
}

SequenceList SplineInfor::GetSequence(NodeInfor& node1, NodeInfor& node2) {
    if (&node1 == &node2) Engine::Log::Error("2 Node giong nhau!");
    const int count = static_cast<int>(nodePoints.size());
    const auto endIt = std::find_if(nodePoints.begin(), nodePoints.end(), [](const auto& n) { return n && n->IsEndSpline; });
    // Without a flagged node this is null and matches nothing, since `s` is not null inside the
    // loop.
    const NodeInfor* end = endIt == nodePoints.end() ? nullptr : endIt->Get();
    SequenceList runs;
    std::vector<char> started(static_cast<std::size_t>(count), 0);
    std::function<void(NodeInfor*, int)> build = [&](NodeInfor* s, int level) {
        // Where branches meet, each asks for a run from the join node; the first one builds it, at
        // its own level, and later ones return here.
        if (started[static_cast<std::size_t>(s->PosInList)]) return;
        started[static_cast<std::size_t>(s->PosInList)] = 1;
        auto run = std::make_unique<Sequence>();
        run->LevelBranch = level;
        // The bound ends the walk on a closed loop that meets neither stop node: `started` marks
        // first nodes alone and would not end it.
        for (int i = 0; i < count && s; ++i) {
            if (!run->NodeInfors.empty()) run->Length += Step(*s, *run->NodeInfors.back());
            run->NodeInfors.emplace_back(*s);
            // Tested after the node is added, so the stop node belongs to the run, and before the
            // branches are built, so nothing beyond it is reached from here.
            if (s == &node2 || s == end) break;
            if (NodeInfor* next = Continuation(*s)) {
                s = next;
                continue;
            }
            for (const auto& next : s->NextNodesList()) build(next.Get(), level + 1);
            break;
        }
        const bool listed =
            std::any_of(runs.begin(), runs.end(), [&](const auto& r) { return r->NodeInfors.front() == run->NodeInfors.front(); });
        if (!listed) runs.push_back(std::move(run));
    };
    build(&node1, 0);
    LinkRuns(runs, count, false);
    return runs;
}

SequenceList SplineInfor::GetSequence() {
    const int count = static_cast<int>(nodePoints.size());
    SequenceList runs;
    if (count == 0) return runs;
    std::vector<char> placed(static_cast<std::size_t>(count), 0);
    std::function<void(NodeInfor*, int)> build = [&](NodeInfor* s, int level) {
        auto run = std::make_unique<Sequence>();
        run->LevelBranch = level;
        for (int i = 0; i < count && s; ++i) {
            // Unlike the search between two nodes, this marks all nodes of a run, not just its
            // first. A branch that reaches a node already placed ends with an empty run, which is
            // dropped below; LinkRuns relies on that, as it reads the front and back node.
            if (placed[static_cast<std::size_t>(s->PosInList)]) break;
            if (!run->NodeInfors.empty()) run->Length += Step(*s, *run->NodeInfors.back());
            run->NodeInfors.emplace_back(*s);
            placed[static_cast<std::size_t>(s->PosInList)] = 1;
            if (NodeInfor* next = Continuation(*s)) {
                s = next;
                continue;
            }
            for (const auto& next : s->NextNodesList()) build(next.Get(), level + 1);
            break;
        }
        if (!run->NodeInfors.empty()) runs.push_back(std::move(run));
    };
    build(&Node(0), 0);
    LinkRuns(runs, count, true);
    return runs;
}

void SplineInfor::CalculateSignRoadData() {
    BuildKDTree();
    const int count = static_cast<int>(nodePoints.size());
    const TrackInfor* track = GetGameObject().GetComponentInParent<TrackInfor>(true);
    const Engine::GameObject* container = track ? track->RoadSignContainer.Get() : nullptr;
    // Leaving here, or finding no sign ahead of a node further down, keeps whatever sign data the
    // node had before.
    if (!container || count == 0) return;
    // The first sign, in the container's order, whose nearest node is each node.
    std::vector<SignRoad*> signAt(static_cast<std::size_t>(count), nullptr);
    container->Walk(false, [&](const Engine::GameObject& o) {
        for (SignRoad* sign : o.GetComponents<SignRoad>()) {
            NodeInfor* nearest = sign->NearestNodeInfor();
            if (nearest && !signAt[static_cast<std::size_t>(nearest->PosInList)])
                signAt[static_cast<std::size_t>(nearest->PosInList)] = sign;
        }
        return false;
    });
    std::vector<char> searched(static_cast<std::size_t>(count));
    std::vector<NodeInfor*> stack;
    for (int n = 0; n < count; ++n) {
        NodeInfor& from = Node(n);
        // Depth first from the node, next nodes in order; the first sign met is the one ahead.
        std::fill(searched.begin(), searched.end(), 0);
        // The node itself is looked at first, so one that carries a sign gets that sign with
        // distance 0.
        stack.assign(1, &from);
        SignRoad* ahead = nullptr;
        while (!stack.empty() && !ahead) {
            NodeInfor* x = stack.back();
            stack.pop_back();
            // A node can be pushed by several others before it is popped, so the mark is tested
            // again here.
            if (searched[static_cast<std::size_t>(x->PosInList)]) continue;
            searched[static_cast<std::size_t>(x->PosInList)] = 1;
            ahead = signAt[static_cast<std::size_t>(x->PosInList)];
            const auto& next = x->NextNodesList();
            // The stack pops what was pushed last, so pushing in reverse visits the first next
            // node first, the same order FindPath follows.
            for (auto it = next.rbegin(); it != next.rend(); ++it)
                if (it->Get() != &from && !searched[static_cast<std::size_t>((*it)->PosInList)]) stack.push_back(it->Get());
        }
        if (!ahead) continue;
        float distance = 0.0f;
        // Measured separately because the search above keeps no route. The steps between runs are
        // not in this distance.
        FindPath(from, *ahead->NearestNodeInfor(), distance);
        from.NearestSignRoadData = NodeInfor::NearestSignRoad{Engine::Ref<SignRoad>(*ahead), distance};
    }
}

void SplineInfor::CalculateLengthToFinish(NodeInfor& finish) {
    const int count = static_cast<int>(nodePoints.size());
    // An empty entry means "not known yet", which a plain 0 could not express: 0 is the finish's
    // own distance.
    std::vector<std::optional<float>> value(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        float length = CalculateLengthInSpline(Node(n), finish);
        if (length < 0.0f) {
            // Tried second, so on a closed circuit a node just past the finish gets the long way
            // round as a positive value. On an open track a node 12 m past it gets -12.
            length = CalculateLengthInSpline(finish, Node(n));
            if (length >= 0.0f)
                length = -length;
            else
                continue;
        }
        value[static_cast<std::size_t>(n)] = length;
    }
    // A node with no route either way takes its first previous node's value, once that is known.
    for (bool changed = true; changed;) {
        changed = false;
        for (int n = 0; n < count; ++n) {
            const NodeInfor& node = Node(n);
            if (value[static_cast<std::size_t>(n)] || node.PrevNodes.empty()) continue;
            if (const auto& previous = value[static_cast<std::size_t>(node.PrevNodes.front())]) {
                value[static_cast<std::size_t>(n)] = previous;
                changed = true;
            }
        }
    }
    // Nodes that no value could reach, such as one with no route and no previous node, end up with
    // 0.
    for (int n = 0; n < count; ++n) Node(n).DistanceToFinish = value[static_cast<std::size_t>(n)].value_or(0.0f);
}

}  // namespace Vexor::Drivora2
