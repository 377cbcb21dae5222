/*
 * Tests an on-screen layout editor by calling its pointer, drag, slider and exit handlers directly
 * with hand-made events. A pointer press selects a control, the start of a drag fixes the grab
 * point, and later drags or the slider rescale the selected control. Leaving the editor goes
 * through a confirm popup once something was selected or restored, and confirming there writes the
 * layout that the last test reads back as JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "core/text/Localization.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "tests/race_ui/HudFixture.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Type = GamePlayButtonType::GameBtnType;

namespace {

/// The race's layout editor with its scale handles, focus frame, slider and the popup layer.
class LayoutEditorTest : public HudTest {
protected:
    LayoutEditorTest() {
        // The templates are registered before the popup layer asks for ConfirmPopup by name.
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::LoadBuiltInTable();
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        auto& layer = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        popups = &layer.GetGameObject().AddComponent<PopupHUD>();
        popups->AddTemplate("ConfirmPopup");
        editor = &MakeEditor();
        Engine::GameObject& object = editor->GetGameObject();
        editor->focusGO = object.CreateChild("focus");
        editor->focusGO->SetActive(false);
        for (const char* name : {"ScaleUpLeft", "ScaleUpRight", "ScaleDownLeft", "ScaleDownRight"}) {
            Engine::GameObject& handle = object.CreateChild(name);
            // All four handles sit on the default point of Over(), so the offsets passed to DragTo
            // start at zero on each of them.
            handle.SetPosition({500.0f, 250.0f, 0.0f});
        }
        Engine::GameObject& panel = object.CreateChild("ScalePanel");
        editor->ScalePanel = panel;
        editor->sliderScalePercentage = panel.CreateChild("slider").AddComponent<Engine::Slider>();
        editor->sliderScalePercentage->OnValueChanged().AddListener([this](float v) { editor->changeScale(v); });
        editor->txtScalePercentage = panel.CreateChild("text").AddComponent<Engine::Text>();
    }

    /// A pointer event over `object` at screen point `at`.
    static Engine::PointerEventData Over(Engine::GameObject* object, Engine::Vector2 at = {500.0f, 250.0f}) {
        Engine::PointerEventData data;
        data.pointerCurrentRaycast.gameObject = object;
        data.position = at;
        return data;
    }
    void Select(Type type) {
        Engine::PointerEventData down = Over(&Edited(SlotOf(type)).GetGameObject());
        editor->OnPointerDown(down);
    }
    void Grab(const char* handle) {
        Engine::PointerEventData begin = Over(editor->GetGameObject().Find(handle));
        editor->OnBeginDrag(begin);
    }
    /// A drag event with the pointer `dx`, `dy` from the grab point.
    void DragTo(float dx, float dy = 0.0f) {
        // The event names ScaleUpRight even after another handle was grabbed; its position is the
        // part that varies.
        Engine::PointerEventData drag = Over(editor->GetGameObject().Find("ScaleUpRight"), {500.0f + dx, 250.0f + dy});
        editor->OnDrag(drag);
    }
    float ScaleX(Type type) const { return Edited(SlotOf(type)).GetGameObject().LocalScale().x; }

    PopupHUD* popups = nullptr;
    SettingControlGamePlay* editor = nullptr;
};

}  // namespace

TEST_F(LayoutEditorTest, AScaleHandleStepsByATenthOnlyFiftyUnitsSidewaysFromTheGrabPoint) {
    Select(Type::Left);
    Grab("ScaleUpRight");
    // 49 sideways stays below the threshold of 50, and 300 up or down does not count at all.
    DragTo(49.0f, 300.0f);
    DragTo(-49.0f, -300.0f);
    EXPECT_FLOAT_EQ(ScaleX(Type::Left), 1.0f);
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
        // Every event at the same offset adds another 0.1: 1.1 after the first, 2.0 after the
        // tenth, and the last two are held at the 2.0 limit.
        DragTo(80.0f);
        seen.push_back(ScaleX(Type::Left));
    }
    EXPECT_NEAR(seen[0], 1.1f, 1e-5f);
    EXPECT_NEAR(seen[9], 2.0f, 1e-5f);
    EXPECT_NEAR(seen[11], 2.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) DragTo(-60.0f);  // 50 left of the grab point: shrinks
    EXPECT_NEAR(ScaleX(Type::Left), 1.7f, 1e-5f);
    DragTo(55.0f);  // moving back but still 50 right of the grab point: grows again
    EXPECT_NEAR(ScaleX(Type::Left), 1.8f, 1e-5f);
    DragTo(-20.0f);  // within 50: nothing
    EXPECT_NEAR(ScaleX(Type::Left), 1.8f, 1e-5f);
    // From 1.8 the floor of 0.5 is reached after 13 steps of 0.1; the other seven change nothing.
    for (int i = 0; i < 20; ++i) DragTo(-60.0f);
    EXPECT_NEAR(ScaleX(Type::Left), 0.5f, 1e-5f);
}

TEST_F(LayoutEditorTest, AMirroredButtonKeepsANegativeScaleAndTheSliderSpansFiftyToOneFiftyPercent) {
    Select(Type::Right);
    // This control starts mirrored, with -1 as its x scale, so a smaller size means an x closer to
    // zero.
    EXPECT_NEAR(ScaleX(Type::Right), -1.0f, 1e-5f);
    Grab("ScaleUpRight");
    DragTo(80.0f);  // outward on a mirrored control shrinks it
    EXPECT_NEAR(ScaleX(Type::Right), -0.9f, 1e-5f);
    Grab("ScaleUpLeft");
    DragTo(-80.0f);
    EXPECT_LT(ScaleX(Type::Right), 0.0f);
    struct Row {
        float value;
        const char* text;
        float scale;
    } rows[] = {{0.0f, "50%", 0.5f}, {1.0f, "150%", 1.5f}, {0.5f, "100%", 1.0f}};
    // The slider's 0 to 1 maps to a scale of 0.5 plus the value, so 0.5 gives 100%. The mirror
    // sits on x alone: there the scale is negated, while y stays positive.
    for (const Row& row : rows) {
        editor->sliderScalePercentage->SetValue(row.value);
        EXPECT_EQ(editor->txtScalePercentage->GetText(), row.text);
        EXPECT_NEAR(ScaleX(Type::Right), -row.scale, 1e-5f);
        EXPECT_NEAR(Edited(SlotOf(Type::Right)).GetGameObject().LocalScale().y, row.scale, 1e-5f);
    }
}

TEST_F(LayoutEditorTest, LeavingAsksOnlyAfterASelectionAndConfirmingADefaultRestoreSavesIt) {
    // Nothing is selected yet, so the editor closes at once without a question.
    editor->OnExitSettings();
    EXPECT_EQ(popups->GetFrameOnTop<ConfirmPopup>(), nullptr);
    EXPECT_FALSE(editor->GetGameObject().ActiveSelf());

    // A moved control saved as the manual layout.
    editor->GetGameObject().SetActive(true);
    Edited(0).SetAnchoredPosition({600.0f, 300.0f});
    editor->SetManualControl();
    editor->SaveConfig();

    // Closing and reopening shows that the moved position is still there after the save.
    editor->GetGameObject().SetActive(false);
    editor->GetGameObject().SetActive(true);
    EXPECT_NEAR(Edited(0).AnchoredPosition().x, 600.0f, 1e-3f);
    // A selection without any move is enough to make leaving ask, and cancelling still closes the
    // editor.
    Select(Type::Brake);
    editor->OnExitSettings();
    ConfirmPopup* question = popups->GetFrameOnTop<ConfirmPopup>();
    ASSERT_NE(question, nullptr);
    question->OnCancelButtonClicked();
    EXPECT_FALSE(editor->GetGameObject().ActiveSelf());

    editor->GetGameObject().SetActive(true);
    // No control is selected after this reopening; the restore alone makes leaving ask.
    editor->OnDefault();
    editor->OnExitSettings();
    question = popups->GetFrameOnTop<ConfirmPopup>();
    ASSERT_NE(question, nullptr);
    question->OnConfirmButtonClicked();
    const auto list = Vexor::Utilities::JsonWrapper::DeserializeObject<std::vector<M_ControlSettings>>(FileJson());
    // The manual layout is at index 6, and the ID check stops the test if the list's order
    // differs. Its x must be the authored one again, not the 600 saved earlier.
    const M_ControlSettings& manual = list.at(6);
    ASSERT_EQ(manual.IDGroupControl, "CustomGas_Manual");
    EXPECT_NEAR(manual.ControlTypeManual.ObjectDatas[0]._anchoredPosition->x, AuthoredControls()[0].anchoredPosition.x, 1e-3f);
    EXPECT_FALSE(editor->isChange);
}
