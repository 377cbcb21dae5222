/*
 * Drives the UI widgets with pointer, key and text input and checks the values, events and
 * graphics that result. The tests build a small tree under the fixture's canvas, whose centre is
 * the screen point (500, 250), so the screen coordinates in the clicks and drags follow from the
 * positions and sizes given to the widgets. Listeners append to local vectors, which lets a test
 * check the number and the order of events as well as the final value. Pointer calls take effect
 * at once, while the toggle group's start, simulated keys and text, and the layout wait for
 * Frames(1).
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class WidgetTest : public UiTest {
protected:
    // The base constructor sets the 1000 × 500 resolution before this canvas is created. The
    // reference doesn't own the canvas: the component belongs to its game object.
    WidgetTest() : canvas(MakeCanvas()) {}
    Canvas& canvas;
};

}  // namespace

TEST_F(WidgetTest, SliderClampsAndFiresValueChangedOncePerChange) {
    auto& slider = MakeWidget<Slider>(canvas.GetGameObject(), "Slider", {0.0f, 0.0f}, {200.0f, 20.0f});
    std::vector<float> heard;
    slider.OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    struct Step {
        float set;
        float value;
    };
    // Six sets make three events. The second 0.5 changes nothing, 2 is clamped to 1 and heard, 3
    // is clamped to the same 1 and not heard, and likewise -1 gives 0 once while -5 adds nothing.
    const Step steps[] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {2.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}, {-5.0f, 0.0f}};
    for (const Step& s : steps) {
        slider.SetValue(s.set);
        EXPECT_EQ(slider.Value(), s.value) << s.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0f}));

    heard.clear();
    // The value is 0 here, so the wider range alone changes nothing. With whole numbers on, 3.6
    // rounds to 4, which is 4 / 10 = 0.4 of the range.
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_EQ(slider.Value(), 4.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
    // The 7 is stored silently, so the list below goes from 4 straight to 5.
    slider.SetValueWithoutNotify(7.0f);
    slider.SetMaxValue(5.0f);  // the value no longer fits: clamped, and heard
    EXPECT_EQ(slider.Value(), 5.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f, 5.0f}));
}

TEST_F(WidgetTest, SliderFillFollowsTheValueAndPointerSetsIt) {
    auto& slider = MakeWidget<Slider>(canvas.GetGameObject(), "Slider", {0.0f, 0.0f}, {200.0f, 20.0f});
    RectTransform& area = Place(slider.GetGameObject(), "FillArea", {0.0f, 0.0f});
    // Anchors on the parent's corners with a zero size delta stretch the area over the whole
    // slider, 200 wide, from x 400 to 600 on the screen.
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.SetSizeDelta({0.0f, 0.0f});
    RectTransform& fill = Place(area.GetGameObject(), "Fill", {0.0f, 0.0f});
    slider.SetFillRect(&fill);
    slider.SetValue(0.25f);
    // The slider moves the fill through its anchors: the right one sits at the normalized value,
    // the left one stays at 0.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.0f);

    int changes = 0;
    slider.OnValueChanged().AddListener([&](float) { ++changes; });
    // The press at x 450 is (450 - 400) / 200 = 0.25, the value already set, so it fires nothing.
    // The two moves reach x 500 and 550, which are 0.5 and 0.75: two changes.
    EventSystem::Drag({450.0f, 250.0f}, {550.0f, 250.0f}, 2);  // from a quarter to three quarters
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    EXPECT_EQ(changes, 2);
    slider.SetInteractable(false);
    // On an interactable slider x 410 would mean 0.05.
    EventSystem::Click({410.0f, 250.0f});
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
}

TEST_F(WidgetTest, ButtonListenersAddRemoveAndRemoveAll) {
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    std::vector<int> calls;
    const ListenerId one = button.OnClick().AddListener([&] { calls.push_back(1); });
    button.OnClick().AddListener([&] { calls.push_back(2); });
    EventSystem::Click(button.GetGameObject());
    button.OnClick().RemoveListener(one);
    EventSystem::Click(button.GetGameObject());
    button.OnClick().RemoveAllListeners();
    EventSystem::Click(button.GetGameObject());
    // The first click calls both listeners, the second only the remaining one, the third none.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

    button.GetGameObject().SetActive(false);
    button.OnClick().AddListener([&] { calls.push_back(3); });
    // The new listener is the only one left, so a fourth entry would show that a press got through
    // to an inactive button.
    button.Press();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(WidgetTest, ButtonTintShowsPointerStates) {
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    const Graphic* graphic = button.TargetGraphic();
    // MakeWidget adds the image before the button and nothing here assigns it as target, so the
    // button finds it by itself. The assertion stops the test before a null graphic is read.
    ASSERT_NE(graphic, nullptr);
    const ColorBlock colors = button.Colors();
    EventSystem::PointerMove(Center());
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(graphic->TintColor(), colors.highlightedColor);
    EventSystem::PointerDown(Center());
    EXPECT_EQ(graphic->TintColor(), colors.pressedColor);
    EventSystem::PointerUp(Center());
    // The pointer is still over the button after the release, yet Selected wins over Highlighted,
    // because the press also selected it.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
    button.SetInteractable(false);
    EXPECT_EQ(graphic->TintColor(), colors.disabledColor);
    // Disabling a selected button also takes the selection away from it.
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);

    // A canvas group that switches interaction off shows as disabled too.
    button.SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button, and the button's own flag is true
    // again. The Disabled state can therefore only come from the group, and it shows without a
    // frame in between.
    auto& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(graphic->TintColor(), colors.disabledColor);
}

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
    auto& group = canvas.GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& t = MakeWidget<Toggle>(canvas.GetGameObject(), "T" + std::to_string(i), {-200.0f + 200.0f * i, 0.0f});
        RectTransform& check = Place(t.GetGameObject(), "Check", {0.0f, 0.0f}, {20.0f, 20.0f});
        t.SetGraphic(&check.GetGameObject().AddComponent<Image>());
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    Frames(1);  // the group starts and turns its first toggle on
    EXPECT_TRUE(toggles[0]->IsOn());
    std::vector<std::string> heard;
    // Added after the first frame, so the group's own switch-on isn't recorded. The pointer t is
    // captured by value, as the loop variable is gone when the listener runs.
    for (Toggle* t : toggles) t->OnValueChanged().AddListener([&, t](bool on) { heard.push_back(t->Name() + (on ? "+" : "-")); });

    EventSystem::Click(toggles[2]->GetGameObject());
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(heard, (std::vector<std::string>{"T0-", "T2+"}));
    EXPECT_FALSE(toggles[0]->GetGraphic()->IsVisible());
    EXPECT_TRUE(toggles[2]->GetGraphic()->IsVisible());

    heard.clear();
    EventSystem::Click(toggles[2]->GetGameObject());  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(heard.empty());

    // With switching off allowed, the same click that did nothing above turns the last toggle off.
    group.SetAllowSwitchOff(true);
    EventSystem::Click(toggles[2]->GetGameObject());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, InputFieldFiltersLimitsAndEndsEditsInOrder) {
    auto& field = MakeWidget<InputField>(canvas.GetGameObject(), "Field", {0.0f, 0.0f}, {300.0f, 40.0f});
    RectTransform& label = Place(field.GetGameObject(), "Text", {0.0f, 0.0f});
    field.SetTextComponent(&label.GetGameObject().AddComponent<Text>());
    RectTransform& hint = Place(field.GetGameObject(), "Placeholder", {0.0f, 0.0f});
    field.SetPlaceholder(&hint.GetGameObject());
    field.SetCharacterLimit(4);
    field.SetContentType(ContentType::IntegerNumber);
    std::vector<std::string> events;
    field.OnValueChanged().AddListener([&](const std::string& t) { events.push_back("change " + t); });
    field.OnSubmitText().AddListener([&](const std::string& t) { events.push_back("submit " + t); });
    field.OnEndEdit().AddListener([&](const std::string& t) { events.push_back("end " + t); });

    field.Type("12");  // not editing yet
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(hint.GetGameObject().ActiveSelf());
    EventSystem::Click(field.GetGameObject());
    EXPECT_TRUE(field.IsFocused());
    // The minus is accepted in first place, the letter is dropped, and "-123" then fills the limit
    // of four, so 456 is lost. The whole string makes one change event, not one per character.
    field.Type("-1a23456");
    EXPECT_EQ(field.GetText(), "-123");
    EXPECT_EQ(field.TextComponent()->GetText(), "-123");
    EXPECT_FALSE(hint.GetGameObject().ActiveSelf());
    // Backspace removes the 3, then the newline submits and ends the edit, in that order.
    field.Type("\b\n");
    EXPECT_EQ(events, (std::vector<std::string>{"change -123", "change -12", "submit -12", "end -12"}));
    EXPECT_FALSE(field.IsFocused());

    // Escape restores the text the edit began with; clicking elsewhere ends an edit without submitting.
    events.clear();
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    EventSystem::Click(field.GetGameObject());
    // Simulated text and keys are taken up during a frame, so a Frames(1) follows before the field
    // is checked.
    Input::SimulateText("9");
    Frames(1);
    EXPECT_EQ(field.GetText(), "-129");
    Input::SimulateKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(field.GetText(), "-12");
    // Restoring the text counts as a change and the edit still ends, but nothing is submitted.
    EXPECT_EQ(events, (std::vector<std::string>{"change -129", "change -12", "end -12"}));
    Input::SimulateKeyUp(KeyCode::Escape);

    events.clear();
    EventSystem::Click(field.GetGameObject());
    // The field covers x 350 to 650 and y 230 to 270, so this point is well outside it. The text
    // is unchanged, hence no change event.
    EventSystem::Click({5.0f, 5.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"end -12"}));
}

TEST_F(WidgetTest, InputFieldContentTypes) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    // Filters look at what was kept so far: a decimal keeps its first point only, a name loses
    // leading and doubled spaces, and an address loses the second @ and a repeated dot. Pin must
    // stay the last row, because the masking check after the loop uses the field as that row
    // leaves it.
    const Case cases[] = {
        {ContentType::Standard, "Ab 1!", "Ab 1!"},
        {ContentType::DecimalNumber, "-1.2.3x", "-1.23"},
        {ContentType::Alphanumeric, "a-b_c 9", "abc9"},
        {ContentType::Name, " jo  ann'e1", "jo ann'e"},
        {ContentType::EmailAddress, "a@b@c..d e", "a@bc.de"},
        {ContentType::Pin, "12ab34", "1234"},
    };
    auto& field = MakeWidget<InputField>(canvas.GetGameObject(), "Field");
    for (const Case& c : cases) {
        // The type is set before the text, so that SetText filters by the new rule. No edit has to
        // be open for that.
        field.SetContentType(c.type);
        field.SetText(c.typed);
        EXPECT_EQ(field.GetText(), c.kept) << c.typed;
    }
    RectTransform& label = Place(field.GetGameObject(), "Text", {0.0f, 0.0f});
    field.SetTextComponent(&label.GetGameObject().AddComponent<Text>());
    // The label is attached after the text was set and is filled at once: four stars for the
    // stored "1234".
    EXPECT_EQ(field.TextComponent()->GetText(), "****");
}

TEST_F(WidgetTest, DropdownOpensChoosesAndShowsTheChoice) {
    auto& dropdown = MakeWidget<Dropdown>(canvas.GetGameObject(), "Servers", {0.0f, 0.0f}, {300.0f, 40.0f});
    RectTransform& caption = Place(dropdown.GetGameObject(), "Label", {0.0f, 0.0f});
    dropdown.SetCaptionText(&caption.GetGameObject().AddComponent<Text>());
    RectTransform& list = Place(dropdown.GetGameObject(), "Template", {0.0f, -100.0f});
    dropdown.SetTemplate(&list.GetGameObject());
    // Handing over the template hides it until the dropdown opens.
    EXPECT_FALSE(list.GetGameObject().ActiveSelf());

    EventSystem::Click(dropdown.GetGameObject());
    EXPECT_FALSE(dropdown.IsExpanded());  // nothing to choose from
    dropdown.AddOptions(std::vector<std::string>{"Live 1", "Live 2", "Dev"});
    EXPECT_EQ(dropdown.CaptionText()->GetText(), "Live 1");
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener([&](int v) { heard.push_back(v); });

    EventSystem::Click(dropdown.GetGameObject());
    EXPECT_TRUE(dropdown.IsExpanded());
    EXPECT_TRUE(list.GetGameObject().ActiveSelf());
    dropdown.ChooseOption(2);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.CaptionText()->GetText(), "Dev");
    dropdown.ChooseOption(1);  // closed: ignored
    // The last index is 2, so 9 leaves the value at 2 and fires nothing.
    dropdown.SetValue(9);
    EXPECT_EQ(dropdown.Value(), 2);
    dropdown.SetOptions({{"Only", std::nullopt}});
    // Index 2 no longer exists among one option, so the value falls back to 0, silently: the list
    // of events still holds just the one choice.
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(WidgetTest, ImageFillAndNativeSize) {
    RectTransform& rect = Place(canvas.GetGameObject(), "Bar", {0.0f, 0.0f});
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    image.SetSprite(Sprite::Create("bar", 64.0f, 32.0f, 200.0f));
    image.SetNativeSize();
    // Native size is pixels / sprite pixels per unit × the canvas reference: 64 / 200 × 100 = 32
    // and 32 / 200 × 100 = 16. A reference of 200 below gives back 64 × 32.
    EXPECT_EQ(rect.SizeDelta(), Vector2(32.0f, 16.0f));
    canvas.SetReferencePixelsPerUnit(200.0f);
    EXPECT_EQ(image.NativeSize(), Vector2(64.0f, 32.0f));

    image.SetAlpha(0.5f);
    auto& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    // The image's alpha and the group's multiply: 0.5 × 0.5.
    EXPECT_FLOAT_EQ(image.DrawnColor().a, 0.25f);
    EXPECT_TRUE(image.IsVisible());
    group.SetAlpha(0.0f);
    EXPECT_FALSE(image.IsVisible());
}

TEST_F(WidgetTest, CopiedRowsKeepTheirOwnWiringAndJoinTheLayout) {
    // A row template whose button writes into its own label through a Ref.
    RectTransform& list = Place(canvas.GetGameObject(), "List", {0.0f, 0.0f}, {200.0f, 300.0f});
    // With the pivot at its top centre the list's top edge lies at y 250 and the list extends
    // downwards from there.
    list.SetPivot({0.5f, 1.0f});
    auto& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // With expansion on, the rows would share the 300 units of height and the second would start
    // lower than 50 below the top.
    column.SetChildForceExpandHeight(false);
    auto& rowTemplate = MakeWidget<Button>(canvas.GetGameObject(), "Row", {0.0f, 0.0f}, {200.0f, 50.0f});
    rowTemplate.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(50.0f);
    auto& label = Place(rowTemplate.GetGameObject(), "Label", {0.0f, 0.0f}).GetGameObject().AddComponent<Text>();
    // The Ref is what lets each copy write to its own label: Instantiate points it at the copied
    // Text. A captured raw pointer would keep the template's address.
    rowTemplate.OnClick().AddListener([text = Ref<Text>(label)] {
        if (text) text->SetText("picked");
    });
    rowTemplate.GetGameObject().SetActive(false);

    std::vector<Button*> rows;
    for (int i = 0; i < 3; ++i) {
        auto& row = Instantiate(rowTemplate, &list.GetGameObject());
        row.GetGameObject().SetActive(true);
        rows.push_back(&row);
    }
    // The layout places the rows during this frame; their rectangles are read afterwards.
    Frames(1);
    EventSystem::Click(rows[1]->GetGameObject());
    EXPECT_EQ(rows[1]->GetGameObject().GetComponentInChildren<Text>()->GetText(), "picked");
    EXPECT_EQ(rows[0]->GetGameObject().GetComponentInChildren<Text>()->GetText(), "");
    EXPECT_EQ(label.GetText(), "");
    const Rect second = rows[1]->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(second.yMax(), 250.0f - 50.0f, 1e-3f);  // the list hangs from the centre; the second row is 50 below its top
}

TEST_F(WidgetTest, PolylineIsHitNearItsSegmentsOnly) {
    RectTransform& rect = Place(canvas.GetGameObject(), "Graph", {0.0f, 0.0f}, {200.0f, 100.0f});
    auto& line = rect.GetGameObject().AddComponent<UILineRenderer>();
    line.SetRelativeSize(true);
    line.SetPoints({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    line.SetLineThickness(10.0f);
    const auto points = line.LocalPoints();
    ASSERT_EQ(points.size(), 3u);
    // Relative points scale with the rectangle and are measured from its centre: (0.5, 1) is (100,
    // 100) - (100, 50) = (0, 50). Each of the two segments thus spans 100 by 100.
    EXPECT_EQ(points[1], Vector2(0.0f, 50.0f));
    EXPECT_NEAR(line.Length(), 2.0f * std::sqrt(100.0f * 100.0f + 100.0f * 100.0f), 1e-2f);
    // The peak is at (500, 300) on the screen, and this point is about 1.4 from the line, within
    // half the thickness of 10. The next one is about 57 away.
    EXPECT_TRUE(line.HitTest({500.0f, 298.0f}));   // near the peak
    EXPECT_FALSE(line.HitTest({500.0f, 220.0f}));  // inside the rectangle, far from the line
    ASSERT_EQ(EventSystem::RaycastAll({500.0f, 220.0f}).size(), 0u);
}
