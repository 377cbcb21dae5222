/*
 * Steps UI tweens through the loop in quarter-second frames and reads the component values back.
 * Each test starts from a canvas with a 100 by 100 panel. Tests that compare a halfway value use
 * linear easing, so half the duration means half the change.
 */
#include <string>

#include "engine/tween/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class UiTweenTest : public UiTest {
protected:
    // These references initialise in declaration order, each from the one before, so their order
    // matters.
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = Place(canvas.GetGameObject(), "Panel", {0, 0}, {100, 100});
    GameObject& panel = rect.GetGameObject();
    static void Quarters(int n) { Loop::Advance(n, 0.25); }
};

}  // namespace

TEST_F(UiTweenTest, WidgetShortcutsReachTheirTargetsHalfWayAndAtTheEnd) {
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Image& image = panel.AddComponent<Image>();
    image.SetFillAmount(0.0f);
    UiTweens::ToAlpha(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    UiTweens::ToFillAmount(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    UiTweens::ToAnchoredPosition(rect, {100, 50}, 1.0f).SetEase(Ease::Linear);
    UiTweens::ToSizeDelta(rect, {200, 300}, 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(50, 25));
    EXPECT_EQ(rect.SizeDelta(), Vector2(150, 200));
    Quarters(2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(100, 50));
}

TEST_F(UiTweenTest, GraphicColourAndAlphaTweensWorkTogether) {
    Image& image = panel.AddComponent<Image>();
    image.SetColor(Color(1, 0, 0, 1));
    UiTweens::ToColor(image, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    // Both tweens write one colour. The colour tween aims at alpha 1, yet halfway alpha must be
    // 0.5, so it may not overwrite the fade.
    UiTweens::ToAlpha(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(image.GetColor(), Color(0.5f, 0.0f, 0.5f, 0.5f));
}

TEST_F(UiTweenTest, TextIsTypedOutHonouringTheLabelsRichTextSetting) {
    Text& label = panel.AddComponent<Text>();
    label.SetText("");
    UiTweens::ToText(label, "<b>ab</b>cd", 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    // Half of the four visible characters is two; tags are not counted, and the closing tag is
    // present.
    EXPECT_EQ(label.GetText(), "<b>ab</b>");
    Text& plain = Place(canvas.GetGameObject(), "Plain", {0, 0}).GetGameObject().AddComponent<Text>();
    plain.SetSupportRichText(false);
    // With rich text off the tag counts as text: half of three characters is 1.5, cut to one.
    UiTweens::ToText(plain, "<b>", 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(plain.GetText(), "<");
}

TEST_F(UiTweenTest, PunchOfTheAnchoredPositionReturnsToTheStart) {
    rect.SetAnchoredPosition({10, 20});
    UiTweens::PunchAnchoredPosition(rect, {30, 0}, 0.5f);
    Loop::Advance(1, 0.02);
    EXPECT_GT(rect.AnchoredPosition().x, 10.0f);
    Quarters(3);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20));
}

TEST_F(UiTweenTest, DestroyingTheWidgetKillsItsTween) {
    Image& image = panel.AddComponent<Image>();
    Tween t = UiTweens::ToFillAmount(image, 0.0f, 1.0f);
    Quarters(1);
    DestroyNow(image);
    // Only 0.5 s of 1 s has passed, so the tween cannot have ended by finishing.
    Quarters(1);
    EXPECT_FALSE(t.IsActive());
}
