// The first race's lesson on "0-0": where it never shows, and the whole lesson from the welcome
// to the ended race step with scripted presses, the race frozen while each step waits.
#include <gtest/gtest.h>

#include "app/account/SaveDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/AnimationEvent.h"
#include "engine/content/Resources.h"
#include "engine/platform/Application.h"
#include "engine/reactive/PointerStreams.h"
#include "race/IntroduceMapController.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIScene.h"
#include "race_ui/StartGUI.h"
#include "race_ui/TurtorialInGame.h"
#include "race_ui/ports/ResultServices.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/support/PortDoubles.h"

using namespace RaceRig;

namespace {

// Stands in for the tutorial runner: a test steers it through `showing` and reads from `ended`
// which steps the lesson has reported as finished.
struct LessonRunner final : IRaceTutorial, IResultLobby {
    // Has to be set before `Lesson` is called, since that call builds the UI and looks at whether
    // the lesson is active.
    bool showing = true;
    // Keeps every call in order, duplicates included, so a step ended twice would be noticed.
    std::vector<int> ended;
    bool IsShowingTutorial(int key) override { return showing && key == IRaceTutorial::kTutorialRace; }
    void EndCurrentStep(int key) override { ended.push_back(key); }
};

class TutorialTest : public RaceTest {
protected:
    // The tracker is a singleton, so events recorded by earlier tests are cleared before `Steps`
    // reads it. The platform is fixed because the drift step's need for both buttons is checked as
    // it behaves on Linux.
    TutorialTest() {
        ports.Use<IRaceTutorial, IResultLobby>(runner);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
        VexorTracking::Instance().ClearRecorded();
    }
    // The whole-lesson test writes a control mode into this singleton, and disposing of it keeps
    // that setting out of later tests.
    ~TutorialTest() override { SaveDataManager::Instance().Dispose(); }

    /// The race scene with the HUD, the countdown, the fly-through and the lesson.
    TurtorialInGame* Lesson(EModePlay mode) {
        // Fills `me`, `ui` and `intro` as it goes and returns null when the lesson object is
        // inactive, which is how the tests tell that no lesson is shown.
        Game(mode);
        Build();
        me = AddCar("me", 5, 0, true);
        me.script->onlyWhileRunning = false;
        ui = BuildInGameUI();
        Engine::Loop::Advance(1);
        intro = &IntroduceMapController::Ins();
        return ui.tutorial->GetGameObject().ActiveSelf() ? ui.tutorial : nullptr;
    }
    // A press stays down until a second call with `down` false, so the time between the two calls
    // is the time the button is held.
    static void Press(Engine::Button& button, bool down) {
        Engine::PointerEventData e;
        Engine::PointerStreams& streams = Engine::PointerStreams::Of(button.GetGameObject());
        if (down)
            streams.OnPointerDown(e);
        else
            streams.OnPointerUp(e);
    }
    static std::vector<std::string> Steps() {
        std::vector<std::string> names;
        // Only names that start with the 16-character prefix count, and the prefix is cut off:
        // "tutorial_ingame_drift" becomes "drift".
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded())
            if (e.name.rfind("tutorial_ingame_", 0) == 0) names.push_back(e.name.substr(16));
        return names;
    }
    /// Checks the race stands still for `frames` frames.
    void ExpectFrozen(TurtorialInGame& lesson, int frames, const char* what) {
        // The lesson's own scale and the engine's are both checked after each frame. A failing
        // ASSERT leaves only this helper, so the calling test carries on.
        for (int i = 0; i < frames; ++i) {
            Engine::Loop::Advance(1);
            ASSERT_EQ(lesson.timeScale->timeScale, 0.0f) << what;
            ASSERT_EQ(Engine::Time::TimeScale(), 0.0f) << what;
        }
    }
    // The highlight counts as complete only with an overriding canvas at order 9999 and a
    // raycaster on the same object.
    static bool Raised(Engine::Button& button) {
        const auto* canvas = button.GetGameObject().GetComponent<Engine::Canvas>();
        return canvas && canvas->OverrideSorting() && canvas->SortingOrder() == 9999 &&
               button.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    }

    Engine::Testing::PortDoubles ports;
    // Member initialisers run before the constructor's body, so the runner already exists when the
    // body registers it.
    std::shared_ptr<LessonRunner> runner = std::make_shared<LessonRunner>();
    RaceRig::Car me;
    InGameUIObjects ui;
    // Null until `Lesson` has run.
    IntroduceMapController* intro = nullptr;
};

}  // namespace

// `showing` stays true here, so the play mode alone has to keep the lesson away.
TEST_F(TutorialTest, TheLessonNeverShowsInMultiplayerNorAfterTheRaceStep) { EXPECT_EQ(Lesson(EModePlay::Multiplay), nullptr); }

// The opposite case: the mode would allow the lesson, but the runner no longer stands on the race
// step.
TEST_F(TutorialTest, TheLessonNeverShowsOnceTheRunnerHasMovedOn) {
    runner->showing = false;
    EXPECT_EQ(Lesson(EModePlay::Story), nullptr);
}

TEST_F(TutorialTest, TheWholeLessonRunsStepByStepWithTheRaceFrozenWhileItWaits) {
    // Starting from another mode gives the check after the build its meaning: CustomGas can only
    // come from the lesson's own switch.
    SaveDataManager::Instance().settingSaveData.SetControlMode(SettingSaveData::ControlMode::AutoGas, true);
    TurtorialInGame* lesson = Lesson(EModePlay::Story);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode, SettingSaveData::ControlMode::CustomGas);
    InGameUI& hud = *ui.hud;

    // Welcome during the fly-through; the nitro and drift buttons stay hidden.
    intro->OnStartShow.Raise();
    EXPECT_TRUE(lesson->step0->ActiveSelf());
    EXPECT_FALSE(hud.BtnNitro->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.BtnDrift->GetGameObject().ActiveSelf());
    intro->OnEndShow.Raise();
    EXPECT_FALSE(lesson->step0->ActiveSelf());

    // The controls panel freezes the race from the countdown until it has closed.
    ui.start->OnStartCount.Raise();
    EXPECT_TRUE(lesson->stepShowControlPanel->ActiveSelf());
    ASSERT_NE(lesson->resourcesTutorial, nullptr);
    // This copy keeps the object alive after the lesson has cleared its pointer. When `IsLoaded`
    // later turns false, the cause is an explicit unload and not the loss of the last reference.
    const std::shared_ptr<const void> picture = lesson->resourcesTutorial;
    EXPECT_TRUE(Engine::Resources::IsLoaded(picture));
    ExpectFrozen(*lesson, 3, "controls panel");
    lesson->stepShowControlPanel->Find("Content/Bg/btn Ok")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Steps(), std::vector<std::string>{"control"});
    // The Ok press has already reported "control", but the panel closes and the picture goes only
    // on this event.
    lesson->stepShowControlPanel->GetComponent<AnimationEvent>()->CallEvent("StartShow");
    EXPECT_FALSE(lesson->stepShowControlPanel->ActiveSelf());
    EXPECT_FALSE(Engine::Resources::IsLoaded(picture)) << "the picture is unloaded";
    EXPECT_EQ(lesson->resourcesTutorial, nullptr);

    // Start gas: held 0.75 s of real time; a release before restarts the wait.
    Engine::Button& gas = *hud.BtnStartGAS;
    EXPECT_TRUE(lesson->step1->ActiveSelf());
    EXPECT_FALSE(Raised(gas)) << "the sorting waits a frame";
    ExpectFrozen(*lesson, 1, "start gas");
    EXPECT_TRUE(Raised(gas));
    // Held 0.5 s, released for 0.5 s, then held 0.6 s: together 1.1 s, yet still frozen, since the
    // first hold is not added on. Another 0.25 s brings the second hold to 0.85 s, past the 0.75 s
    // needed.
    Press(gas, true);
    Engine::Loop::AdvanceSeconds(0.5);
    Press(gas, false);
    Engine::Loop::AdvanceSeconds(0.5);
    EXPECT_EQ(lesson->timeScale->timeScale, 0.0f) << "released too early";
    Press(gas, true);
    Engine::Loop::AdvanceSeconds(0.6);
    EXPECT_EQ(lesson->timeScale->timeScale, 0.0f);
    Engine::Loop::AdvanceSeconds(0.25);
    EXPECT_EQ(lesson->timeScale->timeScale, 1.0f);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"control", "startgas"}));
    EXPECT_FALSE(Raised(gas));

    // Nitro: 4 s later, once the car is past node 330.
    Engine::Loop::AdvanceSeconds(4.5);
    EXPECT_FALSE(lesson->step1->ActiveSelf()) << "the car is still near the start";
    // Node 340 lies past the threshold of 330, which stands in for driving there.
    me.script->node = 340;
    me.script->step = 0;
    Engine::Loop::AdvanceSeconds(0.2);
    Engine::Button& nitro = *hud.BtnNitro;
    ASSERT_TRUE(lesson->step1->ActiveSelf());
    EXPECT_TRUE(nitro.GetGameObject().ActiveSelf());
    ExpectFrozen(*lesson, 2, "nitro");
    Press(nitro, true);
    // Two frames are enough here, whereas start gas had to be held.
    Engine::Loop::Advance(2);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"control", "startgas", "nitro"}));

    // Drift: both buttons, one alone never completes the step on Linux.
    Engine::Loop::AdvanceSeconds(1.2);
    ASSERT_TRUE(lesson->step1->ActiveSelf());
    Engine::Button& drift = *hud.BtnDrift;
    EXPECT_TRUE(drift.GetGameObject().ActiveSelf());
    // The lesson chooses the turn direction, and the chosen button is the one that has been given
    // a canvas. Left is the fallback, and the next line confirms the choice.
    Engine::Button* turn = hud.BtnRight->GetGameObject().GetComponent<Engine::Canvas>() ? hud.BtnRight.Get() : hud.BtnLeft.Get();
    ASSERT_TRUE(Raised(*turn));
    Press(drift, true);
    // Drift stays pressed through these frames, so the turn button that follows completes the
    // pair.
    ExpectFrozen(*lesson, 5, "drift alone");
    Press(*turn, true);
    Engine::Loop::Advance(2);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"control", "startgas", "nitro", "drift"}));
    EXPECT_EQ(lesson->timeScale->timeScale, 1.0f);
    for (Engine::Button* button :
         {hud.BtnLeft.Get(), hud.BtnRight.Get(), hud.BtnBrake.Get(), hud.BtnDrift.Get(), hud.BtnGAS.Get(), hud.BtnNitro.Get()})
        EXPECT_TRUE(button->GetGameObject().ActiveSelf()) << button->GetGameObject().Name();
    // Comparing the whole vector also proves that the race step was ended exactly once.
    EXPECT_EQ(runner->ended, std::vector<int>{IRaceTutorial::kTutorialRace});
}
