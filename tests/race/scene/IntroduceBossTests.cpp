// The boss intro: the dialogue's typing, waits, labels, placeholders, modes and hide, and the boss
// race's cinematic on a driven boss car, with a chapter that has no staging place.
#include <gtest/gtest.h>

#include "app/account/UserDataManager.h"
#include "core/base/TextAsset.h"
#include "core/text/Localization.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/BossData.h"
#include "race/IntroduceBoss.h"
#include "race/IntroduceMapController.h"
#include "race/TimeScaleController.h"
#include "race/car/CarTemplates.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

// Runs the boss intro on a real scene with a small language table, and watches it through its
// label and message texts, its four show and hide events and a completion counter. Make builds
// race, boss and intro in that order, Show starts a dialogue, and Seconds passes real time so that
// typing and waits can be measured from both sides of their limits. The cinematic fixture further
// down builds on this one and adds a physical boss car and a staging place. Its tests follow the
// car step by step and then compare it with the pose and settings stored beforehand.
class IntroduceBossTest : public RaceTest {
protected:
    // The player's name lives in the shared user data and would otherwise carry over into later
    // tests.
    ~IntroduceBossTest() override { UserDataManager::Instance().Profile().name.clear(); }
    /// A race on "0-0" whose track has a boss, and the boss intro.
    void Make(EModePlay mode = EModePlay::Story) {
        Engine::GameObject::Create("Localization").AddComponent<::Localization>();
        ::Localization::SetLanguageFile(Vexor::Lib::TextAsset{
            "table",
            "key,en\nboss_abc,abc\nboss_long,Hello {player_name} in {map_name}\nboss_win,You won\nboss_lose,You lost\n"
            "key_next,Next\nmap_city,Sunset City\n"});
        ::Localization::SetLanguage("en");
        UserDataManager::Instance().Profile().name = "Racer";
        Game(mode);
        Build();
        scene.map->KeyOfMapName = "map_city";
        auto boss = std::make_shared<BossData>();
        boss->BeginMessageKeys = {"boss_abc"};
        boss->WinMessageKeys = {"boss_win"};
        boss->LoseMessageKeys = {"boss_lose"};
        // The intro takes the track's boss on its first frame, so the boss must be in place before
        // any frame runs.
        track->BossData = boss;
        intro = &IntroduceBoss::Create();
        // The four handlers write into one list, which makes the order of the events testable as
        // well as their presence.
        intro->OnStartShow.Add([this] { events.push_back("StartShow"); });
        intro->OnEndShow.Add([this] { events.push_back("EndShow"); });
        intro->OnStartHide.Add([this] { events.push_back("StartHide"); });
        intro->OnEndHide.Add([this] { events.push_back("EndHide"); });
    }
    void Show(std::vector<std::string> keys) {
        intro->Show(keys, [this] { ++completions; });
    }
    /// Frames of 1/60 s of real time for `seconds`.
    static void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.15 s gives 9 frames even if the product lands
        // just under 9. The frames are given real time, so they also count while the time scale is
        // 0.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Engine::Loop::Frame(1.0 / 60.0);
    }
    std::string Message() const { return intro->txtMessage->GetText(); }
    std::string Label() const { return intro->btnSkip->GetGameObject().GetComponentInChildren<Engine::Text>(true)->GetText(); }

    IntroduceBoss* intro = nullptr;
    int completions = 0;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(IntroduceBossTest, OneShortLineReadsOkTypesInPointNineSecondsAndCompletesTwoSecondsLater) {
    Make();
    Show({"boss_abc"});
    EXPECT_TRUE(intro->IsShowing());
    // A line with no other after it reads "OK"; one with a successor reads "Next".
    EXPECT_EQ(Label(), "OK");
    Engine::Time::SetTimeScale(0.0f);  // typing and waiting count real time
    // The checks stand at 0.8 and 0.95 s, either side of the 0.9 s of typing. The wait then ends
    // at 2.9 s, between the checks at 2.75 and 2.95 s.
    Seconds(0.8);
    EXPECT_NE(Message(), "abc");
    Seconds(0.15);
    EXPECT_EQ(Message(), "abc");
    Seconds(1.8);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"StartShow", "EndShow"}));
}

TEST_F(IntroduceBossTest, ALongerLineTypesInOneSecondWithBothPlaceholdersAndAClickAdvancesAtOnce) {
    Make();
    Show({"boss_long", "boss_abc"});
    EXPECT_EQ(Label(), "Next");
    // Checked at 0.95 and 1.05 s, around the one second of typing. The finished text also proves
    // that the profile's name and the map's key were both filled in.
    Seconds(0.95);
    EXPECT_NE(Message(), "Hello Racer in Sunset City");
    Seconds(0.1);
    EXPECT_EQ(Message(), "Hello Racer in Sunset City");
    intro->btnSkip->Press();
    EXPECT_EQ(Label(), "OK");
    // The second line needs 0.9 s to type, so this press falls in the middle of it and still
    // completes the dialogue at once.
    Seconds(0.1);
    intro->btnSkip->Press();
    EXPECT_EQ(completions, 1);
    intro->btnSkip->Press();
    // Typing and waiting would take 2.9 s, so 4 s is long enough for a timer left running to show
    // up as a second completion.
    Seconds(4.0);
    EXPECT_EQ(completions, 1) << "the last line advances once";
}

TEST_F(IntroduceBossTest, MultiplayerNeverShowsTheDialogue) {
    Make(EModePlay::Multiplay);
    Show({"boss_abc"});
    // No frame has run, so the completion came from inside Show, and without any of the four
    // events.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(intro->IsShowing());
    EXPECT_TRUE(events.empty());
}

TEST_F(IntroduceBossTest, TheResultDialogueShowsTheWinLinesOnAWinTheLoseLinesOtherwiseAndNothingInAShadowRace) {
    // Only a win picks the win lines; a tie and a missing result share the lines of a loss.
    const std::pair<EndGameResult, const char*> cases[] = {{EndGameResult::Win, "You won"},
                                                           {EndGameResult::Lose, "You lost"},
                                                           {EndGameResult::Tie, "You lost"},
                                                           {EndGameResult::None, "You lost"}};
    for (const auto& [result, line] : cases) {
        // Make creates the intro and the scene anew, so the engine is reset before each pass, and
        // the counter with it.
        ResetEngine();
        completions = 0;
        Make();
        intro->ShowWinLoseBossDialog(result, [this] { ++completions; });
        // At 1.1 s the typing is over, and at 3.2 s the two-second wait is as well.
        Seconds(1.1);
        EXPECT_EQ(Message(), line) << static_cast<int>(result);
        Seconds(2.1);
        EXPECT_EQ(completions, 1);
    }
    ResetEngine();
    completions = 0;
    Make(EModePlay::Shadow);
    intro->ShowWinLoseBossDialog(EndGameResult::Win, [this] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(intro->IsShowing());
}

TEST_F(IntroduceBossTest, HideWithNothingShownClosesAtOnceAndAShownDialogueWaitsForTheHideAnimation) {
    Make();
    int hidden = 0;
    // With nothing shown there is no animation to wait for: the callback runs inside the call, and
    // both hide events are still raised.
    intro->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"StartHide", "EndHide"}));

    Show({"boss_abc"});
    // Half a second in, the line is still being typed, so the hide interrupts a live dialogue.
    Seconds(0.5);
    intro->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(intro->IsShowing()) << "until the hide animation raises its event";
    Seconds(0.5);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(intro->IsShowing());
    // Left alone, the line would have completed 2.9 s after Show; 3 s more shows that hiding
    // stopped both the typing and the wait.
    Seconds(3.0);
    EXPECT_EQ(completions, 0) << "the hidden dialogue types no further";
}

TEST_F(IntroduceBossTest, TheFlyThroughsFirstEndClosesARunningDialogue) {
    Make();
    IntroduceMapController& flyThrough = IntroduceMapController::Ins();
    Seconds(0.1);  // the boss intro takes the track's boss on its first frame
    Show({"boss_long", "boss_abc"});
    flyThrough.OnEndShow.Raise();
    Seconds(0.5);
    EXPECT_FALSE(intro->IsShowing());
    // The same dialogue and the same signal again, this time without effect. Two lines cannot run
    // out within 0.5 s, so only the signal could have closed it.
    Show({"boss_long", "boss_abc"});
    flyThrough.OnEndShow.Raise();
    Seconds(0.5);
    EXPECT_TRUE(intro->IsShowing()) << "only the first end closes it";
}

namespace {

/// The cinematic on a driven car of the built-in templates, parked on the grid of "0-0".
class BossCinematicTest : public IntroduceBossTest {
protected:
    // Without staging the map's bossLocation is left unset, the case the last cinematic test
    // needs.
    void MakeCinematic(bool withStaging = true) {
        // The templates must be registered before "Car_001" can be instantiated from them.
        CarTemplates::RegisterBuiltIn();
        Make();
        const auto& nodes = track->splineInfor->NodePoints();
        if (withStaging) {
            Engine::GameObject& locations = Engine::GameObject::Create("BossLocations");
            // The staging place is found by child index, and this child at index 0 serves the
            // chapter of "0-0".
            Engine::GameObject& staging = locations.CreateChild("Chapter 0");
            // Node 300 lies far along the track from the grid's node 590, so a car moved to the
            // staging place cannot be mistaken for one still on the grid.
            const NodeInfor& at = *nodes[300];
            staging.SetPositionAndRotation(at.Position + Engine::Vector3{0.0f, 1.0f, 0.0f}, Engine::Quaternion::LookRotation(at.Direction));
            scene.map->bossLocation = Engine::Ref<Engine::GameObject>(locations);
        }
        boss = Engine::Templates::Instantiate("Car_001");
        ASSERT_NE(boss, nullptr);
        car = boss->GetComponent<CarBehaviour>();
        const NodeInfor& grid = *nodes[590];
        boss->SetPositionAndRotation(grid.Position + Engine::Vector3{0.0f, 0.6f, 0.0f}, Engine::Quaternion::LookRotation(grid.Direction));
        Steps(120);  // settle on its wheels
        // Stored only after the car has come to rest. Taken before the 120 steps, the pose would
        // be that of a car still 0.6 above the node.
        place = boss->Position();
        turn = boss->Rotation();
        // Known values set before the cinematic, so that the test can tell whether they were put
        // back exactly.
        car->carSetting.brakePower = 5000.0f;
        car->StatsSetting.Power = 0.4f;
        car->StatsSetting.MaxSpeed = 0.7f;
    }
    // Gives -1 when the intro holds no time scale entry, which fails a comparison with 1 or 3
    // instead of following an empty reference.
    float Slot() const { return intro->timeScale ? intro->timeScale->timeScale : -1.0f; }

    Engine::GameObject* boss = nullptr;
    CarBehaviour* car = nullptr;
    Engine::Vector3 place;
    Engine::Quaternion turn;
};

}  // namespace

TEST_F(BossCinematicTest, TheBossStagesRevsRunsInFromThirtyBackBrakesToItsPlaceAndIsRestored) {
    MakeCinematic();
    std::vector<std::string> order;
    intro->OnStartShowCinematicBoss2.Add([&] { order.push_back("second show"); });
    bool staged = false, revved = false, ranIn = false;
    float startDistance = 0.0f, stopDistance = -1.0f;
    intro->OnBossComming.Add([&] { order.push_back("boss comming"); });
    int done = 0;
    intro->ShowCinematicBoss(boss, [&] { ++done; });
    // No step has run yet, so both the faster time and the move to the staging place happen within
    // the call itself.
    EXPECT_EQ(Slot(), 3.0f) << "staging runs three times faster";
    staged = Engine::Vector3::Distance(boss->Position(), scene.map->bossLocation->Child(0).Position()) < 3.0f;
    EXPECT_TRUE(staged);
    // Steps until the completion, 2400 steps at most. The flags record each phase at the first
    // step that shows it, as the car passes through it only briefly.
    for (int i = 0; i < 60 * 40 && !done; ++i) {
        Steps(1);
        // Full throttle with the brake held marks the revving; time must be back at normal speed
        // by then.
        if (!revved && car->InputEntry.Accel == 1.0f && car->InputEntry.Brake) {
            revved = true;
            EXPECT_EQ(Slot(), 1.0f);
            EXPECT_TRUE(intro->playableCinematicBoss->IsPlaying());
        }
        // The run-in counts from the first step after the signal at which time is normal again.
        // The start distance and the speed of about 20 are read at that step, before the braking
        // changes them.
        if (!ranIn && !order.empty() && order.back() == "boss comming" && Slot() == 1.0f) {
            ranIn = true;
            startDistance = Engine::Vector3::Distance(boss->Position(), place);
            EXPECT_NEAR(car->myRigidbody->Velocity().magnitude(), 20.0f, 2.0f);
        }
        // The stop is the first step after the run-in began with the cinematic's director
        // disabled. The starting value of -1 keeps later steps from overwriting it, and fails the
        // check below if that step is missed.
        if (stopDistance < 0.0f && ranIn && !intro->playableCinematicBoss->Enabled())
            stopDistance = Engine::Vector3::Distance(boss->Position(), place);
    }
    ASSERT_EQ(done, 1);
    EXPECT_TRUE(revved);
    EXPECT_EQ(order, (std::vector<std::string>{"second show", "boss comming"}));
    EXPECT_NEAR(startDistance, 30.0f, 3.0f);
    EXPECT_GE(stopDistance, 0.0f);
    EXPECT_LE(stopDistance, 15.0f);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "EndHide") != events.end()) << "the opening dialogue ran";
    // The car may stop up to 15 away, so matching the stored pose this closely takes a placement
    // and not just good braking.
    EXPECT_LT(Engine::Vector3::Distance(boss->Position(), place), 1e-3f);
    EXPECT_EQ(boss->Rotation(), turn);
    EXPECT_EQ(car->carSetting.brakePower, 5000.0f);
    EXPECT_EQ(car->StatsSetting.Power, 0.4f);
    EXPECT_EQ(car->StatsSetting.MaxSpeed, 0.7f);
    EXPECT_EQ(car->InputEntry.Accel, 0.0f);
    EXPECT_FALSE(car->InputEntry.Brake);
    EXPECT_EQ(Slot(), 1.0f);
    EXPECT_FALSE(intro->cinematicBoss->ActiveSelf());
}

TEST_F(BossCinematicTest, AChapterWithoutAStagingPlaceCompletesAtOnceWithTheCarUntouched) {
    MakeCinematic(false);
    int done = 0;
    // The staging place is missing, so the callback runs inside the call, before the car, its
    // brake power or the time scale has been changed.
    intro->ShowCinematicBoss(boss, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_LT(Engine::Vector3::Distance(boss->Position(), place), 1e-4f);
    EXPECT_EQ(Slot(), 1.0f);
    EXPECT_FALSE(intro->cinematicBoss->ActiveSelf());
    EXPECT_EQ(car->carSetting.brakePower, 5000.0f);
}
