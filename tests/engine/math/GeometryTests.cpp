/*
 * Checks boxes, rays, planes and rectangles against results worked out by hand. Many cases sit on
 * a boundary, since the types differ there: Bounds counts its surface as inside and touching boxes
 * as intersecting, while Rect leaves out its max edges and does not count a shared edge as
 * overlap. Ray tests also depend on directions being normalized, because hit distances are in
 * world units along the ray.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::Near;

TEST(Bounds, ConstructorTakesFullSize) {
    // The second argument is the full size, while extents holds half of it: 4 / 2 = 2, so x runs
    // from 1 - 2 = -1 to 1 + 2 = 3.
    const Bounds b({1, 2, 3}, {4, 6, 8});
    EXPECT_TRUE(Near(b.extents, {2, 3, 4}));
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.max(), {3, 5, 7}));
    EXPECT_TRUE(Near(b.size(), {4, 6, 8}));
}

TEST(Bounds, EncapsulateGrowsJustEnoughToContain) {
    struct Case {
        Vector3 point, expectedMin, expectedMax;
    };
    // Starting from the unit cube around the origin each time.
    const Case cases[] = {
        {{0, 0, 0}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {{2, 0, 0}, {-0.5f, -0.5f, -0.5f}, {2, 0.5f, 0.5f}},
        {{-3, 4, 0}, {-3, -0.5f, -0.5f}, {0.5f, 4, 0.5f}},
        {{1, -1, 10}, {-0.5f, -1, -0.5f}, {1, 0.5f, 10}},
    };
    for (const auto& c : cases) {
        Bounds b(Vector3::zero, Vector3::one);
        // Only the sides that fall short move: (-3, 4, 0) pulls min.x to -3 and max.y to 4 and
        // leaves the other four alone.
        b.Encapsulate(c.point);
        EXPECT_TRUE(Near(b.min(), c.expectedMin)) << Describe(c.point);
        EXPECT_TRUE(Near(b.max(), c.expectedMax)) << Describe(c.point);
        EXPECT_TRUE(b.Contains(c.point));
    }
}

TEST(Bounds, EncapsulateFromASinglePointBuildsTheBoxOfAllPoints) {
    const Vector3 points[] = {{1, 5, -2}, {-3, 0, 4}, {2, 2, 2}, {0, -6, 1}};
    // A zero-size box holds just the first point, so no other space gets into the result; adding
    // that point again in the loop changes nothing.
    Bounds b(points[0], Vector3::zero);
    for (const Vector3& p : points) b.Encapsulate(p);
    EXPECT_TRUE(Near(b.min(), {-3, -6, -2}));
    EXPECT_TRUE(Near(b.max(), {2, 5, 4}));
}

TEST(Bounds, EncapsulateBoundsCoversBoth) {
    Bounds a({0, 0, 0}, {2, 2, 2});
    // The added box spans x 4.5 to 5.5, y -2 to 2 and z -0.5 to 0.5, so it widens max.x and both y
    // sides but not z.
    a.Encapsulate(Bounds({5, 0, 0}, {1, 4, 1}));
    EXPECT_TRUE(Near(a.min(), {-1, -2, -1}));
    EXPECT_TRUE(Near(a.max(), {5.5f, 2, 1}));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheSurface) {
    const Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, -1, 0.5f}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    // Both boxes have a face at x = 1, and touching counts. At a centre of 2.1 the faces are 0.1
    // apart and the boxes no longer meet.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({1.5f, 1.5f, 1.5f}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({0, 0, -3}, {1, 1, 1})));
}

TEST(Bounds, ClosestPointClampsOntoTheBox) {
    const Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_TRUE(Near(b.ClosestPoint({0.5f, -0.2f, 0.1f}), {0.5f, -0.2f, 0.1f}));
    EXPECT_TRUE(Near(b.ClosestPoint({5, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(Near(b.ClosestPoint({-3, 4, 0.5f}), {-1, 1, 0.5f}));
    // The closest point is (1, 1, 0), which leaves gaps of 3 and 4; the result is the squared
    // distance, 25, not 5.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(Bounds, ExpandAndSetMinMaxReshapeTheBox) {
    Bounds b(Vector3::zero, {2, 2, 2});
    // The amount is added to the whole size, not to each side: 2 + 1 = 3. The vector form then
    // does so per axis, and a negative value shrinks.
    b.Expand(1.0f);
    EXPECT_TRUE(Near(b.size(), {3, 3, 3}));
    b.Expand({1, 0, -1});
    EXPECT_TRUE(Near(b.size(), {4, 3, 2}));
    // Replaces the box entirely. Equal min and max on z give a flat box with an extent of 0, which
    // is allowed.
    b.SetMinMax({1, 2, 3}, {5, 4, 3});
    EXPECT_TRUE(Near(b.center, {3, 3, 3}));
    EXPECT_TRUE(Near(b.extents, {2, 1, 0}));
}

TEST(Bounds, IntersectRayReportsEntryDistance) {
    const Bounds b({0, 0, 10}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // A ray that starts inside hits at distance 0. The diagonal ray from (-3, 0, 7) must go 2
    // along both x and z to reach the box edge at (-1, 0, 9), a length of 2 * sqrt(2) = 2.828.
    const Case cases[] = {
        {Ray(Vector3::zero, Vector3::forward), true, 9.0f}, {Ray(Vector3::zero, Vector3::back), false, 0.0f},
        {Ray({0, 5, 0}, Vector3::forward), false, 0.0f},    {Ray({0, 0, 10}, Vector3::right), true, 0.0f},
        {Ray({-5, 0, 10}, Vector3::right), true, 4.0f},     {Ray({-3, 0, 7}, Vector3(1, 0, 1)), true, 2.8284271f},
        {Ray({0, 0, 20}, Vector3::back), true, 9.0f},
    };
    for (const auto& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.ray.ToString();
        // The distance is compared for hits only; what a miss leaves in it is not fixed by this
        // test.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.ray.ToString();
        }
    }
}

TEST(Ray, DirectionIsNormalized) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(Near(ray.direction, Vector3::forward));
    // The direction was given with length 5, but the point moves 2.5 units and not 12.5, because
    // the ray stores it normalized.
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 0, 2.5f}));
}

TEST(Plane, RaycastFindsTheCrossingInFrontOnly) {
    const Plane ground(Vector3::up, Vector3(0, 1, 0));
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The plane is y = 1. Looking up from y = 5, the crossing lies 4 behind the start, so the
    // result is false with -4; a parallel ray gives false with 0. The slanted ray drops 2 while
    // moving 2 sideways, hence 2.828.
    const Case cases[] = {
        {Ray({0, 5, 0}, Vector3::down), true, 4.0f},   {Ray({0, 5, 0}, Vector3::up), false, -4.0f},
        {Ray({3, -1, 2}, Vector3::up), true, 2.0f},    {Ray({0, 3, 0}, Vector3(1, -1, 0)), true, 2.8284271f},
        {Ray({0, 5, 0}, Vector3::right), false, 0.0f},
    };
    for (const auto& c : cases) {
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray.ToString();
        // Unlike the Bounds test, this checks the value on a miss as well, so 123 must have been
        // overwritten in every case.
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.ray.ToString();
        if (c.hit) {
            EXPECT_NEAR(ground.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f);
        }
    }
}

TEST(Plane, DistanceAndSideAreSignedByTheNormal) {
    const Plane p(Vector3(0, 0, 2), Vector3(0, 0, 3));
    EXPECT_TRUE(Near(p.normal, Vector3::forward));
    // The stored distance is minus the dot product of normal and point, here -3. A point's signed
    // distance is its dot product with the normal plus that: 10 - 3 = 7.
    EXPECT_FLOAT_EQ(p.distance, -3.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 10}), 7.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0, 0, 1}), -2.0f);
    EXPECT_TRUE(p.GetSide({0, 0, 4}));
    EXPECT_FALSE(p.GetSide({0, 0, 2}));
    EXPECT_TRUE(p.SameSide({0, 0, 4}, {9, 9, 9}));
    EXPECT_FALSE(p.SameSide({0, 0, 4}, {0, 0, -9}));
    // Flipping turns the normal round, so the same point gets the opposite sign.
    EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({5, 5, 10}), -7.0f);
}

TEST(Plane, ClosestPointOnPlaneDropsAlongTheNormal) {
    const Plane p(Vector3(1, 1, 0), Vector3::zero);
    // With the normal (1, 1, 0) / sqrt(2), the point lies sqrt(2) away; going back that far along
    // the normal subtracts (1, 1, 0).
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({2, 0, 5}), {1, -1, 5}));
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({1, -1, 0}), {1, -1, 0}));
}

TEST(Plane, ThreePointsFaceTheSideTheyRunClockwiseFrom) {
    // The normal is the cross product of the edges from the first point: (0, 0, 1) x (1, 0, 0) =
    // (0, 1, 0). Swapping the last two points reverses it, as shown below.
    const Plane p({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_TRUE(Near(p.normal, Vector3::up));
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    const Plane reversed({0, 2, 0}, {1, 2, 0}, {0, 2, 1});
    EXPECT_TRUE(Near(reversed.normal, Vector3::down));
}

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    // The arguments are x, y, width and height, so the edges lie at 10 and 40 across and at 20 and
    // 60 up.
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.99f, 59.99f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.99f, 30}));
    // Covers the same area, but with negative sizes. It contains nothing here unless the second
    // argument allows inverted rectangles.
    const Rect flipped(40, 60, -30, -40);
    EXPECT_FALSE(flipped.Contains({20, 30}));
    EXPECT_TRUE(flipped.Contains({20, 30}, true));
}

TEST(Rect, OverlapsNeedsSharedAreaNotJustAnEdge) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_FALSE(r.Overlaps({0, -5, 5, 5}));
    // This spans 5 to 15 on both axes and would share area with r, but negative sizes count only
    // when the last argument is true.
    EXPECT_FALSE(r.Overlaps({15, 15, -10, -10}));
    EXPECT_TRUE(r.Overlaps({15, 15, -10, -10}, true));
}

TEST(Rect, EdgesAndCenterFollowPositionAndSize) {
    // Takes edges rather than sizes: the width is 6 - (-2) = 8 and the height 5 - 1 = 4.
    const Rect r = Rect::MinMaxRect(-2, 1, 6, 5);
    EXPECT_EQ(r, Rect(-2, 1, 8, 4));
    EXPECT_EQ(r.xMax(), 6.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
    EXPECT_TRUE(Near(r.center(), {2, 3}));
    EXPECT_TRUE(Near(r.max(), {6, 5}));
}

TEST(Rect, MovingOneEdgeKeepsTheOpposite) {
    Rect r(0, 0, 10, 10);
    // Each step continues from the result before it. Moving the left edge to 4 keeps the right one
    // at 10, so the width becomes 6; SetCenter at the end moves the rectangle and keeps its size.
    r.SetXMin(4);
    EXPECT_EQ(r, Rect(4, 0, 6, 10));
    r.SetYMax(3);
    EXPECT_EQ(r, Rect(4, 0, 6, 3));
    r.SetYMin(-1);
    EXPECT_EQ(r, Rect(4, -1, 6, 4));
    r.SetXMax(20);
    EXPECT_EQ(r, Rect(4, -1, 16, 4));
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-8, -2, 16, 4));
}

TEST(Rect, ToStringNamesTheFields) { EXPECT_EQ(Rect(1, 2, 3.5f, 4).ToString(), "(x:1.00, y:2.00, width:3.50, height:4.00)"); }

}  // namespace
}  // namespace Engine
