// Bezier curves, the spline component over its control points, and smooth paths.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/Spline.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;

namespace {

/// A straight knot pair from a to b with handles a third of the way along.
BezierCurve Straight(const Vector3& a, const Vector3& b) {
    // Handles are offsets from their own point. With thirds the four control points are evenly
    // spaced, for example 0, 10, 20 and 30, and the cubic becomes linear in t.
    const Vector3 third = (b - a) / 3.0f;
    return BezierCurve({{a, Vector3::up, Vector3::zero, third}, {b, Vector3::up, -third, Vector3::zero}});
}

}  // namespace

TEST(BezierCurveTest, AStraightPieceIsEvenlyParameterisedAndAsLongAsItsChord) {
    const BezierCurve curve = Straight({0, 0, 0}, {0, 0, 30});
    struct Case {
        float t;
        Vector3 point;
    };
    // The last two cases lie outside 0 to 1 and are held at the nearer end.
    for (const Case& c : {Case{0.0f, {0, 0, 0}}, Case{0.25f, {0, 0, 7.5f}}, Case{0.5f, {0, 0, 15}}, Case{1.0f, {0, 0, 30}},
                          Case{-1.0f, {0, 0, 0}}, Case{2.0f, {0, 0, 30}}})
        ExpectNear(curve.GetPoint(c.t), c.point);
    EXPECT_NEAR(curve.Length(), 30.0f, 1e-3f);
    EXPECT_NEAR(curve.GetLengthApproximately(0.25f, 0.75f), 15.0f, 1e-3f);
    // Swapped bounds give the same positive length, so callers need not sort them.
    EXPECT_NEAR(curve.GetLengthApproximately(0.75f, 0.25f), 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(curve.GetLengthApproximately(0.4f, 0.4f), 0.0f);
    // The tangent is the derivative of the piece: 30 m over the piece's parameter.
    ExpectNear(curve.GetTangent(0.5f), {0, 0, 30});
}

TEST(BezierCurveTest, AQuarterCircleMeasuresCloseToItsArcAndSpreadsTOverItsPieces) {
    // The usual handle length 0.5523 r puts a cubic within 0.03 % of a circle.
    const float r = 100.0f, k = 0.5523f * r;
    // The circle has its centre at (r, 0, 0). The curve leaves the origin along +z and arrives at
    // (r, 0, r) along +x, hence the handles k along z and -k along x.
    const BezierCurve quarter({{{0, 0, 0}, Vector3::up, Vector3::zero, {0, 0, k}}, {{r, 0, r}, Vector3::up, {-k, 0, 0}, Vector3::zero}});
    EXPECT_NEAR(quarter.Length(), 3.14159265f * r / 2.0f, 0.1f);
    // Four chords of about 22.5 degrees come to 4 * 2r * sin(11.25) = 156.1, while the arc is
    // 157.1. The allowed range ends at 157, just below the arc.
    EXPECT_NEAR(quarter.GetLengthApproximately(0.0f, 1.0f, 4), 155.0f, 2.0f) << "four chords fall short";

    // The pieces are 30 and 90 long, but each takes an equal share of t. So t = 0.5 is the middle
    // knot at z = 30, not the middle of the length at z = 60.
    const BezierCurve twoPieces({{{0, 0, 0}, Vector3::up, Vector3::zero, {0, 0, 10}},
                                 {{0, 0, 30}, Vector3::up, {0, 0, -10}, {0, 0, 30}},
                                 {{0, 0, 120}, Vector3::up, {0, 0, -30}, Vector3::zero}});
    ExpectNear(twoPieces.GetPoint(0.5f), {0, 0, 30});
    EXPECT_NEAR(twoPieces.Length(), 120.0f, 1e-2f);
}

TEST(BezierCurveTest, NormalsBlendAlongThePieceAndStandSquareToTheTangent) {
    BezierCurve slope({{{0, 0, 0}, Vector3::up, Vector3::zero, {0, 10, 10}}, {{0, 30, 30}, Vector3::up, {0, -10, -10}, Vector3::zero}});
    const Vector3 n = slope.GetNormal(0.5f);
    EXPECT_NEAR(Vector3::Dot(n, slope.GetTangent(0.5f).normalized()), 0.0f, 1e-4f);
    // Both knots say up, but the slope climbs at 45 degrees. Taking the part along (0, 1, 1) out
    // of (0, 1, 0) leaves (0, 0.5, -0.5), which is then brought to length 1.
    ExpectNear(n, Vector3(0, 1, -1).normalized());

    const BezierCurve banked(
        {{{0, 0, 0}, Vector3::up, Vector3::zero, {0, 0, 10}}, {{0, 0, 30}, Vector3::right, {0, 0, -10}, Vector3::zero}});
    // Halfway from up to right is (0.5, 0.5, 0). It is already square to a tangent along z, so
    // only its length changes.
    ExpectNear(banked.GetNormal(0.5f), Vector3(1, 1, 0).normalized());
    ExpectNear(banked.GetNormal(1.0f), Vector3::right);
    // A curve without points answers with zeros, so callers need no check for emptiness.
    EXPECT_EQ(BezierCurve().GetPoint(0.5f), Vector3::zero);
    EXPECT_FLOAT_EQ(BezierCurve().Length(), 0.0f);
}

class BezierSplineTest : public EngineTest {};

TEST_F(BezierSplineTest, ReadsItsControlPointsInHierarchyOrderInWorldSpaceInactiveOnesIncluded) {
    GameObject& road = GameObject::Create("Road");
    road.SetPosition({100, 0, 0});
    BezierSpline& spline = road.AddComponent<BezierSpline>();
    GameObject& first = road.CreateChild("A");
    first.AddComponent<BezierControlPoint>().SetFollowingHandle({0, 0, 10});
    // This object is inactive and has no control point of its own; the second point sits one level
    // below it. A count of 2 shows that the search goes through such objects and deeper than
    // direct children.
    GameObject& hidden = road.CreateChild("Hidden");
    hidden.SetActive(false);
    GameObject& second = hidden.CreateChild("B");
    second.SetLocalPosition({0, 0, 30});
    BezierControlPoint& end = second.AddComponent<BezierControlPoint>();
    end.SetPrecedingHandle({0, 0, -10});
    // The length of 2 is deliberate: the spline must still give a normal of length 1.
    end.SetNormal({0, 2, 0});

    EXPECT_EQ(spline.PointCount(), 2);
    ExpectNear(spline.GetPoint(0.0f), {100, 0, 0});
    ExpectNear(spline.GetPoint(1.0f), {100, 0, 30});
    EXPECT_NEAR(spline.Length(), 30.0f, 1e-3f);
    ExpectNear(spline.GetNormal(1.0f), Vector3::up);
    end.SetNormal(Vector3::zero);
    EXPECT_EQ(end.Normal(), Vector3::up) << "a zero normal keeps world up";
    // The spline was read before this move, so its points must follow the object and not keep
    // their old world positions.
    road.SetPosition({0, 0, 0});
    ExpectNear(spline.GetPoint(1.0f), {0, 0, 30});
}

class SmoothPathTest : public EngineTest {};

TEST_F(SmoothPathTest, PassesThroughItsWaypointsAndMeasuresDistancesAfresh) {
    GameObject& object = GameObject::Create("Path");
    object.SetPosition({0, 4, 0});
    SmoothPath& path = object.AddComponent<SmoothPath>();
    path.SetWaypoints({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}});
    // Path positions count waypoints from 0, so an open path of three ends at 2.
    EXPECT_FLOAT_EQ(path.MaxPos(), 2.0f);
    for (int i = 0; i < 3; ++i) ExpectNear(path.EvaluatePosition(static_cast<float>(i)), {0, 4, 10.0f * i});
    ExpectNear(path.EvaluatePosition(0.5f), {0, 4, 5});
    // An open path holds positions past its end at the last waypoint.
    ExpectNear(path.EvaluatePosition(7.0f), {0, 4, 20});
    EXPECT_NEAR(path.PathLength(), 20.0f, 1e-3f);
    // Of 20 m, 15 are the first piece and half of the second, so the position is 1.5.
    EXPECT_NEAR(path.PositionAtDistance(15.0f), 1.5f, 1e-3f);
    ExpectNear(path.EvaluateTangent(1.0f), Vector3::forward);

    // This hands out the waypoints for direct change and leaves the measured length alone. Whoever
    // edits them this way has to invalidate the cache afterwards, or distances go on using the old
    // shape.
    path.EditWaypoints()[2].position = {0, 0, 40};
    EXPECT_NEAR(path.PathLength(), 20.0f, 1e-3f) << "the cache holds until it is invalidated";
    path.InvalidateDistanceCache();
    EXPECT_GT(path.PathLength(), 39.0f);

    // The copy has to carry the edited waypoints: it measures about 40 like its source, not the
    // earlier 20.
    SmoothPath& copy = Instantiate(path);
    EXPECT_NEAR(copy.PathLength(), path.PathLength(), 1e-3f);
}

TEST_F(SmoothPathTest, ALoopedPathWrapsAndClosesOnItsFirstWaypoint) {
    SmoothPath& path = GameObject::Create("Loop").AddComponent<SmoothPath>();
    path.SetWaypoints({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}});
    path.SetLooped(true);
    // The closing piece from the last waypoint to the first counts too, so the range is 4 and not
    // 3, and position 4 is the first waypoint again.
    EXPECT_FLOAT_EQ(path.MaxPos(), 4.0f);
    ExpectNear(path.EvaluatePosition(4.0f), {0, 0, 0});
    // Positions wrap instead of stopping at the ends: -1 + 4 = 3.
    ExpectNear(path.EvaluatePosition(-1.0f), path.EvaluatePosition(3.0f));
    const float length = path.PathLength();
    EXPECT_GT(length, 40.0f) << "a rounded square is longer than its chords";
    // The four chords add up to 40, and a circle through the corners would measure about 44.4, so
    // a smooth loop belongs between these limits.
    EXPECT_LT(length, 46.0f);
    // Distances wrap as well: one metre past a full lap is one metre from the start.
    EXPECT_NEAR(path.PositionAtDistance(length + 1.0f), path.PositionAtDistance(1.0f), 1e-3f);
}

TEST_F(SmoothPathTest, OrientationLooksAlongTheTangentAndRollsAboutIt) {
    GameObject& object = GameObject::Create("Path");
    object.SetPosition({5, 0, 0});
    SmoothPath& path = object.AddComponent<SmoothPath>();
    // The second value of a waypoint is its roll in degrees, so halfway through the first piece
    // the roll is 45.
    path.SetWaypoints({{{0, 0, 0}, 0.0f}, {{0, 0, 10}, 90.0f}, {{0, 0, 20}, 90.0f}});
    EXPECT_NEAR(path.EvaluateRoll(0.5f), 45.0f, 1e-4f);
    EXPECT_NEAR(path.EvaluateRoll(5.0f), 90.0f, 1e-4f);  // clamped past the end
    // At the start: no roll, looking down +z with +y up.
    ExpectNear(path.EvaluateOrientation(0.0f) * Vector3::forward, {0, 0, 1});
    ExpectNear(path.EvaluateOrientation(0.0f) * Vector3::up, {0, 1, 0});
    // At waypoint 1, rolled by 90 degrees about the direction of travel: up turns to the side.
    const Quaternion rolled = path.EvaluateOrientation(1.0f);
    // Roll turns about the direction of travel and therefore leaves forward as it was.
    ExpectNear(rolled * Vector3::forward, {0, 0, 1});
    // The absolute value accepts either side, so the test does not settle which way a positive
    // roll leans.
    EXPECT_NEAR(std::abs((rolled * Vector3::up).x), 1.0f, 1e-3f);
    // Half the length lies at waypoint 1 on this evenly spaced straight path.
    EXPECT_NEAR(path.PositionAtFraction(0.5f), 1.0f, 1e-2f);
}
