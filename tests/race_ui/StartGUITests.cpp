// The countdown: its timeline on game time, the rev gauge, the perfect start, free roam, the
// multiplayer steps and the end-of-race countdown, over the built countdown and a template car.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/ports/DailyQuestProgress.h"
#include "engine/input/Input.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "race/IngameController.h"
#include "race/TimeScaleController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarTemplates.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/SkillRewards.h"
#include "race/ports/RaceSession.h"
#include "race_ui/StartGUI.h"
#include "tests/engine/VectorNear.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;
using State = IngameController::stateGame;

namespace {

/// The display's skill banner and the daily quests the skill component reports to; the banner
/// fails on cue.
struct FeatsDouble final : IInGameUI, IDailyQuests {
    // Both interfaces write to one log, so its order also shows that the banner comes before the
    // quest report.
    std::vector<std::string> log;
    bool fail = false;
    void ShowSkillReward(const std::string& msg) override {
        if (fail) throw std::runtime_error("banner gone");
        log.push_back(msg);
    }
    void workQuestDaily(const std::string& name, std::int32_t amount) override { log.push_back(name + " " + std::to_string(amount)); }
};

struct SessionDouble final : IGameNetPortal {
    std::optional<UserClient> client;
    std::optional<UserClient> LocalClient() override { return client; }
};

// The controller, the driver and the car behaviour are disabled and serve as links, from MyPlayer
// to Car, so the revs, the race state and the play mode stay as a test sets them.
class StartTest : public UiTest {
protected:
    StartTest() {
        IStartGUI::Install(std::make_shared<StartGUIPort>());
        IInGameUI::Install(feats);
        IDailyQuests::Install(feats);
        IGameNetPortal::Install(session);
        CarTemplates::RegisterBuiltIn();
        Testing::FlatRoad();  // the skill component sees the car on the ground
        Engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
        game = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game->ModePlay = EModePlay::Story;
        controller = &Engine::GameObject::Create("IngameController").AddComponent<IngameController>();
        controller->SetEnabled(false);  // registered, but it runs no opening of its own
        car = &Engine::Templates::Instantiate("Car_001")->GetComponentInChildren<CarBehaviour>()->GetGameObject();
        car->GetComponent<CarBehaviour>()->SetEnabled(false);  // its revs are set by the test
        Engine::Rigidbody* body = car->GetComponent<CarBehaviour>()->myRigidbody.Get();
        // A kinematic body ignores gravity and forces, so the car stays put while frames run.
        if (body) body->SetIsKinematic(true);
        car->AddComponent<SkillRewards>().setCarBehavior(&Car());
        PlayerBehaviour& driver = car->AddComponent<PlayerBehaviour>();
        driver.Car = Engine::Ref<CarBehaviour>(Car());
        driver.canControl = true;
        driver.SetEnabled(false);
        controller->MyPlayer = Engine::Ref<PlayerBehaviour>(driver);
        gui = &StartGUI::Build(MakeCanvas().GetGameObject());
        // The listeners and the default onComplete of Start() write to one list, so a single
        // comparison checks which of them ran and in what order.
        gui->OnStartCount.Add([this] { events.push_back("OnStartCount"); });
        gui->OnEndCount.Add([this] { events.push_back("OnEndCount"); });
    }

    CarBehaviour& Car() const { return *car->GetComponent<CarBehaviour>(); }
    bool Shown(const std::vector<Engine::Ref<Engine::Image>>& images, int id) const {
        return images[static_cast<std::size_t>(id)]->GetGameObject().ActiveSelf();
    }
    /// Which numbers show ("3", "2", "1"), small and large alike.
    std::string Numbers() const {
        // Index 0 is the 3, so the digit is 3 - id. Two digits, as in "32", mean one number is
        // leaving while the next comes in. Each call also checks that small and large agree.
        std::string shown;
        for (int id = 0; id < 3; ++id) {
            EXPECT_EQ(Shown(gui->numberSmall, id), Shown(gui->numberLarge, id));
            if (Shown(gui->numberSmall, id)) shown += std::to_string(3 - id);
        }
        return shown;
    }
    /// Frames of 1/60 s up to `seconds` of game time since `start`.
    void Until(double start, double seconds) {
        while (Engine::Time::TimeSinceLevelLoad() - start < seconds - 1e-6) Frames(1);
    }
    // An empty function converts to false and is replaced by one that records onComplete. started
    // is taken after Show(), so what fires inside Show() counts as second 0 for Until().
    void Start(std::function<void()> onComplete = {}) {
        IStartGUI::Current().Show(onComplete ? onComplete : [this] { events.push_back("onComplete"); });
        started = Engine::Time::TimeSinceLevelLoad();
    }

    std::shared_ptr<FeatsDouble> feats = std::make_shared<FeatsDouble>();
    std::shared_ptr<SessionDouble> session = std::make_shared<SessionDouble>();
    GameManager* game = nullptr;
    IngameController* controller = nullptr;
    Engine::GameObject* car = nullptr;
    StartGUI* gui = nullptr;
    std::vector<std::string> events;
    double started = 0.0;
};

}  // namespace

TEST_F(StartTest, TheNumbersStepOnGameTimeAndAZeroSlotHoldsThem) {
    Frames(1);
    EXPECT_FALSE(gui->GasUI->ActiveSelf());
    EXPECT_FALSE(gui->cmCamCount->GetGameObject().ActiveSelf());
    Start();
    EXPECT_EQ(Numbers(), "3");
    EXPECT_EQ(events, std::vector<std::string>{"OnStartCount"});
    EXPECT_TRUE(gui->IsShowing());
    EXPECT_TRUE(gui->GasUI->ActiveSelf());
    ASSERT_TRUE(gui->cmCamCount->GetGameObject().ActiveSelf());
    const Engine::GameObject& view = *Car().cameraView.cameraSwitchView.front();
    ExpectNear(gui->cmCamCount->GetGameObject().Position(), view.Position(), 1e-4f);

    // The pairs of times bracket the steps: the 2 comes at 1.5 s, the 1 at 3 s and the end at 4.5
    // s, while a number takes a second to slide out, so by 2.6 s the 2 stands alone.
    Until(started, 1.45);
    EXPECT_EQ(Numbers(), "3");
    Until(started, 1.55);
    EXPECT_EQ(Numbers(), "32") << "the 3 slides out while the 2 slides in";
    Until(started, 2.6);
    EXPECT_EQ(Numbers(), "2");

    // A paused game (a slot at 0) holds the countdown where it is.
    TimeScaleController::Slot pause = TimeScaleController::Instance()->CreatSlot(*gui);
    pause->timeScale = 0.0f;
    // Ten seconds of frames, more than twice the whole countdown, yet the number stays, so the
    // steps can't run on real time. Game time stands still too, which keeps started valid for the
    // checks after it.
    Frames(600);
    EXPECT_EQ(Numbers(), "2");
    EXPECT_TRUE(gui->IsShowing());
    pause->timeScale = 1.0f;
    Frames(1);

    Until(started, 3.05);
    EXPECT_EQ(Numbers(), "21");
    Until(started, 4.45);
    EXPECT_EQ(events.size(), 1u);
    Until(started, 4.55);
    EXPECT_EQ(events, (std::vector<std::string>{"OnStartCount", "onComplete", "OnEndCount"}));
    EXPECT_FALSE(gui->IsShowing());
    EXPECT_FALSE(gui->GasUI->ActiveSelf());
    EXPECT_FALSE(gui->cmCamCount->GetGameObject().ActiveSelf());
    EXPECT_TRUE(gui->go->GetGameObject().ActiveSelf());
    // GO stays opaque for 1.5 s after the race begins at 4.5 s, then fades within a second, from 6
    // to 7 s.
    Until(started, 5.6);
    EXPECT_EQ(Numbers(), "");
    EXPECT_FLOAT_EQ(gui->go->GetColor().a, 1.0f);
    Until(started, 6.05);
    EXPECT_GT(gui->go->GetColor().a, 0.5f);
    Until(started, 7.1);
    EXPECT_FLOAT_EQ(gui->go->GetColor().a, 0.0f) << "GO gone a second after 6 s";
}

TEST_F(StartTest, TheGaugeFollowsTheRevsAndAPerfectStartHoldsTheBonusForThreeSeconds) {
    Car().StatsSetting.Acceleration = 0.4f;  // the perfect range is 0.6 to 0.7
    struct Case {
        float rpm;
        bool perfect;
    };
    // The gauge is the revs over 5000. 3000 and 3500 give 0.6 and 0.7, the two ends, and both
    // count as perfect; 2950 gives 0.59 and 3550 gives 0.71, just outside.
    for (const Case& c : {Case{3000, true}, Case{3500, true}, Case{2950, false}, Case{3550, false}}) {
        SCOPED_TRACE(c.rpm);
        feats->log.clear();
        Car().motorRPM = c.rpm;
        Start();
        Frames(2);
        EXPECT_FLOAT_EQ(gui->gasValue, c.rpm / 5000.0f);
        EXPECT_FLOAT_EQ(gui->imgProgressGas->GetMaterial().GetFloat("_FillValue"), c.rpm / 5000.0f);
        EXPECT_FLOAT_EQ(gui->imgPerfectRangeGas->GetMaterial().GetFloat("_FillValue2"), 0.6f);
        EXPECT_FLOAT_EQ(gui->imgPerfectRangeGas->GetMaterial().GetFloat("_Fillvalue1"), 0.7f);
        // At 3000 revs the shake has an amplitude of 0.6 * 0.2 = 0.12 and a frequency of 10 + 20 *
        // 0.6 = 22.
        EXPECT_NEAR(gui->noiseCam->AmplitudeGain, c.rpm / 5000.0f * 0.2f, 1e-5f);
        EXPECT_NEAR(gui->noiseCam->FrequencyGain, 10.0f + 20.0f * c.rpm / 5000.0f, 1e-4f);
        Until(started, 4.55);
        const std::vector<std::string> perfect{"Perfect Gas", "gameplay_perfectgas 1"};
        EXPECT_EQ(feats->log, c.perfect ? perfect : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(Car().StatsSetting.Acceleration, c.perfect ? 0.44f : 0.4f);
        // The bonus of a tenth runs from 4.5 s to 7.5 s. It has to be gone before the next case,
        // which expects 0.44 from a base of 0.4 again.
        Until(started, 7.45);
        EXPECT_FLOAT_EQ(Car().StatsSetting.Acceleration, c.perfect ? 0.44f : 0.4f);
        Until(started, 7.6);
        EXPECT_FLOAT_EQ(Car().StatsSetting.Acceleration, 0.4f) << "the kept value back after 3 s";
    }

    // Without a skill component there is no perfect start.
    Engine::DestroyNow(*car->GetComponent<SkillRewards>());
    // 3200 / 5000 = 0.64 lies inside the perfect range, so only the missing component can explain
    // that no bonus comes.
    Car().motorRPM = 3200.0f;
    Start();
    Until(started, 4.55);
    EXPECT_FLOAT_EQ(Car().StatsSetting.Acceleration, 0.4f);

    // Hidden, the gauge drains by 0.5 a second whatever the revs.
    const float before = gui->gasValue;
    Frames(60);
    EXPECT_NEAR(gui->gasValue, before - 0.5f, 0.01f);
    // Two more seconds would take off a full 1.0, more than is left, so the gauge has to stop at 0
    // and not go below.
    Frames(120);
    EXPECT_FLOAT_EQ(gui->gasValue, 0.0f);
}

TEST_F(StartTest, TheGasButtonHoldsUntilATouchIsReleasedAnywhere) {
    Start();
    Frames(1);
    const Engine::Vector3 button = gui->btnGas->GetGameObject().Position();
    Engine::EventSystem::PointerDown({button.x, button.y}, 0);
    Frames(1);
    ASSERT_TRUE(gui->IsGas);
    EXPECT_TRUE(IStartGUI::Current().IsGas());
    Engine::EventSystem::PointerUp({button.x, button.y}, 0);
    EXPECT_FALSE(gui->IsGas) << "released on the button";

    Engine::EventSystem::PointerDown({button.x, button.y}, 0);
    ASSERT_TRUE(gui->IsGas);
    Engine::Input::SimulateTouchBegin(1, {20.0f, 400.0f});  // a finger far from the button
    Frames(1);
    EXPECT_TRUE(gui->IsGas);
    // Pointer 0 is still down on the button, so the clearing can only come from the end of this
    // touch, wherever it happened. It gets a frame to be noticed, while the release on the button
    // above needed none.
    Engine::Input::SimulateTouchEnd(1);
    Frames(1);
    EXPECT_FALSE(gui->IsGas) << "a touch released away from the button clears it";
}

TEST_F(StartTest, FreeRoamStartsTheRaceAtOnceAndGoFades) {
    Engine::GameObject& mode = Engine::GameObject::Create("PlaymodeFreeRoam");
    controller->CurrentPlayMode = Engine::Ref<PlaymodeBase>(mode.AddComponent<PlaymodeFreeRoam>());
    Start();
    // Free roam skips OnStartCount and runs the rest inside Show(), with no frame needed.
    EXPECT_EQ(events, (std::vector<std::string>{"onComplete", "OnEndCount"})) << "no countdown";
    EXPECT_FALSE(gui->IsShowing());
    EXPECT_FALSE(gui->GasUI->ActiveSelf());
    // 70 frames are about 1.17 s, so GO fades at once here; after a countdown it would still be
    // opaque at this point.
    Frames(70);
    EXPECT_FLOAT_EQ(gui->go->GetColor().a, 0.0f);
    EXPECT_EQ(Numbers(), "");
}

TEST_F(StartTest, AFailingStepOfTheEndStillStartsTheRace) {
    feats->fail = true;
    // A gauge of 0.64 is needed to reach the banner at all; outside the perfect range nothing
    // would throw.
    Car().motorRPM = 3200.0f;
    Engine::LogCapture log;
    Start();
    Until(started, 4.55);
    EXPECT_EQ(events, (std::vector<std::string>{"OnStartCount", "onComplete", "OnEndCount"}));
    EXPECT_FALSE(gui->IsShowing());
    EXPECT_TRUE(gui->go->GetGameObject().ActiveSelf()) << "the steps after the failing one run";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Complete: "), 1) << "only the failing step is reported";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "CheckPerfectSkillreward failed: banner gone"));

    // A callback that throws still lets the end of the countdown be told.
    events.clear();
    // This callback replaces the recording one, so onComplete can't appear in events; OnEndCount
    // after it shows that the throw was contained.
    Start([] { throw std::runtime_error("race start failed"); });
    Until(started, 4.55);
    EXPECT_EQ(events, (std::vector<std::string>{"OnStartCount", "OnEndCount"}));
    EXPECT_FALSE(gui->IsShowing());
}

TEST_F(StartTest, TheMultiplayerMessagesDriveTheSameSteps) {
    game->ModePlay = EModePlay::Multiplay;
    session->client = UserClient{};
    int raceStarts = 0;
    // Message 4 opens the countdown, 3 to 1 show their numbers and 0 ends it.
    gui->OnCountdownMessage(4);
    EXPECT_TRUE(gui->IsShowing());
    EXPECT_TRUE(gui->GasUI->ActiveSelf());
    EXPECT_TRUE(gui->cmCamCount->GetGameObject().ActiveSelf());
    EXPECT_EQ(events, std::vector<std::string>{"OnStartCount"});
    EXPECT_EQ(Numbers(), "") << "no timers and no number before the server's 3";
    // Five seconds, longer than the 4.5 s of the local timeline, bring no number: here only
    // messages move the countdown.
    Frames(300);
    EXPECT_EQ(Numbers(), "");
    gui->OnCountdownMessage(3);
    Frames(60);
    EXPECT_EQ(Numbers(), "3");
    gui->OnCountdownMessage(2);
    // 70 frames outlast the one-second slide; checked sooner, the outgoing 3 would show as well.
    Frames(70);
    EXPECT_EQ(Numbers(), "2");
    gui->OnCountdownMessage(1);
    Frames(70);
    EXPECT_EQ(Numbers(), "1");
    gui->OnCountdownMessage(0, [&] { ++raceStarts; });
    EXPECT_EQ(raceStarts, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"OnStartCount", "OnEndCount"}));
    EXPECT_FALSE(gui->IsShowing());
    EXPECT_TRUE(gui->go->GetGameObject().ActiveSelf());
    // 85 frames are about 1.42 s, still short of the fade at 1.5 s; with 70 more it is about 2.58
    // s.
    Frames(85);
    EXPECT_FLOAT_EQ(gui->go->GetColor().a, 1.0f);
    Frames(70);
    EXPECT_LT(gui->go->GetColor().a, 1.0f) << "GO fades from 1.5 s after the start";
    EXPECT_EQ(Numbers(), "");

    // A spectator sees the numbers but not the gauge.
    session->client->isSpectator = true;
    gui->OnCountdownMessage(4);
    EXPECT_FALSE(gui->GasUI->ActiveSelf());
    EXPECT_TRUE(gui->IsShowing());
}

TEST_F(StartTest, TheEndOfRaceCountdownSkipsTwoAndOneOnceTheRaceHasEndedAndEndsAtSevenSeconds) {
    // The false pass is the full count, the true one ends the race while the 3 shows. The total of
    // 7 s is the same for both, so skipped numbers don't bring OnEndCount forward.
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends);
        events.clear();
        controller->StateGame = State::Running;
        gui->HideAllNumber();
        const double start = Engine::Time::TimeSinceLevelLoad();
        gui->CountDownEndGame();
        Until(start, 0.95);
        EXPECT_EQ(Numbers(), "") << "a second of real time first";
        Until(start, 1.05);
        EXPECT_EQ(Numbers(), "3");
        // Set once the 3 is already in: it may still leave, but the 2 and the 1 depend on the
        // state when their turn comes and stay hidden.
        if (ends) controller->StateGame = State::End;
        Until(start, 3.6);  // each number takes a second to slide out
        EXPECT_EQ(Numbers(), ends ? "" : "2");
        Until(start, 5.1);
        EXPECT_EQ(Numbers(), ends ? "" : "1");
        Until(start, 6.6);
        EXPECT_EQ(Numbers(), "");
        Until(start, 6.95);
        EXPECT_TRUE(events.empty());
        Until(start, 7.05);
        EXPECT_EQ(events, std::vector<std::string>{"OnEndCount"});
        // In both passes each small number ends at its positionSmall moved by offsetSmall along x,
        // the skipped ones too, so a later countdown finds them in the same place.
        for (int id = 0; id < 3; ++id) {
            ExpectNear(gui->numberSmall[static_cast<std::size_t>(id)]->GetGameObject().Position(),
                       gui->positionSmall[static_cast<std::size_t>(id)] + Engine::Vector3(gui->offsetSmall, 0.0f, 0.0f), 1e-3f);
        }
    }
}
