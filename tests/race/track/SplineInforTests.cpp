// The navigation graph: the bake, turn values, paths, runs, signs and distances to the finish.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "race/track/SignRoad.h"
#include "tests/race/track/TrackRigs.h"

using namespace TrackRigs;
using Engine::LogLevel;

namespace {

// Fixture for tests of the baked graph, with two builders whose layout lets expected values be
// read off by eye. Node i of the main route stands at z = 3i. Point k of a sub-track stands at x =
// 20 and, with the default fromZ, at z = 33 + 3k, so it lies beside main nodes 11 onwards.
// Changing the 3 m spacing would change nearly all lengths and positions expected below.
class SplineInforTest : public EngineTest {
protected:
    /// A straight main route of `count` nodes 3 m apart along +z.
    static std::shared_ptr<LevelTrack> Main(int count, bool loop = false) { return Asset(Straight({0, 0, 0}, {0, 0, 3}, count), loop); }
    /// A sub-track of `count` points 20 m to the right of the main route.
    static std::vector<TrackPoint> Side(int count, float fromZ = 33.0f) { return Straight({20, 0, fromZ}, {0, 0, 3}, count); }
};

// Reduces a run to the list indexes of its nodes, so that runs can be compared with plain integer
// lists instead of node pointers.
std::vector<int> RunNodes(const Sequence& run) {
    std::vector<int> out;
    for (const auto& n : run.NodeInfors) out.push_back(n->PosInList);
    return out;
}

}  // namespace

// Sub-track nodes follow the main route in the list, so with 30 main nodes the five sub-track
// points take indexes 30 to 34. The other tests rely on this numbering when they name a sub-track
// node.
TEST_F(SplineInforTest, TheBakeBuildsNamedNodesUnderAnInactiveContainerLinkedInListOrder) {
    auto asset = Main(30);
    AddSub(*asset, Side(5), 10, 20);
    const Track t = MakeTrack(asset);
    ASSERT_EQ(t.Count(), 35);
    GameObject* container = t.root->Find("Node Container");
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(container->Child(0).Name(), "Node 0");
    EXPECT_EQ(container->Child(30).Name(), "Sub Node 0-0");
    EXPECT_EQ(container->Child(34).Name(), "Sub Node 0-4");
    for (int i = 0; i < t.Count(); ++i) {
        EXPECT_EQ(t.Node(i).PosInList, i);
        EXPECT_EQ(t.Node(i).splineInfor.Get(), t.graph);
    }
    EXPECT_TRUE(t.Node(0).IsStartSpline);
    EXPECT_TRUE(t.Node(29).IsEndSpline);
    // The start and end flags belong to the main route: the first and last nodes of a sub-track do
    // not carry them.
    EXPECT_FALSE(t.Node(30).IsStartSpline || t.Node(34).IsEndSpline);
    // The order of the neighbours matters as well as the set. The main route's successor comes
    // before the branch, and path search and turn values both follow that first entry.
    EXPECT_EQ(t.Node(10).NextNodes, (std::vector<int>{11, 30}));
    EXPECT_EQ(t.Node(30).PrevNodes, (std::vector<int>{10}));
    EXPECT_EQ(t.Node(34).NextNodes, (std::vector<int>{20}));
    EXPECT_EQ(t.Node(20).PrevNodes, (std::vector<int>{19, 34}));
    EXPECT_TRUE(t.Node(29).NextNodes.empty());
    // The node object stands at its point facing its direction.
    EXPECT_EQ(t.Node(31).GetGameObject().Position(), Vector3(20, 0, 36));
    EXPECT_EQ(t.Node(31).GetGameObject().Forward(), Vector3::forward);
}

// MakeTrack has already baked once, so the explicit call is the second bake. If it appended
// instead of replacing, the list would hold 40 nodes, or the link between 19 and 0 would appear
// twice.
TEST_F(SplineInforTest, BakingALoopTwiceLeavesOneLastToFirstLinkAndOneContainer) {
    const Track t = MakeTrack(Main(20, true));
    t.graph->RegenerateAllPointAndDirection();
    ASSERT_EQ(t.Count(), 20);
    EXPECT_EQ(t.Node(19).NextNodes, (std::vector<int>{0}));
    EXPECT_EQ(t.Node(0).PrevNodes, (std::vector<int>{19}));
    int containers = 0;
    // Counts the children by name, because a lookup with Find yields a single match and could not
    // reveal a leftover container.
    for (int i = 0; i < t.root->ChildCount(); ++i) containers += t.root->Child(i).Name() == "Node Container" ? 1 : 0;
    EXPECT_EQ(containers, 1);
}

// The finish points continue the main route. They lie at z = 27, 30, 33 and 36, and the first
// equals route point 9, so the list holds 10 + 4 - 1 = 13 nodes. The end flag then sits on the
// last finish point, node 12, and no longer on node 9.
TEST_F(SplineInforTest, AnExactRepeatOfTheLastPointAmongTheFinishPointsMakesOneNode) {
    auto asset = Main(10);
    asset->MainTrack->FinishPoints = Straight({0, 0, 27}, {0, 0, 3}, 4);  // starts on the last point
    const Track t = MakeTrack(asset);
    ASSERT_EQ(t.Count(), 13);
    EXPECT_EQ(t.Node(12).Position, Vector3(0, 0, 36));
    EXPECT_TRUE(t.Node(12).IsEndSpline);
    EXPECT_FALSE(t.Node(9).IsEndSpline);
}

// A point counts as a repeat when position and direction both match exactly. Of the six inputs the
// second a and the second b go, and the four kept points stay in order of first appearance: a, b,
// nearA, turnedA.
TEST_F(SplineInforTest, FixDuplicateMergesOnlyExactRepeats) {
    const TrackPoint a{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, b{{2, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    TrackPoint nearA = a;
    nearA.Position.x += 1e-6f;  // equal within the vectors' tolerance, but not the same number
    TrackPoint turnedA = a;
    turnedA.Direction = {1, 0, 0};
    const auto kept = SplineInfor::FixDuplicate({a, b, a, nearA, turnedA, b});
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].Position, a.Position);
    EXPECT_EQ(kept[1].Position, b.Position);
    // Compares the raw x values, since comparing the vectors would accept a.Position here too and
    // could not tell which point was kept.
    EXPECT_EQ(kept[2].Position.x, nearA.Position.x);
    EXPECT_EQ(kept[3].Direction, turnedA.Direction);
}

// With one point the sub-track gets an incoming link but no outgoing one, so its End is not used.
// That is why 999, far outside the list, raises no error here, while a two-point sub-track with an
// End outside the list stops the bake.
TEST_F(SplineInforTest, ASinglePointSubTrackIsLinkedOnlyFromItsStartAndLeadsNowhere) {
    auto asset = Main(12);
    AddSub(*asset, Side(1), 5, 999);
    const Track t = MakeTrack(asset);
    ASSERT_EQ(t.Count(), 13);
    EXPECT_EQ(t.Node(5).NextNodes, (std::vector<int>{6, 12}));
    EXPECT_EQ(t.Node(12).PrevNodes, (std::vector<int>{5}));
    EXPECT_TRUE(t.Node(12).NextNodes.empty());
}

// Sub-tracks are numbered from 0 in the message, so "sub-track 1" is the second one added. The
// exception leaves the graph partly built rather than empty, and a caller that catches it still
// finds the earlier nodes and their container.
TEST_F(SplineInforTest, ASubTrackJoiningOutsideTheListStopsTheBakeAndKeepsWhatWasBuilt) {
    struct Case {
        int start, end;
        const char* says;
    };
    // The list holds 10 + 2 = 12 nodes before the second sub-track, whose own nodes would be 12
    // and 13. Its End of 13 must still be refused, so a sub-track cannot join onto itself.
    for (const Case& c : {Case{40, 5, "sub-track 1: Start 40"}, Case{-1, 5, "sub-track 1: Start -1"}, Case{2, 13, "sub-track 1: End 13"}}) {
        auto asset = Main(10);
        AddSub(*asset, Side(2), 1, 4);
        AddSub(*asset, Side(2), c.start, c.end);
        // Passing false leaves the bake to the explicit call inside the try block, where the
        // exception can be caught.
        const Track t = MakeTrack(asset, false);
        try {
            t.graph->RegenerateAllPointAndDirection();
            ADD_FAILURE() << "no error for " << c.says;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // A lower bound, because the number of nodes the failing sub-track had already added is
        // left open.
        EXPECT_GE(t.Count(), 12) << "the main route and the first sub-track remain";
        EXPECT_NE(t.root->Find("Node Container"), nullptr);
    }
}

// The last 15 are counted over the whole list, not over the main route. With 40 + 20 nodes, 44 is
// the last one calculated and 45 to 59 are skipped, while the main route's own end is still
// written.
TEST_F(SplineInforTest, TurnValuesLookFifteenNodesAheadAndLeaveTheLast15Alone) {
    struct Case {
        const char* what;
        float degreesPerPoint;
    };
    for (const Case& c : {Case{"right", 4.0f}, Case{"left", -4.0f}, Case{"sharp right", 10.0f}, Case{"straight", 0.0f}}) {
        SCOPED_TRACE(c.what);
        // A bend of 40 nodes and a sub-track of 20 after it in the list.
        auto asset = Asset(Bend(40, c.degreesPerPoint));
        // The sub-track takes indexes 40 to 59, which makes the skipped tail of the list fall
        // entirely on it. It also gives node 5 two successors, 6 and 40.
        AddSub(*asset, Side(20, 500), 5, 6);
        const Track t = MakeTrack(asset, false);
        // Reads the nodes without the rest of the bake, so that the marker value below can be
        // planted before the turn values are calculated.
        t.graph->ReadFromTrackData(*t.root->GetComponent<LevelTrackData>());
        // 0.25 marks nodes the calculation has not touched. A marker of 0 would be
        // indistinguishable from the result for a straight route or for a node with no successor.
        for (int i = 0; i < t.Count(); ++i) t.Node(i).TurnLeftRight = 0.25f;
        t.graph->CalculateLeftRight();
        // Maps a turn of -70 to 70 degrees onto -1 to 1. At 4 degrees per point, 14.5 steps make
        // 58 degrees and a value of about 0.83; at 10 degrees they make 145, which clamps to 1.
        // From node 35 the last pair reached is 38 and 39, 3 and 4 steps ahead, so the mean is 3.5
        // steps: 14 degrees and a value of 0.2.
        const auto expected = [&](float stepsAhead) { return TMath::RemapClamp(stepsAhead * c.degreesPerPoint, -70, 70, -1, 1); };
        // 15 steps ahead the direction is the mean of the 14th and 15th: 14.5 steps of the bend.
        EXPECT_NEAR(t.Node(0).TurnLeftRight, expected(14.5f), 0.01f);
        EXPECT_NEAR(t.Node(5).TurnLeftRight, expected(14.5f), 0.01f) << "a branch looks along its first next node";
        // Near the end of the open main route the look-ahead stops at the last pair it reached.
        EXPECT_NEAR(t.Node(35).TurnLeftRight, expected(3.5f), 0.01f);
        EXPECT_EQ(t.Node(39).TurnLeftRight, 0.0f) << "no next node";
        for (int i = 45; i < 60; ++i) EXPECT_EQ(t.Node(i).TurnLeftRight, 0.25f) << "node " << i;
        EXPECT_NE(t.Node(44).TurnLeftRight, 0.25f);
    }
    // The boundary of the same rule: 15 nodes leave none to calculate, and 16 leave just node 0,
    // so node 1 stays at 0 although the route bends there.
    const Track shortRoute = MakeTrack(Asset(Bend(15, 8.0f)));
    for (int i = 0; i < shortRoute.Count(); ++i) EXPECT_EQ(shortRoute.Node(i).TurnLeftRight, 0.0f) << "fewer than 16 nodes";
    const Track sixteen = MakeTrack(Asset(Bend(16, 8.0f)));
    EXPECT_GT(sixteen.Node(0).TurnLeftRight, 0.0f);
    EXPECT_EQ(sixteen.Node(1).TurnLeftRight, 0.0f);
}

// A path is made of runs, which break where the route branches or joins. The reported length adds
// the steps inside the runs and leaves out the steps that connect them, so it can be shorter than
// the distance driven.
TEST_F(SplineInforTest, FindPathTakesTheMainRouteFirstAndCountsOnlyTheRunsOwnSteps) {
    auto asset = Main(30);
    AddSub(*asset, Side(5), 10, 20);
    const Track t = MakeTrack(asset);
    float length = 0.0f;
    EXPECT_EQ(Indices(t.graph->FindPath(t.Node(4), t.Node(4), length)), (std::vector<int>{4}));
    EXPECT_FLOAT_EQ(length, 0.0f);

    // The path has 29 steps of 3 m, 87 m in all, but two of them cross between runs. The length is
    // therefore 27 steps, or 81 m.
    const auto whole = t.graph->FindPath(t.Node(0), t.Node(29), length);
    ASSERT_EQ(whole.size(), 30u);
    EXPECT_EQ(whole[11]->PosInList, 11);
    // Runs 0..10, 11..19 and 20..29: the steps 10→11 and 19→20 between runs are not counted.
    EXPECT_FLOAT_EQ(length, 3.0f * (10 + 8 + 9));
    EXPECT_FLOAT_EQ(t.graph->CalculateLengthInSpline(t.Node(0), t.Node(29)), length);

    // Starting on the sub-track, two steps lead to node 34 and five more run from 20 to 25. The
    // step from 34 to 20 is not counted, which gives 21 m.
    const auto viaSub = t.graph->FindPath(t.Node(32), t.Node(25), length);
    EXPECT_EQ(Indices(viaSub), (std::vector<int>{32, 33, 34, 20, 21, 22, 23, 24, 25}));
    EXPECT_FLOAT_EQ(length, 3.0f * 2 + 3.0f * 5);

    // Links are followed forwards, so an open route has no way back from 25 to 3. An empty path
    // comes with length -1, which tells it apart from the one-node path of length 0.
    EXPECT_TRUE(t.graph->FindPath(t.Node(25), t.Node(3), length).empty());
    EXPECT_FLOAT_EQ(length, -1.0f);
    EXPECT_EQ(t.graph->GetNodeRange(t.Node(33), t.Node(34)).size(), 2u);
}

// The list starts with the run that holds the target and ends with the one that holds the start. A
// reader who wants driving order must walk it from the back.
TEST_F(SplineInforTest, RunsToTheEndOfASubTrackedRouteComeFinishFirstWithTheirLevels) {
    auto asset = Main(30);
    AddSub(*asset, Side(5), 10, 20);
    const Track t = MakeTrack(asset);
    const SequenceList runs = t.graph->GetSequence(t.Node(0), t.Node(29));
    ASSERT_EQ(runs.size(), 4u);
    struct Expected {
        int first, last, level;
    };
    // First node, last node and level of each run. The level is the number of runs passed since
    // the start: 0..10 has 0, the two alternatives 11..19 and 30..34 have 1, and the run where
    // they rejoin has 2.
    const Expected expected[] = {{20, 29, 2}, {11, 19, 1}, {30, 34, 1}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RunNodes(*runs[i]).front(), expected[i].first) << "run " << i;
        EXPECT_EQ(RunNodes(*runs[i]).back(), expected[i].last) << "run " << i;
        EXPECT_EQ(runs[i]->LevelBranch, expected[i].level) << "run " << i;
    }
    EXPECT_FLOAT_EQ(runs[3]->Length, 30.0f);
    // Runs refer to each other by plain pointers to the runs held in this list, and the main route
    // again comes before the sub-track.
    EXPECT_EQ(runs[3]->NextSequences, (std::vector<Sequence*>{runs[1].get(), runs[2].get()}));
    EXPECT_EQ(runs[0]->PrevSequences, (std::vector<Sequence*>{runs[1].get(), runs[2].get()}));
    EXPECT_TRUE(runs[3]->PrevSequences.empty());
    EXPECT_EQ(runs[2]->PrevSequences, (std::vector<Sequence*>{runs[3].get()}));

    // No branch or join lies between 2 and 6, so a single run results, cut at the two requested
    // nodes rather than at the ends of the longer run around them.
    const SequenceList toMiddle = t.graph->GetSequence(t.Node(2), t.Node(6));
    ASSERT_EQ(toMiddle.size(), 1u);
    EXPECT_EQ(RunNodes(*toMiddle[0]), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(SplineInforTest, RunsBetweenOneNodeAndItselfLogAndHoldThatNode) {
    const Track t = MakeTrack(Main(10));
    // Capturing begins after the bake, so messages logged while building the track cannot affect
    // the count.
    Engine::LogCapture log;
    const SequenceList runs = t.graph->GetSequence(t.Node(3), t.Node(3));
    EXPECT_EQ(log.Count(LogLevel::Error, "2 Node giong nhau!"), 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(RunNodes(*runs[0]), (std::vector<int>{3}));
}

// Without arguments the split covers all 35 nodes. The loop's closing link must neither visit a
// node twice nor leave one out. The run starting at node 0 again comes last, but unlike on the
// open route it now has a previous run.
TEST_F(SplineInforTest, TheWholeGraphSplitsIntoRunsHoldingEachNodeOnce) {
    auto asset = Main(30, true);
    AddSub(*asset, Side(5), 10, 20);
    const Track t = MakeTrack(asset);
    const SequenceList runs = t.graph->GetSequence();
    std::vector<int> seen(35, 0);
    for (const auto& run : runs)
        for (int n : RunNodes(*run)) ++seen[static_cast<std::size_t>(n)];
    for (int n = 0; n < 35; ++n) EXPECT_EQ(seen[static_cast<std::size_t>(n)], 1) << "node " << n;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(RunNodes(*runs.back()).front(), 0);
    // The loop closes from the run ending at 29 back into the run starting at 0.
    EXPECT_EQ(runs.back()->PrevSequences.size(), 1u);
}

// The graph is wired by hand to get a node that is named as a neighbour but lies in no run. The
// missing neighbour is logged once, and the runs that were found are still returned.
TEST_F(SplineInforTest, LinkingTheWholeGraphReportsANeighbourInNoRun) {
    Engine::GameObject& root = Engine::GameObject::Create("Graph");
    SplineInfor& graph = root.AddComponent<SplineInfor>();
    // PosInList must equal the order in which the nodes are added, because the link lists hold
    // indexes into that order.
    for (int i = 0; i < 3; ++i) {
        NodeInfor& node = root.CreateChild("Node " + std::to_string(i)).AddComponent<NodeInfor>();
        node.PosInList = i;
        node.Position = {0, 0, 3.0f * i};
        node.splineInfor = Ref<SplineInfor>(graph);
        graph.AddNode(node);
    }
    // Node 2 leads into node 1 but cannot be reached from node 0.
    graph.NodePoints()[0]->NextNodes = {1};
    graph.NodePoints()[1]->PrevNodes = {0, 2};
    graph.NodePoints()[2]->NextNodes = {1};
    Engine::LogCapture log;
    const SequenceList runs = graph.GetSequence();
    // Node 1 has two predecessors, so it starts a run of its own instead of extending the run of
    // node 0.
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "khong tim thay node Node 2 trong sequence nao!"), 1);
}

// The flag alone sets the direction and the step counts by its size: from 8, both 3 and -3
// clockwise give 11, which wraps to 1 in a list of ten. Anticlockwise from 2, a step of -5 gives
// -3, which wraps to 7.
TEST_F(SplineInforTest, StepsAlongTheListWrapBothWays) {
    const Track t = MakeTrack(Main(10));
    struct Case {
        int current, step;
        bool clockwise;
        int expected;
    };
    for (const Case& c : {Case{0, 3, false, 7}, Case{0, 3, true, 3}, Case{8, -3, true, 1}, Case{8, 3, true, 1}, Case{2, -5, false, 7}})
        EXPECT_EQ(t.graph->GetNextIPosition(c.current, c.step, c.clockwise), c.expected);
}

TEST_F(SplineInforTest, NeighbourListsResolveOnceAndKeepWhatTheyFound) {
    const Track t = MakeTrack(Main(5));
    NodeInfor& node = t.Node(2);
    ASSERT_EQ(node.NextNodesList().size(), 1u);
    EXPECT_EQ(node.NextNodesList()[0].Get(), &t.Node(3));
    EXPECT_EQ(node.PrevNodesList()[0].Get(), &t.Node(1));
    // The list was resolved above, so an index added afterwards has no effect on this node. Links
    // must be complete before the first call.
    node.NextNodes.push_back(4);
    EXPECT_EQ(node.NextNodesList().size(), 1u);
    // The copy takes over the indexes 3 and 4 but not the resolved list, so it finds both
    // neighbours.
    NodeInfor& copy = Engine::Instantiate(node);
    EXPECT_EQ(copy.NextNodesList().size(), 2u) << "a copy resolves afresh";
}

// With no nodes there is no valid index to return, so both queries throw. Otherwise the nearest
// node wins even when the position is far off the route: z = 100 gives the last node, 9, and z =
// -5 gives the direction of node 0.
TEST_F(SplineInforTest, NearestNodeQueriesNeedNodesAndMatchTheClosestNode) {
    const Track empty = MakeTrack(Asset({}));
    EXPECT_THROW(empty.graph->GetNearestPosition({0, 0, 0}), std::out_of_range);
    EXPECT_THROW(empty.graph->GetNodeNearestPosition({0, 0, 0}), std::out_of_range);
    const Track t = MakeTrack(Main(10));
    // z = 13 lies 1 m past node 4 and 2 m short of node 5. The offsets in x and y are the same for
    // both and do not change the choice.
    EXPECT_EQ(t.graph->GetNearestPosition({1, 5, 13.0f}), 4);
    EXPECT_EQ(t.graph->GetNodeNearestPosition({0, 0, 100}).PosInList, 9);
    EXPECT_EQ(t.graph->GetDirectionOfNearestPoint({0, 0, -5}), Vector3::forward);
}

// Distances are measured along the runs to node 30, so they inherit the uncounted steps between
// runs. They are not a strict measure of position: nodes 25 and 26 both get 12 m.
TEST_F(SplineInforTest, DistanceToFinishFallsToZeroAtTheFinishAndBelowPastIt) {
    auto asset = Main(40);
    AddSub(*asset, Side(5), 10, 20);
    // One point makes node 45, a dead end off node 25. It also splits the main route into runs at
    // 25 and 26.
    AddSub(*asset, Side(1, 90), 25, -1);  // leads nowhere
    const Track t = MakeTrack(asset);
    t.graph->CalculateLengthToFinish(t.Node(30));
    const float toFinish = t.graph->CalculateLengthInSpline(t.Node(0), t.Node(30));
    EXPECT_FLOAT_EQ(t.Node(0).DistanceToFinish, toFinish);
    EXPECT_FLOAT_EQ(t.Node(30).DistanceToFinish, 0.0f);
    // The branch at 25 splits runs: the step from 25 into 26 is not counted.
    for (int i = 26; i <= 30; ++i) EXPECT_FLOAT_EQ(t.Node(i).DistanceToFinish, 3.0f * (30 - i));
    for (int i = 21; i <= 25; ++i) EXPECT_FLOAT_EQ(t.Node(i).DistanceToFinish, 3.0f * (30 - i) - 3.0f);
    // Nodes beyond the finish get the distance driven past it, negated: -3 for node 31 down to -27
    // for node 39.
    for (int i = 31; i < 40; ++i) EXPECT_FLOAT_EQ(t.Node(i).DistanceToFinish, -3.0f * (i - 30)) << "past the finish";
    for (int i = 41; i < 45; ++i) EXPECT_LT(t.Node(i).DistanceToFinish, t.Node(i - 1).DistanceToFinish) << "along the sub-track";
    EXPECT_FLOAT_EQ(t.Node(45).DistanceToFinish, t.Node(25).DistanceToFinish) << "no route: the first previous node's value";

    // On a loop the node after the finish has nearly a full lap ahead of it. Node 1 has 18 steps
    // of 3 m to node 19 and then the closing 57 m, 111 m in all, while the finish node itself
    // stays at 0 rather than a whole lap.
    const Track loop = MakeTrack(Main(20, true));
    loop.graph->CalculateLengthToFinish(loop.Node(0));
    EXPECT_FLOAT_EQ(loop.Node(0).DistanceToFinish, 0.0f);
    // This loop closes with a 57 m step from its last node back to its first.
    EXPECT_FLOAT_EQ(loop.Node(1).DistanceToFinish, 3.0f * 18 + 57.0f);
    EXPECT_FLOAT_EQ(loop.Node(19).DistanceToFinish, 57.0f);
}

// Each sign is first tied to its nearest node, and the nodes then look forward along the links for
// such a node. The signs therefore stand a little off the route but clearly closest to one node.
TEST_F(SplineInforTest, EveryNodeLearnsTheNextSignAheadAndItsPathLength) {
    auto asset = Main(40);
    AddSub(*asset, Side(5), 10, 20);
    const Track t = MakeTrack(asset);
    Engine::GameObject& container = t.root->CreateChild("Road Signs");
    // The signs are looked up through this reference, so it has to be set before the calculation.
    t.info->RoadSignContainer = Ref<Engine::GameObject>(container);
    auto sign = [&](const Vector3& at, SignRoad::RoadSign kind) -> SignRoad& {
        Engine::GameObject& o = container.CreateChild("Sign");
        o.SetPosition(at);
        SignRoad& s = o.AddComponent<SignRoad>();
        s.Sign = kind;
        return s;
    };
    SignRoad& onSub = sign({21, 0, 40}, SignRoad::RoadSign::Left);  // nearest node 42, the sub-track's third
    SignRoad& ahead = sign({6, 0, 75}, SignRoad::RoadSign::Right);  // nearest node 25
    // Stands beside node 33. If an inactive sign were considered, node 26 would find this one and
    // the last check would fail.
    SignRoad& hidden = sign({6, 0, 100}, SignRoad::RoadSign::TurnBack);
    hidden.GetGameObject().SetActive(false);
    t.graph->CalculateSignRoadData();
    EXPECT_EQ(onSub.NearestNodeInfor()->PosInList, 42);
    EXPECT_EQ(ahead.NearestNodeInfor()->PosInList, 25);

    // An assertion rather than an expectation, because the following lines dereference the data.
    ASSERT_TRUE(t.Node(0).NearestSignRoadData);
    EXPECT_EQ(t.Node(0).NearestSignRoadData->signRoad.Get(), &ahead) << "the main route is searched first";
    EXPECT_FLOAT_EQ(t.Node(0).NearestSignRoadData->Distance, t.graph->CalculateLengthInSpline(t.Node(0), t.Node(25)));
    EXPECT_EQ(t.Node(40).NearestSignRoadData->signRoad.Get(), &onSub);
    // Two steps of 3 m lead from node 40 to 42. A node that has the sign beside it reports that
    // sign at distance 0.
    EXPECT_FLOAT_EQ(t.Node(40).NearestSignRoadData->Distance, 6.0f);
    EXPECT_EQ(t.Node(42).NearestSignRoadData->signRoad.Get(), &onSub);
    EXPECT_FLOAT_EQ(t.Node(42).NearestSignRoadData->Distance, 0.0f);
    // Node 43 has passed the sub-track's sign, so the search goes on through 44 and the join at 20
    // to the sign at node 25.
    EXPECT_EQ(t.Node(43).NearestSignRoadData->signRoad.Get(), &ahead);
    EXPECT_FALSE(t.Node(26).NearestSignRoadData) << "no sign ahead: the node keeps what it had";
}
