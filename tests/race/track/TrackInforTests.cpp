// The track root's bake: start and finish nodes, lap length and lap checkpoints, spawn points.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "tests/race/track/TrackRigs.h"

using namespace TrackRigs;

namespace {

// Gates builds the start and finish objects that a bake reads, and CheckPoints reduces the baked
// checkpoints to list positions, so a test can compare them with plain numbers.
class TrackInforTest : public EngineTest {
protected:
    /// Start and finish objects with trigger volumes at the given positions.
    static void Gates(const Track& t, const Vector3& start, const Vector3& finish) {
        GameObject& s = t.root->CreateChild("Start");
        s.SetPosition(start);
        // The order matters: the collider below goes on Child(1), which is "Start Line". "Spawn 2"
        // has a capital S, so the spawn test expects it to be left out.
        for (const char* name : {"spawn 0", "Start Line", "spawn 1", "Spawn 2", "spawn 3"}) s.CreateChild(name);
        GameObject& f = t.root->CreateChild("Finish");
        f.SetPosition(finish);
        t.info->StartObject = Ref<GameObject>(s);
        t.info->FinishObject = Ref<GameObject>(f);
        t.info->StartCollider = Ref<Collider>(s.Child(1).AddComponent<BoxCollider>());
        t.info->FinishCollider = Ref<Collider>(f.AddComponent<BoxCollider>());
    }
    static std::vector<int> CheckPoints(const Track& t) {
        std::vector<int> out;
        for (const auto& c : t.info->CheckPoints()) out.push_back(c->PosInList);
        return out;
    }
};

}  // namespace

TEST_F(TrackInforTest, AnOpenTrackMeasuresStartToFinishAndChecksOnlyTheStretchesEveryCarDrives) {
    auto asset = Asset(Straight({0, 0, 0}, {0, 0, 3}, 40));
    AddSub(*asset, Straight({20, 0, 33}, {0, 0, 3}, 5), 10, 20);
    const Track t = MakeTrack(asset);
    // Nodes stand at z = 3i, so z = 6.5 is nearest node 2 (z = 6) and z = 81.5 is nearest node 27
    // (z = 81). The 1 m sideways offset must not change that.
    Gates(t, {1, 0, 6.5f}, {-1, 0, 81.5f});
    t.info->ReCalculate();
    EXPECT_EQ(t.info->StartNodeInfor->PosInList, 2);
    EXPECT_EQ(t.info->FinishNodeInfor->PosInList, 27);
    EXPECT_FLOAT_EQ(t.info->Length(), t.graph->CalculateLengthInSpline(t.Node(2), t.Node(27)));
    // Runs 2..10 (level 0), 11..19 and the sub-track (a fork at level 1), 20..27 (level 2).
    EXPECT_EQ(CheckPoints(t), (std::vector<int>{5, 8, 22, 24}));
    EXPECT_EQ(Indices(t.info->GetNodesStartToEnd()).front(), 2);
    EXPECT_EQ(Indices(t.info->GetNodesStartToEnd()).back(), 27);
}

TEST_F(TrackInforTest, ALoopFinishesWhereItStartsAndMeasuresAWholeLap) {
    const Track t = MakeTrack(Asset(Straight({0, 0, 0}, {0, 0, 3}, 30), true));
    t.info->SetIsLoop(true);
    // The finish is put 60 m from the start on purpose: on a loop ReCalculate must move it onto
    // the start.
    Gates(t, {0, 0, 0.5f}, {0, 0, 60});
    t.info->ReCalculate();
    EXPECT_EQ(t.info->FinishObject->Position(), t.info->StartObject->Position());
    EXPECT_EQ(t.info->StartNodeInfor.Get(), t.info->FinishNodeInfor.Get());
    EXPECT_EQ(t.info->StartNodeInfor->PosInList, 0);
    // 30 nodes have 29 gaps of 3 m, giving 87. The jump from node 29 back to node 0 adds nothing.
    EXPECT_FLOAT_EQ(t.info->Length(), 3.0f * 29);
    EXPECT_EQ(CheckPoints(t), (std::vector<int>{10, 20})) << "one run of 30 nodes: a third and two thirds";
    const SequenceList runs = t.info->GetSequencesFromStartToEnd();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->NodeInfors.back()->PosInList, 29);
}

TEST_F(TrackInforTest, AStretchOfFewerThanThreeNodesGivesItsFirstNodeTwice) {
    const Track t = MakeTrack(Asset(Straight({0, 0, 0}, {0, 0, 3}, 10)));
    // These positions are nodes 7 and 8, a run of two nodes. A third of 2 is 0 in integer
    // division, so both checkpoints fall on the run's first node.
    Gates(t, {0, 0, 21}, {0, 0, 24});
    t.info->ReCalculate();
    EXPECT_EQ(CheckPoints(t), (std::vector<int>{7, 7}));
    EXPECT_FLOAT_EQ(t.info->Length(), 3.0f);
}

TEST_F(TrackInforTest, SpawnPointsAreTheStartsChildrenNamedSpawnInOrder) {
    const Track t = MakeTrack(Asset(Straight({0, 0, 0}, {0, 0, 3}, 10)));
    Gates(t, {0, 0, 0}, {0, 0, 27});
    t.info->GetSpawnPos();
    ASSERT_EQ(t.info->SpawnPos.size(), 3u);
    EXPECT_EQ(t.info->SpawnPos[2]->Name(), "spawn 3");
}

TEST_F(TrackInforTest, TheIdentifierReadsAsChapterAndTrack) {
    const Track t = MakeTrack(Asset({}));
    t.info->ID = "0-3";
    EXPECT_EQ(t.info->GetChapterAndTrackIndex(), (std::pair<int, int>{0, 3}));
    // In turn: empty, no dash, a letter as chapter, no track number, trailing text. The pair {0,
    // 0} is also what a valid "0-0" would give, so the Try form is checked to tell failure apart.
    for (const char* bad : {"", "3", "a-1", "1-", "1-2x"}) {
        t.info->ID = bad;
        EXPECT_EQ(t.info->GetChapterAndTrackIndex(), (std::pair<int, int>{0, 0})) << bad;
        EXPECT_FALSE(t.info->TryGetChapterAndTrackIndex()) << bad;
    }
}
