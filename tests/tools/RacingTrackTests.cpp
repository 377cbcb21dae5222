// The track builder: race points, run-out points, turn nodes and turn-wall curves.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/engine/VectorNear.h"
#include "tests/tools/RoadRigs.h"

using namespace RoadRigs;
using Engine::LogLevel;

namespace {

// Makes the entries of a track by hand. Every helper call gives a new entry, even for the same
// line or junction, which matters where a test compares entries by pointer.
class RacingTrackTest : public EngineTest {
protected:
    // With `inverse` the line is driven from its authored end to its start.
    static std::shared_ptr<RoadNode> LineEntry(RoadLine& line, bool inverse = false) {
        auto n = std::make_shared<RoadNode>();
        n->Line = Ref<RoadLine>(line);
        n->Inverse = inverse;
        return n;
    }
    static std::shared_ptr<RoadNode> CrossEntry(Crossline& cross) {
        auto n = std::make_shared<RoadNode>();
        n->Cross = Ref<Crossline>(cross);
        return n;
    }
};

}  // namespace

TEST_F(RacingTrackTest, ALineIsSampledEvery3MetresWithItsExactEndLast) {
    struct Case {
        float length;
        std::vector<float> distances;
    };
    // A length of 10 gives 0, 3, 6 and 9 and then the end at 10. At 6 the end already falls on a 3
    // m step and is not repeated, and a line of no length gives no points at all.
    for (const Case& c : {Case{10, {0, 3, 6, 9, 10}}, Case{2, {0, 2}}, Case{3, {0, 3}}, Case{6, {0, 3, 6}}, Case{0, {}}}) {
        SCOPED_TRACE(c.length);
        Loop::Reset();
        RacingTrack& track = Builder();
        track.Nodes.push_back(LineEntry(Line("L", {0, 0, 0}, {0, 0, c.length})));
        const auto points = track.GetRaceTrackPoint(0);
        const auto distances = Distances(points);
        ASSERT_EQ(distances.size(), c.distances.size());
        for (std::size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], c.distances[i], 1e-3f);
        for (const SplinePosLength& p : points) {
            ExpectNear(p.Direction, Vector3::forward);
            ExpectNear(p.Normal, Vector3::up);
        }
    }
}

TEST_F(RacingTrackTest, StartAndEndCutTheFirstAndLastLines) {
    struct Case {
        float start, end;
        std::vector<float> from;
    };
    // Start and End are fractions of the line. On 10 m, a start of 0.5 samples from 5 in 3 m
    // steps: 5, 8, then the end at 10. From 0.2 to 0.6 gives 2, 5 and the cut at 6. Nothing is
    // left when the start is at or past the end.
    for (const Case& c : {Case{1, 1, {}}, Case{0.5f, 1, {5, 8, 10}}, Case{0.2f, 0.6f, {2, 5, 6}}, Case{0.7f, 0.2f, {}}}) {
        SCOPED_TRACE(c.start);
        Loop::Reset();
        RacingTrack& track = Builder();
        track.Nodes.push_back(LineEntry(Line("L", {0, 0, 0}, {0, 0, 10})));
        track.Start = c.start;
        track.End = c.end;
        const auto points = track.GetRaceTrackPoint(0);
        // Has to stop the test on a mismatch, since the loop indexes both lists by the size of
        // one.
        ASSERT_EQ(points.size(), c.from.size());
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].Position.z, c.from[i], 1e-3f);
    }
}

TEST_F(RacingTrackTest, AJunctionAddsTenCurvePointsAndAnInverseLineRunsBackwards) {
    RacingTrack& track = Builder();
    RoadLine& l1 = Line("L1", {0, 0, 0}, {0, 0, 20});
    RoadLine& l2 = Line("L2", {30, 0, 30}, {10, 0, 30});  // authored towards the junction
    Crossline& j = Junction("J", {0, 0, 30});
    track.Nodes = {LineEntry(l1), CrossEntry(j), LineEntry(l2, true)};
    const auto points = track.GetRaceTrackPoint(0);
    // Each 20 m line gives seven samples from 0 to 18 plus its end, so 8. The curve fills indexes
    // 8 to 17 from t = 0 in steps of 0.1. It leaves out t = 1, which is the next line's first
    // point at index 18.
    ASSERT_EQ(points.size(), 8u + 10u + 8u);
    ExpectNear(points[8].Position, {0, 0, 20});
    // The curve at t = 0.5.
    ExpectNear(points[13].Position, {2.5f, 0, 27.5f});
    // The exact tangent at t = 0.5 runs along (10, 0, 30) - (0, 0, 20) = (10, 0, 10). The wide
    // tolerance leaves room for a direction that is only close to it.
    ExpectNear(points[13].Direction, Vector3(1, 0, 1).normalized(), 0.2f);
    ExpectNear(points[18].Position, {10, 0, 30});
    ExpectNear(points.back().Position, {30, 0, 30});
    ExpectNear(points.back().Direction, Vector3::right);
    // Distance grows by the straight gap between neighbouring points, also along the curve and
    // across the seams between entries.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(points[i].Distance - points[i - 1].Distance, Vector3::Distance(points[i].Position, points[i - 1].Position), 1e-3f);
    // Compares pointers: the result must hold the track's own entry, not a copy of it.
    EXPECT_EQ(track.GetTurnNodes(0), (RoadNodes{track.Nodes[1]}));

    // A junction next to a junction ends the points there.
    track.Nodes = {LineEntry(l1), CrossEntry(j), CrossEntry(Junction("K", {0, 0, 60})), LineEntry(l2, true)};
    // Just the 8 points of the first line remain; neither a curve nor the last line follows.
    EXPECT_EQ(track.GetRaceTrackPoint(0).size(), 8u);
}

TEST_F(RacingTrackTest, ACircuitEndsWithItsFirstLineAgain) {
    RacingTrack& track = Builder();
    RoadLine& l1 = Line("L1", {0, 0, 0}, {0, 0, 30});
    RoadLine& l2 = Line("L2", {30, 0, 30}, {30, 0, 0});
    Crossline& j1 = Junction("J1", {0, 0, 45});
    Crossline& j2 = Junction("J2", {30, 0, -15});
    track.Nodes = {LineEntry(l1), CrossEntry(j1), LineEntry(l2), CrossEntry(j2)};
    // Makes the four entries count as five, with the first line driven again at the end.
    track.Loop = true;
    // Both cuts fall on L1, which is the first and the last line of the lap. Half of its 30 m puts
    // the start and the finish at z = 15.
    track.Start = 0.5f;
    track.End = 0.5f;
    const RoadNodes entries = track.GetRoadNodes(0);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.back(), track.Nodes.front()) << "the same entry";
    const auto points = track.GetRaceTrackPoint(0);
    ExpectNear(points.front().Position, {0, 0, 15});
    ExpectNear(points.back().Position, {0, 0, 15});
    EXPECT_TRUE(track.GetFinishRaceTrackPoint().empty());
    // A circuit without entries has no first line to repeat, and asking for its entries throws.
    track.Nodes.clear();
    EXPECT_THROW(track.GetRoadNodes(0), std::invalid_argument);
}

TEST_F(RacingTrackTest, ASubRouteJoinsWithTenPointsAndRejoinsWithElevenOnTheMainRoute) {
    RacingTrack& track = Builder();
    RoadLine& l1 = Line("L1", {0, 0, 0}, {0, 0, 30});
    RoadLine& l2 = Line("L2", {0, 0, 60}, {0, 0, 90});
    RoadLine& l3 = Line("L3", {0, 0, 120}, {0, 0, 150});
    RoadLine& side = Line("S", {30, 0, 45}, {30, 0, 105});
    Crossline& j1 = Junction("J1", {0, 0, 45});
    Crossline& j2 = Junction("J2", {0, 0, 105});
    track.Nodes = {LineEntry(l1), CrossEntry(j1), LineEntry(l2), CrossEntry(j2), LineEntry(l3)};
    // The sub-route starts and ends with junctions of the main route, through entries of its own
    // that share only the Crossline.
    track.SubNodes1 = {CrossEntry(j1), LineEntry(side), CrossEntry(j2)};
    EXPECT_TRUE(track.HaveSubTrack());
    const auto points = track.GetRaceTrackPoint(1);
    // Ten points join, the 60 m side line gives 21 (0 to 60 in 3 m steps, the end on a step), and
    // the rejoin has eleven because it includes its end at t = 1.
    ASSERT_EQ(points.size(), 10u + 21u + 11u);
    ExpectNear(points.front().Position, {0, 0, 30});
    // The rejoin ends on the main route's next line.
    ExpectNear(points.back().Position, {0, 0, 120});
    // The very last point has no next point to face and keeps a zero direction; the one before it
    // does not.
    EXPECT_EQ(points.back().Direction, Vector3::zero);
    EXPECT_NE(points[points.size() - 2].Direction, Vector3::zero);
    // Sub-route junctions carry no turn wall.
    EXPECT_TRUE(track.GetTurnNodes(0).empty());
    int id = -1;
    // The search goes by junction, so it finds the main route's entry and not the one in
    // SubNodes1. `id` receives its index.
    EXPECT_EQ(track.FindMainTrackNode(&j2, id), track.Nodes[3]);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(track.FindMainTrackNode(&Junction("Elsewhere", {}), id), nullptr);
    // After a miss `id` is the number of entries, not -1, so callers must test the returned
    // pointer before using it as an index.
    EXPECT_EQ(id, 5);

    // Joining at the main route's last entry stops before that junction.
    track.Nodes = {LineEntry(l1), CrossEntry(j1), LineEntry(l2), CrossEntry(j2)};
    // With J2 last there is no main line to rejoin, and the eleven rejoin points fall away.
    EXPECT_EQ(track.GetRaceTrackPoint(1).size(), 10u + 21u);
}

TEST_F(RacingTrackTest, TheRunOutStartsWhereTheRacePartEnds) {
    RacingTrack& track = Builder();
    RoadLine& l1 = Line("L1", {0, 0, 0}, {0, 0, 30});
    RoadLine& l2 = Line("L2", {0, 0, 30}, {0, 0, 60});
    auto runOut = LineEntry(l2);
    // This flag splits the list: the race part ends before the entry, and the run-out goes on from
    // there.
    runOut->AIFinishRoad = true;
    track.Nodes = {LineEntry(l1), runOut};
    // End cuts the last line of the race part, L1, at z = 15. FinishAI cuts the run-out's last
    // line, L2, which runs from 30 to 60, at z = 45.
    track.End = 0.5f;
    track.FinishAI = 0.5f;
    const auto race = track.GetRaceTrackPoint(0);
    ExpectNear(race.back().Position, {0, 0, 15});
    const auto finish = track.GetFinishRaceTrackPoint();
    ASSERT_FALSE(finish.empty());
    // A repeat of the race part's last point.
    ExpectNear(finish.front().Position, {0, 0, 15});
    ExpectNear(finish.back().Position, {0, 0, 45});
    // The run-out measures its distance from zero again instead of carrying on from the race part.
    EXPECT_FLOAT_EQ(finish.front().Distance, 0.0f);

    // With the first entry flagged as well, no race part is left, and a run-out without one is
    // empty too.
    track.Nodes.front()->AIFinishRoad = true;
    EXPECT_TRUE(track.GetRaceTrackPoint(0).empty());
    EXPECT_TRUE(track.GetFinishRaceTrackPoint().empty());
    // Fresh entries carry no flag, so there is a race part but no run-out.
    track.Nodes = {LineEntry(l1), LineEntry(l2)};
    EXPECT_TRUE(track.GetFinishRaceTrackPoint().empty());
    // An empty slot in the list is an error and throws; it is not skipped.
    track.Nodes.push_back(nullptr);
    EXPECT_THROW(track.GetRaceTrackPoint(0), std::invalid_argument);
}

TEST_F(RacingTrackTest, TheTurnWallRunsRoundTheOuterCornerOncePerMatchingArm) {
    RacingTrack& track = Builder();
    RoadLine& l1 = Line("L1", {0, 0, 0}, {0, 0, 20});
    RoadLine& l2 = Line("L2", {10, 0, 30}, {40, 0, 30});
    Crossline& j = Junction("J1", {0, 0, 30});
    // The wall comes from the junction's arm records, matched by the lines before and after the
    // entry, so without this call there would be none.
    Arm(j, l1, l2);
    track.Nodes = {LineEntry(l1), CrossEntry(j), LineEntry(l2)};
    track.Nodes[1]->TurnInverse = true;
    track.Nodes[1]->CollisionExpand = 2.0f;
    const auto wall = track.GetTurnCollisionPoint(track.Nodes[1]);
    // Eleven points are one curve from t = 0 to t = 1 with both ends included.
    ASSERT_EQ(wall.size(), 11u);
    // 9 m road, 2.5 m sides and a 3 m pavement: 10 m out, on the left of the driving direction.
    ExpectNear(wall.front().Position, {10, 0, 40});
    // The wall begins beside L2's start (10, 0, 30), moved 10 m along z, and ends here beside L1's
    // end (0, 0, 20), moved 10 m along -x. For this entry it thus runs against the driving
    // direction.
    ExpectNear(wall.back().Position, {-10, 0, 20});
    const auto road = track.GetRaceTrackPoint(0);
    for (const SplinePosLength& p : wall) {
        ExpectNear(p.Normal, Vector3::up);
        float nearest = 1e9f;
        for (const SplinePosLength& r : road) nearest = std::min(nearest, Vector3::Distance(p.Position, r.Position));
        // The wall stands 10 m out at both ends, and half a metre is left as tolerance for the
        // nearest sampled road point.
        EXPECT_GT(nearest, 9.5f) << "beyond the road's outer edge, not across the corner";
        EXPECT_FLOAT_EQ(p.Distance, 0.0f);
    }
    EXPECT_EQ(wall.back().Direction, Vector3::zero);

    Arm(j, l2, l1);  // a second record for the same two lines
    const auto twice = track.GetTurnCollisionPoint(track.Nodes[1]);
    // The order of the lines in a record does not matter: both records match and each adds its own
    // 11 points.
    ASSERT_EQ(twice.size(), 22u);
    // The track's own value moves the whole wall outwards: 1 m more takes its first point from z =
    // 40 to 41.
    track.CollisionExpand = 1.0f;
    ExpectNear(track.GetTurnCollisionPoint(track.Nodes[1]).front().Position, {10, 0, 41});
    // A wall needs a line on either side of the junction, and the first entry has nothing before
    // it.
    EXPECT_TRUE(track.GetTurnCollisionPoint(track.Nodes[0]).empty()) << "the first entry";
    EXPECT_TRUE(track.GetTurnCollisionPoint(std::make_shared<RoadNode>()).empty()) << "not an entry";
}

TEST_F(RacingTrackTest, AnArmWithoutItsRoadMeshesIsLoggedAndGivesNoWall) {
    RacingTrack& track = Builder();
    RoadLine& l1 = Line("L1", {0, 0, 0}, {0, 0, 20});
    RoadLine& l2 = Line("L2", {10, 0, 30}, {40, 0, 30});
    Crossline& j = Junction("J1", {0, 0, 30});
    Arm(j, l1, l2);
    // The first record is complete, yet this one alone empties the whole result. The log calls it
    // id 1, as records count from 0.
    Arm(j, l1, l2).RoadMesh2.Reset();
    track.Nodes = {LineEntry(l1), CrossEntry(j), LineEntry(l2)};
    // Must exist before the call whose error it is to count.
    Engine::LogCapture log;
    EXPECT_TRUE(track.GetTurnCollisionPoint(track.Nodes[1]).empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "J1 id: 1 have no Segments"), 1);

    Crossline& bare = Junction("Bare", {0, 0, 30}, false);
    track.Nodes[1] = CrossEntry(bare);
    EXPECT_TRUE(track.GetTurnCollisionPoint(track.Nodes[1]).empty());
    EXPECT_TRUE(track.GetTurnNodes(0).empty()) << "no mesh generator, no pavement";
}

TEST_F(RacingTrackTest, AddOperationsAppendToTheCurrentList) {
    RacingTrack& track = Builder();
    RoadLine& line = Line("L", {0, 0, 0}, {0, 0, 9});
    Crossline& cross = Junction("J", {});
    track.AddRoad(line);
    // Selects the list that the Add calls append to: 0, as at the start, is Nodes and 2 is
    // SubNodes2.
    track.CurrentNodes = 2;
    track.AddCross(cross, true);
    // Goes to Nodes although SubNodes2 is selected, because the run-out belongs to the main route.
    // That is why Nodes has two entries and SubNodes2 one.
    track.AddFinishAIRoad(line);
    EXPECT_EQ(track.Nodes.size(), 2u);
    EXPECT_TRUE(track.Nodes[1]->AIFinishRoad);
    ASSERT_EQ(track.SubNodes2.size(), 1u);
    EXPECT_TRUE(track.SubNodes2[0]->AIFinishRoad);
    EXPECT_TRUE(track.NodeInSubTrack(*track.SubNodes2[0]));
    EXPECT_FALSE(track.NodeInSubTrack(*track.Nodes[0]));
    Vector3 a(1, 0, 0), b(0, 0, 1);
    RacingTrack::SwapVector3(a, b);
    EXPECT_EQ(a, Vector3(0, 0, 1));
}
