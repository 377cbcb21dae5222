// A whole story race on "0-0" with scripted cars and the opening chain as the game builds it (the
// first race's opening, the fly-through along the track's camera paths, the car presentation): the
// countdown, the three laps, the finish cinematic and the result list in the race scene, then Next
// into the podium scene, its result step, the reward popup and Continue back to the garage; and
// the first race with its lesson, every step pressed as it comes, up to the reward popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/UserDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/WaitingPopup.h"
#include "core/sound/AnimationEvent.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/ui/Canvas.h"
#include "items/ui/RewardScreenTemplates.h"
#include "race/IntroSteps.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/EndGameRewardPopup.h"
#include "race_ui/GameResultCinematic.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIScene.h"
#include "race_ui/PodiumScene.h"
#include "race_ui/StartGUI.h"
#include "race_ui/TurtorialInGame.h"
#include "race_ui/ports/ResultServices.h"
#include "tests/race_ui/EndGameFixture.h"

using namespace EndGameRig;

namespace {

/// The runner standing on the first-race step throughout.
struct FirstRaceRunner final : IRaceTutorial, IResultLobby {
    // The answer rests on the key alone and does not change when the step ends, so the lesson
    // stays switched on for the whole race.
    bool IsShowingTutorial(int key) override { return key == IRaceTutorial::kTutorialRace; }
};

class StoryRaceEndToEndTest : public EndGameTest {
protected:
    /// A fresh engine with the race's screens, then the podium's and the garage's scenes as the
    /// game registers them, the loader and the popup layer kept across the loads.
    void Prepare() {
        ResetEngine();
        ports.Use<IEndGamePopup>(std::make_shared<EndGamePopupPort>());
        ports.Use<IEndGameCinematic>(std::make_shared<EndGameCinematicPort>());
        ports.Use<IStartGUI>(std::make_shared<StartGUIPort>());
        ports.Use<IStoryRaces, IGameNetPortal, IRecordReplayManager>(world);
        Engine::Scenes::Register(Vexor::Drivora::GameScenes::kEndGameStage, [](Engine::Scene&) { BuildPodiumScene(); });
        Vexor::Drivora::GameScenes::Register();
        Engine::GameObject& root = Engine::GameObject::Create("Loader");
        loader = &root.AddComponent<Vexor::Drivora::SceneManager>();
        loader->IsPersistent = true;
        Engine::Scenes::KeepAcrossLoads(root);
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        RegisterRewardScreenTemplates();
        WaitingPopup::RegisterTemplates();
        RegisterPodiumTemplates();
        auto& canvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        // The canvas and the popup layer carry the same order, 10, and have to be changed
        // together.
        canvas.SetSortingOrder(10);
        popups = &canvas.GetGameObject().AddComponent<PopupHUD>();
        popups->order = 10;
        AddPodiumPopupTemplates(*popups);
        Engine::Scenes::KeepAcrossLoads(canvas.GetGameObject());
    }
    /// Frames until `done` holds, at most `limit` frames of 1/60 s.
    static bool FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame, so a condition that already holds costs no
        // frame. It is asked once more after the loop, so one that comes true on the very last
        // frame still counts. A limit of 1200 therefore allows 20 s of game frames.
        for (int i = 0; i < limit && !done(); ++i) Engine::Loop::Advance(1, 1.0 / 60.0);
        return done();
    }
    /// Presses whatever the lesson waits for: the controls panel's Ok, then every highlighted
    /// button held down until the race ends.
    static void PressTheLesson(TurtorialInGame& lesson, InGameUI& hud, std::vector<Engine::Button*>& held) {
        // Closing the panel takes two steps: the Ok press, then the `StartShow` event of its
        // animation, which is raised here by hand instead of waiting for the clip to reach it.
        if (lesson.stepShowControlPanel->ActiveSelf()) {
            lesson.stepShowControlPanel->Find("Content/Bg/btn Ok")->GetComponent<Engine::Button>()->Press();
            lesson.stepShowControlPanel->GetComponent<AnimationEvent>()->CallEvent("StartShow");
        }
        // Which turn button the lesson picks is not fixed, so both are candidates and the
        // highlight decides.
        for (Engine::Button* button :
             {hud.BtnStartGAS.Get(), hud.BtnNitro.Get(), hud.BtnDrift.Get(), hud.BtnLeft.Get(), hud.BtnRight.Get()}) {
            const auto* canvas = button->GetGameObject().GetComponent<Engine::Canvas>();
            // A highlighted button is known by a canvas of its own that overrides sorting. `held`
            // keeps a button from being pressed again on later calls while its highlight is still
            // up.
            if (!canvas || !canvas->OverrideSorting() || std::find(held.begin(), held.end(), button) != held.end()) continue;
            Engine::PointerEventData e;
            // No matching pointer up is ever sent, which suits the steps that need a button held
            // for a while or two buttons held together.
            Engine::PointerStreams::Of(button->GetGameObject()).OnPointerDown(e);
            held.push_back(button);
        }
    }
    // `back()` on an empty list is undefined, hence the check. With scenes loaded, the last one in
    // the list counts as the current one.
    static std::string CurrentScene() { return Engine::Scenes::Loaded().empty() ? "" : Engine::Scenes::Loaded().back()->Name(); }

    Vexor::Drivora::SceneManager* loader = nullptr;
    PopupHUD* popups = nullptr;
};

}  // namespace

// Runs the race in steps up to the End state and then in plain frames through the result list,
// podium and rewards. Each wait is an ASSERT because the lines after it use objects that exist
// only once it has succeeded.
TEST_F(StoryRaceEndToEndTest, AStoryRaceRunsFromTheCountdownToTheRewardsContinue) {
    Prepare();
    game = &Game(EModePlay::Story);
    Engine::Scenes::KeepAcrossLoads(game->GetGameObject());  // as in the boot scene
    // The same name goes to `cars[1]` below, the one car added with the player flag, so the two
    // have to stay equal.
    Vexor::Drivora2::UserDataManager::Instance().Profile().name = "me";
    Build();
    BuildOpeningSteps();
    // The steps' entry callbacks append here by reference, so the vector shows both which steps
    // ran and in what order.
    std::vector<std::string> opening;
    for (IntroStep* step :
         std::initializer_list<IntroStep*>{&IntroGameBase::Ins(), &IntroduceMapController::Ins(), &IntroduceCarControl::Ins()})
        step->onEntry = [&opening](const std::string& name) { opening.push_back(name); };
    cars.clear();
    // The second argument runs 590, 586, 582, 578 for the four cars, and only the car with index 1
    // gets `true` as the last one.
    for (int i = 0; i < 4; ++i) cars.push_back(AddCar("Car " + std::to_string(i), 590 - 4 * i, 2, i == 1));
    cars[1].driver->UserData.userName = "me";
    MakePopup();
    Engine::GameObject::Create("EndGameCinematic").AddComponent<EndGameCinematic>();
    StartGUI& countdown = StartGUI::Build(Engine::GameObject::Create("Canvas"));
    // The negative start value makes a countdown that never begins fail the check against 26 s,
    // which is 10 + 10 + 6.
    double countdownAt = -1.0;
    countdown.OnStartCount.Add([&countdownAt] { countdownAt = Engine::Time::TimeSinceLevelLoad(); });

    ASSERT_TRUE(StepsUntil([this] { return scene.controller->StateGame == IngameController::stateGame::End; }, 9000));
    EXPECT_EQ(opening,
              (std::vector<std::string>{"IntroGameBase.Show", "IntroduceMapController.ShowIntro", "IntroduceCarControl.ShowIntroduce"}));
    EXPECT_GT(countdownAt, 26.0) << "the countdown follows the fly-through's two paths of 10 s and the car presentation's 6 s";
    ASSERT_EQ(PlaymodeBase::RaceLaps(), 3) << "the track's data gives three laps";
    // The record is looked up by car and may be null, so it is asserted before `Circuit` is read.
    const PlaymodeBase::CarData* mine = Mode().FindCarData(cars[1].car);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Circuit, 3) << "the player finished on the third lap";
    ASSERT_TRUE(FramesUntil([this] { return popup->CheckActive(); }, 30000)) << "the result list opens after the cinematic";
    ASSERT_EQ(game->List_TopPlayerData.size(), 4u);

    popup->OnCLickBtnNext();
    // Both halves are needed: the scene's name may be current before the cinematic has set its
    // instance, and the next line takes that instance for use.
    ASSERT_TRUE(FramesUntil([] { return CurrentScene() == EndGamePopup::kPodiumScene && GameResultCinematic::Instance(); }, 1200));
    GameResultCinematic* podium = GameResultCinematic::Instance();
    // Loading is waited for separately, so the later wait of 60 * 16 = 960 frames, 16 s, starts
    // near the timeline's beginning and leaves about 2 s beyond its mark at 14 s.
    ASSERT_TRUE(FramesUntil([&] { return podium->IsLoaded(); }, 1200));
    EXPECT_TRUE(podium->Director->IsPlaying());
    ASSERT_EQ(podium->List_CarModels.size(), 2u) << "the player stands on the podium";
    // The timeline's own result mark at 14 s opens the rewards.
    ASSERT_TRUE(FramesUntil([&] { return popups->GetActiveFrame<EndGameRewardPopup>() != nullptr; }, 60 * 16));
    EndGameRewardPopup* rewards = popups->GetActiveFrame<EndGameRewardPopup>();
    // The popup can be open before its Continue button is active, so the press waits up to 120
    // frames, 2 s, for the button.
    ASSERT_TRUE(FramesUntil([&] { return rewards->btnContinue->GetGameObject().ActiveSelf(); }, 120));
    rewards->btnContinue->Press();
    ASSERT_TRUE(FramesUntil([] { return CurrentScene() == Vexor::Drivora::GameScenes::kGarage; }, 1200));
    // A time scale left changed by the race or its cinematic would carry over into the garage and
    // show up here.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Differs from the test above in the runner that turns the lesson on and in taking the whole
// in-game UI, result popup included, from one builder.
TEST_F(StoryRaceEndToEndTest, TheFirstRaceWithItsLessonReachesTheRewardsSingleCash) {
    Prepare();
    // One object serves both ports, and it is registered before the race and its UI are built.
    ports.Use<IRaceTutorial, IResultLobby>(std::make_shared<FirstRaceRunner>());
    game = &Game(EModePlay::Story);
    Engine::Scenes::KeepAcrossLoads(game->GetGameObject());
    Vexor::Drivora2::UserDataManager::Instance().Profile().name = "me";
    Build();
    cars.clear();
    for (int i = 0; i < 4; ++i) cars.push_back(AddCar("Car " + std::to_string(i), 590 - 4 * i, 2, i == 1));
    cars[1].driver->UserData.userName = "me";
    BuildOpeningSteps();
    InGameUIObjects ui = BuildInGameUI();
    popup = ui.endGame;
    ASSERT_TRUE(ui.tutorial->GetGameObject().ActiveSelf()) << "the lesson runs in the first race";

    std::vector<Engine::Button*> held;
    // The welcome closes again when the fly-through ends, so one look after the race would miss
    // it. The flag is set once and kept.
    bool welcomed = false;
    ASSERT_TRUE(StepsUntil(
        [&] {
            // The condition also does the pressing, so the race moves on only because it is asked
            // again and again; `held` makes the repeated calls harmless.
            welcomed = welcomed || ui.tutorial->step0->ActiveSelf();
            PressTheLesson(*ui.tutorial, *ui.hud, held);
            return scene.controller->StateGame == IngameController::stateGame::End;
        },
        20000));
    std::vector<std::string> steps;
    // `rfind` with position 0 tests for a prefix. The prefix has 16 characters, so
    // "tutorial_ingame_nitro" is kept as "nitro".
    for (const std::string& name : TrackedNames())
        if (name.rfind("tutorial_ingame_", 0) == 0) steps.push_back(name.substr(16));
    EXPECT_TRUE(welcomed) << "the welcome shows while the fly-through flies";
    EXPECT_EQ(steps, (std::vector<std::string>{"control", "startgas", "nitro", "drift"}));
    EXPECT_EQ(held.size(), 4u) << "start gas, nitro, drift and one turn button were highlighted";
    ASSERT_TRUE(FramesUntil([this] { return popup->CheckActive(); }, 30000));

    popup->OnCLickBtnNext();
    ASSERT_TRUE(FramesUntil([] { return CurrentScene() == EndGamePopup::kPodiumScene && GameResultCinematic::Instance(); }, 1200));
    // The allowance is 1800 frames, 30 s, more than in the other test, because the podium's
    // loading is not waited for first.
    ASSERT_TRUE(FramesUntil([&] { return popups->GetActiveFrame<EndGameRewardPopup>() != nullptr; }, 60 * 30));
    const EndGameRewardPopup& rewards = *popups->GetActiveFrame<EndGameRewardPopup>();
    // The size is asserted first because `front()` on an empty list is undefined.
    ASSERT_EQ(rewards.rewardCollector->Items->size(), 1u);
    EXPECT_EQ(rewards.rewardCollector->Items->front().Id(), 10101);
    EXPECT_EQ(rewards.rewardCollector->Items->front().Amount(), 10000);
}
