// The user model's load after sign-in against the fake backend: the five awaited parts, the
// retry notice and the live-event follow-up.
#include <chrono>
#include <string>
#include <vector>

#include "app/startup/RacingMobileNotificationManager.h"
#include "app/time/CoroutineController.h"
#include "app/time/RequestGuard.h"
#include "backend/bridges/WSBackendServices.h"
#include "backend/bridges/WSItemsBackend.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

/// The events of the five awaited parts, with the answers of a small account.
const std::vector<std::pair<std::string, Engine::Json>>& AwaitedAnswers() {
    // Built once, so the returned reference stays valid. Tests pick entries by index, 0 for the
    // profile and 3 for the owned cars, so inserting or reordering entries means changing those
    // tests. Seven events serve five parts because the car and inventory parts each request a
    // configuration as well.
    static const std::vector<std::pair<std::string, Engine::Json>> answers = {
        {"getUserProfile",
         {{"username", "Ann"},
          {"level", 4},
          {"exp", 120},
          {"mmr", 1500},
          {"cash", 900},
          {"diamond", 30},
          {"selectCarId", 8},
          {"selectGender", "Male"},
          {"trophy", 70},
          {"highestTrophy", 90},
          {"selectAvatar", 3},
          {"location", "France"},
          {"olderQID", ""}}},
        {"getCurrentGender",
         {{"selectGender", 1},
          {"genderData", Engine::Json::array({{{"gender", 1}, {"poseId", 2}, {"faceId", 3}, {"skinId", 4}, {"arrClothes", {101}}}})}}},
        {"getCarsConfig", Engine::Json::array()},
        {"getCarsOwned", Engine::Json::array({{{"carId", 8}, {"level", 2}, {"xp", 5}}})},  // no "customize": the default look
        {"getInventoryConfig", Engine::Json::object()},
        {"getAllItems", Engine::Json::array({{{"itemId", 20001}, {"amount", 5}}})},
        {"getUnlockGameLevel", Engine::Json::array({{{"chapter", 3}, {"level", 1}, {"result", 2}}})},
    };
    return answers;
}

// Wraps the event as the server sends it, with start and end as seconds plus nanoseconds; the end
// lies 86400 seconds, one day, after the start.
Engine::Json LiveEvent(const std::string& name, std::int64_t start) {
    return {{"hasEvent", true},
            {"event",
             {{"db_id", name},
              {"name", "key_event"},
              {"description", "d"},
              {"enable", true},
              {"itemId", 10104},
              {"infoURL", ""},
              {"start", {{"_seconds", start}, {"_nanoseconds", 0}}},
              {"end", {{"_seconds", start + 86400}, {"_nanoseconds", 0}}},
              {"type", 0}}}};
}

}  // namespace

/// A signed-in connection, the popup layer with the notice, and the backend installed.
class UserDataLoadTest : public FacadeTest {
protected:
    UserDataLoadTest() {
        // Pins the wall clock so that event starts given as offsets from kNow keep an exact
        // distance from the present.
        Engine::DateTime::SetUtcNowForTests(Engine::DateTime::FromUnixSeconds(kNow));
        // The templates are registered before the popup layer adds one by name, and the text table
        // is loaded before a notice needs its wording.
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::LoadBuiltInTable();
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        Engine::GameObject& layer = Engine::GameObject::Create("PopupHUD");
        layer.AddComponent<Engine::RectTransform>();
        layer.AddComponent<Engine::Canvas>();
        popups = &layer.AddComponent<PopupHUD>();
        popups->AddTemplate("CommandPopup");
        notifications = &Engine::GameObject::Create("Notifications").AddComponent<RacingMobileNotificationManager>();
        ports.Use<IBackendServices>(std::make_shared<WSBackendServices>());
        ports.Use<IItemsBackend>(std::make_shared<WSItemsBackend>());
        CoroutineController::InitializeType();
        // Gives every awaited event a good answer, so a test replaces only the one it wants slow,
        // refused or malformed.
        for (const auto& [event, data] : AwaitedAnswers()) Answer(event, data);
        server.Reply("getUpcomingEvent", {{"mode", "never"}});  // the live event is not awaited
    }
    // Returns the clock to real time; the override is static and would otherwise reach later
    // tests.
    ~UserDataLoadTest() override { Engine::DateTime::SetUtcNowForTests(std::nullopt); }
    /// Starts a load; `done` counts its completions, and `complete` tells whether every awaited
    /// part had been applied when the first came.
    void Load() {
        UserDataManager::Instance().LoadUserData([this] {
            if (++done == 1) complete = AllApplied();
        });
    }
    // Looks for one value from each of the five parts: profile name, gender, car count, a held
    // item and a story row. A completion that comes too early finds at least one of them absent.
    bool AllApplied() {
        UserDataManager& model = UserDataManager::Instance();
        return model.Profile().name == "Ann" && model.Character().selectGender == EGender::Male && model.CarGarage().cars.size() == 1 &&
               Inventory().Holds(20001) && SaveDataManager::Instance().storyModeData.Rows().size() == 1;
    }
    // Null while no notice is open, which the tests use both as a wait condition and as proof that
    // nothing failed.
    CommandPopup* Notice() { return popups->GetActiveFrame<CommandPopup>(); }

    PopupHUD* popups = nullptr;
    RacingMobileNotificationManager* notifications = nullptr;
    int done = 0;
    bool complete = false;
};

TEST_F(UserDataLoadTest, TheFivePartsInAnyOrderGiveOnDoneOnceWhenTheLastHasLoaded) {
    // Each round delays one part by 300 ms and the others by nothing, so every part takes a turn
    // at finishing last.
    for (const char* slow : {"getUserProfile", "getCurrentGender", "getCarsOwned", "getAllItems", "getUnlockGameLevel"}) {
        for (const auto& [event, data] : AwaitedAnswers())
            server.Reply(event, {{"mode", "binary"}, {"text", Engine::DumpJson(data)}, {"delayMs", event == slow ? 300 : 0}});
        // Setting the count back to 0 also renews the complete flag, since Load rewrites it at the
        // next first completion.
        done = 0;
        // Resets the model, because data kept from the round before would satisfy AllApplied too
        // early and its level 4 would show up as PreLevel, which must be 0.
        UserDataManager::Instance().Init();
        Load();
        ASSERT_TRUE(Run([&] { return done > 0; })) << slow;
        EXPECT_TRUE(complete) << slow << ": onDone before every part had loaded";
        // Runs on past the first completion so that a second one would have time to raise the
        // count.
        Frames(30);
        EXPECT_EQ(done, 1) << slow;
        EXPECT_EQ(Profile().name, "Ann") << slow;
        EXPECT_EQ(Profile().PreLevel, 0) << slow;  // taken when the request was sent
        ASSERT_EQ(UserDataManager::Instance().CarGarage().cars.size(), 1u) << slow;
        EXPECT_EQ(UserDataManager::Instance().CarGarage().cars[0].customize.paintId, UserCarCustomize{}.paintId) << slow;
        EXPECT_EQ(UserDataManager::Instance().Character().selectGender, EGender::Male) << slow;
        EXPECT_EQ(SaveDataManager::Instance().storyModeData.Rows().size(), 1u) << slow;
        EXPECT_FALSE(Notice()) << slow;
    }
}

TEST_F(UserDataLoadTest, AFailingOwnedCarsListOpensOneNoticeWhoseConfirmStartsANewAttemptAlone) {
    // Only one part is refused while the other four succeed, so this shows that a single failure
    // is enough to withhold the completion.
    Refuse("getCarsOwned", 500);
    Load();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    // Leaves time for the remaining answers; none of them may open a second notice or complete the
    // failed attempt.
    Frames(30);
    EXPECT_EQ(popups->GetActiveFrames().size(), 1u);
    EXPECT_EQ(Notice()->messageText->GetText(), "Your data could not be loaded from the server.\nPlease try again.");
    EXPECT_EQ(Notice()->txtConfirm->GetText(), "OK");
    EXPECT_EQ(done, 0);

    Answer("getCarsOwned", AwaitedAnswers()[3].second);
    Notice()->OnConfirmButtonClicked();
    ASSERT_TRUE(Run([&] { return done > 0; }));
    Frames(30);
    EXPECT_EQ(done, 1);  // the failed attempt no longer waits
    // Confirming repeats the whole load, not just the refused part: the profile, which had
    // succeeded, is requested a second time as well.
    EXPECT_EQ(server.EventsNamed("getUserProfile").size(), 2u);
    EXPECT_EQ(server.EventsNamed("getCarsOwned").size(), 2u);
}

TEST_F(UserDataLoadTest, AMalformedProfileAnswerCountsAsFailedAfterItsGuardAndConfirmLoadsAgain) {
    Engine::Json profile = AwaitedAnswers()[0].second;
    profile["level"] = "four";  // a value of the wrong kind: the answer reaches neither callback
    Answer("getUserProfile", profile);
    const double started = Engine::Time::RealtimeSinceStartup();
    Load();
    // The limit must be longer than the guard's timeout, as the guard is the only thing that ends
    // this wait.
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }, 30.0));
    // The notice may not come before the guard has run out, which shows that the bad answer itself
    // reported neither success nor failure.
    EXPECT_GE(Engine::Time::RealtimeSinceStartup() - started, RequestGuard::kTimeoutSeconds);
    EXPECT_EQ(popups->GetActiveFrames().size(), 1u);
    EXPECT_EQ(Notice()->messageText->GetText(), "Your data could not be loaded from the server.\nPlease try again.");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "the profile load reached no outcome"));
    EXPECT_EQ(done, 0);

    Answer("getUserProfile", AwaitedAnswers()[0].second);
    Notice()->OnConfirmButtonClicked();
    ASSERT_TRUE(Run([&] { return done > 0; }));
    EXPECT_TRUE(complete);
    Engine::Loop::AdvanceSeconds(RequestGuard::kTimeoutSeconds + 1.0);  // past the guards of both attempts
    // The first attempt's late guard must not count again, and the second attempt's guard must
    // find its part already finished.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(server.EventsNamed("getUserProfile").size(), 2u);
}

TEST_F(UserDataLoadTest, OnTheRealClockEachRequestWaitsItsOwnTimeNotTheWholeChain) {
    // The inventory part asks two requests in a row, each answered after 6 s: 12 s in all,
    // longer than one request may take but well within each request's own limit.
    for (const char* slow : {"getInventoryConfig", "getAllItems"})
        for (const auto& [event, data] : AwaitedAnswers())
            if (event == slow) server.Reply(event, {{"mode", "binary"}, {"text", Engine::DumpJson(data)}, {"delayMs", 6000}});
    const auto started = std::chrono::steady_clock::now();
    Load();
    // Waiting for either outcome lets a wrongly failed load end the wait at once instead of using
    // up the 40 seconds.
    ASSERT_TRUE(RunOnRealClock([&] { return done > 0 || Notice() != nullptr; }, 40.0));
    // Two delays of 6 s only add up to 12 s if the second request is sent after the first has been
    // answered.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(12));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(complete);
    EXPECT_FALSE(Notice());

    // A part never answered fails once, when its request times out; its guard adds nothing.
    server.Reply("getCurrentGender", {{"mode", "never"}});
    // Puts the undelayed answers back, so that the unanswered gender request is the only thing
    // holding up this load.
    for (const char* quick : {"getInventoryConfig", "getAllItems"})
        for (const auto& [event, data] : AwaitedAnswers())
            if (event == quick) Answer(event, data);
    done = 0;
    // Drops the first load's messages, because the warning below must be counted exactly once for
    // this load.
    log.Clear();
    Load();
    ASSERT_TRUE(RunOnRealClock([&] { return Notice() != nullptr; }, 40.0));
    // The condition is always false, so this runs for the full span, long enough for a guard that
    // reported again to be noticed.
    RunOnRealClock([] { return false; }, RequestGuard::kTimeoutSeconds - 9.0);  // past the guard too
    EXPECT_EQ(popups->GetActiveFrames().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "a part of the user data failed to load (4)"), 1);
    EXPECT_EQ(done, 0);
}

TEST_F(UserDataLoadTest, AnEventStartingWithinAWeekIsAnnouncedAndTheCheckpointEventUpdatesTheBoard) {
    struct Case {
        const char* name;
        std::int64_t start;
        bool scheduled;
        bool checkpoint;
    };
    // 168 hours is exactly seven days and still counts, while 169 is too far ahead and a start
    // equal to the present is no longer upcoming. The last event began an hour ago and ends 23
    // hours from now, so it is running: it gets no notification but does update the board.
    const Case cases[] = {
        {"summer-cup", kNow + 168 * 3600, true, false},
        {"summer-cup", kNow + 169 * 3600, false, false},
        {"summer-cup", kNow, false, false},
        {"speed-runner", kNow - 3600, false, true},
    };
    Answer("getCheckpointLBInfo", {{"haveEvent", false}});
    Answer("updateCheckpointLB", Engine::Json::object());
    for (const Case& c : cases) {
        // Removes what the case before scheduled, since the count below covers everything still
        // pending.
        notifications->CancelNotification(UserDataManager::kEventNotificationId);
        // The server's record grows over all cases, so the count is taken before the load and
        // subtracted afterwards.
        const std::size_t updates = server.EventsNamed("updateCheckpointLB").size();
        Answer("getUpcomingEvent", LiveEvent(c.name, c.start));
        done = 0;
        Load();
        ASSERT_TRUE(Run([&] { return done > 0; })) << c.name;
        // Completion does not wait for the live event, so its answer has to be let in separately.
        // The second settling, after the frames, covers the request that the follow-up itself
        // sends.
        ASSERT_TRUE(Settle());
        Frames(10);  // the checkpoint follow-up checks every 25 ms
        ASSERT_TRUE(Settle());
        // Stops the test on a wrong count, because the first entry is read by index just below.
        ASSERT_EQ(notifications->Scheduled().size(), c.scheduled ? 1u : 0u) << c.name << " " << c.start;
        if (c.scheduled) {
            const ScheduledNotification& n = notifications->Scheduled()[0];
            EXPECT_EQ(n.id, 54373);
            EXPECT_EQ(n.title, "Gravel Crowns");
            EXPECT_EQ(n.text, "A new live event has started. Race now!");
            EXPECT_EQ(n.smallIcon, "icon_small");
            EXPECT_EQ(n.largeIcon, "icon_large");
            EXPECT_EQ(n.fireTime.ToUniversalTime().UnixSeconds(), c.start);  // the start, in local time
        }
        // The story answer's chapter 3 is index 2: the checkpoint board is updated.
        EXPECT_EQ(server.EventsNamed("updateCheckpointLB").size() - updates, c.checkpoint ? 1u : 0u) << c.name;
    }
}
