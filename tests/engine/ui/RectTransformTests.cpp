/*
 * Checks how anchors, pivot, size and anchored position turn into world corners, and how changes
 * made on the object itself find their way back. The canvas covers a 1000 × 500 screen with its
 * centre at (500, 250), and world positions are screen pixels, so the expected values can be
 * worked out by hand. Most reads follow a setter directly, with no frame run in between: the
 * getters have to give up-to-date values by themselves. The last two tests add the canvas scaler
 * and the mapping of screen points back into a rectangle.
 */
#include <cmath>

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class RectTransformTest : public UiTest {};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(RectTransformTest, CanvasCoversTheScreenAndChildCornersAreScreenPixels) {
    Canvas& canvas = MakeCanvas();
    // A rectangle is given relative to its own pivot, here the centre, hence the start at minus
    // half the screen.
    EXPECT_EQ(canvas.GetRectTransform().GetRect(), Rect(-500.0f, -250.0f, 1000.0f, 500.0f));
    RectTransform& box = Place(canvas.GetGameObject(), "Box", {100.0f, 50.0f}, {200.0f, 100.0f});
    const auto corners = box.GetWorldCorners();
    // The box's centre is at (500 + 100, 250 + 50) = (600, 300), and half its size is (100, 50).
    ExpectNear(corners[0], {500.0f, 250.0f, 0.0f});  // lower-left
    ExpectNear(corners[1], {500.0f, 350.0f, 0.0f});  // upper-left
    ExpectNear(corners[2], {700.0f, 350.0f, 0.0f});  // upper-right
    ExpectNear(corners[3], {700.0f, 250.0f, 0.0f});  // lower-right
    EXPECT_EQ(box.GetGameObject().LocalPosition(), Vector3(100.0f, 50.0f, 0.0f));
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Place(canvas.GetGameObject(), "Panel", {0.0f, 0.0f}, {400.0f, 200.0f});
    RectTransform& fill = panel.GetGameObject().CreateChild("Fill").AddComponent<RectTransform>();
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    fill.SetOffsetMin({10.0f, 20.0f});
    // Each offset moves its own corner and must leave the other where it is; the two reads further
    // down check that.
    fill.SetOffsetMax({-30.0f, -40.0f});
    // The offsets eat into the parent's size: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(fill.GetRect().size(), Vector2(360.0f, 140.0f));
    EXPECT_EQ(fill.OffsetMin(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(fill.OffsetMax(), Vector2(-30.0f, -40.0f));

    panel.SetSizeDelta({600.0f, 300.0f});
    EXPECT_EQ(fill.GetRect().size(), Vector2(560.0f, 240.0f));
    const Rect world = fill.WorldRect();
    // The panel's left edge is now at 500 - 300 = 200, and the margin of 10 is kept.
    EXPECT_NEAR(world.xMin(), 500.0f - 300.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(world.yMax(), 250.0f + 150.0f - 40.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnchoredPositionIsMeasuredFromTheAnchorsBlendedByThePivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& corner = Place(canvas.GetGameObject(), "Corner", {0.0f, 0.0f}, {100.0f, 40.0f});
    corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner.SetPivot({1.0f, 1.0f});
    // With anchors and pivot both at the upper right, the anchored position is the gap between the
    // two corners: 1000 - 10 = 990.
    corner.SetAnchoredPosition({-10.0f, -10.0f});
    const Rect world = corner.WorldRect();
    EXPECT_NEAR(world.xMax(), 990.0f, 1e-3f);
    EXPECT_NEAR(world.yMax(), 490.0f, 1e-3f);
    EXPECT_NEAR(world.xMin(), 890.0f, 1e-3f);

    corner.SetInsetAndSizeFromParentEdge(RectEdge::Left, 20.0f, 50.0f);
    // The pivot is still on the right edge, so it has to land at 20 + 50 = 70 for the left edge to
    // be at 20.
    EXPECT_NEAR(corner.WorldRect().xMin(), 20.0f, 1e-3f);
    EXPECT_NEAR(corner.WorldRect().width, 50.0f, 1e-3f);
}

TEST_F(RectTransformTest, DirectMovesOfTheObjectAreAdopted) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = Place(canvas.GetGameObject(), "Box", {0.0f, 0.0f});
    box.GetGameObject().SetLocalPosition({30.0f, -20.0f, 5.0f});
    EXPECT_EQ(box.AnchoredPosition(), Vector2(30.0f, -20.0f));
    // The depth is taken over as well, though the two-dimensional position does not show it.
    EXPECT_EQ(box.AnchoredPosition3D(), Vector3(30.0f, -20.0f, 5.0f));
    box.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});  // anchored position kept, the object moves
    // The anchor moves from the centre to the lower left, (-500, -250) from the parent's pivot;
    // adding the kept (30, -20) gives (-470, -270).
    EXPECT_EQ(box.GetGameObject().LocalPosition(), Vector3(-470.0f, -270.0f, 5.0f));
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightOnALogScale) {
    struct Case {
        ScreenMatchMode mode;
        float match;
        // A match of 0.5 gives the geometric mean of the two scales, about 1.0206, not their
        // average. Expand takes the smaller scale and Shrink the larger, without regard to the
        // match.
        float expected;
    };
    // Screen 1000 × 500 against a reference of 800 × 600: 1.25 by width, 0.8333 by height.
    const Case cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.25f},
        {ScreenMatchMode::MatchWidthOrHeight, 1.0f, 500.0f / 600.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f * 500.0f / 600.0f)},
        {ScreenMatchMode::Expand, 0.0f, 500.0f / 600.0f},
        {ScreenMatchMode::Shrink, 0.0f, 1.25f},
    };
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800.0f, 600.0f});
    for (const Case& c : cases) {
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        // The factor is read straight after the setters, so it may not wait for the end of a
        // frame. The cast is there because a scoped enum cannot be streamed.
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f) << static_cast<int>(c.mode) << " " << c.match;
    }
    // The root rectangle is the screen in UI pixels; a child keeps its UI size and shrinks or grows on screen.
    scaler.SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler.SetMatchWidthOrHeight(0.0f);
    // 1000 / 1.25 = 800, the reference width.
    EXPECT_NEAR(canvas.GetRectTransform().GetRect().width, 800.0f, 1e-3f);
    RectTransform& box = Place(canvas.GetGameObject(), "Box", {0.0f, 0.0f}, {100.0f, 100.0f});
    EXPECT_NEAR(box.WorldRect().width, 125.0f, 1e-3f);
    Screen::SetResolution(1600, 1200);
    // 1600 / 800 = 2, so the same 100 UI pixels now cover 200 on screen.
    EXPECT_NEAR(box.WorldRect().width, 200.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = Place(canvas.GetGameObject(), "Box", {0.0f, 0.0f}, {200.0f, 50.0f});
    box.GetGameObject().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Turned a quarter, the wide box stands upright around the centre.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {500.0f, 340.0f}));
    // The turned box covers x from 475 to 525. Without the turn it would reach from 400 to 600 and
    // this point would hit.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {590.0f, 250.0f}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {500.0f, 300.0f}, local));
    // The point is 50 above the centre; once the turn is undone, that lies along the box's own x
    // axis.
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);

    box.GetGameObject().SetLocalScale({0.0f, 0.0f, 1.0f});  // a popup scaled to nothing is never hit
    // A scale of zero cannot be inverted, so there is no local point to test, even at the centre
    // where the box has collapsed.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, Center()));
}
