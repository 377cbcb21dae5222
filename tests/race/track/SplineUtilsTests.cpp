// Spline sampling and lookups by distance.
#include <gtest/gtest.h>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/spline/Spline.h"
#include "race/track/SplineUtils.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Vexor::Drivora2;
using Engine::Vector3;

namespace {

/// Samples at distances 0, 5, 10, 15 whose positions lie 10 m apart, with directions of length 2.
std::vector<SplinePosLength> Samples() {
    // Positions advance twice as fast as the stored distances, so a lookup that went by position
    // instead of Distance would give visibly wrong points. The third sample faces along +x to make
    // the blending of directions observable.
    std::vector<SplinePosLength> s;
    for (int i = 0; i < 4; ++i) s.push_back({{0, 0, 10.0f * i}, Vector3::up, {0, 0, 2}, 5.0f * i});
    s[2].Direction = {2, 0, 0};
    return s;
}

}  // namespace

// The hint is a starting index for the search, not a condition on the result: one past the target
// or outside the list still leads to the same point. The returned hint depends on the search
// direction. Forward lookups report the lower index of the pair, 1, and backward ones the upper
// index, 2.
TEST(SplineUtilsTest, LookupsByDistanceBlendTheBracketingPairAndReportWhereTheyFoundIt) {
    const auto s = Samples();
    // 7 lies 40 % of the way from the second sample (5) to the third (10).
    const Vector3 at7(0, 0, 14);
    // Position goes from z = 10 to z = 20, so 40 % of the way is 14. The stored directions have
    // length 2, and the result is normalised after the blend.
    const Vector3 heading7 = Vector3::Slerp({0, 0, 2}, {2, 0, 0}, 0.4f).normalized();
    struct Case {
        const char* what;
        SplinePoint point;
        int hint;
    };
    for (const Case& c : {Case{"forward from 0", SplineUtils::GetPoint(7, s, 0), 1},
                          Case{"forward from 2, which lies beyond", SplineUtils::GetPoint(7, s, 2), 1},
                          Case{"forward from a hint outside", SplineUtils::GetPoint(7, s, 99), 1},
                          Case{"backward from 3", SplineUtils::GetPointHintBack(7, s, 3), 2},
                          Case{"backward from a hint outside", SplineUtils::GetPointHintBack(7, s, -3), 2}}) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.point.Position, at7);
        ExpectNear(c.point.Direction, heading7);
        ExpectNear(c.point.Normal, Vector3::up);
        EXPECT_EQ(c.point.Hint, c.hint);
    }
}

TEST(SplineUtilsTest, TheEndsAndBeyondThem) {
    const auto s = Samples();
    // 15 is exactly the last distance and still counts as inside: the pair of samples 2 and 3 is
    // used with full weight on the second.
    const SplinePoint end = SplineUtils::GetPoint(15, s, 0);
    ExpectNear(end.Position, {0, 0, 30});
    // blended at f = 1 and normalised
    ExpectNear(end.Direction, {0, 0, 1});
    EXPECT_EQ(end.Hint, 2);
    // Distances outside the list, negative ones included, give the last sample rather than the
    // nearest end. The hint returns to 0, so the next lookup starts from the beginning.
    for (float beyond : {16.0f, -1.0f}) {
        for (const SplinePoint& p : {SplineUtils::GetPoint(beyond, s, 0), SplineUtils::GetPointHintBack(beyond, s, 3)}) {
            ExpectNear(p.Position, {0, 0, 30});
            // the last sample as stored
            ExpectNear(p.Direction, {0, 0, 2});
            EXPECT_EQ(p.Hint, 0);
        }
    }
    const SplinePoint start = SplineUtils::GetPoint(0, s, 0);
    ExpectNear(start.Position, {0, 0, 0});
    EXPECT_EQ(start.Hint, 0);
}

// Samples 1 and 2 share the distance 5, so the blend factor between them would be 0 divided by 0.
// The lookup takes the first sample of the pair instead. Both directions return sample 1's
// position, but the hint still follows the search direction.
TEST(SplineUtilsTest, AZeroLengthStepTakesItsFirstSample) {
    std::vector<SplinePosLength> s{{{0, 0, 0}, Vector3::up, Vector3::forward, 0},
                                   {{0, 0, 5}, Vector3::up, Vector3::forward, 5},
                                   {{1, 0, 5}, Vector3::up, Vector3::right, 5},
                                   {{1, 0, 10}, Vector3::up, Vector3::forward, 10}};
    const SplinePoint p = SplineUtils::GetPoint(5, s, 1);
    EXPECT_EQ(p.Hint, 1);
    ExpectNear(p.Position, {0, 0, 5});
    ExpectNear(p.Direction, Vector3::forward);
    const SplinePoint back = SplineUtils::GetPointHintBack(5, s, 2);
    EXPECT_EQ(back.Hint, 2);
    ExpectNear(back.Position, {0, 0, 5});
}

// A lookup has no sample to fall back on in an empty list and throws, whereas the total length is
// simply 0.
TEST(SplineUtilsTest, EmptyListsFailLookupsAndMeasureNothing) {
    const std::vector<SplinePosLength> none;
    EXPECT_THROW(SplineUtils::GetPoint(1, none, 0), std::out_of_range);
    EXPECT_THROW(SplineUtils::GetPointHintBack(1, none, 0), std::out_of_range);
    EXPECT_FLOAT_EQ(SplineUtils::GetTotalLength(none), 0.0f);
    // The total is the stored distance of the last sample, 15, although the positions span 30 m.
    EXPECT_FLOAT_EQ(SplineUtils::GetTotalLength(Samples()), 15.0f);
}

// Reversing flips the order, negates the directions and measures the distances anew from the
// positions. Three samples stored with distances 1, 4 and 7 but standing 2 m apart come out as 0,
// 2 and 4. Empty and one-sample lists are accepted.
TEST(SplineUtilsTest, ReverseSumsStraightStepsFromTheNewFirstSample) {
    struct Case {
        int count;
        std::vector<float> distances;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{3, {0, 2, 4}}, Case{4, {0, 2, 4, 6}}}) {
        std::vector<SplinePosLength> s;
        // Positions 2 m apart whatever the stored arc lengths say.
        for (int i = 0; i < c.count; ++i) s.push_back({{2.0f * i, 0, 0}, {0, 1, 0.1f * i}, {1, 0, 0}, 3.0f * i + 1.0f});
        SplineUtils::Reverse(s);
        ASSERT_EQ(s.size(), c.distances.size());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FLOAT_EQ(s[i].Distance, c.distances[i]);
            EXPECT_EQ(s[i].Direction, Vector3(-1, 0, 0));
            // The z part of the normal marks the original index, so position i must now hold the
            // sample that was at count - 1 - i. Unlike the directions, normals are not negated.
            EXPECT_EQ(s[i].Normal, Vector3(0, 1, 0.1f * (c.count - 1 - i))) << "normals travel with their samples";
        }
    }
}

TEST(SplineUtilsTest, QuadraticPointsClampT) {
    const Vector3 p0(0, 0, 0), p1(10, 0, 0), p2(10, 0, 10);
    EXPECT_EQ(SplineUtils::GetBezierPoint(p0, p1, p2, 1.5f), p2);
    EXPECT_EQ(SplineUtils::GetBezierPoint(p0, p1, p2, -1.0f), p0);
    // The weights at t = 0.5 are 1/4, 1/2 and 1/4: x = 5 + 2.5 and z = 2.5.
    EXPECT_EQ(SplineUtils::GetBezierPoint(p0, p1, p2, 0.5f), Vector3(7.5f, 0, 2.5f));
}

// Builds straight splines along +z, with control points 30 m apart and handles 10 m to either
// side. The handles divide each segment into thirds, so the cubic moves evenly with its parameter:
// position is 30t and the tangent has length 30 throughout. That is what makes exact samples
// predictable.
class SplineSamplingTest : public EngineTest {
protected:
    Engine::BezierSpline& Spline(int points) {
        Engine::GameObject& o = Engine::GameObject::Create("Spline");
        Engine::BezierSpline& spline = o.AddComponent<Engine::BezierSpline>();
        for (int i = 0; i < points; ++i) {
            Engine::GameObject& p = o.CreateChild("Point");
            p.SetPosition({0, 0, 30.0f * i});
            auto& point = p.AddComponent<Engine::BezierControlPoint>();
            point.SetPrecedingHandle({0, 0, -10});
            point.SetFollowingHandle({0, 0, 10});
        }
        return spline;
    }
};

TEST_F(SplineSamplingTest, SmoothSegmentsGiveSmoothPlusOneSamplesWithRunningLengths) {
    const auto samples = SplineUtils::GetSplineSegments(&Spline(3), 100);
    ASSERT_EQ(samples.size(), 101u);
    EXPECT_FLOAT_EQ(samples.front().Distance, 0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_GT(samples[i].Distance, samples[i - 1].Distance);
    EXPECT_NEAR(SplineUtils::GetTotalLength(samples), 60.0f, 1e-2f);
    // Sample 50 of 100 falls at the middle of the spline, which is the second of the three control
    // points.
    ExpectNear(samples[50].Position, {0, 0, 30});
    // the tangent as the spline gives it
    ExpectNear(samples[50].Direction, {0, 0, 30});
    // One segment is the smallest accepted number and gives the two end samples.
    EXPECT_EQ(SplineUtils::GetSplineSegments(&Spline(3), 1).size(), 2u);
}

// Two kinds of refusal are kept apart. A null or one-point spline yields an empty list silently,
// while a segment count below one also logs an error.
TEST_F(SplineSamplingTest, NothingIsSampledFromAMissingOrOnePointSplineOrIntoFewerThanOneSegment) {
    Engine::LogCapture log;
    EXPECT_TRUE(SplineUtils::GetSplineSegments(nullptr, 100).empty());
    EXPECT_TRUE(SplineUtils::GetSplineSegments(&Spline(1), 100).empty());
    // Has to be checked before the next calls, which do log.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(SplineUtils::GetSplineSegments(&Spline(2), 0).empty());
    EXPECT_TRUE(SplineUtils::GetSplineSegments(&Spline(2), -4).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "segments"), 2);
}
