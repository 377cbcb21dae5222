/*
 * Checks layout helpers against a simulated canvas: culling of scroll rows, focusing on a point or
 * item, canvas scaling by aspect, the trellis of alternating rows and animated spacing. The
 * fixtures build small scenes with round sizes, so that expected positions can be worked out by
 * hand. Canvas updates are forced, or time is advanced, before results are read, because layout,
 * reloads and animations take effect only then.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/AutoCanvasScaler.h"
#include "core/ui/ScrollViewFocusFunctions.h"
#include "core/ui/SpaceLayoutAnimation.h"
#include "core/ui/TrellisLayout.h"
#include "core/ui/UI_ScrollRectOcclusion.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Lib::UI;
using Engine::Vector2;
using Vexor::Drivora2::ScrollViewFocusFunctions;

namespace {
/// A vertical scroll view 400 × 300 whose content holds 20 rows of 100 pixels laid out in a column.
class ScrollTest : public UiTest {
protected:
    // Builds the content hanging from the top edge of the view, with anchor and pivot at top
    // centre, so that its anchored y is the distance scrolled. The range is 2000 - 300 = 1700
    // pixels: position 1 is the top and position 0 the bottom.
    ScrollTest() {
        Engine::GameObject& canvas = MakeCanvas().GetGameObject();
        Engine::RectTransform& view = Place(canvas, "Scroll", {0, 0}, {400, 300});
        scroll = &view.GetGameObject().AddComponent<Engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(Engine::MovementType::Clamped);
        Engine::RectTransform& content = Place(view.GetGameObject(), "Content", {0, 0}, {400, 2000});
        content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetAnchoredPosition({0, 0});
        auto& column = content.GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
        // The group may only place the rows and not resize them; the distances expected below rest
        // on rows of exactly 100.
        column.SetChildControlHeight(false);
        column.SetChildForceExpandHeight(false);
        for (int i = 0; i < 20; ++i) {
            Engine::RectTransform& row = Place(content.GetGameObject(), "Row" + std::to_string(i), {0, 0}, {400, 100});
            row.GetGameObject().AddComponent<Engine::Image>();
        }
        scroll->SetContent(&content);
        // Lays the rows out now and not in a later frame, since the tests read row positions
        // straight away.
        Engine::Canvas::ForceUpdateCanvases();
    }
    // Adds the culler and passes it the current position by hand, so that a first cull happens
    // without scrolling. Each call adds another component, so a test calls it once.
    UI_ScrollRectOcclusion& Culling() {
        auto& culling = scroll->GetGameObject().AddComponent<UI_ScrollRectOcclusion>();
        culling.OnScroll(scroll->NormalizedPosition());
        return culling;
    }
    // Indices of the rows that are still active; a culled row is an inactive one.
    std::vector<int> Visible() {
        std::vector<int> out;
        Engine::GameObject& content = scroll->Content()->GetGameObject();
        for (int i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i).ActiveSelf()) out.push_back(i);
        return out;
    }
    Engine::ScrollRect* scroll = nullptr;
};
}  // namespace

// The limit is 150 + 100 = 250 between the centres of view and row. At the top the view's centre
// is at 150: row 3 at 350 is 200 away and stays, row 4 at 450 is 300 away and goes. Halfway down
// the centre is at 850 + 150 = 1000, so rows 7 (750) and 12 (1250) lie exactly on the limit and
// are kept.
TEST_F(ScrollTest, ItemsFartherThanHalfTheViewPlusOneItemAreCulled) {
    UI_ScrollRectOcclusion& culling = Culling();
    EXPECT_EQ(culling.Items().size(), 20u);
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2, 3}));  // row 4's centre lies 300 below the view's centre
    // The layout group is off once culling has begun, so that switching rows off can't shift the
    // remaining ones.
    EXPECT_FALSE(scroll->Content()->GetComponent<Engine::VerticalLayoutGroup>()->Enabled());
    scroll->SetVerticalNormalizedPosition(0.5f);  // the content moves up by 850
    EXPECT_EQ(Visible(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
}

// A reload first brings back the rows and the layout group and culls only after a delay of between
// 0.03 and 0.06 seconds. Two overlapping reloads are counted, and scrolling culls nothing while
// the count is above zero.
TEST_F(ScrollTest, ScrollingDuringAReloadCullsNothingUntilEveryReloadHasEnded) {
    UI_ScrollRectOcclusion& culling = Culling();
    culling.Reload();
    EXPECT_EQ(Visible().size(), 20u);
    EXPECT_TRUE(scroll->Content()->GetComponent<Engine::VerticalLayoutGroup>()->Enabled());
    Engine::Loop::AdvanceSeconds(0.03);
    // From here only rows 0 to 4 are under culling. Rows 5 to 19 stay active wherever the view is,
    // hence 19 visible rows with row 4 culled and 15 once all five are out of view.
    culling.Reload(5);
    EXPECT_EQ(culling.Items().size(), 5u);
    Engine::Loop::AdvanceSeconds(0.03);  // the first reload has ended and culled: row 4 lies outside
    EXPECT_EQ(culling.ReloadsInProgress(), 1);
    EXPECT_EQ(Visible().size(), 19u);
    scroll->SetVerticalNormalizedPosition(0.5f);  // the five rows under culling leave the view
    EXPECT_EQ(Visible().size(), 19u);
    Engine::Loop::AdvanceSeconds(0.03);
    EXPECT_EQ(culling.ReloadsInProgress(), 0);
    EXPECT_EQ(Visible().size(), 15u);
}

TEST_F(ScrollTest, CullingWithoutAScrollViewIsReported) {
    // The capture has to exist before the component is added, because the error is logged during
    // that call.
    Engine::LogCapture log;
    Engine::GameObject::Create("Bare").AddComponent<UI_ScrollRectOcclusion>();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "UI_ScrollRectOcclusion => No ScrollRect component found"));
}

TEST_F(ScrollTest, FocusingOnAnItemBringsItsCentreToTheMiddleOfTheView) {
    auto& row = *scroll->Content()->GetGameObject().Child(10).GetComponent<Engine::RectTransform>();
    // Row 10's centre is 950 above the content's bottom: (950 - 150) / (2000 - 300).
    const Vector2 pos = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, row);
    EXPECT_NEAR(pos.y, 800.0f / 1700.0f, 1e-4f);
    ScrollViewFocusFunctions::FocusOnItem(*scroll, row);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 800.0f / 1700.0f, 1e-3f);
    // Turns the row's world position into the view's own space, where y 0 is the middle. This
    // checks the result on screen, independently of the formula above.
    const Engine::Vector3 centre = scroll->GetComponent<Engine::RectTransform>()->InverseTransformPoint(row.Position());
    EXPECT_NEAR(centre.y, 0.0f, 1.0f);
}

TEST_F(ScrollTest, FocusingInContentSmallerThanTheViewChangesNothing) {
    // Content of 200 in a view of 300 leaves no range to scroll: 200 - 300 is negative, and a
    // position divided by it would be meaningless.
    scroll->Content()->SetSizeDelta({400, 200});
    scroll->Content()->GetComponent<Engine::VerticalLayoutGroup>()->SetEnabled(false);
    const Vector2 before = scroll->NormalizedPosition();
    ScrollViewFocusFunctions::FocusAtPoint(*scroll, {200, 20});
    EXPECT_EQ(scroll->NormalizedPosition(), before);
}

TEST_F(ScrollTest, TheAnimatedFocusEasesToItsTarget) {
    std::vector<float> positions;
    // The image only serves as a component on which the routine can be started.
    auto& runner = scroll->GetGameObject().AddComponent<Engine::Image>();
    runner.StartRoutine(ScrollViewFocusFunctions::LerpToScrollPositionCoroutine(Engine::Ref<Engine::ScrollRect>(scroll), {0, 0.0f}, 4.0f));
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        positions.push_back(scroll->VerticalNormalizedPosition());
    }
    EXPECT_FLOAT_EQ(positions.back(), 0.0f);
    // Sorted when read backwards means that the position only falls or stays, so the animation
    // neither overshoots nor turns back.
    EXPECT_TRUE(std::is_sorted(positions.rbegin(), positions.rend()));
    // The start is 1, the top. A steady move spread over the 20 frames would still be at 0.85
    // after three of them.
    EXPECT_LT(positions[2], 0.7f);  // eases out: most of the way early
}

TEST_F(UiTest, TheCanvasScalerFollowsTheAspectCurve) {
    struct Case {
        int width, height;
        float match;
    };
    // The aspects are about 1.665, 1.778, 1.333, 1.25, 2 and 2.5. The last two give the same match
    // of 1, and 1.25 gives 0, so the ends of the curve are covered as well as its inside.
    const Case cases[] = {{1665, 1000, 0.5f}, {1920, 1080, 0.6684f}, {1024, 768, 0.005f},
                          {1280, 1024, 0.0f}, {2000, 1000, 1.0f},    {2500, 1000, 1.0f}};
    Engine::Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.GetGameObject().AddComponent<Engine::CanvasScaler>();
    auto& automatic = canvas.GetGameObject().AddComponent<AutoCanvasScaler>();
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height);
        automatic.CalculatorScale();
        EXPECT_NEAR(scaler.MatchWidthOrHeight(), c.match, 2e-3f) << c.width << "x" << c.height;
    }
    // A value set by hand survives as long as the aspect is still the 2.5 of the last case,
    // because the scaler recalculates only when the aspect has changed.
    scaler.SetMatchWidthOrHeight(0.3f);
    automatic.CalculatorScale();  // same aspect: left alone
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.3f);
    Engine::Screen::SetResolution(1665, 1000);
    Engine::Loop::AdvanceSeconds(1.1);  // the next periodic check
    EXPECT_NEAR(scaler.MatchWidthOrHeight(), 0.5f, 2e-3f);
}

namespace {
/// A trellis of 100 × 80 items 10 apart on a canvas, with its row template.
class TrellisTest : public UiTest {
protected:
    // Must run before AddItems, which places its items on the canvas stored here. The row template
    // is switched off after it has been set up, so it doesn't take part in the scene itself.
    TrellisLayout& MakeTrellis(int numberHigh) {
        canvas = &MakeCanvas().GetGameObject();
        Engine::RectTransform& rowTemplate = Place(*canvas, "RowTemplate", {0, 0});
        rowTemplate.GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
        auto& templ = rowTemplate.GetGameObject().AddComponent<TrellisHorizontal>();
        rowTemplate.GetGameObject().SetActive(false);
        auto& trellis = Place(*canvas, "Trellis", {0, 0}).GetGameObject().AddComponent<TrellisLayout>();
        trellis.numberHigh = numberHigh;
        trellis.spacingX = 10.0f;
        trellis.sizeItem = {100.0f, 80.0f};
        trellis.trellisHorizontalPrefab = Engine::Ref<TrellisHorizontal>(templ);
        return trellis;
    }
    /// Adds `count` items; the row each one landed in.
    std::vector<TrellisHorizontal*> AddItems(TrellisLayout& trellis, int count) {
        std::vector<TrellisHorizontal*> rowOf;
        for (int i = 0; i < count; ++i) {
            Engine::RectTransform& item = Place(*canvas, "Item" + std::to_string(i), {0, 0});
            // An unusual scale makes it visible if moving the item to its row were to change it.
            item.GetGameObject().SetLocalScale({0.5f, 0.5f, 1.0f});
            trellis.AddItem(item);
            rowOf.push_back(trellis.CurrentRow());
            EXPECT_NE(trellis.CurrentRow(), nullptr);
            // A fatal assertion can't be used in a function that returns a value, so a missing row
            // is reported above and then skipped to avoid dereferencing null.
            if (!trellis.CurrentRow()) continue;
            EXPECT_EQ(item.GetGameObject().Parent(), &trellis.CurrentRow()->GetGameObject());
            EXPECT_EQ(item.GetGameObject().LocalScale(), (Engine::Vector3{0.5f, 0.5f, 1.0f}));
        }
        return rowOf;
    }
    Engine::GameObject* canvas = nullptr;
};
}  // namespace

// A long row holds 3 items, 3 × 100 + 2 × 10 = 320 wide, and a short one holds one fewer, 2 × 100
// + 10 = 210. Items 0 to 2 fill a long row, 3 and 4 a short one, and item 5 opens the next long
// row, so six items are enough to see the pattern repeat.
TEST_F(TrellisTest, TheTrellisAlternatesLongAndShortRows) {
    TrellisLayout& trellis = MakeTrellis(3);
    EXPECT_FLOAT_EQ(trellis.HightWidth(), 320.0f);
    EXPECT_FLOAT_EQ(trellis.LowWidth(), 210.0f);
    const std::vector<TrellisHorizontal*> rowOf = AddItems(trellis, 6);
    EXPECT_EQ(rowOf[0], rowOf[2]);
    EXPECT_NE(rowOf[2], rowOf[3]);
    EXPECT_EQ(rowOf[3], rowOf[4]);
    EXPECT_NE(rowOf[4], rowOf[5]);
    EXPECT_TRUE(rowOf[0]->IsHight());
    EXPECT_FALSE(rowOf[3]->IsHight());
    EXPECT_FLOAT_EQ(rowOf[3]->GetComponent<Engine::RectTransform>()->Size().x, 210.0f);
    EXPECT_FLOAT_EQ(rowOf[5]->GetComponent<Engine::RectTransform>()->Size().x, 320.0f);
    EXPECT_FLOAT_EQ(rowOf[5]->horizontalLayout->Spacing(), 10.0f);
}

TEST_F(UiTest, TheLayoutSpacingIsAnimatedWhileEnabled) {
    Engine::GameObject& row = Place(MakeCanvas().GetGameObject(), "Row", {0, 0}).GetGameObject();
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    // The object is inactive while the fields are filled in, because enabling starts the animation
    // and it must find its range and duration set.
    row.SetActive(false);
    auto& animation = row.AddComponent<Vexor::Drivora2::SpaceLayoutAnimation>();
    animation.layoutGroup = Engine::Ref<Engine::HorizontalOrVerticalLayoutGroup>(layout);
    animation.from = 0.0f;
    animation.to = 40.0f;
    animation.duration = 0.5f;
    row.SetActive(true);
    Engine::Loop::AdvanceSeconds(0.25);
    // Half of the 0.5 seconds has passed. The wide band around 20 leaves room for an easing that
    // isn't linear.
    EXPECT_GT(layout.Spacing(), 10.0f);
    EXPECT_LT(layout.Spacing(), 30.0f);
    Engine::Loop::AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(layout.Spacing(), 40.0f);
    animation.Play();
    Frames(3);
    // Stopping keeps the spacing reached so far: it jumps neither to the start nor to the end, and
    // later frames don't change it.
    animation.Stop();
    const float stopped = layout.Spacing();
    Engine::Loop::AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(layout.Spacing(), stopped);
}

// With one item in a long row, a short row would hold none. Each row is therefore long, and no row
// is left empty between the items.
TEST_F(TrellisTest, OneItemARowGivesEachItemItsOwnLongRow) {
    TrellisLayout& trellis = MakeTrellis(1);
    const std::vector<TrellisHorizontal*> rowOf = AddItems(trellis, 3);
    ASSERT_EQ(rowOf.size(), 3u);
    EXPECT_NE(rowOf[0], rowOf[1]);
    EXPECT_NE(rowOf[1], rowOf[2]);
    EXPECT_NE(rowOf[0], rowOf[2]);
    for (TrellisHorizontal* row : rowOf) {
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->IsHight());
        EXPECT_EQ(row->GetGameObject().ChildCount(), 1);
    }
}
