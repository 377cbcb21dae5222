#pragma once
// The race's pause screen and its in-race settings screen, on the older screen registry.
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/GUIManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "race/TimeScaleController.h"

namespace Vexor::Drivora2 {

/// The pause screen: stops a single-player race and offers resume, restart, quit and controls.
class PauseUI : public Vexor::Utilities::GUIControl {
public:
    Engine::Ref<Engine::Button> btnControls, btnReplay, btnQuit;
    Engine::Ref<Engine::GameObject> content, confirmQuit, contentConfirmQuit, confirmReplay, contentConfirmReplay;
    /// This screen's factor of game time.
    TimeScaleController::Slot timeScale;

    int GuiID() const override;
    void OnShow(Vexor::Utilities::GUIContext* context) override;
    void Hide() override;
    void OnClickBtnResume();
    /// Opens the restart or the quit question.
    void OnClickBtnReplay();
    void OnClickBtnQuit();
    /// The restart is confirmed: the race restarts, reported as a level finish "restart" and, once
    /// the backend starts the level again, a level start.
    void OnClickBtnOKCOnfirmReplay();
    /// The quit is confirmed: back to the garage; a story race is reported as left.
    void OnClickBtnOKCOnfirmQuit();
    void OnClickBtnControls();

    void Awake() override;
    void OnDestroy() override;

private:
    static void OpenQuestion(Engine::GameObject* question, Engine::GameObject* box);
};

/// The in-race settings: volumes, language, control mode, automatic speed, sensitivity, the
/// control-mode pictures and the way into the layout editor.
class SettingIngame : public Vexor::Utilities::GUIControl {
public:
    Engine::Ref<Engine::GameObject> content, Bg, tab, tabContent, imgMarkTab, contentBtnControls;
    Engine::Ref<Engine::Slider> sliderMusic, sliderSound;
    Engine::Ref<Engine::Dropdown> dropdownLanguage;
    Engine::Ref<Engine::GameObject> layoutControlSetting, turtorialContainer;
    Engine::Ref<Engine::Toggle> toggleSpeedAutomatic, toggleDrivingAutomatic;
    Engine::Ref<Engine::Slider> sliderSensitivity;
    /// One picture per control mode.
    std::vector<Engine::Ref<Engine::Image>> Tutorials;
    /// The loaded control picture.
    std::shared_ptr<Engine::Sprite> resourceSprite;
    Engine::Tween tweenMoveMark;

    /// The control picture of a mode: "TutorialImages/Control{mode + 1}".
    static std::string TutorialImagePath(int mode);
    /// Registers the reader of the control pictures.
    static void RegisterSpriteReader();

    int GuiID() const override;
    void OnShow(Vexor::Utilities::GUIContext* context) override;
    void Hide() override;
    void OnCLickTab(int index);
    /// Selects, saves and announces a control mode.
    void OnClickBtnControl(int index);
    void OnClickBtnShowTurtorial();
    void ShowTurtorial(int controlMode);
    void HideTurtorial();
    /// Opens the layout editor out of the settings screen.
    void OnClickChangeLayout();
    void OnChangeMusic(float value);
    void OnChangeSound(float value);
    void OnChangeLanguage(int index);
    void OnChangeSpeedAutomatic(bool value);
    void OnChangeSensitivity(float value);
    /// The speed toggle shows the saved value and reacts only in the automatic-gas modes.
    void InitToggleAssitants();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::ListenerId musicListener = 0, soundListener = 0, languageListener = 0, speedListener = 0;
};

}  // namespace Vexor::Drivora2
