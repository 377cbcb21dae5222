// The race controller on "0-0" and "0-1": the mode table, the opening order on stand-in steps,
// the display after the start, the frame-rate sample, focus loss, the listener fade, race order
// and the car the presentation shows.
#include <gtest/gtest.h>

#include "app/account/SaveDataManager.h"
#include "app/scenes/SceneManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/ui/GUIManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Log.h"
#include "race/BossData.h"
#include "race/IntroSteps.h"
#include "race/PlayModeNormal.h"
#include "race/PlaymodeFreeRoam.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

// Tests that run the opening keep their cars in the cars member, because the step hooks and
// CarsShown look at that list and not at the cars of the scene.
class RaceControllerTest : public RaceTest {
protected:
    // Both settings live in a singleton, so they are given a known start value: the control mode
    // decides how long the display waits after the start, and fsads is the flag the frame-rate
    // sample may set.
    RaceControllerTest() {
        HookSteps();
        SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode = SettingSaveData::ControlMode::CustomGas;
        SaveDataManager::Instance().userData.AdsLobbyData.fsads = false;
    }
    /// Each opening step logs its entry with whether the cars are shown at that moment.
    void HookSteps() {
        auto hook = [this](IntroStep& step) {
            // CarsShown is asked when the step begins, not when the hook is set, so the logged
            // suffix tells the state of the cars at that point of the opening.
            step.onEntry = [this](const std::string& name) { calls.log.push_back(name + (CarsShown() ? "" : " (cars hidden)")); };
        };
        hook(IntroGameBase::Ins());
        hook(IntroduceBoss::Ins());
        hook(IntroduceMapController::Ins());
        hook(IntroduceCarControl::Ins());
    }
    /// A fresh engine with the doubles and the step hooks.
    void Reset() {
        ResetEngine();
        HookSteps();
    }
    // One inactive car makes the answer false. An empty list counts as shown, so steps entered
    // before a car is added get no suffix.
    bool CarsShown() const {
        for (const Car& c : cars)
            if (!c.obj->ActiveSelf()) return false;
        return true;
    }
    /// The race on `cars` cars, the player first, until it runs.
    void RunOpening(int count = 3) {
        // The function returns void because ASSERT_TRUE needs that. The player is car 0, and equal
        // speeds keep it in front.
        Build();
        for (int i = 0; i < count; ++i) cars.push_back(AddCar("Car " + std::to_string(i), 590 - 4 * i, 2, i == 0));
        ASSERT_TRUE(StepsUntil([this] { return Running(); }));
    }
    /// The opening steps and the countdown, in call order.
    std::vector<std::string> Opening() const {
        std::vector<std::string> out;
        // The opening steps are matched by a part of their name, so entries with the "(cars
        // hidden)" suffix and the hiding of a step are kept too. The countdown has to match
        // exactly.
        for (const std::string& entry : calls.log)
            if (entry.find("Intro") != std::string::npos || entry == "StartGUI.Show") out.push_back(entry);
        return out;
    }
    std::vector<Car> cars;
};

/// The pause screen, to see the focus rule open it.
class PauseScreen final : public Vexor::Utilities::GUIControl {
public:
    int GuiID() const override { return 29; }
};

}  // namespace

TEST_F(RaceControllerTest, ThePlayModeFollowsTheRaceParameters) {
    struct Case {
        std::optional<EModePlay> mode;
        RacingTrackMode trackMode;
        int bots;
        const char* active;
        int numberCar;
        bool current;
    };
    // The expected car count is the bots plus the player, so 3 bots give 4 cars. Free roam stays
    // at 1 even with 3 bots. Without a chosen mode the normal object is active with 8 cars, while
    // the controller's current mode stays empty.
    const Case cases[] = {
        {std::nullopt, RacingTrackMode::Normal, 0, "PlayModeNormal", 8, false},
        {EModePlay::FreeRoam, RacingTrackMode::Boss, 3, "PlaymodeFreeRoam", 1, true},
        {EModePlay::Story, RacingTrackMode::Boss, 3, "PlayModeTarget", 4, true},
        {EModePlay::Story, RacingTrackMode::WinEnemy, 3, "PlayModeTarget", 4, true},
        {EModePlay::Story, RacingTrackMode::Checkpoint, 2, "PlaymodeCheckpoint", 3, true},
        {EModePlay::Story, RacingTrackMode::Knockout, 5, "PlaymodeKnockoutTime", 6, true},
        {EModePlay::Story, RacingTrackMode::Normal, 4, "PlayModeNormal", 5, true},
    };
    for (const Case& c : cases) {
        Reset();
        if (c.mode) Game(*c.mode, c.trackMode, c.bots);
        Build();
        std::vector<std::string> active;
        // Collecting the names of all active mode objects proves two things at once: the right one
        // is on, and the other four are off.
        for (PlaymodeBase* mode : {scene.normal, scene.target, scene.knockout, scene.checkPoint, scene.freeRoam})
            if (mode->GetGameObject().ActiveSelf()) active.push_back(mode->GetGameObject().Name());
        EXPECT_EQ(active, std::vector<std::string>{c.active}) << c.active;
        EXPECT_EQ(PlaymodeBase::Instance()->GetGameObject().Name(), c.active);
        EXPECT_EQ(PlaymodeBase::Instance()->NumberCar, c.numberCar) << c.active;
        EXPECT_EQ(static_cast<bool>(scene.controller->CurrentPlayMode), c.current) << c.active;
        EXPECT_EQ(PlaymodeFreeRoam::IsCurrent(), c.mode == EModePlay::FreeRoam) << c.active;
    }
    // The free-roam question follows the controller's mode when it changes within a race.
    for (PlaymodeBase* mode : {scene.freeRoam, scene.normal, scene.freeRoam}) {
        scene.controller->CurrentPlayMode = Engine::Ref<PlaymodeBase>(mode);
        EXPECT_EQ(PlaymodeFreeRoam::IsCurrent(), mode == scene.freeRoam) << mode->GetGameObject().Name();
    }
    // An empty current mode must answer false and not be followed.
    scene.controller->CurrentPlayMode.Reset();
    EXPECT_FALSE(PlaymodeFreeRoam::IsCurrent());
}

TEST_F(RaceControllerTest, TheFirstRaceHidesTheCarsDuringItsOpeningThenFliesThroughAndPresents) {
    Game(EModePlay::Story);
    RunOpening();
    // The suffix stands on the first step alone, so the cars must be visible again by the time the
    // fly-through begins.
    EXPECT_EQ(Opening(), (std::vector<std::string>{"IntroGameBase.Show (cars hidden)", "IntroduceMapController.ShowIntro",
                                                   "IntroduceCarControl.ShowIntroduce", "StartGUI.Show"}));
    EXPECT_TRUE(calls.Has("RecordReplayManager.Reset"));
    EXPECT_TRUE(calls.Has("ShowGameController(true)"));
}

TEST_F(RaceControllerTest, ABossRaceRunsTheBossCinematicInPlaceOfTheFlyThroughAndThePresentation) {
    Game(EModePlay::Story, RacingTrackMode::Boss).RaceTrackIndex = 1;
    // The story record has to be in place before RunOpening, because the choice of the opening
    // depends on its boss rewards.
    story->record = TrackModeConfig{{static_cast<int>(RacingTrackMode::Boss)}, {12}, "Boss"};
    RunOpening();
    // The boss step is hidden after the countdown screen has been shown, so the order of the last
    // two entries matters. No entry has the suffix: the cars stay visible throughout.
    EXPECT_EQ(Opening(), (std::vector<std::string>{"IntroduceBoss.ShowCinematicBoss", "StartGUI.Show", "IntroduceBoss.Hide"}));
    // Without boss rewards it is an ordinary race.
    story->record->BossRewards.clear();
    // The rule is asked directly, so no second race is needed. The mode is still Boss, and the
    // empty reward list alone turns the answer to false.
    EXPECT_FALSE(scene.controller->IsHaveBoss());
}

TEST_F(RaceControllerTest, AStoryRaceWithBossLinesShowsThemDuringTheFlyThroughButAShadowRaceDoesNot) {
    auto boss = std::make_shared<BossData>();
    boss->BeginMessageKeys = {"boss_hello"};
    for (EModePlay mode : {EModePlay::Story, EModePlay::Shadow}) {
        Reset();
        calls.log.clear();
        cars.clear();
        Game(mode).RaceTrackIndex = 1;
        Build();
        // The track exists after Build, and the opening reads the boss data later, so it is set
        // between the two.
        track->BossData = boss;
        for (int i = 0; i < 3; ++i) {
            cars.push_back(AddCar("Car " + std::to_string(i), 590 - 4 * i, 2, i == 0));
            cars.back().driver->uid = "u" + std::to_string(i);
        }
        bool ghostsHidden = false;
        // The cars are looked at during the countdown itself, because the ghosts are back by the
        // time the race runs. The player's car must be visible at that moment for the flag to
        // become true.
        screens->onCountdown = [&] {
            ghostsHidden = !cars[1].obj->ActiveSelf() && !cars[2].obj->ActiveSelf() && cars[0].obj->ActiveSelf();
        };
        ASSERT_TRUE(StepsUntil([this] { return Running(); }));
        Steps(2);
        if (mode == EModePlay::Story) {
            EXPECT_TRUE(calls.Has("IntroduceBoss.Show"));
            EXPECT_FALSE(ghostsHidden);
        } else {
            // The shadow race has the same boss data as the story race, so the missing lines come
            // from the mode and not from missing text.
            EXPECT_FALSE(calls.Has("IntroduceBoss.Show"));
            EXPECT_TRUE(ghostsHidden) << "the ghosts are hidden during the countdown";
            EXPECT_TRUE(CarsShown()) << "and shown again when it completes";
            EXPECT_TRUE(calls.Has("StartRecord"));
        }
        EXPECT_TRUE(calls.Has("StartGUI.Show"));
    }
}

TEST_F(RaceControllerTest, TheDisplayShowsOneAndAHalfSecondsAfterTheStartInTheDriftControlMode) {
    for (auto control : {SettingSaveData::ControlMode::AutoGasDritfLR, SettingSaveData::ControlMode::AutoGas}) {
        Reset();
        calls.log.clear();
        cars.clear();
        // The control mode has to be set before the opening runs, as it decides the delay measured
        // below.
        SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode = control;
        Game(EModePlay::Story).RaceTrackIndex = 1;
        RunOpening();
        // The measurement begins with the race already running. A delay of 0 in the second mode
        // therefore means that the display call was logged by then; in the drift mode the
        // tolerance of 0.03 s allows for the length of a step.
        const double start = Engine::Time::TimeSinceStart();
        ASSERT_TRUE(StepsUntil([this] { return calls.Has("ShowHideAllUI(true)"); }));
        const double delay = Engine::Time::TimeSinceStart() - start;
        if (control == SettingSaveData::ControlMode::AutoGasDritfLR)
            EXPECT_NEAR(delay, 1.5, 0.03);
        else
            EXPECT_NEAR(delay, 0.0, 0.001);
    }
}

TEST_F(RaceControllerTest, AFrameRateSampleOfTwentyOrLessForcesInterstitials) {
    for (int fps : {20, 21}) {
        Reset();
        cars.clear();
        // The round at 20 frames sets this flag, so it is cleared again or the round at 21 would
        // inherit it.
        SaveDataManager::Instance().userData.AdsLobbyData.fsads = false;
        // Earlier events are dropped so that the search below finds the sample of this round.
        VexorTracking::Instance().ClearRecorded();
        Game(EModePlay::Story).RaceTrackIndex = 1;
        RunOpening();
        // The second argument is the length of a frame, 0.05 s at 20 frames a second. The extra
        // half second carries the race past the moment of the sample.
        Engine::Loop::AdvanceSeconds(IngameController::kFpsSampleDelay + 0.5, 1.0 / fps);
        EXPECT_EQ(SaveDataManager::Instance().userData.AdsLobbyData.fsads, fps == 20) << fps;
        const auto& events = VexorTracking::Instance().Recorded();
        const auto sample = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "ingame_fps"; });
        ASSERT_NE(sample, events.end());
        EXPECT_EQ(sample->parameters.at(0).second, fps == 20 ? "20" : "30");
    }
}

TEST_F(RaceControllerTest, TheFrameRateBucketsOfTheReport) {
    // A bucket is named after its upper limit, and the last one is open: 20 reports "20", 21
    // reports "30", 55 still reports "55", and both 56 and 120 report "60".
    for (const auto& [fps, bucket] : std::vector<std::pair<int, const char*>>{
             {5, "20"}, {20, "20"}, {21, "30"}, {30, "30"}, {40, "40"}, {55, "55"}, {56, "60"}, {120, "60"}}) {
        VexorTracking::Instance().ClearRecorded();
        VexorTracking::Instance().LogIngameFPS(fps);
        ASSERT_EQ(VexorTracking::Instance().Recorded().size(), 1u);
        EXPECT_EQ(VexorTracking::Instance().Recorded()[0].parameters.at(0).second, bucket) << fps;
    }
}

TEST_F(RaceControllerTest, LosingTheFocusPausesExceptInMultiplayerOrUnderTheLoadingPopup) {
    struct Case {
        EModePlay mode;
        bool loading;
        bool paused;
    };
    // The first case is the plain one that pauses. The other two each change one condition, the
    // mode or the loading popup, and either change is enough to keep the pause screen closed.
    for (const Case& c :
         {Case{EModePlay::Story, false, true}, Case{EModePlay::Multiplay, false, false}, Case{EModePlay::Story, true, false}}) {
        Reset();
        Game(c.mode);
        Engine::GameObject& loader = Engine::GameObject::Create("Loader");
        auto& scenes = loader.AddComponent<Vexor::Drivora::SceneManager>();
        Engine::GameObject& popup = loader.CreateChild("Loading");
        scenes.PopupLoad = Engine::Ref<LoadingPopup>(popup.AddComponent<LoadingPopup>());
        popup.SetActive(c.loading);
        Build();
        Engine::GameObject& screen = Engine::GameObject::Create("Pause");
        // The screen starts inactive, so finding it active after the focus event shows that the
        // event opened it.
        screen.SetActive(false);
        Vexor::Utilities::GUIManager::Register(&screen.AddComponent<PauseScreen>());
        Engine::Loop::SendFocus(false);
        EXPECT_EQ(screen.ActiveSelf(), c.paused) << static_cast<int>(c.mode) << " " << c.loading;
        // The registry is reached through static calls and is not tied to this round's objects, so
        // the screen is removed before the next round registers its own.
        Vexor::Utilities::GUIManager::CleanGUIManager();
    }
}

TEST_F(RaceControllerTest, TheListenerFadesInOverOneSecondOfGameTime) {
    Build();
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    scene.controller->EnableAudioListener();
    Steps(1);
    // The first step after enabling must still be silent: the fade starts from 0 and does not
    // jump.
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    Engine::Loop::AdvanceSeconds(0.5, Engine::Time::FixedDeltaTime());
    EXPECT_NEAR(Engine::AudioListener::Volume(), 0.5f, 0.05f);
    const TimeScaleController::Slot pause = scene.timeScale->CreatSlot(*scene.controller);
    // A time scale of 0 stops game time while steps go on. If the fade ran on real time, the 50
    // steps below would carry the volume past 0.6.
    pause->timeScale = 0.0f;
    Steps(50);
    EXPECT_LT(Engine::AudioListener::Volume(), 0.6f) << "game time stands still";
    pause->timeScale = 1.0f;
    // Half a second had passed before the pause, so 0.6 more makes about 1.1 s. The exact 1.0
    // below shows that the volume stops at full.
    Engine::Loop::AdvanceSeconds(0.6, Engine::Time::FixedDeltaTime());
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

TEST_F(RaceControllerTest, RaceOrderPutsDriversWithoutALapRecordLastInListOrder) {
    Build();
    AddCar("Me", 100, 0, true);
    AddCar("Ahead", 300, 0);
    Steps(2);
    // Two drivers whose cars have no lap record yet (no frame has sampled them).
    AddCar("Loose 1", 500, 0);
    AddCar("Loose 2", 50, 0);
    auto& list = scene.controller->PlayerList;
    // The list is shuffled so that the two drivers without a record stand first and third, in
    // front of ranked ones. Loose 1 is at node 500, further on than Ahead at 300, and must still
    // end up behind it.
    list = {list[2], list[0], list[3], list[1]};
    // Sorting is called directly, because a step would sample the new cars and give them lap
    // records.
    scene.controller->SortPlayer();
    std::vector<std::string> order;
    for (const auto& driver : list) order.push_back(driver->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"Ahead", "Me", "Loose 1", "Loose 2"}));
}

TEST_F(RaceControllerTest, WithEveryRecordTheDriverWithMoreLapsLeads) {
    Build();
    AddCar("Me", 500, 0, true);
    AddCar("Lapped", 10, 0);
    Steps(2);
    ASSERT_EQ(Mode().CarDataList.size(), 2u);
    // One lap at node 10 must beat no lap at node 500, so laps are compared before the position on
    // the track.
    Mode().CarDataList[1]->Circuit = 1;
    Steps(1);
    EXPECT_EQ(scene.controller->PlayerList.front()->Name, "Lapped");
}

TEST_F(RaceControllerTest, TheOrderFollowsEachCarsOwnLapRecordAfterTheRecordsMove) {
    Build();
    AddCar("Me", 500, 0, true);
    const Car lapped = AddCar("Lapped", 10, 0);
    Steps(2);  // the order has been worked out with the records where they were
    auto& records = Mode().CarDataList;
    ASSERT_EQ(records.size(), 2u);
    std::swap(records[0], records[1]);
    // The lap is given by car and not by index. After the swap the record of Lapped is no longer
    // where it was, so an order that remembered indexes would credit the lap to Me and fail.
    for (auto& record : records) record->Circuit = record->Car.Get() == lapped.car ? 1 : 0;
    Steps(1);
    EXPECT_EQ(scene.controller->PlayerList.front()->Name, "Lapped");
}

TEST_F(RaceControllerTest, ThePresentedCarIsTheFurthestAlongTheLeadersHeadingWhereverTheWorldOriginIs) {
    Build();
    Car leader = AddCar("Leader", 0, 0, true);
    Car ahead = AddCar("Ahead", 0, 0);
    Car aside = AddCar("Aside", 0, 0);
    const Engine::Vector3 p0(1000.0f, 0.0f, 0.0f);
    // The identity rotation makes the heading the z axis. Measured from the leader, Ahead is 10
    // along it and Aside is 0, being 5 to the side. The base of 1000 on x keeps the group far from
    // the origin.
    leader.obj->SetPositionAndRotation(p0, Engine::Quaternion::identity);
    ahead.obj->SetPosition(p0 + Engine::Vector3(0.0f, 0.0f, 10.0f));
    aside.obj->SetPosition(p0 + Engine::Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(scene.controller->ChooseCarLooking(), ahead.car);
}

TEST_F(RaceControllerTest, ASecondControllerDestroysItsOwnObject) {
    Build();
    Engine::GameObject& second = Engine::GameObject::Create("Second");
    second.AddComponent<IngameController>();
    // The reference turns empty when its object is destroyed, so the test can ask about it
    // afterwards without touching the object.
    const Engine::Ref<Engine::GameObject> secondRef(second);
    // The destruction is checked after a step, and the first controller must still be the instance
    // then.
    Steps(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(IngameController::Instance(), scene.controller);
}

TEST_F(RaceControllerTest, ASpectatorGetsNoDrivingControlsAndOnlyTheClock) {
    for (bool spectator : {true, false}) {
        Reset();
        // The log is searched by text, so calls from the spectator's round would wrongly answer
        // for the driver's round.
        calls.log.clear();
        // The client has to be known before Build, because the choice of driving controls is
        // already checked right after it.
        session->client = UserClient{spectator};
        Game(EModePlay::Multiplay);
        Build();
        EXPECT_EQ(calls.Has("ShowGameController(false)"), spectator);
        EXPECT_EQ(calls.Has("UpdateListPlayerPos"), spectator);
        AddCar("Me", 590, 0, true);
        Steps(1);
        Engine::Loop::AdvanceSeconds(1.5, Engine::Time::FixedDeltaTime());
        EXPECT_FALSE(Running()) << "a multiplayer race runs its opening from the session";
        // Completing the opening by hand brings up the display: the clock alone for a spectator,
        // the whole display for a driver.
        scene.controller->CompleteIntro();
        EXPECT_EQ(calls.Has("ShowOnlyClock"), spectator);
        EXPECT_EQ(calls.Has("ShowHideAllUI(true)"), !spectator);
    }
    session->client.reset();
}
