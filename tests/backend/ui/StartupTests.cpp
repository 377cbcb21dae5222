// The boot scene driven frame by frame against the fake backend, from the logo to the login screen.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/content/DownloadingPopup.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/time/CoroutineController.h"
#include "app/time/GlobalTime.h"
#include "app/tracking/VexorTracking.h"
#include "backend/facades/WSServer.h"
#include "backend/ui/BootScene.h"
#include "backend/ui/login/LoginPanel.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ConfirmPopup.h"
#include "engine/content/ContentStore.h"
#include "engine/input/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/services/OnlineServices.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "items/ItemInventory.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/content/FaultySource.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/support/PortDoubles.h"
#include "tests/support/TempDataFolder.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using Json = Engine::Json;

namespace {

/// The rows of "getConfigs": a version row and a maintenance row.
Json ConfigRows(const std::string& minVersion, bool maintenance, std::int64_t begin, std::int64_t end, const std::string& message = "") {
    // The version row is first and the maintenance row second; a test below relies on this when it
    // edits rows[1]. `begin` and `end` are Unix seconds. The flag goes into both "enable" and
    // "dev" while "live" stays false, which fits the Dev server type chosen by Boot().
    return Json::array({{{"db_id", "version"}, {"min", minVersion}, {"max", ""}},
                        {{"db_id", "maintenance"},
                         {"enable", maintenance},
                         {"dev", maintenance},
                         {"live", false},
                         {"message", message},
                         {"time-begin", {{"_seconds", begin}, {"_nanoseconds", 0}}},
                         {"time-end", {{"_seconds", end}, {"_nanoseconds", 0}}},
                         {"version", ""}}});
}

std::string Label(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : "<none>"; }

}  // namespace

/// A boot scene on a fresh data folder, its connection pointed at the fake backend with the
/// clean-boot scenario (or at a port where nothing listens).
class BootTest : public EngineTest {
protected:
    BootTest() : server({"--scenario", std::string(DRIVORA_NODE_PEERS_DIR) + "/scenarios/clean-boot.json"}) {
        // The folder is set before the preferences are reloaded, so that they are read from this
        // test's own folder and not from the one used before.
        Engine::Application::SetPersistentDataPath(data);
        Engine::Preferences::ReloadForTests();
        Engine::Content::Close();
        // The game opens the store itself during the boot, so the test cannot hand it a source
        // directly. Replacing the default source beforehand is what lets `faults` act on those
        // downloads.
        Engine::ContentStoreDef::SetDefaultSourceForTests(faults);
        Engine::OnlineServices::ResetForTests();
        ResetRecords();
        // These are static and keep their values from one test to the next. A minimum version or
        // maintenance window left over from an earlier test would otherwise still be set when this
        // boot begins.
        WSServer::MinVersion.clear();
        WSServer::EnableMaintenance = false;
        WSServer::MaintenanceBegin.reset();
        WSServer::MaintenanceEnd.reset();
        WSServer::MaintenanceMessage.reset();
        ports.Use<IBackendServices>(std::make_shared<LoginBackendServices>());
        CoroutineController::InitializeType();
    }
    ~BootTest() override {
        // The loop is reset before the content and the records are taken away. The default source
        // goes back to null so that a later test does not open its store through this fixture's
        // faults.
        Engine::Loop::Reset();
        Engine::Content::Close();
        Engine::ContentStoreDef::SetDefaultSourceForTests(nullptr);
        ResetRecords();
        Engine::Application::ResetForTests();
        Engine::Preferences::ReloadForTests();
    }

    // These instances are shared by the whole test program. They are cleared both before and after
    // a test, so the event counts start at zero and no profile carries over.
    static void ResetRecords() {
        UserDataManager::Instance().Dispose();
        SaveDataManager::Instance().Dispose();
        LocalDataManager::Instance().Dispose();
        OtherModules::Inventory::ItemInventory::Instance().Dispose();
        VexorTracking::Instance().ClearRecorded();
    }

    /// Builds the boot scene against the backend at `url` (the fake backend by default).
    void Boot(std::optional<std::string> url = std::nullopt) {
        // The templates must exist before the scene is built from them. The address is set after
        // building but before any frame runs, so the first connection attempt already uses it.
        RegisterBootTemplates();
        scene = BuildBootScene();
        scene.connection->serverType = ServerType::Dev;
        scene.connection->DevURL = url.value_or(server.Url());
    }
    /// A backend address where nothing listens.
    static std::string DeadUrl() { return "http://127.0.0.1:9"; }

    /// Runs frames of 1/60 s until `done` holds, pausing for the backend now and then.
    bool Run(const std::function<bool()>& done, double seconds = 20.0) {
        // The backend answers in real time while the engine moves only when a frame is run, so
        // both have to be driven together. The result is false if `done` does not hold within
        // `seconds`; tests wrap the call in ASSERT_TRUE to stop there.
        return server.WaitFor(done, seconds, [] { Engine::Loop::Frame(1.0 / 60.0); });
    }
    // Looks in the log and not at the screen, so it stays true once the login has opened. A test
    // that waits for a second opening must clear the log first.
    bool LoginOpened() const { return log.Has(LogLevel::Log, "[LoginPanel] FirstLogin"); }
    // Null while no notice is open. Reads `scene`, so Boot() must have run before this or
    // Loading() is called.
    CommandPopup* Notice() const { return scene.popups->GetActiveFrame<CommandPopup>(); }
    LoadingPopup* Loading() const { return scene.popups->GetActiveFrame<LoadingPopup>(); }
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded()) names.push_back(e.name);
        return names;
    }
    // Counts from the start of the test, not from the last call: a start-up that runs twice gives
    // 2 for an event tracked once in each run.
    static int CountOf(const std::string& name) {
        const std::vector<std::string> names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    /// The log lines that begin with `prefix`, oldest first.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.text.starts_with(prefix)) lines.push_back(e.text);
        return lines;
    }

    Engine::LogCapture log;
    Engine::Testing::PortDoubles ports;
    SocketIOTestServer server;
    Engine::Testing::TempFolder temp;
    /// The faults of the store the game opens from its default definition.
    std::shared_ptr<FaultySource> faults = std::make_shared<FaultySource>();
    // Must stay below `temp`: members are initialised in the order they are declared, and this one
    // reads temp.path.
    const std::filesystem::path data = temp.path / "data";
    BootSceneObjects scene;
};

TEST_F(BootTest, ACleanBootOpensTheLoginScreenWithTheStartUpEventsInOrder) {
    Boot();
    ASSERT_TRUE(Run([&] { return LoginOpened(); })) << Events().size();
    // Compares the whole list, so an extra, missing or repeated event fails the test as well as a
    // wrong order.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"initialize_game_00", "start_game", "first_game_open", "initialize_game_01", "server_connected",
                                        "success_download_asset", "initialize_game_02", "enter_login_scene"}));
    EXPECT_TRUE(LinesStartingWith("Wait services connected").empty());  // open at the first check
    EXPECT_EQ(LinesStartingWith("HandleAnimationStateEvent: "), std::vector<std::string>{"HandleAnimationStateEvent: Logosound"});
    EXPECT_EQ(server.EventsNamed("getConfigs").size(), 1u);
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(Engine::OnlineServices::Initializations(), (std::vector<std::string>{"production", ""}));
    EXPECT_EQ(Loading(), nullptr);
    EXPECT_NE(scene.popups->GetActiveFrame<LoginPanel>(), nullptr);
    EXPECT_EQ(UserDataManager::Instance().Profile().name, "No Name");
    EXPECT_TRUE(scene.controller->doneFirstInit);
    EXPECT_FALSE(scene.controller->isMaintenance);
}

TEST_F(BootTest, TheBootSceneLoaderTakesTheGameToTheGarageAndSurvivesTheChange) {
    Boot();
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    auto* scenes = Vexor::Drivora::SceneManager::Instance();
    ASSERT_NE(scenes, nullptr);
    ASSERT_TRUE(scenes->PopupLoad);
    Localization* texts = Localization::Instance();
    ASSERT_NE(texts, nullptr);
    // Copies taken before the change, because the garage check at the end compares values and not
    // just the instance.
    const std::string language = Localization::GetCurrentLanguage();
    const std::vector<std::string> languages = Localization::GetLanguageList();
    ASSERT_FALSE(language.empty());
    CoroutineController::Start(scene.controller->LoadGarageScene());
    // The coroutine has already begun the load when Start returns. Without this check the wait
    // below could end at once, before any load had started.
    EXPECT_TRUE(scenes->isLoadingScene);
    ASSERT_TRUE(Run([&] { return !scenes->isLoadingScene; }));
    ASSERT_NE(Engine::Scenes::ActiveScene(), nullptr);
    EXPECT_EQ(Engine::Scenes::ActiveScene()->Name(), "Garage");
    EXPECT_EQ(Vexor::Drivora::SceneManager::Instance(), scenes);  // kept across the single loads
    EXPECT_FALSE(scenes->PopupLoad->Showed());                    // hidden once the garage is in
    // The texts chosen at boot still serve the garage.
    EXPECT_EQ(Localization::Instance(), texts);
    EXPECT_EQ(Localization::GetCurrentLanguage(), language);
    EXPECT_EQ(Localization::GetLanguageList(), languages);
}

TEST_F(BootTest, WithoutAConnectionFourChecksOpenTheNoticeAndItsConfirmCountsAgainFromZero) {
    Boot(DeadUrl());
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    const double shownAt = Engine::Time::RealtimeSinceStartup();
    // The count starts at 0, so the line ending in 3 is the fourth check, and the notice opens
    // after it.
    EXPECT_EQ(LinesStartingWith("Wait services connected"),
              (std::vector<std::string>{"Wait services connected: 0", "Wait services connected: 1", "Wait services connected: 2",
                                        "Wait services connected: 3"}));
    EXPECT_EQ(CountOf("fail_first_connection"), 1);
    EXPECT_EQ(CountOf("server_connected"), 0);
    EXPECT_EQ(Label(Notice()->messageText), "Cannot connect to the server.\nPlease check your connection and try again.");
    EXPECT_EQ(Label(Notice()->txtConfirm), "OK");
    EXPECT_FALSE(Notice()->imgVA->GetGameObject().ActiveSelf());
    // Nothing follows while the notice is open.
    Frames(300);
    EXPECT_EQ(LinesStartingWith("Wait services connected").size(), 4u);

    Notice()->OnConfirmButtonClicked();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_GE(Engine::Time::RealtimeSinceStartup() - shownAt, 3.0);
    const std::vector<std::string> lines = LinesStartingWith("Wait services connected");
    // Four lines from the first round and four from the second. Indexes 4 to 7 are the second
    // round, which must begin at 0 again and not go on with 4.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "Wait services connected: 0");
    EXPECT_EQ(lines[7], "Wait services connected: 3");
    EXPECT_EQ(CountOf("fail_first_connection"), 2);
}

TEST_F(BootTest, AFailingGetConfigsIsSentAgainAtMostOnceASecondWithoutEnd) {
    server.Reply("getConfigs", {{"mode", "fail"}, {"errorCode", 500}, {"text", "refused"}});
    Boot();
    std::vector<double> attempts;
    ASSERT_TRUE(Run([&] {
        // Runs once a frame and notes the time whenever the event count has passed the number of
        // noted times. With one time noted and a count of 2, the second attempt has just begun.
        // The event is tracked again on each attempt, which makes it a usable marker.
        if (static_cast<int>(attempts.size()) < CountOf("server_connected")) attempts.push_back(Engine::Time::RealtimeSinceStartup());
        return attempts.size() >= 4;
    }));
    for (std::size_t i = 1; i < attempts.size(); ++i) EXPECT_GE(attempts[i] - attempts[i - 1], 1.0) << i;
    // The fourth attempt has only just begun when the wait ends, so three failures are certain and
    // a fourth is not.
    EXPECT_GE(CountOf("fail_get_config"), 3);
    EXPECT_FALSE(LoginOpened());

    // The backend answers again: the next attempt goes on to the login screen.
    server.Reply("getConfigs", {{"mode", "json"}, {"value", ConfigRows("", false, 0, 0)}});
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
}

TEST_F(BootTest, AGetConfigsAnswerThatReachesNoOutcomeCountsAsFailedAfterTenSeconds) {
    // The answers are used in turn: the first request gets text that cannot be parsed, the second
    // a normal configuration without maintenance. The first one brings neither a success nor an
    // error, so only the time limit can end it.
    server.Reply("getConfigs", {{"answers", Json::array({{{"mode", "binary"}, {"text", "not json {"}},
                                                         {{"mode", "json"}, {"value", ConfigRows("", false, 0, 0)}}})}});
    Boot();
    ASSERT_TRUE(Run([&] { return CountOf("server_connected") == 1; }));
    const double first = Engine::Time::RealtimeSinceStartup();
    // The wait alone takes at least ten seconds, so the limit is raised from 20 to 30 to leave
    // room for a slow run.
    ASSERT_TRUE(Run([&] { return CountOf("server_connected") == 2; }, 30.0));
    EXPECT_GE(Engine::Time::RealtimeSinceStartup() - first, 10.0);
    EXPECT_EQ(CountOf("fail_get_config"), 1);
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
}

TEST_F(BootTest, AForcedUpdateDueWithMaintenanceShowsOnlyTheForcedUpdateAndItsConfirmQuits) {
    Engine::Application::SetVersion("1.2.3");
    const std::int64_t now = Engine::DateTime::UtcNow().UnixSeconds();
    // The version parts must be compared as numbers: 3 is less than 10, so 1.2.3 is too old, while
    // as plain text "1.2.10" would sort before "1.2.3". The window opened a minute ago and lasts
    // another hour, so maintenance is due at the same time.
    server.Reply("getConfigs", {{"mode", "json"}, {"value", ConfigRows("1.2.10", true, now - 60, now + 3600)}});
    Boot();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(CountOf("force_update"), 1);
    EXPECT_EQ(CountOf("maintenance"), 0);
    EXPECT_EQ(Label(Notice()->messageText), "A new version (1.2.10) is available.\nPlease update the game to keep playing.");
    EXPECT_EQ(Label(Notice()->txtConfirm), "OK");
    Notice()->OnConfirmButtonClicked();
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[AppRating]"));
}

TEST_F(BootTest, AMaintenanceWindowShowsItsNoticeThenItsReasonAndChecksAgainUntilItIsOver) {
    const std::int64_t now = Engine::DateTime::UtcNow().UnixSeconds();
    // The first request finds an open window and the second finds none, so the login can be
    // reached only by asking again.
    server.Reply("getConfigs",
                 {{"answers", Json::array({{{"mode", "json"}, {"value", ConfigRows("", true, now - 60, now + 3600, "New cars")}},
                                           {{"mode", "json"}, {"value", ConfigRows("", false, 0, 0)}}})}});
    Boot();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(CountOf("maintenance"), 1);
    EXPECT_TRUE(scene.controller->isMaintenance);
    EXPECT_NE(Label(Notice()->messageText).find(scene.controller->timeToFinishMaintenance), std::string::npos);
    // Needed beside the search above: an empty text is found in any string, so that check alone
    // would pass with no time shown.
    EXPECT_FALSE(scene.controller->timeToFinishMaintenance.empty());
    Notice()->OnConfirmButtonClicked();
    // The second notice has the same type as the first, so the wait goes by its text. It is opened
    // from the answer already received, which is why the request count is still 1.
    ASSERT_TRUE(Run([&] { return Notice() != nullptr && Label(Notice()->messageText) == "Maintenance: New cars"; }));
    EXPECT_EQ(server.EventsNamed("getConfigs").size(), 1u);
    Notice()->OnConfirmButtonClicked();
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    EXPECT_EQ(server.EventsNamed("getConfigs").size(), 2u);
}

TEST_F(BootTest, AnEnabledMaintenanceRowWithoutAnEndIsNoMaintenance) {
    Json rows = ConfigRows("", true, 0, 0);
    // Row 1 is the maintenance row. Its flag stays on, so what is tested is the missing end alone:
    // the boot goes on to the login and leaves a warning.
    rows[1].erase("time-end");
    server.Reply("getConfigs", {{"mode", "json"}, {"value", rows}});
    Boot();
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    EXPECT_FALSE(scene.controller->isMaintenance);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "the maintenance window has no begin or no end"));
}

TEST_F(BootTest, ACachedDefaultLabelMovesTheBarToPointFourThenPointEightWithoutTheDownloadView) {
    Boot();
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    // The first boot already wrote the login line. Without clearing the log, LoginOpened() would
    // be true at once and the wait below would end before the download step had run.
    log.Clear();
    std::vector<float> bar;
    bool viewShown = false;
    // The loading popup is closed after the boot, so it is fetched with GetFrame; the Loading()
    // helper finds only active frames and would return null.
    scene.popups->GetFrame<LoadingPopup>()->slider->OnValueChanged().AddListener([&bar](float value) { bar.push_back(value); });
    scene.controller->DownloadDefaultAsset();
    ASSERT_TRUE(Run([&] {
        // Checked on each frame and remembered, so a view that opens and closes again before the
        // login is still noticed.
        viewShown = viewShown || scene.popups->GetActiveFrame<DownloadingPopup>() != nullptr;
        return LoginOpened();
    }));
    bar.erase(std::remove(bar.begin(), bar.end(), 0.0f), bar.end());  // every show starts the bar at 0
    EXPECT_EQ(bar, (std::vector<float>{0.4f, 0.8f}));
    EXPECT_FALSE(viewShown);
}

TEST_F(BootTest, AFailedStartUpDownloadShowsItsNoticeAndItsConfirmRunsTheWholeStartUpAgain) {
    // Only the query for the "default" label fails, so the boot gets past the configuration and
    // stops at the start-up download.
    faults->failQuery = [](std::string_view key) { return key == "default"; };
    Boot();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    // Kept in a variable because Events() builds a new list on each call, and the iterators below
    // must belong to one list. The end checks come before `at + 1` is read.
    const std::vector<std::string> events = Events();
    const auto at = std::find(events.begin(), events.end(), "fall_load_asset");
    ASSERT_NE(at, events.end());
    ASSERT_NE(at + 1, events.end());
    EXPECT_EQ(*(at + 1), "fail_addressable");
    EXPECT_EQ(Label(Notice()->messageText), "The download failed.\nPlease check your connection and try again.");
    EXPECT_EQ(Label(Notice()->txtConfirm), "Retry");
    EXPECT_EQ(CountOf("initialize_game_01"), 1);

    faults->failQuery = {};
    Notice()->OnConfirmButtonClicked();
    // No frame has run since the confirm, so the loading popup must be back, with its bar at 0,
    // within that call.
    ASSERT_NE(Loading(), nullptr);
    EXPECT_EQ(Loading()->Percentage(), 0.0f);
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    // Both counts reach 2 because the confirm starts from the beginning and asks for the
    // configuration again; it does not just repeat the download.
    EXPECT_EQ(CountOf("initialize_game_01"), 2);
    EXPECT_EQ(server.EventsNamed("getConfigs").size(), 2u);
}

TEST_F(BootTest, ACancelledFailedDownloadShowsTheStartUpNoticeAfterTheDownloadsOwnQuestion) {
    faults->failFetchAt = [](std::string_view bundle) { return bundle == "rims" ? std::optional<double>(0.0) : std::nullopt; };
    Boot();
    ConfirmPopup* question = nullptr;
    // Also keeps the popup found, for the checks below. The Cancel label makes sure it is the
    // download's own question, which carries the same message as the start-up notice that follows
    // it.
    ASSERT_TRUE(Run(
        [&] { return (question = scene.popups->GetActiveFrame<ConfirmPopup>()) != nullptr && Label(question->txtCancel) == "Cancel"; }));
    EXPECT_EQ(Label(question->messageText), "The download failed.\nPlease check your connection and try again.");
    // While the question is open the download is not yet given up, so the start-up has not
    // recorded a failure. The two failure events follow the cancel.
    EXPECT_EQ(CountOf("fail_addressable"), 0);
    question->OnCancelButtonClicked();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    const std::vector<std::string> events = Events();
    const auto at = std::find(events.begin(), events.end(), "fall_load_asset");
    ASSERT_NE(at, events.end());
    ASSERT_NE(at + 1, events.end());
    EXPECT_EQ(*(at + 1), "fail_addressable");
    EXPECT_EQ(Label(Notice()->txtConfirm), "Retry");

    // The fault is lifted before the confirm, so the new run can fetch the rims bundle and reach
    // the login.
    faults->Reset();
    Notice()->OnConfirmButtonClicked();
    ASSERT_NE(Loading(), nullptr);
    EXPECT_EQ(Loading()->Percentage(), 0.0f);
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    EXPECT_EQ(CountOf("initialize_game_01"), 2);
}

TEST_F(BootTest, AFailedConfigurationLoadOpensOneNoticeAndItsConfirmStartsOneNewRun) {
    faults->failFetchAt = [](std::string_view) -> std::optional<double> { return 0.0; };
    Boot();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    // Gives a second notice or a second run time to appear before they are counted.
    Frames(60);
    EXPECT_EQ(Label(Notice()->messageText), "Cannot connect to server.\nPlease check internet connection!");
    EXPECT_EQ(Label(Notice()->txtConfirm), "OK");
    EXPECT_TRUE(Notice()->imgVA->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.popups->GetActiveFrames().size(), 2u);  // the loading popup and one notice
    EXPECT_EQ(LinesStartingWith("Start Init Config").size(), 1u);

    faults->failFetchAt = {};
    Notice()->OnConfirmButtonClicked();
    ASSERT_TRUE(Run([&] { return LoginOpened(); }));
    EXPECT_EQ(LinesStartingWith("Start Init Config").size(), 2u);
    EXPECT_EQ(CountOf("fail_initialize_game"), 1);
    // Here the failure comes before this event, so only the second run reaches it. In the download
    // failures above it comes after, and the count there is 2.
    EXPECT_EQ(CountOf("initialize_game_01"), 1);
}
