/*
 * Runs two screens over a race: a pause screen that holds the race while it is open, and a
 * settings screen opened from it. The pause screen writes one factor, 0 or 1, to both the audio
 * volume and its own time slot, and Hide and OnDestroy put both back to 1. Its confirmed restart
 * and quit also report the level's end and update the tracked story race. The settings screen
 * passes each change straight to the sound, language or saved settings, and fills its widgets from
 * them on a frame after it was shown.
 */
#include "race_ui/PauseScreens.h"

#include <string>

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundManager.h"
#include "core/text/Localization.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "race/IngameController.h"
#include "race/ports/RaceBackend.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race_ui/InGameInput.h"
#include "race_ui/LevelReports.h"

namespace Vexor::Drivora2 {

namespace {
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;
using Vexor::Utilities::GUIManager;
using Vexor::Utilities::SoundManager;
using Mode = SettingSaveData::ControlMode;

// Gives None when there is no game manager, so callers can compare modes without a check of their
// own.
EModePlay RaceMode() {
    const GameManager* game = GameManager::Instance();
    return game ? game->ModePlay : EModePlay::None;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

/// The object holding a button: its row, shown or hidden as a whole.
void SetRow(const Engine::Ref<Engine::Button>& button, bool shown) {
    Engine::Button* b = button.Get();
    if (!b) return;
    // A button without a parent is shown or hidden by itself.
    Engine::GameObject* row = b->GetGameObject().Parent();
    (row ? *row : b->GetGameObject()).SetActive(shown);
}

SettingSaveData& Settings() { return SaveDataManager::Instance().settingSaveData; }

/// The frame in which the settings screen was last shown; its late steps run on a later frame.
std::int64_t settingsShownFrame = -1;
}  // namespace

int PauseUI::GuiID() const { return static_cast<int>(GUIID::Pause); }

void PauseUI::Awake() {
    if (TimeScaleController* controller = TimeScaleController::Instance()) {
        timeScale = controller->CreatSlot(*this);
    } else {
        // Without a controller the screen makes a slot of its own with factor 1, so the later
        // writes to timeScale still have a target.
        timeScale = std::make_shared<TimeScaleController::SlotTimeScale>(Engine::Ref<Engine::Component>(this), 1.0f);
    }
    GUIManager::Register(this);
    SetActive(content, false);
    SetActive(confirmQuit, false);
    SetActive(confirmReplay, false);
}

void PauseUI::OnShow(Vexor::Utilities::GUIContext* context) {
    GUIControl::OnShow(context);
    const EModePlay mode = RaceMode();
    // A multiplayer race goes on behind the screen with sound and time at 1; in the other modes
    // both drop to 0.
    const float f = mode == EModePlay::Multiplay ? 1.0f : 0.0f;
    Engine::AudioListener::SetVolume(f);
    if (timeScale) timeScale->timeScale = f;
    SetActive(content, true);
    SetActive(confirmQuit, false);
    Vexor::Drivora::RacingSoundManager::PauseBGM(true, 1.0f);
    if (btnControls) btnControls->SetInteractable(!IRaceTutorial::Current().IsShowingTutorial(IRaceTutorial::kTutorialRace));
    SetRow(btnReplay, mode != EModePlay::FreeRoam && mode != EModePlay::Multiplay);
    const GameManager* game = GameManager::Instance();
    const bool firstRace = game && game->RaceTrackIndex == 0 && game->ChapterIndex == 0;
    // The quit row is hidden in one case: the tutorial is not complete and this is chapter 0,
    // track 0. With the tutorial open on chapter 0, track 1, firstRace is false and the row shows.
    SetRow(btnQuit, SaveDataManager::Instance().userTutorial.IsCompleteTutorial() || !firstRace);
    if (mode == EModePlay::Shadow) IRecordReplayManager::Current().SetPause(true);
}

// Undoes OnShow: volume and time factor return to 1 in every mode, and the music and a shadow
// race's recording run on. Resume is nothing more than this call.
void PauseUI::Hide() {
    GUIControl::Hide();
    Engine::AudioListener::SetVolume(1.0f);
    if (timeScale) timeScale->timeScale = 1.0f;
    SetActive(content, false);
    Vexor::Drivora::RacingSoundManager::UnpauseBGM();
    if (RaceMode() == EModePlay::Shadow) IRecordReplayManager::Current().SetPause(false);
}

void PauseUI::OnClickBtnResume() { Hide(); }

void PauseUI::OpenQuestion(Engine::GameObject* question, Engine::GameObject* box) {
    if (question) question->SetActive(true);
    if (!box) return;
    box->SetLocalScale({0.0f, 0.0f, 0.0f});
    // The box grows from zero to full size in half a second. SetUpdate(true) lets the tween run on
    // unscaled time, because the pause screen may be holding game time at 0.
    Engine::Tweens::Scale(*box, 1.0f, 0.5f).SetEase(Engine::Ease::OutBack).SetUpdate(true);
}

void PauseUI::OnClickBtnReplay() { OpenQuestion(confirmReplay.Get(), contentConfirmReplay.Get()); }
void PauseUI::OnClickBtnQuit() { OpenQuestion(confirmQuit.Get(), contentConfirmQuit.Get()); }
void PauseUI::OnClickBtnOKCOnfirmReplay() {
    const EModePlay mode = RaceMode();
    if (mode == EModePlay::Shadow) {
        // A shadow race's recording was paused by OnShow, so it is released and reset before the
        // race itself restarts.
        IRecordReplayManager::Current().SetPause(false);
        IRecordReplayManager::Current().Reset();
    }
    if (IngameController* controller = IngameController::Instance()) controller->Replay();
    const GameManager* game = GameManager::Instance();
    const int chapter = game ? game->ChapterIndex : 0;
    const int track = game ? game->RaceTrackIndex : 0;
    VexorTracking::Instance().LogRestartLevel(track, chapter);
    const std::string gameMode = LevelReports::ModePlayName(mode);
    // The finish of the old run is reported before the backend is asked for a new start. The
    // callback below overwrites the play count and the start time, and the finish report reads
    // both.
    LevelReports::ReportLevelFinish(chapter, track, gameMode, "restart");
    // The callback runs with the backend's new play count and captures plain values rather than
    // this screen, so it does not depend on the screen still existing.
    IRaceBackend::Current().StartGameLevel(chapter, track, [chapter, track, gameMode](std::int32_t count) {
        // The new count is stored first, so that a later finish report names the same count as
        // this start.
        IStoryRaces::Current().SetRaceCount(chapter, track, count);
        LevelReports::ReportLevelStart(chapter, track, count, gameMode);
        // Restarts the clock from which the next finish report counts its seconds.
        if (GameManager* started = GameManager::Instance()) started->startTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
        LevelReports::SetTrackedStory(chapter, track);
    });
}

void PauseUI::OnClickBtnOKCOnfirmQuit() {
    if (IngameController* controller = IngameController::Instance()) controller->QuitToMenu();
    // Quitting in other modes ends here without a report. Mode, chapter and track are read after
    // QuitToMenu, so the reports rely on that call leaving them unchanged.
    if (RaceMode() != EModePlay::Story) return;
    const GameManager* game = GameManager::Instance();
    const int chapter = game ? game->ChapterIndex : 0;
    const int track = game ? game->RaceTrackIndex : 0;
    VexorTracking::Instance().LogQuitLevel(track, chapter);
    LevelReports::ReportLevelFinish(chapter, track, "Story", "leave");
    // The finish has been reported, so no story race is left waiting for one.
    LevelReports::SetTrackedStory(-1, -1);
}

void PauseUI::OnClickBtnControls() { GUIManager::ShowGUI(static_cast<int>(GUIID::SettingInGame)); }

// The screen can be destroyed while it is still open, without Hide having run. Time factor and
// volume are therefore restored here before the slot is given back.
void PauseUI::OnDestroy() {
    GUIControl::OnDestroy();
    if (timeScale) timeScale->timeScale = 1.0f;
    Engine::AudioListener::SetVolume(1.0f);
    if (TimeScaleController* controller = TimeScaleController::Instance(); controller && timeScale) controller->RemoveSlot(timeScale);
}

int SettingIngame::GuiID() const { return static_cast<int>(GUIID::SettingInGame); }

// File numbers start at 1 while modes start at 0: mode 0 gives
// "resources/TutorialImages/Control1.json".
std::string SettingIngame::TutorialImagePath(int mode) { return "resources/TutorialImages/Control" + std::to_string(mode + 1) + ".json"; }

// Turns a JSON object with name, width and height into a sprite. It has to be registered before
// ShowTurtorial loads a picture.
void SettingIngame::RegisterSpriteReader() {
    Engine::Resources::RegisterReader<Engine::Sprite>("Sprite", [](const Engine::Json& json) -> std::unique_ptr<Engine::Sprite> {
        const std::string name = Engine::JsonGet(json, "name", "");
        const float width = Engine::JsonGet(json, "width", 0.0f), height = Engine::JsonGet(json, "height", 0.0f);
        // An empty name or a size that is not above zero gives no sprite. Writing the test as
        // !(width > 0) also turns away NaN, which width <= 0 would let through.
        if (name.empty() || !(width > 0.0f) || !(height > 0.0f)) return nullptr;
        return std::make_unique<Engine::Sprite>(Engine::Sprite::Create(name, width, height));
    });
}

void SettingIngame::Awake() {
    GUIManager::Register(this);
    SetActive(content, false);
    SetActive(Bg, false);
    SetActive(turtorialContainer, false);
    // The listeners hold a checked reference, so a widget that outlives this screen calls nothing
    // on it.
    Engine::Ref<SettingIngame> self(this);
    if (sliderMusic)
        musicListener = sliderMusic->OnValueChanged().AddListener([self](float v) {
            if (self) self->OnChangeMusic(v);
        });
    if (sliderSound)
        soundListener = sliderSound->OnValueChanged().AddListener([self](float v) {
            if (self) self->OnChangeSound(v);
        });
    if (dropdownLanguage)
        languageListener = dropdownLanguage->OnValueChanged().AddListener([self](int i) {
            if (self) self->OnChangeLanguage(i);
        });
    if (toggleSpeedAutomatic)
        speedListener = toggleSpeedAutomatic->OnValueChanged().AddListener([self](bool v) {
            if (self) self->OnChangeSpeedAutomatic(v);
        });
    if (Engine::Slider* sensitivity = sliderSensitivity.Get()) {
        sensitivity->OnValueChanged().AddListener([self](float v) {
            if (self) self->OnChangeSensitivity(v);
        });
        sensitivity->SetValue(Settings().Sensitivity);
        // The slider covers sensitivities from 0.6 to 1.0.
        sensitivity->SetMinValue(0.6f);
        sensitivity->SetMaxValue(1.0f);
    }
}

void SettingIngame::OnShow(Vexor::Utilities::GUIContext* context) {
    GUIControl::OnShow(context);
    SetActive(content, true);
    SetActive(Bg, true);
    settingsShownFrame = Engine::Time::FrameCount();
}

void SettingIngame::Hide() {
    GUIControl::Hide();
    SetActive(content, false);
    SetActive(Bg, false);
}

void SettingIngame::Update() {
    Engine::GameObject* body = content.Get();
    // Hiding the screen before the late steps have run drops them; the next OnShow asks for them
    // again.
    if (!body || !body->ActiveInHierarchy()) {
        settingsShownFrame = -1;
        return;
    }
    // Shown in frame 100, the screen is filled by the first Update in frame 101 or later. The
    // reset to -1 makes this happen once per opening.
    if (settingsShownFrame >= 0 && Engine::Time::FrameCount() > settingsShownFrame) {
        settingsShownFrame = -1;
        if (sliderMusic) sliderMusic->SetValue(SoundManager::GetBGMVolume());
        if (sliderSound) sliderSound->SetValue(SoundManager::GetEffectVolume());
        if (dropdownLanguage) dropdownLanguage->SetValue(Localization::GetCurrentLanguageIndex());
        InitToggleAssitants();
        // Selects the saved mode again through the same path as a click, so opening the screen
        // also passes through SetControlMode.
        OnClickBtnControl(static_cast<int>(Settings().SettingControl.ControlMode));
        // The screen opens on its second tab, as tabs count from 0.
        OnCLickTab(1);
    }
    // Repeated in every frame while the screen is visible, because a new control mode can change
    // whether the speed toggle may be used.
    InitToggleAssitants();
    // The position of a button under its container must equal the number of its control mode,
    // since that is how the active one is found.
    if (Engine::GameObject* buttons = contentBtnControls.Get())
        for (int i = 0; i < buttons->ChildCount(); ++i)
            if (Engine::Animator* animator = buttons->Child(i).GetComponentInChildren<Engine::Animator>(true))
                animator->SetBool("Active", static_cast<int>(Settings().SettingControl.ControlMode) == i);
}

void SettingIngame::InitToggleAssitants() {
    Engine::Toggle* toggle = toggleSpeedAutomatic.Get();
    if (!toggle) return;
    // Set without notifying, or this refresh would call OnChangeSpeedAutomatic and write the
    // setting again.
    toggle->SetIsOnWithoutNotify(Settings().IsSpeedAutomatic);
    toggle->SetInteractable(InGameInput::IsAutoGasMode());
}

void SettingIngame::OnCLickTab(int index) {
    // Stops a mark still on its way to the previous tab, so that two tweens do not fight over its
    // position.
    if (tweenMoveMark) tweenMoveMark.Kill();
    Engine::GameObject* tabs = tab.Get();
    if (imgMarkTab && tabs && index >= 0 && index < tabs->ChildCount())
        tweenMoveMark = Engine::Tweens::Move(*imgMarkTab, tabs->Child(index).Position(), 0.25f).SetUpdate(true);
    // An index outside the pages hides all of them, while the mark stays where it is.
    if (Engine::GameObject* pages = tabContent.Get())
        for (int i = 0; i < pages->ChildCount(); ++i) pages->Child(i).SetActive(i == index);
}

// The index is cast without a range check, so each button must pass a valid control mode number.
void SettingIngame::OnClickBtnControl(int index) { Settings().SetControlMode(static_cast<Mode>(index), true); }

void SettingIngame::OnClickBtnShowTurtorial() { ShowTurtorial(static_cast<int>(Settings().SettingControl.ControlMode)); }

void SettingIngame::ShowTurtorial(int controlMode) {
    resourceSprite = Engine::Resources::Load<Engine::Sprite>(TutorialImagePath(controlMode));
    Engine::GameObject* container = turtorialContainer.Get();
    if (!container) return;
    container->SetActive(true);
    for (int i = 0; i < container->ChildCount(); ++i) {
        container->Child(i).SetActive(i == controlMode);
        if (Engine::Animator* animator = container->Child(i).GetComponentInChildren<Engine::Animator>(true))
            animator->SetBool("IsShow", true);
    }
    // The picture is set when the mode has an image and the sprite was loaded; otherwise the image
    // is left as it was.
    if (controlMode >= 0 && controlMode < static_cast<int>(Tutorials.size()) && Tutorials[controlMode] && resourceSprite)
        Tutorials[controlMode]->SetSprite(*resourceSprite);
}

// Takes the sprite away from the images, then releases the loaded picture so that this screen does
// not hold it while the pictures are closed.
void SettingIngame::HideTurtorial() {
    SetActive(turtorialContainer, false);
    for (const auto& image : Tutorials)
        if (image) image->SetSprite(std::nullopt);
    resourceSprite.reset();
}

void SettingIngame::OnClickChangeLayout() {
    Engine::GameObject* editor = layoutControlSetting.Get();
    if (!editor) return;
    editor->SetActive(true);
    // With no parent, the editor no longer depends on the settings screen being active. It keeps
    // its place in the world when it is moved out.
    editor->SetParent(nullptr, true);
}

void SettingIngame::OnChangeMusic(float value) { SoundManager::SetBGMVolume(value); }
void SettingIngame::OnChangeSound(float value) { SoundManager::SetEffectVolume(value); }

void SettingIngame::OnChangeLanguage(int index) {
    Engine::Log::Info("Onchange language:{0}", index);
    Localization::SetLanguage(index);
}

void SettingIngame::OnChangeSpeedAutomatic(bool value) { Settings().SetSpeedAutomatic(value, true); }
void SettingIngame::OnChangeSensitivity(float value) { Settings().SetSensitivity(value, false); }

void SettingIngame::OnDestroy() {
    GUIControl::OnDestroy();
    // A running tween would otherwise go on moving the mark after the screen is gone.
    if (tweenMoveMark) tweenMoveMark.Kill();
    if (sliderMusic) sliderMusic->OnValueChanged().RemoveListener(musicListener);
    if (sliderSound) sliderSound->OnValueChanged().RemoveListener(soundListener);
    if (dropdownLanguage) dropdownLanguage->OnValueChanged().RemoveListener(languageListener);
    if (toggleSpeedAutomatic) toggleSpeedAutomatic->OnValueChanged().RemoveListener(speedListener);
}

}  // namespace Vexor::Drivora2
