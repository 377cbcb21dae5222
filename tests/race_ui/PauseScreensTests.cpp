/*
 * Tests the pause screen and the in-race settings screen: what they show for each game mode, how
 * they stop and resume time and sound, and what a confirmed restart or quit reports. The fixture
 * builds both screens by hand and leaves them inactive, and the tests then open them or call their
 * handlers. Much of the state lives in singletons and installed ports, so the fixture resets it on
 * the way in and out. In the restart and quit tests one double stands behind three ports and holds
 * the backend's answer back until the test gives it.
 */
#include "race_ui/PauseScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/GameManager.h"
#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/ports/StoryProgress.h"
#include "app/tracking/VexorTracking.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/Resources.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "race/IngameController.h"
#include "race/TimeScaleController.h"
#include "race/ports/RaceBackend.h"
#include "race/ports/StoryRaces.h"
#include "race_ui/LevelReports.h"
#include "tests/race_ui/HudFixture.h"
#include "tests/support/PortDoubles.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;
using Vexor::Utilities::GUIManager;

namespace {

/// The pause screen with its rows and the settings screen with two tabs, four mode buttons and
/// four pictures, over a race's time-scale controller and race parameters.
class PauseScreensTest : public HudTest {
protected:
    PauseScreensTest() {
        GUIManager::CleanGUIManager();
        Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
        SettingIngame::RegisterSpriteReader();
        Engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
        game = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        // These defaults, with the tutorials not done, are the case in which the quit row hides;
        // tests that need another case change them.
        game->ModePlay = EModePlay::Story;
        game->ChapterIndex = 0;
        game->RaceTrackIndex = 0;
        SaveDataManager::Instance().userTutorial.SetIsCompleteTutorial(false);

        Engine::GameObject& pauseObject = canvas->GetGameObject().CreateChild("PauseUI");
        // The object is inactive while its references are filled in, so code that runs on
        // activation finds them set.
        pauseObject.SetActive(false);
        pause = &pauseObject.AddComponent<PauseUI>();
        pause->content = pauseObject.CreateChild("content");
        pause->btnControls = Button(*pause->content, "btnControls");
        // Replay and quit each get a parent of their own, since the screen hides the whole row and
        // RowShown looks at that parent.
        pause->btnReplay = Button(pause->content->CreateChild("rowReplay"), "btnReplay");
        pause->btnQuit = Button(pause->content->CreateChild("rowQuit"), "btnQuit");
        pause->confirmQuit = pauseObject.CreateChild("confirmQuit");
        pause->confirmReplay = pauseObject.CreateChild("confirmReplay");
        pauseObject.SetActive(true);
        // Switched on once to run the activation code, then off again so that each test starts
        // with the screen closed.
        pauseObject.SetActive(false);

        Engine::GameObject& settingsObject = canvas->GetGameObject().CreateChild("SettingIngame");
        settingsObject.SetActive(false);
        settings = &settingsObject.AddComponent<SettingIngame>();
        settings->content = settingsObject.CreateChild("content");
        settings->Bg = settingsObject.CreateChild("Bg");
        settings->tab = settings->content->CreateChild("tab");
        settings->tabContent = settings->content->CreateChild("tabContent");
        for (int i = 0; i < 2; ++i) {
            settings->tab->CreateChild("tab " + std::to_string(i)).SetPosition({100.0f * i, 0.0f, 0.0f});
            settings->tabContent->CreateChild("page " + std::to_string(i));
        }
        settings->imgMarkTab = settings->content->CreateChild("mark");
        settings->contentBtnControls = settings->content->CreateChild("modes");
        settings->turtorialContainer = settingsObject.CreateChild("pictures");
        for (int i = 0; i < 4; ++i) {
            settings->contentBtnControls->CreateChild("mode " + std::to_string(i)).AddComponent<Engine::Animator>();
            Engine::GameObject& picture = settings->turtorialContainer->CreateChild("picture " + std::to_string(i));
            settings->Tutorials.emplace_back(picture.AddComponent<Engine::Image>());
        }
        settings->toggleSpeedAutomatic = settings->content->CreateChild("speed").AddComponent<Engine::Toggle>();
        settings->sliderSensitivity = settings->content->CreateChild("sensitivity").AddComponent<Engine::Slider>();
        settingsObject.SetActive(true);
        settingsObject.SetActive(false);
    }
    // Puts back what outlives a test. OnChangeControl has to go because one test's callback refers
    // to a local counter, and the volume is reset because a paused test can end with it at 0.
    ~PauseScreensTest() override {
        GUIManager::CleanGUIManager();
        Engine::Resources::SetFolder({});
        IRaceTutorial::Install(nullptr);
        SaveDataManager::Instance().settingSaveData.OnChangeControl = nullptr;
        SaveDataManager::Instance().settingSaveData.Sensitivity = 0.8f;
        Engine::AudioListener::SetVolume(1.0f);
    }
    static Engine::Ref<Engine::Button> Button(Engine::GameObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<Engine::Button>();
    }
    // Reads the row's own flag, so the result does not depend on whether the screen around it is
    // open.
    static bool RowShown(const Engine::Ref<Engine::Button>& button) { return button->GetGameObject().Parent()->ActiveSelf(); }

    GameManager* game = nullptr;
    PauseUI* pause = nullptr;
    SettingIngame* settings = nullptr;
};

}  // namespace

TEST_F(PauseScreensTest, PausingStopsASinglePlayerRaceOnlyAndTheRestartRowFollowsTheMode) {
    struct Row {
        EModePlay mode;
        float factor;
        bool restart;
    } rows[] = {{EModePlay::Story, 0.0f, true}, {EModePlay::Multiplay, 1.0f, false}, {EModePlay::FreeRoam, 0.0f, false}};
    // factor is the expected value of both time scale and volume. Free roam stops like the story
    // but offers no restart, so the stop and the restart row do not follow the same rule.
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        game->ModePlay = row.mode;
        GUIManager::ShowGUI(static_cast<int>(GUIID::Pause));
        Frames(1);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), row.factor);
        EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), row.factor);
        EXPECT_EQ(RowShown(pause->btnReplay), row.restart);
        // Resuming must bring both values back to 1 and close the screen, which is also the
        // starting point of the next row.
        pause->OnClickBtnResume();
        Frames(1);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
        EXPECT_FALSE(pause->GetGameObject().ActiveSelf());
    }
}

TEST_F(PauseScreensTest, TheQuitRowHidesInTheFirstRaceBeforeTheTutorialsAndTheControlsWaitForTheTutorial) {
    struct Row {
        int chapter, track;
        bool tutorialsDone, quit;
    } rows[] = {{0, 0, false, false}, {0, 0, true, true}, {0, 1, false, true}, {1, 0, false, true}};
    // The first row is the hidden case; each later row changes one of its three conditions, and
    // one change is enough to show quit.
    for (const Row& row : rows) {
        game->ChapterIndex = row.chapter;
        game->RaceTrackIndex = row.track;
        SaveDataManager::Instance().userTutorial.SetIsCompleteTutorial(row.tutorialsDone);
        // OnShow is called directly, so the rows are worked out anew from the values just set;
        // Hide closes the screen before the next pass.
        pause->OnShow(nullptr);
        EXPECT_EQ(RowShown(pause->btnQuit), row.quit) << row.chapter << " " << row.track << " " << row.tutorialsDone;
        EXPECT_TRUE(pause->btnControls->Interactable());
        pause->Hide();
    }
    struct Teaching final : IRaceTutorial {
        // Answers yes for the race tutorial key alone, so the button is blocked only if that key
        // is the one asked about.
        bool IsShowingTutorial(int key) override { return key == kTutorialRace; }
    };
    IRaceTutorial::Install(std::make_shared<Teaching>());
    pause->OnShow(nullptr);
    EXPECT_FALSE(pause->btnControls->Interactable());
}

TEST_F(PauseScreensTest, TheSettingsOpenOnTheSecondTabReSaveTheModeAndGateTheSpeedToggle) {
    // Counts the announcements of a control change, to show that opening the settings makes
    // exactly one although the mode stays AutoGas.
    int announced = 0;
    SaveDataManager::Instance().settingSaveData.OnChangeControl = [&] { ++announced; };
    SetMode(Mode::AutoGas);
    pause->OnShow(nullptr);
    pause->OnClickBtnControls();
    EXPECT_TRUE(settings->content->ActiveSelf());
    Frames(2);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(settings->tabContent->Child(0).ActiveSelf());
    EXPECT_TRUE(settings->tabContent->Child(1).ActiveSelf());
    EXPECT_TRUE(settings->contentBtnControls->Child(1).GetComponent<Engine::Animator>()->GetBool("Active"));
    struct Row {
        Mode mode;
        bool interactable;
    } rows[] = {{Mode::CustomGas, false}, {Mode::AutoGas, true}, {Mode::AutoGasDritfLR, true}, {Mode::Accerometer, false}};
    for (const Row& row : rows) {
        settings->OnClickBtnControl(static_cast<int>(row.mode));
        Frames(1);
        EXPECT_EQ(settings->toggleSpeedAutomatic->Interactable(), row.interactable) << static_cast<int>(row.mode);
    }
}

TEST_F(PauseScreensTest, ModeTwoSwapsThePausedHudAndShowsItsPicture) {
    MakeHud();
    pause->OnShow(nullptr);
    Frames(1);
    // The race must really be at a standstill here, or the test would not show that the swap works
    // without running time.
    ASSERT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    settings->OnClickBtnControl(2);
    // No frame runs after the click, so the controls must already match the mode's authored set
    // when the call returns.
    for (std::size_t s = 0; s < AuthoredControls().size(); ++s)
        EXPECT_EQ(Hud(s).GetGameObject().ActiveSelf(), AuthoredActive(Mode::AutoGasDritfLR, AuthoredControls()[s].type)) << s;
    settings->OnClickBtnShowTurtorial();
    // The picture's number is one above the index: 2 gives Control3.
    EXPECT_EQ(SettingIngame::TutorialImagePath(2), "resources/TutorialImages/Control3.json");
    ASSERT_TRUE(settings->Tutorials[2]->GetSprite().has_value());
    EXPECT_EQ(settings->Tutorials[2]->GetSprite()->name, "Control3");
    EXPECT_TRUE(settings->turtorialContainer->Child(2).ActiveSelf());
    EXPECT_FALSE(settings->turtorialContainer->Child(0).ActiveSelf());
    // Hiding gives up both the sprite on the image and the loaded resource.
    settings->HideTurtorial();
    EXPECT_FALSE(settings->Tutorials[2]->GetSprite().has_value());
    EXPECT_EQ(settings->resourceSprite, nullptr);
}

TEST_F(PauseScreensTest, ASavedSensitivityBelowTheRangeShowsItsLowEnd) {
    SaveDataManager::Instance().settingSaveData.Sensitivity = 0.5f;
    // The fixture's own screen was activated before 0.5 was stored, so a new one is built to read
    // it.
    Engine::GameObject& object = Engine::GameObject::Create("settings");
    object.SetActive(false);
    SettingIngame& fresh = object.AddComponent<SettingIngame>();
    fresh.sliderSensitivity = object.CreateChild("sensitivity").AddComponent<Engine::Slider>();
    object.SetActive(true);
    // 0.5 lies below the slider's range of 0.6 to 1.0, so it is raised to 0.6.
    EXPECT_FLOAT_EQ(fresh.sliderSensitivity->Value(), 0.6f);
    EXPECT_FLOAT_EQ(fresh.sliderSensitivity->MaxValue(), 1.0f);
}

TEST_F(PauseScreensTest, ChangeLayoutOpensTheRaceEditorAtTheSceneRootOnTheSavedMode) {
    SetMode(Mode::AutoGasDritfLR);
    SettingControlGamePlay& editor = MakeEditor(false);
    settings->layoutControlSetting = editor.GetGameObject();
    settings->OnClickChangeLayout();
    EXPECT_TRUE(editor.GetGameObject().ActiveSelf());
    // The editor has no parent once opened, so hiding the pause screens cannot hide it with them.
    EXPECT_EQ(editor.GetGameObject().Parent(), nullptr);
    ASSERT_TRUE(editor.settings.has_value());
    EXPECT_EQ(editor.settings->size(), 8u);
    for (std::size_t s = 0; s < AuthoredControls().size(); ++s)
        EXPECT_EQ(Edited(s).GetGameObject().ActiveSelf(), AuthoredActive(Mode::AutoGasDritfLR, AuthoredControls()[s].type)) << s;
}

namespace {

/// The race's restart and leave as the pause screen confirms them: the controller's scene loads,
/// the level start the backend answers later, and the story record's play count.
struct RestartWorld final : IRaceBackend, IStoryRaces, IStoryProgress {
    // Keeps the callback instead of calling it, so the test can look at the state before the
    // backend answers.
    std::function<void(std::int32_t)> levelStarted;
    // One log for calls from different ports, which makes their order visible.
    std::vector<std::string> log;
    void StartGameLevel(std::int32_t chapter, std::int32_t track, std::function<void(std::int32_t)> onSuccess) override {
        log.push_back("StartGameLevel " + std::to_string(chapter) + " " + std::to_string(track));
        levelStarted = std::move(onSuccess);
    }
    std::optional<TrackModeConfig> StoryRecord(int, int) override { return TrackModeConfig{{0}, {}, "key_race"}; }
    std::int32_t RaceCount(int, int) override { return count; }
    void SetRaceCount(int, int, std::int32_t value) override { count = value; }
    std::vector<std::int32_t> GetListChapterNeedToLoad(std::int32_t chapter, std::int32_t) override {
        log.push_back("Replay");
        return {chapter + 1};
    }
    // Starts at 3 so that the 4 expected later can only come from a write.
    std::int32_t count = 3;
};

}  // namespace

TEST_F(PauseScreensTest, AConfirmedRestartReportsTheFinishThenTheLevelStartOnceTheBackendAnswers) {
    auto world = std::make_shared<RestartWorld>();
    Engine::Testing::PortDoubles doubles;
    // One object serves all three ports, so the log and the count are shared between them.
    doubles.Use<IRaceBackend, IStoryRaces, IStoryProgress>(world);
    Engine::GameObject::Create("Loader").AddComponent<Vexor::Drivora::SceneManager>();
    Engine::GameObject::Create("Race").AddComponent<IngameController>();
    game->ChapterIndex = 1;
    game->RaceTrackIndex = 2;
    // The tracked race starts as -1, -1, so the 1 and 2 checked at the end must have been written
    // by the restart.
    LevelReports::SetTrackedStory(-1, -1);
    VexorTracking::Instance().ClearRecorded();
    pause->OnClickBtnOKCOnfirmReplay();
    EXPECT_EQ(world->log, (std::vector<std::string>{"Replay", "StartGameLevel 1 2"}));
    // Two events so far: the level start is missing because the callback has not been called. The
    // assertion also guards the indexing below.
    ASSERT_EQ(VexorTracking::Instance().Recorded().size(), 2u);
    EXPECT_EQ(VexorTracking::Instance().Recorded()[0].name, "restart_level");
    EXPECT_EQ(VexorTracking::Instance().Recorded()[1].name, "level_finish");
    EXPECT_EQ(VexorTracking::Instance().Recorded()[1].parameters[6], (std::pair<std::string, std::string>{"result", "restart"}));
    ASSERT_TRUE(world->levelStarted);
    // The backend's answer: 4 is expected as the level count in the event and as the story
    // record's new count.
    world->levelStarted(4);
    ASSERT_EQ(VexorTracking::Instance().Recorded().size(), 3u);
    const TrackedEvent& start = VexorTracking::Instance().Recorded()[2];
    EXPECT_EQ(start.name, "level_start");
    EXPECT_EQ(start.parameters[2], (std::pair<std::string, std::string>{"level_count", "4"}));
    EXPECT_EQ(world->count, 4);
    EXPECT_EQ(LocalDataManager::Instance().trackingSaveData.sci, 1);
    EXPECT_EQ(LocalDataManager::Instance().trackingSaveData.sti, 2);
}

TEST_F(PauseScreensTest, AConfirmedQuitLeavesForTheGarageAndReportsOnlyAStoryRaceAsLeft) {
    auto world = std::make_shared<RestartWorld>();
    Engine::Testing::PortDoubles doubles;
    doubles.Use<IRaceBackend, IStoryRaces, IStoryProgress>(world);
    for (EModePlay mode : {EModePlay::Story, EModePlay::CarTrial}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto& loader = Engine::GameObject::Create("Loader").AddComponent<Vexor::Drivora::SceneManager>();
        Engine::GameObject& race = Engine::GameObject::Create("Race");
        race.AddComponent<IngameController>();
        game->ModePlay = mode;
        // A tracked race of 0, 3 shows the difference afterwards: leaving a story race resets it
        // to -1, -1, while CarTrial leaves it alone.
        LevelReports::SetTrackedStory(0, 3);
        // The recorder is shared by both passes, so the story's events are cleared before CarTrial
        // is expected to record none.
        VexorTracking::Instance().ClearRecorded();
        pause->OnClickBtnOKCOnfirmQuit();
        EXPECT_TRUE(loader.isLoadingScene) << "the garage loads";
        std::vector<std::string> names;
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded()) names.push_back(e.name);
        const bool story = mode == EModePlay::Story;
        EXPECT_EQ(names, story ? (std::vector<std::string>{"quit_level", "level_finish"}) : std::vector<std::string>());
        if (story)
            EXPECT_EQ(VexorTracking::Instance().Recorded()[1].parameters[6], (std::pair<std::string, std::string>{"result", "leave"}));
        EXPECT_EQ(LocalDataManager::Instance().trackingSaveData.sci, story ? -1 : 0);
        EXPECT_EQ(LocalDataManager::Instance().trackingSaveData.sti, story ? -1 : 3);
        // Removed at once, so the second pass builds its own loader and does not meet the loading
        // flag of the first.
        Engine::DestroyNow(race);
        Engine::DestroyNow(loader.GetGameObject());
    }
}
