// The login screen frame by frame against the fake backend, with scripted sign-in services:
// its states and flows, the identity check, logout and deletion, and the server step.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/WaitingPopup.h"
#include "app/time/CoroutineController.h"
#include "app/time/GlobalTime.h"
#include "backend/account/LoginManager.h"
#include "backend/account/PluginsManager.h"
#include "backend/bridges/WSBackendServices.h"
#include "backend/bridges/WSItemsBackend.h"
#include "backend/ui/login/LoginPanel.h"
#include "backend/ui/login/ports/LobbyEntry.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Preferences.h"
#include "engine/services/GamesPlatform.h"
#include "engine/services/PlayerAuthentication.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "items/CarsSaveData.h"
#include "tests/backend/FacadeFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using State = LoginState;

namespace {

/// The legacy account provider: answers each interactive sign-in at once as `legacyId`, or fails;
/// counts its sign-outs.
class FakeLegacyLogin : public QIDLogin {
public:
    std::string legacyId = "legacy-7";
    bool fails = false;
    int logouts = 0;
    void ManualLogin(LoginSuccess onSuccess, LoginFail onFail) override {
        if (fails)
            onFail("Login QID Failed", "no");
        else
            onSuccess(legacyId, "", "", "", "");
    }
    void Logout(LogoutSuccess onSuccess, LogoutFail, LogoutCancel) override {
        ++logouts;
        // The callback may be empty, so it is tested first. The true passed here ends up in the
        // panel's "Logout success with result" log line.
        if (onSuccess) onSuccess(true);
    }
};

/// An authentication service whose sign-out fails.
class FailingSignOut : public Engine::ScriptedAuthentication {
public:
    // Throws before anything is recorded, so a test that uses this service sees no SignOut entry
    // among its calls.
    void SignOut(bool) override { throw std::runtime_error("sign-out refused"); }
};

/// The lobby's entry as a test sees it: the tutorial answer is set, the entered scenes recorded.
class RecordingLobby : public ILobbyEntry {
public:
    bool tutorial = false;
    std::vector<std::string> entered;
    // Other tutorial keys get false whatever the flag says, so the flag can open the tutorial race
    // and nothing else.
    bool CanShowTutorial(std::int32_t key) override { return tutorial && key == kTutorialRace; }
    void SceneEntered(const std::string& scene) override { entered.push_back(scene); }
};

}  // namespace

/// A popup layer with the login screen opened on it, the sign-in providers, scripted
/// authentication and games services, and a fresh data folder.
class LoginTest : public FacadeTest {
protected:
    LoginTest() {
        // The data path and the preferences come first, so that the local data created further
        // down belongs to the fresh folder and not to an earlier test.
        Engine::Application::SetPersistentDataPath(temp.path);
        Engine::Preferences::ReloadForTests();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::PlayerAuthentication::Install(auth);
        Engine::GamesPlatform::Install(games);
        // By default the player declines the platform sign-in. Play Now then falls back to the
        // anonymous sign-in, and a test that wants the platform account sets Success itself.
        games->status = Engine::SignInStatus::Canceled;
        Vexor::QID::PluginsManager::ResetForTests();
        LocalDataManager::Instance().CreateData();
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        WaitingPopup::RegisterTemplates();
        LoginPanel::RegisterTemplate();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::LoadBuiltInTable();
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        Engine::GameObject& layer = Engine::GameObject::Create("PopupHUD");
        layer.AddComponent<Engine::RectTransform>();
        layer.AddComponent<Engine::Canvas>();
        popups = &layer.AddComponent<PopupHUD>();
        popups->AddTemplate("CommandPopup").AddTemplate("WaitingPopup").AddTemplate("LoginPanel");
        Engine::GameObject& login = Engine::GameObject::Create("LoginManager");
        // The object stays inactive until its three providers are wired, so that whatever runs on
        // activation finds them set.
        login.SetActive(false);
        auto& providers = login.AddComponent<LoginManager>();
        providers.playGameLogin = Engine::Ref<PlayGameLogin>(login.AddComponent<PlayGameLogin>());
        providers.gameCenterLogin = Engine::Ref<GameCenterLogin>(login.AddComponent<GameCenterLogin>());
        // The fake takes the place of the legacy provider. The object owns it; the raw pointer is
        // kept so that tests can make it fail or count its sign-outs.
        legacy = &login.AddComponent<FakeLegacyLogin>();
        providers.qidLogin = Engine::Ref<QIDLogin>(legacy);
        login.SetActive(true);
        ports.Use<IBackendServices>(std::make_shared<WSBackendServices>());
        ports.Use<IItemsBackend>(std::make_shared<WSItemsBackend>());
        ports.Use<ILobbyEntry>(lobby);
        CoroutineController::InitializeType();
        // Shown last, because the screen relies on the providers, ports, templates and texts set
        // up above. One frame follows so that it has started before the test body runs.
        panel = popups->Show<LoginPanel>();
        Frames(1);
    }
    ~LoginTest() override {
        Engine::PlayerAuthentication::Install(nullptr);
        Engine::GamesPlatform::Install(nullptr);
        Vexor::QID::PluginsManager::ResetForTests();
        LocalDataManager::Instance().Dispose();
        // Several tests stop game time. Restoring it here also covers a test that ended early at a
        // failed assertion.
        Engine::Time::SetTimeScale(1.0f);
        GlobalTime::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Preferences::ReloadForTests();
    }

    static std::vector<std::string> Events() {
        // Returns a copy of the names, which stays valid when a test clears the recorded events
        // afterwards.
        std::vector<std::string> names;
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded()) names.push_back(e.name);
        return names;
    }
    static bool Tracked(const std::string& name) {
        const std::vector<std::string> names = Events();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    /// The events from `first` on, in order, as far as they go.
    static std::vector<std::string> EventsFrom(const std::string& first) {
        std::vector<std::string> names = Events();
        const auto at = std::find(names.begin(), names.end(), first);
        // If `first` was never recorded, both iterators are the end and the list is empty, so a
        // comparison with the expected events fails plainly.
        return {at, names.end()};
    }
    CommandPopup* Notice() { return popups->GetActiveFrame<CommandPopup>(); }
    std::string NoticeText() {
        CommandPopup* notice = Notice();
        return notice && notice->messageText ? notice->messageText->GetText() : "<none>";
    }
    void Confirm() {
        // A failed ASSERT in a helper leaves the helper only. The test itself goes on, but without
        // dereferencing a null notice.
        ASSERT_NE(Notice(), nullptr);
        Notice()->OnConfirmButtonClicked();
    }
    bool Waiting() { return popups->GetActiveFrame<WaitingPopup>() != nullptr; }
    static std::string Text(const char* key) { return Localization::GetContentOfKey(key, true); }
    // An unset reference counts as not shown. The flag is the button's own and says nothing about
    // its parents.
    static bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->GetGameObject().ActiveSelf(); }
    /// The sign-in buttons shown, by name.
    std::vector<std::string> ShownButtons() {
        std::vector<std::string> out;
        // The order of this table is the order of the names in the result, so expected lists have
        // to follow it: PlayNow, SignIn, Back, QID, Games, GameCenter, Guest, and then Warning.
        for (auto [name, button] : std::vector<std::pair<const char*, Engine::Ref<Engine::Button>*>>{{"PlayNow", &panel->btnPlayNow},
                                                                                                     {"SignIn", &panel->btnSignIn},
                                                                                                     {"Back", &panel->btnBack},
                                                                                                     {"QID", &panel->btnQID},
                                                                                                     {"Games", &panel->btnGooglePlayGame},
                                                                                                     {"GameCenter", &panel->btnGameCenter},
                                                                                                     {"Guest", &panel->btnGuest}})
            if (Shown(*button)) out.push_back(name);
        if (panel->qidWarningText->GetGameObject().ActiveSelf()) out.push_back("Warning");
        return out;
    }
    /// Runs frames until the screen leaves `from`.
    bool Leave(State from) {
        return Run([&] { return panel->state != from; });
    }
    /// The backend goes away: the connection is pointed at a port where nothing listens.
    void Down() {
        conn->DevURL = "http://127.0.0.1:9";
        conn->Restart();
        Frames(1);
        ASSERT_FALSE(conn->IsConnected());
    }
    /// The backend is back: the connection opens again, in frames of almost no time.
    bool Up() {
        conn->DevURL = server.Url();
        conn->Restart();
        // The socket needs real time to open, but frames of 0.0001 seconds hardly move the
        // countdowns. Tests can therefore compare a timer before and after a reconnection.
        return server.WaitFor([&] { return conn->IsConnected(); }, 10.0, [] { Engine::Loop::Frame(1e-4); });
    }
    /// Runs frames of `dt` seconds for `seconds` of frame time.
    static void Advance(double seconds, double dt = 1.0 / 60.0) {
        // The margin absorbs rounding. Ten steps of 0.1 add up to slightly less than 1.0, and
        // without it an eleventh frame would run.
        for (double t = 0; t < seconds - 1e-9; t += dt) Engine::Loop::Frame(dt);
    }
    /// Answers "getServer" with servers that all measure `ms` (through one address endpoint).
    void Servers(const std::vector<std::string>& names, int ms = 42) {
        http.Route("/ip", 200, R"({"external_ip":"127.0.0.1"})");
        // The answer is stored under the address that the endpoint returns, not under the endpoint
        // itself. All listed servers share it, so they all measure the same time.
        pinger.answers["127.0.0.1"] = {ms, 0};
        Json list = Json::array();
        // An empty list of names skips the loop and answers with an empty array, which is a valid
        // reply and not a failure.
        for (const std::string& name : names)
            list.push_back({{"name", name}, {"status", "low"}, {"count", 1}, {"ip", http.HostPort() + "/ip"}, {"env", "dev"}});
        Answer("getServer", list);
    }
    /// Takes the screen to the server step and runs until the list is shown.
    bool ToServerStep() {
        // Sets the id and the state by hand in place of a sign-in. A test calls Servers first,
        // since the step asks the backend for its list.
        panel->qid = "player-1";
        panel->state = State::SelectServer;
        panel->ShowUIState();
        return Run([&] { return Shown(panel->btnEnter); });
    }

    Engine::Testing::TempFolder temp;
    std::shared_ptr<Engine::ScriptedAuthentication> auth = std::make_shared<Engine::ScriptedAuthentication>();
    std::shared_ptr<Engine::ScriptedGamesPlatformClient> games = std::make_shared<Engine::ScriptedGamesPlatformClient>();
    std::shared_ptr<RecordingLobby> lobby = std::make_shared<RecordingLobby>();
    LoopbackHttpServer http;
    FakePinger pinger;
    // The three pointers below belong to engine objects and are not deleted here.
    PopupHUD* popups = nullptr;
    FakeLegacyLogin* legacy = nullptr;
    LoginPanel* panel = nullptr;
};

TEST_F(LoginTest, FirstLoginPicksTheStateFromTheAuthenticationService) {
    panel->FirstLogin();
    // No stored token and nobody signed in: the recovery choice appears without a single call to
    // the authentication service.
    EXPECT_EQ(panel->state, State::ShowRecoverAccount);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"PlayNow", "SignIn"}));
    EXPECT_TRUE(auth->calls.empty());

    auth->sessionToken = true;  // a stored token: the anonymous sign-in runs
    panel->FirstLogin();
    // The state is already SignIn when FirstLogin returns, and its buttons are hidden while the
    // sign-in runs in later frames.
    EXPECT_EQ(panel->state, State::SignIn);
    EXPECT_TRUE(ShownButtons().empty());
    ASSERT_TRUE(Leave(State::SignIn));
    EXPECT_EQ(panel->state, State::CheckSecureAccount);
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(auth->calls, (std::vector<std::string>{"SignInAnonymously", "GetPlayerInfo"}));
    EXPECT_TRUE(Tracked("login_anonymous_success"));
    // The id comes from the scripted service, and later tests look for it in requests and on the
    // server step.
    EXPECT_EQ(panel->qid, "player-1");

    // An existing sign-in goes straight to the identity check, with no second anonymous sign-in.
    panel->FirstLogin();  // signed in now
    EXPECT_EQ(panel->state, State::CheckSecureAccount);
}

TEST_F(LoginTest, ShowUIStateLeavesTheBlankCellsOfItsTableAlone) {
    // Switched on by hand, because the sign-in options say nothing about these two. Their staying
    // on shows that a blank cell means "leave as it is" and not "hide".
    for (auto* b : {&panel->btnGameCenter, &panel->btnGuest}) (*b)->GetGameObject().SetActive(true);
    panel->state = State::ShowSignInMethod;
    panel->ShowUIState();
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Back", "QID", "Games", "GameCenter", "Guest", "Warning"}));
    // The row for this state is blank throughout, so the screen looks the same while it waits for
    // the connection.
    panel->state = State::WaitConnectedToSignInOldAccount;
    panel->ShowUIState();  // nothing changes
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Back", "QID", "Games", "GameCenter", "Guest", "Warning"}));
    panel->state = State::SelectServer;
    panel->ShowUIState();  // Back untouched
    // This row hides the sign-in options but has no entry for Back, which stays on from before.
    // The recovery row that follows does hide it.
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Back"});
    panel->state = State::ShowRecoverAccount;
    panel->ShowUIState();
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"PlayNow", "SignIn"}));
}

TEST_F(LoginTest, PlayNowAndThePlatformOptionsFollowTheTransitionTable) {
    struct Case {
        const char* name;
        std::function<void()> act;
        State end;
        std::vector<std::string> events;  // in order, after "enter_login_scene"
    };
    // The fallback flag decides where a declined platform sign-in ends: when it is set the
    // anonymous sign-in follows, otherwise the player returns to the options. Play Now sets it,
    // and two cases set it by hand to stand for an earlier Play Now.
    const std::vector<Case> cases = {
        {"play now, platform cancelled",
         [this] { panel->btnPlayNow->Press(); },
         State::CheckSecureAccount,
         {"login_failed_ggplay_skip", "login_anonymous_success"}},
        {"platform option in state 1, cancelled",
         [this] {
             panel->btnSignIn->Press();
             panel->btnGooglePlayGame->Press();
         },
         State::ShowSignInMethod,
         {"login_failed_ggplay_skip"}},
        {"platform option cancelled after a Play Now left the fallback set",
         [this] {
             // Set before the options open, so the case also shows that opening them does not
             // clear it.
             panel->fallbackAnonymous = true;
             panel->btnSignIn->Press();
             panel->btnGooglePlayGame->Press();
         },
         State::CheckSecureAccount,
         {"login_failed_ggplay_skip", "login_anonymous_success"}},
        {"game centre in state 1",
         [this] {
             panel->btnSignIn->Press();
             panel->OnGameCenterButtonClicked();
         },
         State::ShowSignInMethod,
         {"login_failed_gamecenter_skip"}},
        {"game centre after Play Now set the fallback",
         [this] {
             panel->fallbackAnonymous = true;
             panel->OnGameCenterButtonClicked();
         },
         State::CheckSecureAccount,
         {"login_failed_gamecenter_skip", "login_anonymous_success"}},
        {"platform sign-in accepted, its code refused by the authentication service",
         [this] {
             // The platform accepts but the exchange of its code fails. The event then ends in
             // "_2" and not "_skip", and the anonymous sign-in still follows.
             games->status = Engine::SignInStatus::Success;
             auth->FailNext("SignInWithGamesCode", Engine::AuthenticationErrorKind::RequestFailed, "down");
             panel->btnPlayNow->Press();
         },
         State::CheckSecureAccount,
         {"login_failed_ggplay_2", "login_anonymous_success"}},
        {"anonymous sign-in refused",
         [this] {
             // With the last fallback refused there is nothing left to try, so the screen returns
             // to the recovery choice.
             auth->FailNext("SignInAnonymously", Engine::AuthenticationErrorKind::AuthenticationError, "no");
             panel->btnPlayNow->Press();
         },
         State::ShowRecoverAccount,
         {"login_failed_ggplay_skip", "login_failed_anonymous_1"}},
    };
    // With a backend, the check would run on to the server step and the expected end state would
    // be gone before it could be read.
    Down();  // the identity check waits in state 4 for a backend that stays away
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the token as well makes FirstLogin start each case from the recovery choice; a
        // token left by the case before would sign the player in at once.
        auth->SignOut(true);
        games->status = Engine::SignInStatus::Canceled;
        games->authenticated = false;
        panel->FirstLogin();
        // Reset after FirstLogin, so that a fallback left by the previous case cannot decide this
        // one.
        panel->fallbackAnonymous = false;
        // Cleared after the set-up, so the exact comparison below sees the events of this case's
        // action and none from FirstLogin.
        VexorTracking::Instance().ClearRecorded();
        c.act();
        ASSERT_TRUE(Run([&] { return panel->state != State::SignIn; }));
        Frames(3);
        EXPECT_EQ(panel->state, c.end);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(Waiting(), c.end == State::CheckSecureAccount);  // the identity check waits for the backend
    }
}

TEST_F(LoginTest, PlayNowWithoutInternetOnlyShowsTheNotice) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    panel->FirstLogin();
    VexorTracking::Instance().ClearRecorded();
    panel->btnPlayNow->Press();
    EXPECT_EQ(NoticeText(), Text("key_required_internet"));
    EXPECT_EQ(Notice()->txtConfirm->GetText(), Text("key_116"));
    // The image is hidden on this notice, unlike on the one for a failed event download.
    EXPECT_FALSE(Notice()->imgVA->GetGameObject().ActiveSelf());
    Confirm();
    Frames(3);
    EXPECT_EQ(panel->state, State::ShowRecoverAccount);
    EXPECT_TRUE(Events().empty());
    // The check comes before the platform is asked: neither a sign-in call nor a tracked event is
    // left behind.
    EXPECT_TRUE(games->calls.empty());
}

TEST_F(LoginTest, ALegacyIdCheckedWhileTheBackendIsDownWaitsThenChecksOnce) {
    // A result of 0 leads to the "not supported" notice. The next test answers 1 with an id and
    // gets a conversion.
    Answer("checkAccountExist", {{"result", 0}});
    Down();
    panel->btnSignIn->Press();
    panel->btnQID->Press();
    // The legacy sign-in has already succeeded at this point; it is the check of its id that waits
    // for the connection.
    EXPECT_EQ(panel->state, State::WaitConnectedToSignInOldAccount);
    EXPECT_TRUE(Tracked("show_qid"));
    Advance(2.0);
    EXPECT_EQ(panel->state, State::WaitConnectedToSignInOldAccount);
    ASSERT_TRUE(Up());
    ASSERT_TRUE(Run([&] { return NoticeText() != "<none>"; }, 15.0));
    // Two seconds of frames went by while waiting, yet a single request goes out once the backend
    // is back.
    EXPECT_EQ(server.EventsNamed("checkAccountExist").size(), 1u);
    EXPECT_NE(Sent("checkAccountExist").find("legacy-7"), std::string::npos);
    EXPECT_NE(NoticeText().find("legacy-7"), std::string::npos);  // key_old_qid_not_support with the id
    // The state stays SignIn while the notice is open. Its confirm, and not the failed check,
    // returns the player to the options and signs the legacy provider out.
    EXPECT_EQ(panel->state, State::SignIn);
    Confirm();
    EXPECT_EQ(panel->state, State::ShowSignInMethod);
    EXPECT_EQ(legacy->logouts, 1);
    EXPECT_TRUE(Tracked("login_failed_qid_no_support"));
}

TEST_F(LoginTest, ALegacyAccountIsConvertedOrTheConversionErrorLeadsBackToTheStart) {
    // The id given here is the account's id in the backend, and it differs from the legacy id the
    // provider reported.
    Answer("checkAccountExist", {{"result", 1}, {"id", "u9"}});
    Answer("convertOldAccount", Json::object());
    panel->OnQIDClick();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(NoticeText(), Localization::GetContentOfKey("key_convert_account_success_info", {{"[name]", "Google Play"}}));
    // The request joins two accounts: the new id is the player signed in by the authentication
    // service, and the old one is the "u9" from the check, not "legacy-7".
    EXPECT_NE(Sent("convertOldAccount").find("\"newUserId\":\"player-1\""), std::string::npos);
    EXPECT_NE(Sent("convertOldAccount").find("\"userId\":\"u9\""), std::string::npos);
    EXPECT_EQ(panel->qid, "player-1");
    EXPECT_TRUE(Tracked("login_qid_success"));
    Confirm();
    EXPECT_EQ(panel->state, State::CheckSecureAccount);
    EXPECT_EQ(legacy->logouts, 1);

    // The second round converts the same account but is refused. The notice names the legacy id,
    // which the player knows, and its confirm leads to the recovery choice.
    Refuse("convertOldAccount", 7);
    panel->OnQIDClick();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(NoticeText(), Localization::GetContentOfKey("key_convert_account_error", {{"[qid]", "legacy-7"}}));
    EXPECT_TRUE(Tracked("login_failed_qid_convert"));
    Confirm();
    EXPECT_EQ(panel->state, State::ShowRecoverAccount);
    EXPECT_FALSE(Waiting());

    legacy->fails = true;  // the provider fails: back to the options
    panel->OnQIDClick();
    // The fake fails before the click handler returns, so the state is read without running a
    // frame.
    EXPECT_EQ(panel->state, State::ShowSignInMethod);
    EXPECT_TRUE(Tracked("qid_login_error"));
}

TEST_F(LoginTest, TheIdentityCheckWritesTheLoginTypeAndGoesToTheServerStep) {
    struct Case {
        std::vector<std::string> identities;
        ELoginType before, after;
        bool ftue;
    };
    // The first identity in list order that is known decides: facebook is passed over, and
    // Apple-Game-Center comes before google-play-games in the third row. No identities at all make
    // the player a guest, even after Google. Identities without a known one leave the stored type
    // alone, so the last two rows end as they began. The flag is true exactly where the result is
    // Guest.
    const std::vector<Case> cases = {
        {{"google-play-games"}, ELoginType::None, ELoginType::Google, false},
        {{"Apple-Game-Center"}, ELoginType::None, ELoginType::GameCenter, false},
        {{"facebook", "Apple-Game-Center", "google-play-games"}, ELoginType::None, ELoginType::GameCenter, false},  // first match
        {{}, ELoginType::Google, ELoginType::Guest, true},
        {{"facebook"}, ELoginType::Google, ELoginType::Google, false},
        {{"facebook"}, ELoginType::Guest, ELoginType::Guest, true},
    };
    const std::filesystem::path file = temp.path / "logindatas.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.identities));
        auth->identities.clear();
        for (const std::string& type : c.identities) auth->identities.push_back({type, "id"});
        auth->SignOut(true);
        // Set after the sign-out, which is asked to clear the token. With it, FirstLogin takes the
        // anonymous path to the identity check.
        auth->sessionToken = true;
        // A save still under way from the previous case could write the file again after its
        // removal, so pending saves finish first.
        Engine::DataFiles::FinishSaves();
        std::filesystem::remove(file);
        LocalDataManager::Instance().loginLocalData.SetTypeLogin(c.before);
        // Cleared so that a true at the end can come only from this case's check.
        panel->needCheckFTUE = false;
        VexorTracking::Instance().ClearRecorded();
        panel->FirstLogin();
        ASSERT_TRUE(Run([&] { return panel->state == State::SelectServer; }));
        EXPECT_EQ(LocalDataManager::Instance().loginLocalData.TypeLogin(), c.after);
        EXPECT_EQ(panel->needCheckFTUE, c.ftue);
        EXPECT_EQ(EventsFrom("login_anonymous_success"), (std::vector<std::string>{"login_anonymous_success", "select_server"}));
        // Read from the disk, not from memory, to show that the type was really saved, as a number
        // under "tlg".
        const std::optional<std::string> text = Engine::DataFiles::ReadFile(file);
        ASSERT_TRUE(text);
        EXPECT_EQ(Json::parse(*text), (Json{{"tlg", static_cast<int>(c.after)}}));
    }
}

TEST_F(LoginTest, LogoutWipesTheDeviceAndRunsFirstLoginEvenWhenTheSignOutFails) {
    auto failing = std::make_shared<FailingSignOut>();
    Engine::PlayerAuthentication::Install(failing);
    // A file in a subfolder. It survives the logout, which wipes files directly in the data folder
    // and does not go into folders.
    const std::filesystem::path nested = temp.path / "SettingGamePlay" / "ButtonInGame";
    std::filesystem::create_directories(nested.parent_path());
    std::ofstream(temp.path / "a.json") << "{}";
    std::ofstream(nested) << "{}";
    Engine::Preferences::SetString("language", "en");
    LocalDataManager::Instance().loginLocalData.SetTypeLogin(ELoginType::Google);
    // FirstLogin may have been logged before, so the check is for one more entry and not for a
    // fixed number.
    const int before = log.Count(LogLevel::Log, "[LoginPanel] FirstLogin");
    panel->Logout();
    // No frame runs after Logout, so the wipe, the sign-outs and FirstLogin have all taken place
    // by the time it returns.
    EXPECT_FALSE(std::filesystem::exists(temp.path / "a.json"));
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_FALSE(Engine::Preferences::HasKey("language"));
    EXPECT_EQ(LocalDataManager::Instance().loginLocalData.TypeLogin(), ELoginType::None);
    EXPECT_TRUE(log.Has(LogLevel::Log, "Logout success with result: True"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "[LoginPanel] authentication sign-out failed: sign-out refused"));
    // The sign-out threw, and the token was cleared all the same. Without that step FirstLogin
    // would find a token and sign the same player in again.
    EXPECT_EQ(failing->calls, std::vector<std::string>{"ClearSessionToken"});
    EXPECT_EQ(log.Count(LogLevel::Log, "[LoginPanel] FirstLogin"), before + 1);
    EXPECT_EQ(panel->state, State::ShowRecoverAccount);
}

TEST_F(LoginTest, DeleteAccountLogsAFailedUnlinkSkipsTheRestOfItsStepAndStillWipes) {
    auth->identities = {{"google-play-games", "g"}, {"apple-game-center", "a"}};
    auth->sessionToken = true;
    panel->FirstLogin();
    ASSERT_TRUE(Run([&] { return panel->state == State::SelectServer; }));
    auth->calls.clear();
    // The first of two unlinks fails. The expected calls show what this skips: the second unlink
    // and the deletion of the account. The sign-out and the clearing of the token still run.
    auth->FailNext("UnlinkGames", Engine::AuthenticationErrorKind::RequestFailed, "offline");
    std::ofstream(temp.path / "a.json") << "{}";
    panel->DeleteAccount();
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(Run([&] { return panel->state == State::ShowRecoverAccount; }));
    EXPECT_EQ(auth->calls, (std::vector<std::string>{"UnlinkGames", "SignOut", "ClearSessionToken"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "[LoginPanel] unlinking the platform games account failed: offline"));
    EXPECT_FALSE(std::filesystem::exists(temp.path / "a.json"));
    EXPECT_FALSE(Waiting());

    auth->calls.clear();  // nothing noted: the account is deleted straight away
    auth->identities.clear();
    // A token is needed so that FirstLogin signs in by itself and reaches the server step again.
    auth->sessionToken = true;
    panel->FirstLogin();
    ASSERT_TRUE(Run([&] { return panel->state == State::SelectServer; }));
    auth->calls.clear();
    panel->DeleteAccount();
    ASSERT_TRUE(Run([&] { return panel->state == State::ShowRecoverAccount; }));
    // The deletion brings its own sign-out, the one marked "clear". The SignOut and
    // ClearSessionToken after it are the same closing pair as in the failed case above.
    EXPECT_EQ(auth->calls, (std::vector<std::string>{"DeleteAccount", "SignOut:clear", "SignOut", "ClearSessionToken"}));
}

TEST_F(LoginTest, TheLanguageDropDownPassesTheCodeToTheAccountSdk) {
    const std::vector<std::string> languages = Localization::GetLanguageList();
    ASSERT_GE(languages.size(), 2u);
    // The drop-down lists the languages in the order of GetLanguageList, so choosing index 1 must
    // select the second one.
    panel->dropLanguage->SetValue(1);
    EXPECT_EQ(Localization::GetCurrentLanguage(), languages[1]);
    EXPECT_EQ(Localization::GetCurrentLanguageIndex(), 1);
}

// The server step.

TEST_F(LoginTest, ServerRowsShowTheLoadTextAndThePingColouredByItsCappedValue) {
    // The fields are name, status, player count, address, environment and measured ping; the row
    // shows the name, the status as a load text and the ping.
    EXPECT_EQ(LoginPanel::ServerRowText({"Asia-1", "low", 0, "", "dev", 42}),
              "<pos=2%>Asia-1<pos=50%>" + Text("key_low") + "<pos=80%><b><color=green>Ping: 42ms");
    // The rows sit on the limits: 99 is still green, 100 to 199 yellow, 200 and above red. A ping
    // of 1500 is shown as 999. An empty status reads like "full", so a status the table does not
    // know counts as a busy server.
    const std::vector<std::tuple<std::string, int, std::string>> rows = {
        {"medium", 1500, "<pos=2%>S<pos=50%>" + Text("key_medium") + "<pos=80%><b><color=red>Ping: 999ms"},
        {"full", 99, "<pos=2%>S<pos=50%>" + Text("key_hot") + "<pos=80%><b><color=green>Ping: 99ms"},
        {"", 100, "<pos=2%>S<pos=50%>" + Text("key_hot") + "<pos=80%><b><color=yellow>Ping: 100ms"},
        {"low", 199, "<pos=2%>S<pos=50%>" + Text("key_low") + "<pos=80%><b><color=yellow>Ping: 199ms"},
        {"low", 200, "<pos=2%>S<pos=50%>" + Text("key_low") + "<pos=80%><b><color=red>Ping: 200ms"},
    };
    for (const auto& [status, ping, text] : rows) EXPECT_EQ(LoginPanel::ServerRowText({"S", status, 0, "", "dev", ping}), text);
}

TEST_F(LoginTest, TheListArmsTheAutoEnterWhichCountsDownInGameTime) {
    Servers({"Asia-1", "Asia-2"});
    ASSERT_TRUE(ToServerStep());
    EXPECT_EQ(panel->listServer->Options().size(), 2u);
    EXPECT_EQ(panel->listServer->Options()[0].text, LoginPanel::ServerRowText({"Asia-1", "low", 1, "", "dev", 42}));
    // The arrival of the list starts the countdown; the player does not have to touch anything.
    EXPECT_TRUE(panel->autoEnterServer);
    EXPECT_TRUE(panel->goLanguage->ActiveSelf());
    EXPECT_TRUE(panel->chooseServerText->ActiveSelf());
    EXPECT_NE(panel->accountId->GetText().find(": player-1"), std::string::npos);
    EXPECT_FALSE(Waiting());

    Engine::Time::SetTimeScale(0.0f);  // the countdown counts game time
    Advance(2.0);
    // Two seconds of frames with game time stopped leave the full five seconds.
    EXPECT_FLOAT_EQ(panel->autoSignInTime, 5.0f);
    Engine::Time::SetTimeScale(1.0f);

    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 400 frames ends the loop if the countdown never fires, so the test fails and
    // does not hang.
    while (server.EventsNamed("signin").empty() && frames < 400) {
        const std::string text = panel->enterText->GetText();
        // Texts are noted when they change, so several frames showing the same second give one
        // entry.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        // 0.2890625 is 37/128, which binary floating point holds exactly. The remaining time
        // therefore collects no rounding error and the number of frames can be checked exactly.
        Engine::Loop::Frame(0.2890625);
        ++frames;
        if (panel->autoEnterServer == false) break;
    }
    // The seconds are rounded up: 5.0 shows 5, and the last 11/128 of a second still shows 1. No 0
    // is ever shown.
    std::vector<std::string> expected;
    for (const char* s : {"5", "4", "3", "2", "1"})
        expected.push_back(Localization::GetContentOfKey("key_auto_sign_in", {{"[seconds]", s}}));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(frames, 18);  // 17 steps of 37/128 s leave 11/128 s; Enter in the frame the count goes below 0
    EXPECT_FALSE(panel->autoEnterServer);
    // The timer is back at its full length, ready for the next time it is armed.
    EXPECT_FLOAT_EQ(panel->autoSignInTime, 5.0f);
    ASSERT_TRUE(Run([&] { return !server.EventsNamed("signin").empty(); }));
    // Nobody chose a server, so the first one listed is entered.
    EXPECT_NE(Sent("signin").find("Asia-1"), std::string::npos);
    EXPECT_TRUE(Tracked("request_signin"));
}

TEST_F(LoginTest, AnOpenDropDownDisarmsTheAutoEnterUntilTheNextList) {
    Servers({"Asia-1"});
    ASSERT_TRUE(ToServerStep());
    // 32 frames of a tenth leave about 1.8 seconds. The checks below expect 5.0, which shows that
    // opening the list resets the countdown and does not merely pause it.
    Advance(3.2, 0.1);
    panel->listServer->Show();
    Frames(1);
    EXPECT_FALSE(panel->autoEnterServer);
    EXPECT_FLOAT_EQ(panel->autoSignInTime, 5.0f);
    EXPECT_FALSE(panel->enterText->GetGameObject().ActiveSelf());
    panel->listServer->Hide();
    // Twice the length of the countdown, so a timer that had merely been paused would have signed
    // in by now.
    Advance(10.0, 0.1);
    EXPECT_TRUE(server.EventsNamed("signin").empty());
    panel->ListServer();  // a new list arms it again
    ASSERT_TRUE(Run([&] { return panel->autoEnterServer; }));
}

TEST_F(LoginTest, AnEmptyListLeavesTheAutoEnterOffAndEnterDoesNothing) {
    Servers({});
    // The Enter button appears for an empty list too, so this wait succeeds and the press below
    // has a button to act on.
    ASSERT_TRUE(ToServerStep());
    EXPECT_TRUE(panel->serverList.empty());
    EXPECT_FALSE(panel->autoEnterServer);
    panel->btnEnter->Press();
    Frames(3);
    EXPECT_TRUE(server.EventsNamed("signin").empty());
    EXPECT_FALSE(Waiting());
    // The press is stopped before the sign-in begins: no request, no waiting popup and no tracked
    // event, just the warning in the log.
    EXPECT_FALSE(Tracked("request_signin"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[LoginPanel] Enter without a server to enter (0 listed, 0 chosen)"));
}

TEST_F(LoginTest, TheReconnectionBudgetIsSharedByEveryWaitAndCountsUnscaledTime) {
    Servers({"Asia-1"});
    Down();
    panel->qid = "player-1";
    panel->state = State::SelectServer;
    panel->ShowUIState();
    EXPECT_TRUE(panel->waitReconnectState);
    EXPECT_TRUE(Waiting());
    Engine::Time::SetTimeScale(0.0f);  // the budget runs on
    // Ten seconds of real frame time take the budget from 30 to 20, although game time stands
    // still.
    Advance(10.0);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(panel->waitReconnectTime, 20.0f, 0.05f);
    ASSERT_TRUE(Up());
    Engine::Loop::Frame(1e-4);
    EXPECT_FALSE(panel->waitReconnectState);
    // A connection that returns ends the wait but does not refill the budget, so the next wait
    // starts with about 20 seconds.
    EXPECT_NEAR(panel->waitReconnectTime, 20.0f, 0.05f);
    ASSERT_TRUE(Run([&] { return Shown(panel->btnEnter); }));

    // Cleared so that the list of events below holds the shutdown alone.
    VexorTracking::Instance().ClearRecorded();
    Down();
    panel->ShowUIState();
    // Just short of the 20 seconds left. The 0.2 that follow bring the wait to 20.1 and the notice
    // appears; with a fresh budget it would have taken 30.
    Advance(19.9);
    EXPECT_EQ(Notice(), nullptr);
    Advance(0.2);
    EXPECT_EQ(NoticeText(), Text("key_server_shutdown"));
    EXPECT_EQ(Events(), std::vector<std::string>{"server_shutdown"});
    // The budget is refilled once it has run out, not when the connection returns.
    EXPECT_FLOAT_EQ(panel->waitReconnectTime, 30.0f);
}

TEST_F(LoginTest, TheShutdownNoticeListsAgainAfterThreeSecondsOfGameTime) {
    Down();
    panel->qid = "player-1";
    panel->state = State::SelectServer;
    panel->ShowUIState();
    // Just past the full budget of 30 seconds, which a fresh panel starts with.
    Advance(30.1);
    ASSERT_EQ(NoticeText(), Text("key_server_shutdown"));
    EXPECT_FALSE(panel->waitReconnectState);
    Confirm();
    // The waiting popup covers the delay, so the confirm has a visible effect at once although
    // nothing is asked yet.
    EXPECT_TRUE(Waiting());
    Engine::Time::SetTimeScale(0.0f);
    Advance(5.0);
    EXPECT_FALSE(panel->waitReconnectState);  // the delay counts game time
    Engine::Time::SetTimeScale(1.0f);
    // 2.9 seconds are not enough; with the 0.2 below, 3.1 seconds of game time have passed and the
    // list is asked for again.
    Advance(2.9);
    EXPECT_FALSE(panel->waitReconnectState);
    Advance(0.2);
    EXPECT_TRUE(panel->waitReconnectState);  // a new 30 s wait
    // Up to a tenth of a second of the new wait may already have run, hence the wide tolerance.
    EXPECT_NEAR(panel->waitReconnectTime, 30.0f, 0.2f);
}

TEST_F(LoginTest, AFailedListShowsTheTimeOutNoticeWhoseConfirmAsksAgain) {
    // The code is carried into the log line checked below, while the notice itself shows a general
    // time-out text.
    Refuse("getServer", 9);
    panel->qid = "player-1";
    panel->state = State::SelectServer;
    panel->ShowUIState();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(NoticeText(), Text("key_request_timeout"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "List server error:9"));
    EXPECT_TRUE(Tracked("fail_list_server"));
    Confirm();
    // One request from the step and one from the confirm; the panel does not ask again by itself
    // before the notice is confirmed.
    ASSERT_TRUE(Run([&] { return server.EventsNamed("getServer").size() == 2; }));
}

TEST_F(LoginTest, SigninFailuresShowTheirNoticeAndLeaveTheChoiceOpen) {
    Servers({"Asia-1"});
    ASSERT_TRUE(ToServerStep());
    // Code 3 has a text of its own. Code 5 gets the general sign-in failure, the same text that a
    // lost connection shows further down.
    for (const auto& [code, key] : std::vector<std::pair<int, const char*>>{{3, "key_account_logged"}, {5, "key_signin_server_fail"}}) {
        Refuse("signin", code);
        panel->btnEnter->Press();
        // Enter stops the countdown, which could otherwise send a second sign-in while the first
        // is out.
        EXPECT_FALSE(panel->autoEnterServer);
        EXPECT_TRUE(Waiting());  // while the sign-in is out
        ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
        EXPECT_EQ(NoticeText(), Text(key));
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(Tracked("fail_signin"));
        Confirm();
        // The state has not moved, so the next round can press Enter again without listing the
        // servers anew.
        EXPECT_EQ(panel->state, State::SelectServer);
    }
    // A sign-in that fails at once, with the backend gone, shows its notice and no waiting screen.
    Down();
    // The rounds above have already recorded "fail_signin", so the check below would pass without
    // a new failure.
    VexorTracking::Instance().ClearRecorded();
    panel->OnEnterButtonClicked();
    // No frame runs after the call: with no connection the failure comes back inside it, and a
    // waiting popup opened afterwards would have nothing left to close it.
    EXPECT_EQ(NoticeText(), Text("key_signin_server_fail"));
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Tracked("fail_signin"));
}

// The entry chain.

/// The server step with a scene loader, the race parameters and the backend's answers to the
/// entry chain for a player at `level`.
class EntryTest : public LoginTest {
protected:
    EntryTest() {
        Vexor::Drivora::GameScenes::Register();
        Engine::GameObject& loader = Engine::GameObject::Create("SceneManager");
        // Inactive while the component is added, so that IsPersistent is already set when the
        // object starts. The race parameters below are built in the same way.
        loader.SetActive(false);
        loader.AddComponent<Vexor::Drivora::SceneManager>().IsPersistent = true;
        loader.SetActive(true);
        Engine::GameObject& race = Engine::GameObject::Create("GameManager");
        race.SetActive(false);
        race.AddComponent<Vexor::Drivora::GameManager>().IsPersistent = true;
        race.SetActive(true);
        // A session that differs from the fixture's "s1", so later requests show whether the chain
        // took over the new one.
        Answer("signin", {{"session", "s2"}});
        Answer("loadUserProfile", {{"id", "u7"}});
        Answer("startGameLevel", {{"count", 1}});
        // One server, so Enter needs no choice.
        Servers({"Asia-1"});
    }
    /// Answers the user data of a player at `level`, with `liveEvent` as the live event's reply.
    void UserData(int level, const Json& liveEvent = {{"hasEvent", false}}) {
        Answer("getUserProfile", {{"username", "Ann"},
                                  {"level", level},
                                  {"exp", 0},
                                  {"mmr", 1000},
                                  {"cash", 1},
                                  {"diamond", 1},
                                  {"selectCarId", 8},
                                  {"selectGender", "Male"},
                                  {"trophy", 0},
                                  {"highestTrophy", 0},
                                  {"selectAvatar", 0},
                                  {"location", "France"},
                                  {"olderQID", ""}});
        Answer("getCurrentGender", {{"selectGender", 1}, {"genderData", Json::array()}});
        Answer("getCarsConfig", Json::array());
        // The owned car has the same id as the selected car in the profile above.
        Answer("getCarsOwned", Json::array({{{"carId", 8}, {"level", 1}, {"xp", 0}}}));
        Answer("getInventoryConfig", Json::object());
        Answer("getAllItems", Json::array());
        Answer("getUnlockGameLevel", Json::array());
        Answer("getUpcomingEvent", liveEvent);
    }
    /// The account save set on the device holds a player at `level`.
    static void LocalLevel(int level) {
        SaveDataManager& saves = SaveDataManager::Instance();
        // Load, change, save, unload: the level reaches the disk and the memory is dropped again,
        // so the entry chain reads it from the device as it would for a returning player.
        saves.Preload();
        saves.userProfile.SetLevel(level);
        saves.SaveData();
        saves.Unload();
    }
    /// Lists the servers, presses Enter and runs until the entry has loaded its scene.
    bool Enter(double seconds = 10.0) {
        if (!ToServerStep()) return false;
        panel->btnEnter->Press();
        // Waits for a scene reported to the lobby. Tests in which a notice interrupts the chain
        // press Enter themselves, since no scene would come until it is answered.
        return Run([&] { return !lobby->entered.empty(); }, seconds);
    }
};

TEST_F(EntryTest, TheChainSignsInLoadsTheUserAndGoesToTheGarageOnceTheTutorialIsDone) {
    UserData(1);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(lobby->entered, std::vector<std::string>{"Garage"});
    EXPECT_TRUE(log.Has(LogLevel::Log, "Play lobbyBGm"));
    // The exact order of the chain: the request, the accepted sign-in, the profile load, its end,
    // and the entry into the scene. An extra or repeated event fails the comparison.
    EXPECT_EQ(EventsFrom("request_signin"),
              (std::vector<std::string>{"request_signin", "login_game", "begin_load_profile", "finish_login", "finish_scene_login"}));
    EXPECT_NE(Sent("loadUserProfile").find("\"qid\":\"player-1\""), std::string::npos);
    // The profile is loaded with the session from the sign-in answer, so the chain must store it
    // before it sends this request.
    EXPECT_NE(Sent("loadUserProfile").find("\"session\":\"s2\""), std::string::npos);
    EXPECT_TRUE(CarsSaveData::Instance().GetCarDatabyID(8).IsOwnedCar());
    EXPECT_TRUE(SaveDataManager::Instance().IsLoaded());
    EXPECT_TRUE(games->calls.empty());  // no link prompt
}

TEST_F(EntryTest, AFreshPlayerGoesToTheTutorialRaceWithTheTutorialCar) {
    lobby->tutorial = true;
    UserData(1);
    ASSERT_TRUE(ToServerStep());
    panel->btnEnter->Press();
    // Waits for the chain's last event and not for a scene name, because the race parameters are
    // what this test reads.
    ASSERT_TRUE(Run([&] { return Tracked("finish_scene_login"); }));
    const Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->CarId, ILobbyEntry::kStarterCarId);
    EXPECT_EQ(race->ModePlay, Vexor::Drivora::EModePlay::Story);
    EXPECT_EQ(race->ChapterIndex, 0);
    EXPECT_EQ(race->RaceTrackIndex, 0);
    EXPECT_FALSE(Waiting());
}

/// A player's level and whether it has a linked identity, and whether the link prompt comes.
struct LinkCase {
    int level;
    // True stands for a player with no linked identity; the test turns it into the check flag and
    // the Guest login type.
    bool guest;
    bool prompted;
};

// Joins the entry fixture with the parameter interface, so TEST_P can use its helpers together
// with GetParam.
class LinkPromptTest : public EntryTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkPromptTest, AGuestFromLevelThreeMeetsTheLinkPromptAndALinkWritesTheLoginType) {
    const LinkCase c = GetParam();
    // The backend reports level 1 throughout, while the save on the device holds the level of the
    // case. A prompt at level 3 therefore shows that the device's level decides.
    UserData(1);
    LocalLevel(c.level);
    // The platform accepts, so a prompt that appears runs through to a completed link.
    games->status = Engine::SignInStatus::Success;
    panel->needCheckFTUE = c.guest;
    LocalDataManager::Instance().loginLocalData.SetTypeLogin(c.guest ? ELoginType::Guest : ELoginType::Google);
    ASSERT_TRUE(Enter());
    // A call to the games platform is the sign that the prompt came.
    EXPECT_EQ(!games->calls.empty(), c.prompted);
    EXPECT_EQ(Tracked("login_ggplay_success"), c.prompted);
    if (!c.prompted) return;
    // The link turns the stored type from Guest into Google.
    EXPECT_EQ(LocalDataManager::Instance().loginLocalData.TypeLogin(), ELoginType::Google);
    EXPECT_EQ(UserDataManager::Instance().Profile().name, "Player");  // the games account's name
    EXPECT_FALSE(server.EventsNamed("setUsername").empty());
    // The link is the last call to the authentication service, made with the code the games
    // platform handed out.
    EXPECT_EQ(auth->calls.back(), "LinkWithGamesCode:code-1");
}

// Each of the first two cases fails one condition: a guest below level 3, and a linked player at
// level 3. The third meets both and is prompted.
INSTANTIATE_TEST_SUITE_P(Levels, LinkPromptTest,
                         ::testing::Values(LinkCase{2, true, false}, LinkCase{3, false, false}, LinkCase{3, true, true}));

TEST_F(EntryTest, AFailedLinkOrACancelledPromptGoesOnWithTheEventCheck) {
    UserData(1);
    // Well above the level from which guests are prompted, so the flag and the declined sign-in
    // decide this case.
    LocalLevel(5);
    panel->needCheckFTUE = true;
    games->status = Engine::SignInStatus::Canceled;
    ASSERT_TRUE(ToServerStep());
    panel->btnEnter->Press();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(NoticeText(), Text("key_link_account_guest"));
    EXPECT_TRUE(Tracked("link_ggplay_skip_failed"));
    // The chain stands still behind the notice; "finish_login" follows after the confirm, even
    // though the link failed.
    EXPECT_FALSE(Tracked("finish_login"));
    Confirm();
    ASSERT_TRUE(Run([&] { return !lobby->entered.empty(); }));
    EXPECT_TRUE(Tracked("finish_login"));
}

TEST_F(EntryTest, ALiveEventWhoseDownloadFailsShowsTheRetryNotice) {
    // The label in db_id belongs to no content, so the event's download must fail.
    UserData(1, {{"hasEvent", true},
                 {"event",
                  {{"db_id", "no_such_label"},
                   {"name", "key_event"},
                   {"description", "d"},
                   {"enable", true},
                   {"itemId", 10104},
                   {"infoURL", ""},
                   {"start", {{"_seconds", 0}, {"_nanoseconds", 0}}},
                   {"end", {{"_seconds", 1}, {"_nanoseconds", 0}}},
                   {"type", 0}}}});
    ASSERT_TRUE(ToServerStep());
    panel->btnEnter->Press();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(NoticeText(), Text("key_212"));
    EXPECT_EQ(Notice()->txtConfirm->GetText(), Text("key_56"));
    EXPECT_TRUE(Notice()->imgVA->GetGameObject().ActiveSelf());  // this notice keeps its image
    EXPECT_TRUE(Tracked("fail_load_event"));
    // A failed download holds the entry back; no scene is reached behind the notice.
    EXPECT_TRUE(lobby->entered.empty());
    // The first failure is already recorded. Once it is cleared, the wait below can end only with
    // a new attempt.
    VexorTracking::Instance().ClearRecorded();
    Confirm();
    ASSERT_TRUE(Run([&] { return Tracked("fail_load_event"); }));  // the download runs again
    // Recorded after the clearing as well, so the retry repeats the step that tracks
    // "finish_login" and not the download alone.
    EXPECT_TRUE(Tracked("finish_login"));
}

TEST_F(EntryTest, AFailedProfileLoadShowsTheSignInNoticeAndLeavesTheChoiceOpen) {
    // The sign-in itself is accepted; it is the next request of the chain that is refused.
    Refuse("loadUserProfile", 4);
    ASSERT_TRUE(ToServerStep());
    panel->btnEnter->Press();
    ASSERT_TRUE(Run([&] { return Notice() != nullptr; }));
    EXPECT_EQ(NoticeText(), Text("key_signin_server_fail"));
    EXPECT_TRUE(Tracked("fail_profile"));
    EXPECT_FALSE(Waiting());
    // The chain stops at the first failure: the user data that would follow the profile is never
    // asked for.
    EXPECT_TRUE(server.EventsNamed("getUserProfile").empty());
}
