/*
 * Drives a vertical scroll view by code, drag, fling and wheel, and checks where its content ends
 * up. The content's anchored y is the scroll offset: 0 at the top and 400 - 100 = 300 at the
 * bottom. The normalised position runs the other way, from 1 at the top to 0 at the bottom. Input
 * goes through EventSystem in screen coordinates, while springs and inertia move on only as Frames
 * runs.
 */
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

/// A vertical list: a 200 × 100 view (screen y 200 to 300) over 200 × 400 content whose top
/// starts at the view's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        Canvas& canvas = MakeCanvas();
        RectTransform& view = Place(canvas.GetGameObject(), "Scroll", {0.0f, 0.0f}, {200.0f, 100.0f});
        view.GetGameObject().AddComponent<Image>();
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        RectTransform& viewport = Place(view.GetGameObject(), "Viewport", {0.0f, 0.0f});
        viewport.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        viewport.SetSizeDelta({0.0f, 0.0f});
        viewport.GetGameObject().AddComponent<RectMask2D>();
        content = &Place(viewport.GetGameObject(), "Content", {0.0f, 0.0f});
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        // Anchored to the viewport's top edge and with its pivot on its own top edge, the content
        // has an anchored y of 0 exactly when it shows its start.
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, 400.0f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        scroll->SetViewport(&viewport);
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Added last, so the calls above are not recorded. The listener captures the fixture,
        // which has to outlive any event of the scroll view.
        scroll->OnValueChanged().AddListener([this](Vector2 p) { heard.push_back(p.y); });
    }
    // The scroll view and its content belong to the object tree; these are only references into
    // it.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> heard;
};

}  // namespace

TEST_F(ScrollRectTest, NormalisedPositionMovesTheContentAndIsHeardOncePerMove) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);  // content as wide as the view
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(-2.0f);  // clamped: already there
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Halfway along the range of 300. Only two of the three calls moved the content, and so only
    // two are heard.
    EXPECT_NEAR(content->AnchoredPosition().y, 150.0f, 1e-3f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.0f, 1e-4f);
    EXPECT_NEAR(heard[1], 0.5f, 1e-4f);
    Frames(2);  // nothing moved: nothing more heard
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ScrollRectTest, ClampedDragFollowsThePointerAndStopsAtTheEnds) {
    scroll->SetMovementType(MovementType::Clamped);
    // Without inertia the content stands still on release, so its offset equals the pointer's
    // travel.
    scroll->SetInertia(false);
    EventSystem::Drag(Center(), Center() + Vector2(0.0f, 120.0f), 6);
    EXPECT_NEAR(content->AnchoredPosition().y, 120.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 120.0f / 300.0f, 1e-4f);
    EXPECT_FALSE(scroll->IsDragging());
    EventSystem::Drag(Center(), Center() + Vector2(0.0f, 1000.0f), 6);
    // The pull of 1000 goes far past the range and stops at its end. It also leaves the view and
    // the screen, and the drag must hold on all the same.
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
    EventSystem::Drag(Center(), Center() + Vector2(300.0f, -1000.0f), 6);  // sideways does nothing: vertical only
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, ElasticViewSpringsBackAfterAPullPastTheTop) {
    // The movement type is not set here: the test relies on elastic being the default.
    EventSystem::Drag(Center(), Center() - Vector2(0.0f, 100.0f), 5);
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f);  // the rubber band gives less than the pull
    Frames(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-2f);
}

TEST_F(ScrollRectTest, InertiaKeepsAFlungListMovingThenItSlowsDown) {
    EventSystem::PointerDown(Center());
    for (int i = 1; i <= 4; ++i) {
        EventSystem::PointerMove(Center() + Vector2(0.0f, 10.0f * i));
        // A frame passes between the moves because speed is distance over time. The release below
        // is at the last position, so it adds no travel of its own.
        Frames(1);
    }
    EventSystem::PointerUp(Center() + Vector2(0.0f, 40.0f));
    const float released = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 0.0f);
    Frames(10);
    EXPECT_GT(content->AnchoredPosition().y, released);
    EXPECT_LT(scroll->Velocity().y, speed);
    Frames(600);
    // The speed has to come to zero, not just keep shrinking.
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
    EXPECT_LE(content->AnchoredPosition().y, 300.0f + 0.5f);
}

TEST_F(ScrollRectTest, WheelScrollsAndHitsOutsideTheViewportMissTheContent) {
    scroll->SetScrollSensitivity(20.0f);
    EventSystem::Scroll(Center(), {0.0f, -1.0f});
    // A negative wheel step moves down the list, by the sensitivity of 20 for each unit.
    EXPECT_NEAR(content->AnchoredPosition().y, 20.0f, 1e-3f);

    auto& row = MakeWidget<Button>(content->GetGameObject(), "Row", {0.0f, -150.0f}, {200.0f, 50.0f});
    int clicks = 0;
    row.OnClick().AddListener([&] { ++clicks; });
    // The row is 200 + 150 = 350 below the content's top, which is at screen y 320 after the wheel
    // step, so its centre lies at -30.
    const Vector2 rowCentre = RectTransformUtility::ScreenCenter(*row.GetComponent<RectTransform>());
    EventSystem::Click(rowCentre);  // below the view: masked
    EXPECT_EQ(clicks, 0);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The centre is asked for again because the row moved with the content: its top is now at 600,
    // which puts the row at 250, the middle of the view.
    EventSystem::Click(RectTransformUtility::ScreenCenter(*row.GetComponent<RectTransform>()));
    EXPECT_EQ(clicks, 1);
}
