/*
 * Checks what the race HUD shows and does: its texts, reset button, control layouts, banners,
 * standings, large map, speedometer and nitro display. Some tests use a bare canvas, while the
 * ones that need cars, a track or a race controller build on the race rig. A test sets the source
 * value, such as a car's distance or the saved control mode, then runs an update or some frames
 * and reads the widget. Waits are counted in frames of 0.02 s, mostly stopping just before and
 * just after a limit. Portals, the time scale and the clock offset are global, so they are put
 * back after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "core/base/InstalledSlot.h"
#include "core/text/Localization.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/GameHelperUtilities.h"
#include "race/LargeMapController.h"
#include "race/MinimapController.h"
#include "race/PlaymodeBase.h"
#include "race/RaceScene.h"
#include "race/car/CarDead.h"
#include "race/track/TrackInfor.h"
#include "race_ui/HudWidgets.h"
#include "race_ui/InGameUIScene.h"
#include "race_ui/ListPlayerPos.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/race_ui/HudFixture.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Type = GamePlayButtonType::GameBtnType;

namespace {

/// A HUD with its texts on a race scene of "0-0" with eight scripted cars, the local one second.
class HudOnTrackTest : public RaceRig::RaceTest {
protected:
    HudOnTrackTest() {
        // The play mode is chosen before the race scene is built for it.
        Game(Vexor::Drivora::EModePlay::Story);
        Build();
        for (int i = 0; i < 8; ++i) cars.push_back(AddCar("car " + std::to_string(i), 10 + i, 0, i == 1));
        Engine::GameObject& object = Engine::GameObject::Create("InGameUI");
        // Inactive until the three texts are assigned, so the HUD's first hooks find them in
        // place.
        object.SetActive(false);
        hud = &object.AddComponent<InGameUI>();
        hud->txtDist = object.CreateChild("dist").AddComponent<Engine::Text>();
        hud->txtPosition = object.CreateChild("position").AddComponent<Engine::Text>();
        hud->txtStopwatch = object.CreateChild("stopwatch").AddComponent<Engine::Text>();
        object.SetActive(true);
    }
    std::vector<RaceRig::Car> cars;
    // The scene owns the HUD component; this is a plain pointer for the tests' convenience.
    InGameUI* hud = nullptr;
};

}  // namespace

// The share driven is 1 minus the distance left over the track length, limited to 0 to 100%. With
// 450 left of 1814.234 that is 0.752, shown as 75%. More than a full length left, as with 2500,
// stays at 0%, and a car 30 past the end stays at 100%.
TEST_F(HudOnTrackTest, TheTextsShowTheShareDrivenThePlaceAndThePlaceholderTime) {
    // The 75% row depends on this length, so a changed track stops the test here with a clear
    // reason.
    ASSERT_NEAR(track->Length(), 1814.234f, 0.01f);
    struct Row {
        float left;
        const char* shown;
    } rows[] = {{450.0f, "75%"}, {track->Length(), "0%"}, {2500.0f, "0%"}, {0.0f, "100%"}, {-30.0f, "100%"}};
    for (const Row& row : rows) {
        cars[1].nav->LengthToEndPos = row.left;
        // Called directly instead of through a frame, so nothing else gets a chance to recompute
        // the distance just written.
        hud->Update();
        EXPECT_EQ(hud->txtDist->GetText(), row.shown) << row.left;
    }
    EXPECT_EQ(hud->txtPosition->GetText(), "<color=#01CA68>2</color>/8");
    EXPECT_EQ(hud->txtStopwatch->GetText(), "--:--:--");
}

// The HUD may skip rewriting an unchanged time, but must notice when the label no longer shows it.
// The rows therefore repeat 83.44 over a foreign text and over an empty one, and expect the right
// time back in both cases.
TEST_F(HudOnTrackTest, TheStopwatchShowsThePlaymodesTimeAndIsWrittenAgainOverAnyOtherText) {
    PlaymodeBase* mode = scene.controller->CurrentPlayMode.Get();
    ASSERT_NE(mode, nullptr);
    Engine::Text& stopwatch = *hud->txtStopwatch;
    // The last pair of digits is tenths of a second, cut and not rounded: 83.56 gives 01:23:05.
    // Zero, negative zero and NaN give the placeholder. Minutes wrap at the hour, so 3600.05 shows
    // 00:00:00, which is a real time and not the placeholder.
    struct Row {
        float time;
        const char* overwrite;  // written on the label before the frame, or nullptr
        const char* shown;
    } rows[] = {
        {83.41f, nullptr, "01:23:04"},   {83.44f, nullptr, "01:23:04"}, {83.44f, "01:23:09", "01:23:04"},
        {83.44f, "", "01:23:04"},        {83.56f, nullptr, "01:23:05"}, {0.0f, nullptr, "--:--:--"},
        {-0.0f, "00:00:00", "--:--:--"}, {NAN, nullptr, "--:--:--"},    {3600.05f, nullptr, "00:00:00"},
        {83.41f, nullptr, "01:23:04"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        mode->CurrentTime = row.time;
        if (row.overwrite) stopwatch.SetText(row.overwrite);
        hud->Update();
        EXPECT_EQ(stopwatch.GetText(), row.shown);
        // Ties the label to the shared formatter, so the HUD cannot drift away from the other
        // places that use it.
        EXPECT_EQ(stopwatch.GetText(), GameHelperUtilities::FormatTime(row.time));
    }
}

// The wait is 2 s of game time, counted from the start and again from each accepted click.
TEST_F(HudTest, TheResetButtonRestsTwoSecondsAtTheStartAndAfterEachUseAndWaitsWhilePaused) {
    InGameUI& hud = MakeHud();
    Engine::Button& reset = *Hud(SlotOf(Type::Reset)).GetComponent<Engine::Button>();
    // MakeHud leaves this field unset, so the test points it at the authored reset control.
    hud.btnReset = reset;
    Engine::Loop::Advance(95, 0.02);  // 1.9 s
    EXPECT_FALSE(reset.Interactable());
    hud.OnClickBtnReset();  // dead: nothing happens
    // This makes 2.1 s since the start. Had the dead click restarted the wait, the button would
    // still be off now.
    Engine::Loop::Advance(10, 0.02);
    EXPECT_TRUE(hud.isResetable);
    EXPECT_TRUE(reset.Interactable());
    hud.OnClickBtnReset();
    // The click takes effect on the button's state once a frame has run.
    Engine::Loop::Advance(1, 0.02);
    EXPECT_FALSE(reset.Interactable());
    Engine::Time::SetTimeScale(0.0f);
    // Four seconds' worth of frames at time scale 0 add nothing to the wait.
    Engine::Loop::Advance(200, 0.02);
    EXPECT_FALSE(reset.Interactable());
    Engine::Time::SetTimeScale(1.0f);
    // Together with the single frame before the pause this makes 102 frames, or 2.04 s of running
    // time.
    Engine::Loop::Advance(101, 0.02);
    EXPECT_TRUE(reset.Interactable());
}

TEST_F(HudTest, TheAutoGasLineFollowsTheModeAndAModeChangeSwapsTheLayoutUnlessSpectating) {
    InGameUI& hud = MakeHud();
    hud.txtAutoGasStatus = hud.GetGameObject().CreateChild("status").AddComponent<Engine::Text>();
    SettingSaveData& settings = SaveDataManager::Instance().settingSaveData;
    struct Row {
        Mode mode;
        std::string state;
    } rows[] = {{Mode::CustomGas, "key_171"}, {Mode::AutoGas, "key_170"}, {Mode::AutoGasDritfLR, "key_170"}, {Mode::Accerometer, ""}};
    for (const Row& row : rows) {
        // The HUD reacts to this setter without a frame in between. The first row sets the mode
        // that is already saved and still expects the line to be written.
        settings.SetControlMode(row.mode, false);
        const std::string line = hud.txtAutoGasStatus->GetText();
        const std::string state = row.state.empty() ? std::string() : Localization::GetContentOfKey(row.state, true);
        // The colour tags stay even when the state is empty, as in the tilt mode.
        EXPECT_EQ(line, Localization::GetContentOfKey("key_AutoGas", true) + " <color=#01CA68>" + state + "</color>");
        for (std::size_t s = 0; s < AuthoredControls().size(); ++s)
            EXPECT_EQ(Hud(s).GetGameObject().ActiveSelf(), AuthoredActive(row.mode, AuthoredControls()[s].type)) << s;
    }
    // A spectator keeps the spectator's layout.
    struct Spectating final : IGameNetPortal {
        bool IsConnect() override { return true; }
        // The leading true marks this client as a spectator; in the Room further down the
        // spectator is the one entry that has it.
        std::optional<UserClient> LocalClient() override { return UserClient{true, "me", 0}; }
    };
    IGameNetPortal::Install(std::make_shared<Spectating>());
    // AutoGas would normally show its own controls. All slots staying hidden shows that the mode
    // change did not replace the spectator's layout.
    settings.SetControlMode(Mode::AutoGas, false);
    IGameNetPortal::Install(nullptr);
    for (std::size_t s = 0; s < AuthoredControls().size(); ++s) EXPECT_FALSE(Hud(s).GetGameObject().ActiveSelf()) << s;
}

// A message switches the banner off and on again, so that a running animation starts over. Setting
// an active object active once more would not do that.
TEST_F(HudTest, TwoSkillMessagesRestartTheBannerAndLeaveTheSecondText) {
    InGameUI& hud = MakeHud();
    Engine::GameObject& banner = hud.GetGameObject().CreateChild("skillRewards");
    hud.skillRewards = banner;
    hud.txtSkillRewards = banner.CreateChild("text").AddComponent<Engine::Text>();
    // Counts how often the banner is enabled, which is how a restart can be seen from outside.
    struct Enables final : Engine::Component {
        int count = 0;
        void OnEnable() override { ++count; }
    };
    Enables& enables = banner.AddComponent<Enables>();
    // Adding the counter may already enable it once, so the check works on the difference from
    // here.
    const int before = enables.count;
    hud.ShowSkillReward("Drift");
    hud.ShowSkillReward("Perfect Gas");
    EXPECT_EQ(enables.count - before, 2);
    EXPECT_EQ(hud.txtSkillRewards->GetText(), "Perfect Gas");
    // Through the race's seam as well.
    InGameUIPort port;
    // MakeHud wires no time count object, so the call has to cope with a missing one; where one is
    // present it must end up visible.
    port.ShowTimeCount("00:10");
    EXPECT_TRUE(hud.timeCountObject.IsNone() || hud.timeCountObject->ActiveSelf());
    // Event items use the same banner text as skill rewards, so the newer message replaces the
    // older.
    port.ShowCollectItemSpecialEvent("Coin");
    EXPECT_EQ(hud.txtSkillRewards->GetText(), "Coin");
}

TEST_F(HudTest, TheCheckpointBannerReachesTheRaceHiddenWithItsAnimatorAndTwoTexts) {
    const InGameUIObjects made = BuildInGameUI();
    // One frame lets the newly built interface run its creation hooks before the race asks for the
    // banner.
    Engine::Loop::Advance(1);
    InGameUIPort port;
    Engine::GameObject* banner = port.Checkpoint();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner, made.hud->checkpoint.Get());
    // The banner starts hidden, and the race gets it even so; a search limited to active objects
    // would miss it.
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_NE(banner->GetComponent<Engine::Animator>(), nullptr);
    // Find follows child names separated by slashes, so renaming or moving a node in the built
    // hierarchy makes these lookups return null.
    for (const char* path : {"Label1 (7)/Label1/Label3", "Label1 (3)/Label1/Text (3)"}) {
        Engine::GameObject* text = banner->Find(path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_NE(text->GetComponent<Engine::Text>(), nullptr) << path;
    }
}

namespace {

/// A free-roam race scene of "0-0" with the game's interface built over it.
class FreeRoamHudTest : public RaceRig::RaceTest {
protected:
    FreeRoamHudTest() {
        Game(Vexor::Drivora::EModePlay::FreeRoam);
        Build();
        // The interface is built on the finished scene and before the player's car is added, so it
        // has to pick the car up in the steps that follow.
        made = BuildInGameUI();
        AddCar("me", 10, 0, true);
        Steps(2);
    }
    InGameUIObjects made;
};

}  // namespace

TEST_F(FreeRoamHudTest, TheMapButtonOpensTheLargeMapWhichStopsTheGameUntilItsCloseButton) {
    ASSERT_NE(made.largeMap, nullptr);
    EXPECT_EQ(LargeMapController::Ins(), made.largeMap);
    EXPECT_EQ(scene.minimap->minimap->GetGameObject().Name(), "minimap");
    Engine::GameObject& content = *made.largeMap->content;
    EXPECT_FALSE(content.ActiveSelf());
    // Invokes the click event itself, so the test needs neither a pointer position nor an event
    // system.
    made.hud->container->GetGameObject().Find("btnLargeMap")->GetComponent<Engine::Button>()->OnClick().Invoke();
    Steps(1);
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Time is stopped at this point. The close button must still work, as it is what sets the game
    // going again.
    content.Find("btnClose")->GetComponent<Engine::Button>()->OnClick().Invoke();
    Steps(1);
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

namespace {

/// A room of four clients, one of them a spectator.
struct Room final : IGameNetPortal {
    // Client 12 is the spectator and gets no row in the standings, so four clients give three
    // rows.
    std::vector<std::pair<std::uint64_t, UserClient>> UserClients() override {
        return {{11, {false, "Ann", 0, "ann"}},
                {12, {true, "Spectator", 0, "spec"}},
                {13, {false, "Bea", 0, "bea"}},
                {14, {false, "Cid", 0, "cid"}}};
    }
};

}  // namespace

// A respawn puts the car one unit above its nearest node, along the node's own up direction, so it
// lands correctly on a banked or sloping piece of track.
TEST_F(HudOnTrackTest, TheResetButtonRespawnsTheLocalCarAtItsNearestNodeOnlyOnceResetable) {
    CarDead& wreck = cars[1].obj->AddComponent<CarDead>();
    int revivals = 0;
    wreck.OnRevival.Add([&] { ++revivals; });
    Engine::Loop::Advance(50, 0.02);  // 1 s: still resting
    hud->OnClickBtnReset();
    EXPECT_EQ(revivals, 0);
    // Brings the total to 110 frames, 2.2 s, just past the two-second rest.
    Engine::Loop::Advance(60, 0.02);
    NodeInfor* node = cars[1].nav->NearestNodeInfor.Get();
    ASSERT_NE(node, nullptr);
    // Worked out before the click, since the respawn moves the car and could change which node is
    // nearest.
    const Engine::Vector3 expected = node->Position + node->GetGameObject().Up();
    hud->OnClickBtnReset();
    EXPECT_EQ(revivals, 1);
    EXPECT_LT(Engine::Vector3::Distance(cars[1].obj->Position(), expected), 1e-3f);
    // A revived car can pass through others for a while, so appearing in the middle of traffic
    // does not wreck it again.
    EXPECT_TRUE(wreck.IsPassingThrough());
    // This click follows directly on the accepted one, so the count of revivals must stay at 1.
    hud->OnClickBtnReset();  // rests again for 2 s
    EXPECT_EQ(revivals, 1);
}

// The rows go through two phases. For the first two seconds the layout group places them and
// sorting leaves them alone. After that the group is switched off, the row places are kept in
// lstPos, and SortList moves rows between those places.
TEST_F(HudOnTrackTest, StandingsRowsStayForTwoSecondsThenAnOvertakeSwapsTwoRows) {
    IGameNetPortal::Install(std::make_shared<Room>());
    cars.resize(3);
    // The controller's list is cut to match, so the race order holds just the three cars that have
    // a client in the room.
    scene.controller->PlayerList.resize(3);
    // These ids link each driver to a client in Room. Id 12 is skipped because it belongs to the
    // spectator.
    cars[0].driver->IDGameNetPortal = 11;
    cars[1].driver->IDGameNetPortal = 13;
    cars[2].driver->IDGameNetPortal = 14;
    Engine::GameObject& list = hud->GetGameObject().CreateChild("list");
    // Stays inactive while the rows are built and placed, because activating it starts the
    // two-second wait.
    list.SetActive(false);
    ListPlayerPos& standings = list.AddComponent<ListPlayerPos>();
    standings.layout = list.AddComponent<Engine::VerticalLayoutGroup>();
    Engine::GameObject& row = Engine::GameObject::Create("row");
    PlayerPosItem& item = row.AddComponent<PlayerPosItem>();
    item.txtStt = row.CreateChild("stt").AddComponent<Engine::Text>();
    item.btn = row.AddComponent<Engine::Button>();
    // The template is hidden; the rows shown are made from it.
    row.SetActive(false);
    standings.playerPos = item;
    hud->listPlayerPos = standings;
    standings.UpdateUI();
    ASSERT_EQ(standings.dicPos.size(), 3u);
    // Place the rows one above the other as a layout would.
    float y = 0.0f;
    // The value drops by 100 before each use, so the rows sit at -100, -200 and -300. Distinct
    // heights make a later swap visible.
    for (std::uint64_t id : {11u, 13u, 14u}) standings.dicPos[id]->GetGameObject().SetPosition({0.0f, y -= 100.0f, 0.0f});
    list.SetActive(true);

    const auto yOf = [&](std::uint64_t id) { return standings.dicPos[id]->GetGameObject().Position().y; };
    Engine::Loop::Advance(95, 0.02);  // 1.9 s: the layout still holds them
    // Sorting this early must not move anything, as the layout group would fight over the
    // positions.
    standings.SortList();
    EXPECT_FLOAT_EQ(yOf(11), -100.0f);
    Engine::Loop::Advance(10, 0.02);
    // With the group still enabled, its next pass would pull the sliding rows back.
    EXPECT_FALSE(standings.layout->Enabled());
    ASSERT_EQ(standings.lstPos.size(), 3u);
    EXPECT_FALSE(standings.dicPos[11]->btn->Interactable());  // the first listed player is followed
    EXPECT_EQ(scene.controller->MyPlayer.Get(), cars[0].driver);

    // The race order now: the rows took their numbers and places from it.
    const auto idAt = [&](std::size_t place) { return scene.controller->PlayerList[place]->IDGameNetPortal; };
    // The two leading ids are read from the race instead of assumed, so the rest of the test holds
    // whichever car is in front.
    const std::uint64_t leader = idAt(0), second = idAt(1);
    EXPECT_EQ(standings.dicPos[leader]->txtStt->GetText(), "1");
    // These are the fixed places of the first and second row. After the overtake the two cars'
    // rows must have traded them.
    const float leaderY = standings.lstPos[0].y, secondY = standings.lstPos[1].y;
    // The second car overtakes the leader.
    RaceRig::Car* ahead = nullptr;
    RaceRig::Car* behind = nullptr;
    for (RaceRig::Car& car : cars) {
        if (car.driver->IDGameNetPortal == leader) ahead = &car;
        if (car.driver->IDGameNetPortal == second) behind = &car;
    }
    // Trading nodes between the two scripted cars makes an instant overtake; Place then moves each
    // car to its new node.
    std::swap(ahead->script->node, behind->script->node);
    ahead->script->Place();
    behind->script->Place();
    // The cars were moved by hand, so physics is told about their new positions before the next
    // step uses them.
    Engine::Physics::SyncTransforms();
    // The controller updates its order while the race steps. The test waits for that, up to 200
    // steps, since SortList works from this order.
    ASSERT_TRUE(StepsUntil([&] { return idAt(0) == second; }, 200));
    standings.SortList();
    // The numbers change at once with the sort, while the rows take time to slide.
    EXPECT_EQ(standings.dicPos[second]->txtStt->GetText(), "1");
    EXPECT_EQ(standings.dicPos[leader]->txtStt->GetText(), "2");
    // Long enough for the slide to finish; the checks allow half a unit for the last bit of
    // easing.
    Engine::Loop::Advance(26, 0.02);  // 0.52 s
    EXPECT_NEAR(yOf(second), leaderY, 0.5f);
    EXPECT_NEAR(yOf(leader), secondY, 0.5f);

    // A click on a row follows its player; that row can no longer be clicked, the others can.
    standings.dicPos[14]->TriggerClick();
    // Following another player replaces the controller's MyPlayer, so the rest of the HUD now
    // shows that car.
    EXPECT_EQ(scene.controller->MyPlayer.Get(), cars[2].driver);
    EXPECT_FALSE(standings.dicPos[14]->btn->Interactable());
    EXPECT_TRUE(standings.dicPos[11]->btn->Interactable());
    // Removes the room so that later tests do not find its clients.
    IGameNetPortal::Install(nullptr);
}

namespace {

// The banner's counter and expiry time are static and outlive any one banner. The fixture clears
// them, along with the clock offset, so the tests do not depend on the order they run in.
class WarningBannerTest : public UiTest {
protected:
    WarningBannerTest() {
        WarningBanner::showT = 0;
        WarningBanner::expiredTime = Engine::DateTime{};
        Engine::DateTime::SetClockOffsetForTests(Engine::TimeSpan{});
    }
    ~WarningBannerTest() override {
        Engine::DateTime::SetClockOffsetForTests(Engine::TimeSpan{});
        UserDataManager::Instance().Profile().location.clear();
    }
    WarningBanner& Make() {
        Engine::GameObject& object = Engine::GameObject::Create("banner");
        object.SetActive(false);
        WarningBanner& banner = object.AddComponent<WarningBanner>();
        Engine::GameObject& container = object.CreateChild("Container");
        // Starts hidden, so a visible container means that the banner itself decided to show.
        container.SetActive(false);
        banner.Container = container;
        banner.animation = object.AddComponent<Engine::Animator>();
        return banner;
    }
    // Switching off first guarantees a new enabling, even when the banner is already active.
    static void Enable(WarningBanner& banner) {
        banner.GetGameObject().SetActive(false);
        banner.GetGameObject().SetActive(true);
    }
};

}  // namespace

TEST_F(WarningBannerTest, NeverForAnotherLocationAndAtMostOnceInFiveMinutesOtherwise) {
    UserDataManager::Instance().Profile().location = "France";
    WarningBanner& france = Make();
    // Three tries, because the first enabling shows nothing in any location; the later ones prove
    // that the location is the reason.
    for (int i = 0; i < 3; ++i) {
        Enable(france);
        Frames(2);
        EXPECT_FALSE(france.Container->ActiveSelf());
    }
    Engine::Destroy(france.GetGameObject());

    UserDataManager::Instance().Profile().location = "";
    // The enablings above may have counted, so the counter starts again for the part that depends
    // on it.
    WarningBanner::showT = 0;
    WarningBanner& banner = Make();
    Enable(banner);  // the first enabling of the process leaves it as authored
    EXPECT_FALSE(banner.Container->ActiveSelf());
    Enable(banner);
    Engine::Loop::Advance(1, 0.02);
    ASSERT_TRUE(banner.Container->ActiveSelf());
    EXPECT_EQ(banner.animation->LastPlayed()->state, "ShowWarningBanner");
    // The warning stays up for 10 s, 500 frames, and then the hiding animation starts. The
    // container is still active while that plays.
    Engine::Loop::Advance(500, 0.02);  // 10 s up
    EXPECT_EQ(banner.animation->LastPlayed()->state, "HideWarningBanner");
    // A further 1.2 s covers the hiding animation, after which the container is switched off.
    Engine::Loop::Advance(60, 0.02);
    EXPECT_FALSE(banner.Container->ActiveSelf());
    Enable(banner);
    Engine::Loop::Advance(5, 0.02);
    EXPECT_FALSE(banner.Container->ActiveSelf());  // within 5 minutes
    // Moves the clock forward instead of running five minutes of frames. The banner is not enabled
    // again here: the one enabled above keeps checking and shows once the limit has passed.
    Engine::DateTime::SetClockOffsetForTests(Engine::TimeSpan::FromMinutes(5.1));
    Engine::Loop::Advance(1, 0.02);
    EXPECT_TRUE(banner.Container->ActiveSelf());
}

// The applier looks for a HUD and must do nothing when there is none. A lookup that creates what
// it cannot find would leave a stray InGameUI in the scene.
TEST_F(HudTest, TheLayoutApplierWithoutAHudMakesNone) {
    MakeEditor();  // a layout file exists
    Engine::GameObject::Create("InGameUIDynamicButton").AddComponent<InGameUIDynamicButton>();
    Frames(1);
    EXPECT_EQ(Engine::FindObjectOfType<InGameUI>(), nullptr);
}

TEST_F(HudTest, TheSpeedometerDialAndNeedleFollowTheShownEngineSpeed) {
    Engine::GameObject& object = Engine::GameObject::Create("Clock");
    Clock& clock = object.AddComponent<Clock>();
    clock.imgBGKim = object.CreateChild("dial").AddComponent<Engine::Image>();
    clock.Kim = object.CreateChild("needle").AddComponent<Engine::Image>();
    clock.rangeFillBGKim = {0.1f, 0.9f};
    clock.rangeRotateKim = {-120.0f, 120.0f};
    // The scale runs to 8000, so 4000 is halfway: a fill of 0.5 and a needle at 0. Above it the
    // dial stops at 0.9, but the needle turns on at 240 / 8000 degrees per unit, which puts 9000
    // at 150.
    struct Row {
        float rpm, fill, angle;
    } rows[] = {{0.0f, 0.1f, -120.0f}, {4000.0f, 0.5f, 0.0f}, {8000.0f, 0.9f, 120.0f}, {9000.0f, 0.9f, 150.0f}};
    for (const Row& row : rows) {
        clock.RPM = row.rpm;
        clock.Update();
        EXPECT_NEAR(clock.imgBGKim->FillAmount(), row.fill, 1e-4f) << row.rpm;
        const float z = clock.Kim->GetGameObject().LocalEulerAngles().z;
        // Euler angles may come back a full turn away, such as 240 for -120. The remainder by 360
        // treats the two as equal.
        EXPECT_NEAR(std::remainder(z - row.angle, 360.0f), 0.0f, 1e-2f) << row.rpm;
    }
}

TEST_F(HudTest, TheNitroFillWritesItsMaterialThroughTheClampedRemap) {
    Engine::GameObject& object = Engine::GameObject::Create("BtnNitro");
    BtnNitroController& nitro = object.AddComponent<BtnNitroController>();
    nitro.imgNitroAmount = object.AddComponent<Engine::Image>();
    // The fill is first mapped onto the range and then limited by its two bounds in their given
    // order. For {0.8, 0.2} a fill of 0 maps to 0.8, which is not below the first bound but is
    // above the second, so 0.2 is written. A fill of 1 maps to 0.2, is below the first bound and
    // becomes 0.8.
    struct Row {
        Engine::Vector2 range;
        float fill, written;
    } rows[] = {{{0.2f, 0.8f}, 0.5f, 0.5f},
                {{0.2f, 0.8f}, 0.0f, 0.2f},
                {{0.2f, 0.8f}, 1.0f, 0.8f},
                // A range authored from the larger value: below the first bound gives it, anything else the second.
                {{0.8f, 0.2f}, 0.0f, 0.2f},
                {{0.8f, 0.2f}, 1.0f, 0.8f}};
    for (const Row& row : rows) {
        nitro.fillValueMaxMin = row.range;
        nitro.Fill = row.fill;
        Frames(1);
        EXPECT_NEAR(nitro.imgNitroAmount->GetMaterial().GetFloat("_Fillvalue1"), row.written, 1e-5f) << row.fill;
    }
    // An unchanged fill is written again into a material put in its place, a fill of 0 included.
    for (const float low : {0.3f, 0.0f}) {
        nitro.fillValueMaxMin = {low, 0.9f};
        nitro.Fill = 0.0f;
        Frames(1);
        // The new material has not received the value yet. A controller that wrote only on a
        // changed fill would leave it that way.
        nitro.imgNitroAmount->SetMaterial(Engine::Material("other"));
        Frames(1);
        const Engine::Material& material = nitro.imgNitroAmount->GetMaterial();
        EXPECT_EQ(material.name, "other");
        // When the low end is 0, reading the value cannot tell a written 0 from one that was never
        // set, so the property itself is checked.
        EXPECT_TRUE(material.HasProperty("_Fillvalue1")) << low;
        EXPECT_FLOAT_EQ(material.GetFloat("_Fillvalue1"), low);
    }
}

// A gauge car has a single store and needs no slots, so the stack area is hidden. A stack car gets
// one slot per stack, and the main fill shows the stack now in use.
TEST_F(HudOnTrackTest, GaugeNitroShowsNoStackAreaAndEachStackSlotFillsByItsOwnStack) {
    Engine::GameObject& hudObject = hud->GetGameObject();
    Engine::GameObject& area = hudObject.CreateChild("rectNitroStackArea");
    hud->rectNitroStackArea = area.AddComponent<Engine::RectTransform>();
    Engine::GameObject& slotTemplate = area.CreateChild("slotNitro");
    hud->slotNitroPrefabs = slotTemplate.AddComponent<Engine::RectTransform>();
    slotTemplate.CreateChild("img Icon").AddComponent<Engine::Image>();
    // The slot is a template to copy from and stays hidden in both displays.
    slotTemplate.SetActive(false);
    Engine::GameObject& button = hudObject.CreateChild("BtnNitro");
    hud->imgBtnNitro = button.AddComponent<Engine::Image>();
    BtnNitroController& fill = button.CreateChild("fill").AddComponent<BtnNitroController>();
    Frames(1);
    // Collects the slots made from the template. Objects already marked for destruction are left
    // out, since they can remain children for a while after a rebuild.
    const auto clones = [&] {
        std::vector<Engine::GameObject*> made;
        for (int i = 0; i < area.ChildCount(); ++i)
            if (&area.Child(i) != &slotTemplate && !area.Child(i).IsDestroying()) made.push_back(&area.Child(i));
        return made;
    };
    const auto store = [](float current, float max) {
        NitroStack s;
        s.CurrentNitroAmount = current;
        s.MaxNitroAmount = max;
        return s;
    };

    CarSetting& setting = cars[1].car->carSetting;
    setting.TypeNitro = NitroType::Gauge;
    setting.GaugeNitro = store(30.0f, 120.0f);
    // No stack is selected; the gauge's own store must be used, giving 30 / 120 = 0.25.
    setting.currentNitroIndex = -1;
    hud->Update();  // the first frame that sees MyPlayer builds the display
    EXPECT_FALSE(area.ActiveSelf());
    EXPECT_TRUE(clones().empty());
    EXPECT_NEAR(fill.Fill, 0.25f, 1e-5f);

    // The followed car becomes a three-stack car: three slots, each with its stack's ratio.
    setting.TypeNitro = NitroType::Stack;
    setting.NitroStackList = {store(100.0f, 100.0f), store(20.0f, 80.0f), store(0.0f, 50.0f)};
    setting.currentNitroIndex = 1;
    for (int rebuild = 0; rebuild < 2; ++rebuild) {  // a rebuild replaces the slots, never adds to them
        // Marks the display as out of date. The next Update builds it again, which is how the
        // change of nitro type gets noticed.
        hud->OnPlayerSelectedChange();
        hud->Update();
        // Lets the slots of the previous build go away before they are counted.
        Frames(1);
    }
    EXPECT_TRUE(area.ActiveSelf());
    EXPECT_FALSE(slotTemplate.ActiveSelf());
    const std::vector<Engine::GameObject*> slots = clones();
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_EQ(hud->slotNitros.size(), 3u);
    // Amount over maximum for each stack: 100 / 100, 20 / 80 and 0 / 50. The differing maxima show
    // that each slot uses its own.
    const float ratios[] = {1.0f, 0.25f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hud->slotNitros[i]);
        // The fill image must sit inside the slot at the same index, or a stack's level would
        // appear in the wrong place.
        EXPECT_TRUE(hud->slotNitros[i]->GetGameObject().IsChildOf(*slots[i])) << i;
        EXPECT_NEAR(hud->slotNitros[i]->FillAmount(), ratios[i], 1e-5f) << i;
    }
    EXPECT_NEAR(fill.Fill, 0.25f, 1e-5f);  // the current store is the second stack
}
