#include "race_ui/InGameUIScene.h"

#include <string>

#include "engine/objects/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race_ui/ControlLayouts.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIDynamicButton.h"
#include "race_ui/SettingControlGamePlay.h"

namespace Vexor::Drivora2 {

namespace {
using Mode = SettingSaveData::ControlMode;

Engine::RectTransform& Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 at,
                            Engine::Vector2 size) {
    Engine::RectTransform& rect = parent.CreateChild(name).AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

Engine::Text& Label(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 at) {
    return Rect(parent, name, anchor, at, {240.0f, 60.0f}).GetGameObject().AddComponent<Engine::Text>();
}

/// The four control layouts of an owner over its controls.
template <typename Owner>
void FillLayouts(Owner& owner, const ControlObjects& controls) {
    for (Mode mode : {Mode::CustomGas, Mode::AutoGas, Mode::AutoGasDritfLR, Mode::Accerometer})
        LayoutOfMode(owner, mode) = AuthoredLayout(mode, controls);
}

Engine::Button* ButtonOf(const ControlObjects& controls, GamePlayButtonType::GameBtnType type) {
    const auto& authored = AuthoredControls();
    for (std::size_t i = 0; i < authored.size(); ++i)
        if (authored[i].type == type) return controls.rects[i]->GetComponent<Engine::Button>();
    return nullptr;
}
}  // namespace

InGameUIObjects BuildInGameUI() {
    using Type = GamePlayButtonType::GameBtnType;
    constexpr Engine::Vector2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kCentre{0.5f, 0.5f};
    InGameUIObjects made;
    Engine::GameObject& canvasObject = Engine::GameObject::Create("CanvasInGame");
    canvasObject.AddComponent<Engine::Canvas>();

    Engine::GameObject& hudObject = canvasObject.CreateChild("InGameUI");
    hudObject.AddComponent<Engine::RectTransform>();
    hudObject.SetActive(false);  // fields are authored before the creation hook runs
    InGameUI& hud = hudObject.AddComponent<InGameUI>();
    Engine::GameObject& container = hudObject.CreateChild("container");
    hud.container = container.AddComponent<Engine::RectTransform>();
    const ControlObjects controls = MakeControls(container, false);
    FillLayouts(hud, controls);
    hud.LayoutSpectator = SpectatorLayout(controls);
    hud.BtnLeft = ButtonOf(controls, Type::Left);
    hud.BtnRight = ButtonOf(controls, Type::Right);
    hud.BtnBrake = ButtonOf(controls, Type::Brake);
    hud.BtnDrift = ButtonOf(controls, Type::Drift);
    hud.BtnNitro = ButtonOf(controls, Type::Nitros);
    hud.imgBtnNitro = hud.BtnNitro ? hud.BtnNitro->GetComponent<Engine::Image>() : nullptr;
    hud.btnReset = ButtonOf(controls, Type::Reset);
    if (hud.btnReset)
        hud.btnReset->OnClick().AddListener([ref = Engine::Ref<InGameUI>(hud)] {
            if (ref) ref->OnClickBtnReset();
        });
    Engine::GameObject& gas = Rect(container, "BtnGAS", {1.0f, 0.0f}, {-140.0f, 110.0f}, {170.0f, 200.0f}).GetGameObject();
    gas.AddComponent<Engine::Image>();
    hud.BtnGAS = gas.AddComponent<Engine::Button>();
    Engine::GameObject& pause = Rect(container, "BtnPause", {1.0f, 1.0f}, {-80.0f, -80.0f}, {100.0f, 100.0f}).GetGameObject();
    pause.AddComponent<Engine::Image>();
    pause.AddComponent<Engine::Button>().OnClick().AddListener([ref = Engine::Ref<InGameUI>(hud)] {
        if (ref) ref->OnClickBtnPause();
    });
    hud.txtPosition = Label(container, "txtPosition", kTopLeft, {140.0f, -60.0f});
    hud.txtDist = Label(container, "txtDist", kTopLeft, {140.0f, -120.0f});
    hud.txtStopwatch = Label(container, "txtStopwatch", kTop, {0.0f, -60.0f});
    hud.txtAutoGasStatus = Label(container, "txtAutoGasStatus", kTopLeft, {140.0f, -180.0f});
    Engine::RectTransform& timeCount = Rect(container, "timeCountObject", kTop, {0.0f, -140.0f}, {300.0f, 80.0f});
    hud.timeCountObject = timeCount.GetGameObject();
    hud.txtTimeCount = Label(timeCount.GetGameObject(), "txtTimeCount", kCentre, {0.0f, 0.0f});
    timeCount.GetGameObject().SetActive(false);
    Engine::RectTransform& skill = Rect(container, "skillRewards", kCentre, {0.0f, 160.0f}, {500.0f, 90.0f});
    hud.skillRewards = skill.GetGameObject();
    hud.txtSkillRewards = Label(skill.GetGameObject(), "txtSkillRewards", kCentre, {0.0f, 0.0f});
    skill.GetGameObject().SetActive(false);
    hud.checkpoint = Rect(container, "checkpoint", kTop, {0.0f, -220.0f}, {400.0f, 80.0f}).GetGameObject();
    container.SetActive(false);

    Engine::GameObject& applier = hudObject.CreateChild("InGameUIDynamicButton");
    applier.SetActive(false);
    applier.AddComponent<InGameUIDynamicButton>().btnGas = gas;

    Engine::GameObject& editorObject = canvasObject.CreateChild("SettingControlGamePlay");
    Engine::RectTransform& editorRect = editorObject.AddComponent<Engine::RectTransform>();
    editorRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    editorObject.AddComponent<Engine::Image>();
    editorObject.SetActive(false);
    SettingControlGamePlay& editor = editorObject.AddComponent<SettingControlGamePlay>();
    editor.canvas = canvasObject.GetComponent<Engine::Canvas>();
    FillLayouts(editor, MakeControls(editorObject, true));
    Engine::GameObject& exit = Rect(editorObject, "btnExitSetting", {1.0f, 1.0f}, {-80.0f, -80.0f}, {100.0f, 100.0f}).GetGameObject();
    exit.AddComponent<Engine::Image>();
    editor.btnExitSetting = exit.AddComponent<Engine::Button>();
    Engine::GameObject& reset = Rect(editorObject, "btnDefault", {1.0f, 1.0f}, {-200.0f, -80.0f}, {100.0f, 100.0f}).GetGameObject();
    reset.AddComponent<Engine::Image>();
    editor.btnDefault = reset.AddComponent<Engine::Button>();
    Engine::GameObject& focus = Rect(editorObject, "focusGO", kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}).GetGameObject();
    editor.focusGO = focus;
    for (const char* handle : {"ScaleUpLeft", "ScaleUpRight", "ScaleDownLeft", "ScaleDownRight"})
        Rect(focus, handle, kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}).GetGameObject().AddComponent<Engine::Image>();
    focus.SetActive(false);
    Engine::GameObject& scalePanel = Rect(editorObject, "ScalePanel", kTop, {0.0f, -80.0f}, {400.0f, 60.0f}).GetGameObject();
    editor.ScalePanel = scalePanel;
    editor.ScaleGroup = focus;
    Engine::Slider& slider =
        Rect(scalePanel, "sliderScalePercentage", kCentre, {-60.0f, 0.0f}, {260.0f, 40.0f}).GetGameObject().AddComponent<Engine::Slider>();
    editor.sliderScalePercentage = slider;
    slider.OnValueChanged().AddListener([ref = Engine::Ref<SettingControlGamePlay>(editor)](float value) {
        if (ref) ref->changeScale(value);
    });
    editor.txtScalePercentage = Label(scalePanel, "txtScalePercentage", kCentre, {140.0f, 0.0f});
    scalePanel.SetActive(false);

    hudObject.SetActive(true);
    applier.SetActive(true);
    made.hud = &hud;
    made.editor = &editor;
    return made;
}

}  // namespace Vexor::Drivora2
