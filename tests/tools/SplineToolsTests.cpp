// The small authoring tools: grading and flattening splines, stepping by length, track numbers,
// introduction paths and the wall preview.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "race/track/TrackInfor.h"
#include "tests/race/track/TrackRigs.h"
#include "tests/tools/RoadRigs.h"
#include "tools/SplineTools.h"
#include "tools/TrackDataTools.h"

using namespace RoadRigs;
using Engine::LogLevel;

namespace {

// The handles SplineObject sets make each stretch between neighbouring points a straight line run
// at constant speed, so t turns directly into metres: on a two-point 100 m spline, t = 0.25 lies
// at 25 m.
class SplineToolsTest : public EngineTest {
protected:
    /// A spline through `points` (handles a third of the way to each neighbour) under a new object.
    static GameObject& SplineObject(const std::vector<Vector3>& points) {
        GameObject& o = GameObject::Create("Spline");
        o.AddComponent<BezierSpline>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& p = o.CreateChild("Point " + std::to_string(i));
            p.SetPosition(points[i]);
            BezierControlPoint& point = p.AddComponent<BezierControlPoint>();
            if (i > 0) point.SetPrecedingHandle((points[i - 1] - points[i]) / 3.0f);
            if (i + 1 < points.size()) point.SetFollowingHandle((points[i + 1] - points[i]) / 3.0f);
            // The normal leans off vertical, so the later checks for Vector3::up pass only if a
            // reset really levelled it.
            point.SetNormal({0.2f, 1, 0});
        }
        return o;
    }
    static std::vector<BezierControlPoint*> Points(GameObject& o) { return o.GetComponentsInChildren<BezierControlPoint>(true); }
};

}  // namespace

TEST_F(SplineToolsTest, ChapterAndTrackNumbersComeFromIdentifiersAndNames) {
    TrackInfor& track = GameObject::Create("Track").AddComponent<TrackInfor>();
    track.ID = "2-10";
    // Both overloads must give the same pair: one reads the ID, the other a free-form name in
    // which a leading "Arrow " and a trailing " - 3" are passed over.
    EXPECT_EQ(ReadTrackData::getChapterAndTrack(track), (std::pair<int, int>{2, 10}));
    for (const char* name : {"C2-Track 10", "2-10", "Arrow C2 - Track 10 - 3"})
        EXPECT_EQ(ReadTrackData::getChapterAndTrack(std::string_view(name)), (std::pair<int, int>{2, 10})) << name;
    // Both halves must be numbers; a missing separator or an unreadable half throws instead of
    // yielding a partial pair.
    for (const char* id : {"2", "2-x", "a-10", "2-"}) {
        track.ID = id;
        EXPECT_THROW(ReadTrackData::getChapterAndTrack(track), std::invalid_argument) << id;
    }
    for (const char* name : {"C2", "C2-Track", "Chapter-10"})
        EXPECT_THROW(ReadTrackData::getChapterAndTrack(std::string_view(name)), std::invalid_argument) << name;
}

// The two end points are the anchors and keep their heights. From 5 to 45 over about 400 m the
// climb is 10 per 100 m, which gives 15, 25 and 35.
TEST_F(SplineToolsTest, GradingRunsTheInnerHeightsEvenlyFromFirstToLastByDistance) {
    struct Case {
        const char* what;
        float lastHeight;
        std::vector<float> inner;
    };
    for (const Case& c : {Case{"flat", 5.0f, {5, 5, 5}}, Case{"rising", 45.0f, {15, 25, 35}}}) {
        SCOPED_TRACE(c.what);
        Loop::Reset();
        GameObject& o = SplineObject({{0, 5, 0}, {0, 9, 100}, {0, -3, 200}, {0, 20, 300}, {0, c.lastHeight, 400}});
        SplineAdjustment& tool = o.AddComponent<SplineAdjustment>();
        Engine::LogCapture log;
        tool.Adjustment();
        const auto points = Points(o);
        for (std::size_t i = 0; i < 3; ++i) {
            // The tolerance leaves room for lengths taken along the bumpy spline: its first
            // stretch rises 4 m and so measures about 100.08 of some 406.5 m, which puts point 1
            // near 14.85 rather than 15.
            EXPECT_NEAR(points[i + 1]->GetGameObject().Position().y, c.inner[i], 0.6f) << "point " << i + 1;
            EXPECT_FLOAT_EQ(points[i + 1]->GetGameObject().Position().z, 100.0f * (i + 1));
        }
        EXPECT_EQ(log.Count(LogLevel::Log, " - ("), 3);
        EXPECT_TRUE(log.Entries().front().text.starts_with("1 - ("));
        EXPECT_FLOAT_EQ(points.back()->GetGameObject().Position().y, c.lastHeight);
    }
    GameObject& two = SplineObject({{0, 0, 0}, {0, 9, 10}});
    two.AddComponent<SplineAdjustment>().Adjustment();
    EXPECT_FLOAT_EQ(Points(two)[1]->GetGameObject().Position().y, 9.0f) << "nothing with fewer than three points";
}

TEST_F(SplineToolsTest, ResetsFlattenJunctionsAndPointsAndLevelTheirHandles) {
    GameObject& o = SplineObject({{0, 5, 0}, {3, 9, 100}});
    // A sloping handle shows that levelling drops y alone: (1, 2, 3) becomes (1, 0, 3) and keeps
    // its horizontal reach.
    Points(o)[0]->SetFollowingHandle({1, 2, 3});
    Junction("J", {4, 8, 4}).GetGameObject().SetParent(&o);
    ResetPosition& reset = o.AddComponent<ResetPosition>();
    // Called before PositionY is set, this uses the default height of 2.7 and moves the junction
    // down from 8, while point 1 stays at 9.
    reset.ResetCrossPosition();
    EXPECT_EQ(o.Find("J")->Position(), Vector3(4, 2.7f, 4));
    EXPECT_EQ(Points(o)[1]->GetGameObject().Position().y, 9.0f);
    reset.PositionY = 1.0f;
    reset.ResetLinePosition();
    for (BezierControlPoint* p : Points(o)) {
        EXPECT_EQ(p->GetGameObject().Position().y, 1.0f);
        EXPECT_EQ(p->Normal(), Vector3::up);
        EXPECT_EQ(p->PrecedingHandle().y, 0.0f);
    }
    EXPECT_EQ(Points(o)[0]->FollowingHandle(), Vector3(1, 0, 3));
    EXPECT_EQ(Points(o)[1]->GetGameObject().Position().x, 3.0f);

    GameObject& other = SplineObject({{0, 0, 0}, {0, 0, 10}});
    other.AddComponent<SplineAdjustment>().ResetNormal();
    for (BezierControlPoint* p : Points(other)) EXPECT_EQ(p->Normal(), Vector3::up);
}

TEST_F(SplineToolsTest, FindNextTStepsUntilTheArcLengthIsReached) {
    const BezierSpline& spline = *SplineObject({{0, 0, 0}, {0, 0, 100}}).GetComponent<BezierSpline>();
    // A step of 0.01 is 1 m here. 24.5 m is first reached at 25 m, so t = 0.25; from 0.5 in 2 m
    // steps, 8 m falls short of 9 and 10 m gives 0.6. Starts of 0.995 and -1 are pulled to 0.98
    // and 0. With 500 m asked and doChinhXac at 20.5 the result is 0.8, where 20 m remain; 0.79
    // would leave 21 m.
    struct Case {
        float currentT, length, doChinhXac, step, expected;
    };
    // Lengths fall between steps, so the step that reaches them is plain.
    for (const Case& c : {Case{0.3f, 0, 0, 0.01f, 0.3f}, Case{0.995f, 0, 0, 0.01f, 0.98f}, Case{-1, 0, 0, 0.01f, 0},
                          Case{0, 24.5f, 0, 0.01f, 0.25f}, Case{0.5f, 9, 0, 0.02f, 0.6f}, Case{0, 500, 20.5f, 0.01f, 0.8f}})
        EXPECT_NEAR(BezierSplineExtension::FindNextT(spline, c.currentT, c.length, c.doChinhXac, c.step), c.expected, 1e-3f)
            << c.currentT << ", " << c.length;
    // The length cannot be met before the end. Adding 0.05 to 0.9 in floats may land a hair under
    // 1 and need one more step, to about 1.05, so the range allows either outcome.
    const float end = BezierSplineExtension::FindNextT(spline, 0.9f, 500, 0, 0.05f);
    EXPECT_GE(end, 1.0f - 1e-5f) << "the first step at or beyond 1";
    EXPECT_LT(end, 1.06f);
}

TEST_F(SplineToolsTest, TheWallPreviewStandsAVerticalLineOnEverySample) {
    GameObject& o = SplineObject({{0, 0, 0}, {0, 0, 50}});
    WallCollision& wall = o.AddComponent<WallCollision>();
    // Ten intervals have eleven ends, hence 11 lines, and index 5 is the middle of the 50 m
    // spline.
    wall.Smooth = 10;
    wall.Height = 6;
    const auto lines = wall.PreviewLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[5].first, Vector3(0, 0, 25));
    EXPECT_EQ(lines[5].second, Vector3(0, 6, 25));
    wall.Smooth = 0;
    EXPECT_TRUE(wall.PreviewLines().empty());
    EXPECT_TRUE(GameObject::Create("Bare").AddComponent<WallCollision>().PreviewLines().empty());
}

namespace {

class IntroducePathTest : public EngineTest {
protected:
    /// A track of `count` nodes 3 m apart with an introduction object of two three-waypoint paths.
    GenerateIntroducePath& Introduction(int count, bool loop) {
        track = TrackRigs::MakeTrack(TrackRigs::Asset(TrackRigs::Straight({0, 0, 0}, {0, 0, 3}, count), loop));
        GameObject& intro = track.root->CreateChild("Intro");
        // The waypoints start out at zero, which lets later tests recognise a path that generation
        // did not write to.
        for (int i = 0; i < 2; ++i)
            intro.CreateChild("Path " + std::to_string(i)).AddComponent<SmoothPath>().SetWaypoints(std::vector<SmoothPath::Waypoint>(3));
        return intro.AddComponent<GenerateIntroducePath>();
    }
    TrackRigs::Track track;
};

}  // namespace

TEST_F(IntroducePathTest, PathsStartInTheFirst70PercentWithWaypoints75MetresApart) {
    GenerateIntroducePath& gen = Introduction(200, false);
    Engine::Random::InitState(5);
    gen.Gen();
    for (SmoothPath* path : gen.GetGameObject().GetComponentsInChildren<SmoothPath>()) {
        const Vector3 start = path->GetGameObject().Position();
        // The furthest start allowed is 420 m and the track ends at 597 m, so two walks of 75 m
        // still fit and no dead end shortens them.
        EXPECT_LE(start.z, 0.7f * 200 * 3);
        EXPECT_EQ(path->GetGameObject().Rotation(), Quaternion::identity);
        // Waypoints are relative to the path object, which itself sits on the start node, so these
        // values hold wherever the draw puts it.
        EXPECT_EQ(path->Waypoints()[0].position, Vector3(0, 4, 0));
        EXPECT_EQ(path->Waypoints()[1].position, Vector3(0, 4, 75));
        EXPECT_EQ(path->Waypoints()[2].position, Vector3(0, 4, 150));
        EXPECT_NEAR(path->PathLength(), 150.0f, 0.1f) << "the distances were measured afresh";
    }
}

TEST_F(IntroducePathTest, OnTenNodesTheStartIsOneOfNodes0To7OverManySeeds) {
    GenerateIntroducePath& gen = Introduction(10, false);
    std::set<int> starts;
    for (int seed = 0; seed < 400; ++seed) {
        Engine::Random::InitState(seed);
        gen.Gen();
        // Dividing by the 3 m spacing turns the position back into a node index; rounding absorbs
        // float error that truncation could turn into the node below.
        starts.insert(static_cast<int>(std::lround(gen.GetGameObject().Child(0).Position().z / 3.0f)));
    }
    // 7 comes only from the very top of the draw (0.7 × 10 exactly); 0 to 6 all come up.
    EXPECT_GE(*starts.begin(), 0);
    EXPECT_LE(*starts.rbegin(), 7);
    for (int n = 0; n <= 6; ++n) EXPECT_TRUE(starts.contains(n)) << n;
}

TEST_F(IntroducePathTest, AWalkStopsAtADeadEndAndAnEndlessLoopThatNeverReaches75MetresIsAnError) {
    Introduction(40, false);
    // Node 35 has just 12 m ahead of it, so the walk returns the last node instead of null; from
    // node 0, 75 m is 25 steps.
    EXPECT_EQ(GenerateIntroducePath::NodeFurther(*track.graph, track.Node(35))->PosInList, 39) << "the dead end";
    EXPECT_EQ(GenerateIntroducePath::NodeFurther(*track.graph, track.Node(0))->PosInList, 25);

    Loop::Reset();
    GenerateIntroducePath& gen = Introduction(10, true);
    // 10 nodes 3 m apart: a 27 m step closes the loop, so each lap runs 54 m; the bound of 10 steps stops short.
    Engine::LogCapture log;
    Engine::Random::InitState(1);
    gen.Gen();
    // Each of the two paths reports its own failure, so a failed search does not keep the next
    // path from being tried.
    EXPECT_EQ(log.Count(LogLevel::Error, "Khong tim duoc node!"), 2);
    for (SmoothPath* path : gen.GetGameObject().GetComponentsInChildren<SmoothPath>())
        EXPECT_EQ(path->Waypoints()[1].position, Vector3::zero) << "a node not found leaves the waypoints as they were";
}

TEST_F(IntroducePathTest, APathOfFewerThanThreeWaypointsEndsTheGeneration) {
    GenerateIntroducePath& gen = Introduction(50, false);
    // The first path is the short one, and its shortage stops the whole run, unlike a failed node
    // search.
    gen.GetGameObject().Child(0).GetComponent<SmoothPath>()->SetWaypoints(std::vector<SmoothPath::Waypoint>(2));
    Engine::LogCapture log;
    gen.Gen();
    EXPECT_EQ(log.Count(LogLevel::Error, "fewer than three waypoints"), 1);
    EXPECT_EQ(gen.GetGameObject().Child(1).GetComponent<SmoothPath>()->Waypoints()[0].position, Vector3::zero)
        << "the next path is left alone";
}
