/*
 * Exercises the UI helpers on live widgets: image sizing and materials, rectangle edits, scroll
 * positions, typed text, tweens bound to an object's state, and a button that springs. A test
 * builds its widgets under the canvas held by the fixture, calls a helper, then reads the outcome
 * back from the widget's own properties. Animated behaviour is stepped by running frames, so those
 * tests start an effect, advance a set number of frames and check the state reached by then.
 */
#include <string>
#include <vector>

#include "core/ui/ExtentionMethod.h"
#include "core/ui/PivraHelper.h"
#include "core/ui/SpringButton.h"
#include "core/ui/TweenExt.h"
#include "core/ui/UIHelper.h"
#include "core/ui/VexorUtil.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;
using Vexor::Lib::Common::Utilities::UIHelper;
using Vexor::Lib::Helper::PivraHelper;

namespace {

// Gives each test its own canvas. The reference is bound in the constructor, after the UiTest base
// has been built, so MakeCanvas() can rely on the base being ready.
class UiHelperTest : public UiTest {
protected:
    UiHelperTest() : canvas(MakeCanvas()) {}
    Canvas& canvas;
};

PointerEventData Pointer() { return {}; }

// A component with no behaviour, for an object that has no RectTransform.
struct Probe : Component {};

}  // namespace

// The sprite is scaled by the smaller of the two box-to-sprite ratios, which keeps its
// proportions: 200x100 in a 100x100 box takes min(0.5, 1) = 0.5 and becomes 100x50. The 64x32 case
// shows that small sprites are enlarged too, by 3.125 to 200x100.
TEST_F(UiHelperTest, PerfectSizeFitsTheSpriteInsideTheBox) {
    struct Case {
        float spriteWidth, spriteHeight;
        Vector2 box;
        Vector2 size;
    };
    const Case cases[] = {
        {200, 100, {100, 100}, {100, 50}},
        {100, 200, {100, 100}, {50, 100}},
        {300, 300, {80, 40}, {40, 40}},
        {64, 32, {200, 100}, {200, 100}},
    };
    for (const Case& c : cases) {
        Image& image = MakeWidget<Image>(canvas.GetGameObject(), "Icon");
        RectTransform& rect = image.GetRectTransform();
        // The anchors start apart on purpose. The helper must bring the maximum onto the minimum,
        // because the size delta equals the real size only while the anchors coincide.
        rect.SetAnchors({0.2f, 0.3f}, {0.8f, 0.9f});
        image.SetSprite(Sprite::Create("icon", c.spriteWidth, c.spriteHeight));
        UIHelper::SetPerfectSize(image, c.box);
        EXPECT_EQ(rect.AnchorMax(), Vector2(0.2f, 0.3f));
        EXPECT_NEAR(rect.SizeDelta().x, c.size.x, 1e-3f) << c.spriteWidth << "x" << c.spriteHeight;
        EXPECT_NEAR(rect.SizeDelta().y, c.size.y, 1e-3f) << c.spriteWidth << "x" << c.spriteHeight;
    }
    // With no sprite there are no proportions to keep, so the size delta stays at 100x100 instead
    // of shrinking to the 10x10 box.
    Image& empty = MakeWidget<Image>(canvas.GetGameObject(), "Empty");
    UIHelper::SetPerfectSize(empty, {10, 10});
    EXPECT_EQ(empty.GetRectTransform().SizeDelta(), Vector2(100, 100));
}

// The two flags select one of four materials. The same image goes through all four cases, so each
// call must also replace the material left by the one before.
TEST_F(UiHelperTest, GrayPicksTheMaterialByMaskAndState) {
    Image& image = MakeWidget<Image>(canvas.GetGameObject(), "Icon");
    struct Case {
        bool isOn, isMask;
        const char* material;
    };
    for (const Case& c : {Case{true, true, "Materials/UIFastGreyMask"}, Case{false, true, "Materials/UIFastMask"},
                          Case{true, false, "Materials/UIFastGrey"}, Case{false, false, "Materials/UIFastDefault"}}) {
        UIHelper::SetGray(image, c.isOn, c.isMask);
        EXPECT_EQ(image.GetMaterial().name, c.material);
    }
}

TEST_F(UiHelperTest, ColourAndRectangleHelpers) {
    Image& image = MakeWidget<Image>(canvas.GetGameObject(), "Icon");
    image.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The 0.5 set here is overwritten by the next call. What counts is that red, green and blue
    // come through both alpha changes untouched, while ChangeColor replaces the alpha along with
    // the rest.
    UIHelper::SetAlpha(image, 0.5f);
    EXPECT_EQ(PivraHelper::ChangeAlpha(image, 0.25f).GetColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(PivraHelper::ChangeColor(image, Color::red).GetColor(), Color::red);
    EXPECT_EQ(UIHelper::RectTransform(image), &image.GetRectTransform());
    // A component on an object without a RectTransform yields null, so callers have to check the
    // pointer.
    EXPECT_EQ(UIHelper::RectTransform(GameObject::Create("Plain").AddComponent<Probe>()), nullptr);

    RectTransform& rect = image.GetRectTransform();
    // Left and bottom land in the minimum offset, right and top in the maximum offset. The values
    // are stored with their sign unchanged: 30 for the right edge gives +30, not an inset of 30.
    rect.SetAnchors({0, 0}, {1, 1});
    UIHelper::SetLeft(rect, 10);
    UIHelper::SetBottom(rect, 20);
    UIHelper::SetRight(rect, 30);
    UIHelper::SetTop(rect, 40);
    EXPECT_EQ(rect.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), Vector2(30, 40));

    RectTransform& copy = Place(canvas.GetGameObject(), "Copy", {0, 0});
    // Moving the rectangle shifts both offsets together, so its size delta stays (30 - 10, 40 -
    // 20) = (20, 20). The copy starts elsewhere, which makes the position comparison meaningful.
    rect.SetAnchoredPosition({5, 6});
    PivraHelper::CopyRectTransform(rect, copy);
    EXPECT_EQ(copy.AnchorMin(), rect.AnchorMin());
    EXPECT_EQ(copy.AnchorMax(), rect.AnchorMax());
    EXPECT_EQ(copy.AnchoredPosition(), rect.AnchoredPosition());
    EXPECT_EQ(copy.SizeDelta(), rect.SizeDelta());

    // A null target is allowed and gives bounds of zero size.
    EXPECT_EQ(UIHelper::TransformBoundsTo(nullptr, rect).size(), Vector3::zero);
    const auto texture = std::make_shared<Texture>("car", 64, 32);
    const Sprite sprite = Vexor::Utilities::VexorUtil::CreateSprite(texture);
    EXPECT_EQ(sprite.rect.width, 64.0f);
    EXPECT_EQ(sprite.pivot, Vector2(0.5f, 0.5f));
}

// Ten rows of 100 fill a content of 1000 behind a view of 100, which leaves 900 to scroll.
// Position 1 is the top and 0 the bottom. Row 3 has its centre 350 below the top; less half the
// view that is 300, so its position is 1 - 300 / 900, about 0.667.
TEST_F(UiHelperTest, ScrollPositionCentresTheTargetAndStaysInRange) {
    RectTransform& view = Place(canvas.GetGameObject(), "Scroll", {0, 0}, {200, 100});
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = Place(view.GetGameObject(), "Content", {0, 0});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 10; ++i) {
        RectTransform& row = Place(content.GetGameObject(), "Row" + std::to_string(i), {0, 0}, {200, 100});
        // Anchored to the top centre of the content, so the row's position counts downwards from
        // the top edge as a negative y.
        row.SetAnchors({0.5f, 1}, {0.5f, 1});
        row.SetAnchoredPosition({0, -50.0f - 100.0f * i});
        rows.push_back(&row);
    }
    for (int i = 0; i < 10; ++i) {
        const float p = UIHelper::GetVerticalNormalizedPositionAt(scroll, *rows[i]);
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
        scroll.SetVerticalNormalizedPosition(p);
        // The bounds are expressed in the view's own space, so their centre can be compared
        // directly with the centre of the view's rectangle.
        const float centre = UIHelper::TransformBoundsTo(rows[i], view).center.y;
        if (i == 0)
            EXPECT_FLOAT_EQ(p, 1.0f) << "the first row cannot be centred: top of the list";
        else if (i == 9)
            EXPECT_FLOAT_EQ(p, 0.0f) << "the last row: bottom of the list";
        else
            EXPECT_NEAR(centre, view.GetRect().center().y, 0.01f) << "row " << i;
    }
    // Axis 1 is vertical: 450 of the 900 hidden units make 0.5. Axis 0 has nothing hidden, as the
    // content is exactly as wide as the view.
    EXPECT_NEAR(UIHelper::NormalizeScrollDistance(scroll, 1, 450), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(UIHelper::NormalizeScrollDistance(scroll, 0, 10), 0.0f);  // no horizontal scrolling: no division by zero
    EXPECT_FLOAT_EQ(UIHelper::GetHorizotalNormalizedPositionAt(scroll, *rows[3]), 0.0f);
}

TEST_F(UiHelperTest, TypewriterShowsAGrowingStartInRealTime) {
    Text& label = MakeWidget<Text>(canvas.GetGameObject(), "Boss");
    label.SetText("old");
    Time::SetTimeScale(0.0f);  // the dialogue types on while the race is paused
    ExtentionMethod::DOAnimText(label, "Go go go!", 0.9f);
    EXPECT_EQ(label.GetText(), "") << "typing starts from an empty label";
    // Collects each distinct text once, in the order shown, so frames that add no letter don't
    // count as progress.
    std::vector<std::string> seen;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != label.GetText()) seen.push_back(label.GetText());
    }
    EXPECT_EQ(label.GetText(), "Go go go!");
    ASSERT_GE(seen.size(), 5u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // earlier text is a prefix of the later one.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].rfind(seen[i - 1], 0), 0u) << seen[i];
    Time::SetTimeScale(1.0f);

    // Killing the tween freezes the label at the part typed so far. It neither jumps to the full
    // text nor types on in later frames.
    Tween stopped = ExtentionMethod::DOAnimText(label, "Stop here", 0.5f);
    Frames(6);
    stopped.Kill();
    const std::string cut = label.GetText();
    Frames(60);
    EXPECT_EQ(label.GetText(), cut);
    EXPECT_LT(cut.size(), std::string("Stop here").size());
}

// Both tweens write to locals through captured references, so a and b must outlive them. Each is
// bound to a different event, and the checks after each event show that disabling the object ends
// just the first.
TEST_F(UiHelperTest, TweensDieWithTheirObjectsState) {
    Image& image = MakeWidget<Image>(canvas.GetGameObject(), "Finish");
    float a = 0, b = 0;
    Tween onDisable = TweenExt::KillOnDisable(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f), image);
    Tween onDestroy = TweenExt::KillOnDestroy(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f), image);
    // The second binding reuses the helper component added by the first, so an object doesn't
    // gather one per tween.
    EXPECT_EQ(image.GetGameObject().GetComponents<TweenExtension>().size(), 1u);
    Frames(3);
    image.GetGameObject().SetActive(false);
    EXPECT_FALSE(onDisable.IsActive());
    EXPECT_LT(a, 1.0f);  // killed, not completed
    EXPECT_TRUE(onDestroy.IsActive());
    image.GetGameObject().SetActive(true);
    DestroyNow(image.GetGameObject());
    EXPECT_FALSE(onDestroy.IsActive());
    EXPECT_LT(b, 1.0f);
}

TEST_F(UiHelperTest, SpringButtonSwellsWhilePressedAndSettlesOnRelease) {
    Button& button = MakeWidget<Button>(canvas.GetGameObject(), "Play");
    Morlen::SpringButton& spring = button.GetGameObject().AddComponent<Morlen::SpringButton>();
    GameObject& o = button.GetGameObject();
    PointerEventData e = Pointer();

    // A press on a button that isn't interactable must leave no trace: no interaction flag and no
    // change of scale after ten frames.
    button.SetInteractable(false);
    spring.OnPointerDown(e);
    Frames(10);
    EXPECT_FALSE(spring.isInteracting);
    EXPECT_EQ(o.LocalScale(), Vector3::one);

    button.SetInteractable(true);
    spring.OnPointerDown(e);
    // The peak is tracked frame by frame because the overshoot has passed by the last frame, when
    // the scale rests at 1.1.
    float peak = 0;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        peak = std::max(peak, o.LocalScale().x);
    }
    EXPECT_GT(peak, 1.1f);  // OutBack overshoots
    EXPECT_FLOAT_EQ(o.LocalScale().x, 1.1f);

    // Both the exit and the release reach the button. Handling the pair must still end in one
    // clean return to scale 1.
    spring.OnPointerExit(e);  // the press is released outside the button
    spring.OnPointerUp(e);
    EXPECT_FALSE(spring.isInteracting);
    Frames(40);
    EXPECT_FLOAT_EQ(o.LocalScale().x, 1.0f);

    // Disabling the object leaves it at its resting scale and drops both tween handles, so no old
    // tween is held for the next activation.
    o.SetActive(false);
    EXPECT_EQ(o.LocalScale(), Vector3::one);
    EXPECT_FALSE(spring.down_tweener || spring.up_tweener);
}

TEST_F(UiHelperTest, SpringButtonBouncesWhenActivated) {
    Button& button = MakeWidget<Button>(canvas.GetGameObject(), "Claim");
    Morlen::SpringButton& spring = button.GetGameObject().AddComponent<Morlen::SpringButton>();
    // The bounce is relative to originScale: it rises above 2 in the first frame and comes back to
    // 2, not to 1.
    spring.originScale = Vector3(2, 2, 2);
    spring.Active();
    Frames(1);
    EXPECT_GT(button.GetGameObject().LocalScale().x, 2.0f);
    Frames(120);
    EXPECT_NEAR(button.GetGameObject().LocalScale().x, 2.0f, 1e-3f);
}
