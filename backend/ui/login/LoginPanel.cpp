/*
 * Runs the login screen as a state machine: buttons and sign-in answers set state, ShowUIState
 * applies it to the controls, and Update polls the states that wait for something. A successful
 * sign-in leads to CheckSecureAccount, which waits for the backend connection, stores the login
 * type and moves on to SelectServer. Failures go to FallbackRule or back to one of the two button
 * states. Provider answers and notice actions hold a Ref to the panel, as they may arrive after it
 * is gone. Logout and account deletion clear the device's data and start again at FirstLogin.
 */
#include "backend/ui/login/LoginPanel.h"

#include <charconv>
#include <exception>
#include <utility>

#include "app/account/LocalDataManager.h"
#include "app/account/SignOutWipe.h"
#include "app/screens/WaitingPopup.h"
#include "app/tracking/VexorTracking.h"
#include "backend/account/LoginManager.h"
#include "backend/account/PluginsManager.h"
#include "backend/connection/WSConnection.h"
#include "backend/facades/WSSignIn.h"
#include "backend/facades/WSUser.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"

namespace Vexor::Drivora2 {
namespace {

Engine::IPlayerAuthentication& Auth() { return Engine::PlayerAuthentication::Current(); }

/// Waits for an authentication call to end. The caller's routine holds the task while it waits;
/// the condition only looks at it, since the scheduler may keep a condition past its routine.
Engine::WaitUntil Await(const Engine::AuthenticationTaskPtr& task) {
    const Engine::AuthenticationTask* watched = task.get();
    // A null task counts as ended, so the routine resumes at once and Failed then reports it.
    return Engine::WaitUntil([watched] { return !watched || watched->IsCompleted(); });
}

/// The tag of a failed call: `prefix` + "_1" for an authentication error, "_2" for a request failure.
std::string FailureTag(const std::string& prefix, const Engine::AuthenticationTaskPtr& task) {
    // With the prefix "ggplay", an authentication error gives "ggplay_1"; any other failure, a
    // null task included, gives "ggplay_2".
    return prefix + (task && task->ErrorKind() == Engine::AuthenticationErrorKind::AuthenticationError ? "_1" : "_2");
}

bool Failed(const Engine::AuthenticationTaskPtr& task) { return !task || task->IsFaulted(); }

void LogFailure(const char* step, const Engine::AuthenticationTaskPtr& task) {
    Engine::Log::Error("[LoginPanel] {0} failed: {1}", step, task ? task->Error() : std::string("no task"));
}

LoginManager* Providers() {
    LoginManager* manager = LoginManager::Instance();
    if (!manager) Engine::Log::Error("[LoginPanel] no sign-in providers in the scene");
    return manager;
}

}  // namespace

// Binds a member function to a Ref, so a listener that fires after the panel is destroyed does
// nothing.
std::function<void()> LoginPanel::While(void (LoginPanel::*action)()) {
    return [self = Engine::Ref<LoginPanel>(this), action] {
        if (LoginPanel* panel = self.Get()) (panel->*action)();
    };
}

bool LoginPanel::Connected() {
    const WSConnection* connection = WSConnection::Instance();
    return connection && connection->IsConnected();
}

void LoginPanel::ShowWaiting() {
    if (!PopupHUD::HasInstance()) return;
    PopupHUD* popups = PopupHUD::Instance();
    // CheckSecureAccount calls this on every frame while the connection is down, so the active
    // check keeps it from showing the popup again each time.
    if (!popups->GetActiveFrame<WaitingPopup>()) popups->Show<WaitingPopup>();
}

void LoginPanel::HideWaiting() {
    if (!PopupHUD::HasInstance()) return;
    PopupHUD* popups = PopupHUD::Instance();
    if (popups->GetActiveFrame<WaitingPopup>()) popups->Hide<WaitingPopup>();
}

// Uses no state of the panel, so callbacks can call it without one. Entries in values replace
// markers in the text, such as "[qid]" by the legacy id; with no values the plain lookup is used.
// The onConfirm action runs only from the popup.
void LoginPanel::Notice(const std::string& key, std::function<void()> onConfirm, const Localization::Placeholders& values,
                        const std::string& confirmKey, bool keepImage) {
    const std::string message = values.empty() ? Localization::GetContentOfKey(key, true) : Localization::GetContentOfKey(key, values);
    CommandPopup* notice = PopupHUD::HasInstance() ? PopupHUD::Instance()->Show<CommandPopup>() : nullptr;
    if (!notice) {
        Engine::Log::Error("[LoginPanel] no notice popup for {0}: {1}", key, message);
        return;
    }
    notice->SetMessage(message).SetTextConfirmText(Localization::GetContentOfKey(confirmKey, true)).SetOnConfirm(std::move(onConfirm));
    notice->ShowVA(keepImage);
}

// An unset button is skipped, so a layout may leave out buttons it does not offer.
void LoginPanel::Show(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

void LoginPanel::Start() {
    BasePanel::Start();
    const auto wire = [](const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
        if (button) button->OnClick().AddListener(std::move(action));
    };
    wire(btnEnter, While(&LoginPanel::OnEnterButtonClicked));
    wire(btnPlayNow, While(&LoginPanel::OnPlayNowButtonClicked));
    wire(btnSignIn, While(&LoginPanel::OnSignInButtonClicked));
    wire(btnBack, While(&LoginPanel::OnBackButtonClicked));
    wire(btnGuest, While(&LoginPanel::OnGuestClicked));
    wire(btnGooglePlayGame, While(&LoginPanel::OnGGPlayGameClicked));
    wire(btnGameCenter, While(&LoginPanel::OnGameCenterButtonClicked));
    wire(btnQID, While(&LoginPanel::OnQIDClick));
    if (dropLanguage)
        dropLanguage->OnValueChanged().AddListener([self = Engine::Ref<LoginPanel>(this)](int index) {
            if (LoginPanel* panel = self.Get()) panel->SelectLanguage(index);
        });
}

void LoginPanel::OnEnable() {
    BasePanel::OnEnable();
    // Set without notifying, because the value only mirrors the current language; a notification
    // would run SelectLanguage.
    if (dropLanguage) dropLanguage->SetValueWithoutNotify(Localization::GetCurrentLanguageIndex());
}

void LoginPanel::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    // Cleared on each show, so a wait left from an earlier opening does not make Update call
    // WaitReconnect when SelectServer is reached again.
    waitReconnectState = false;
    if (version) version->SetText("v" + Engine::Application::Version());
    BasePanel::OnShow(std::move(onCompleted), instant);
    QID::PluginsManager::SetLanguage(Localization::GetCurrentLanguage());
    VexorTracking::Instance().LogEnterLogin();
}

void LoginPanel::SelectLanguage(int index) {
    // Must come first: the next line reads the current language back to pass it to the account
    // SDK.
    Localization::SetLanguage(index);
    QID::PluginsManager::SetLanguage(Localization::GetCurrentLanguage());
}

// Picks the starting state: an existing sign-in goes straight to CheckSecureAccount, a stored
// session token starts the anonymous sign-in without asking, and otherwise the player gets the
// play and sign-in buttons. Logout and DeleteAccountFlow end here too, so they must have cleared
// the sign-in and the token before.
void LoginPanel::FirstLogin() {
    Engine::Log::Info("[LoginPanel] FirstLogin");
    state = LoginState::ShowRecoverAccount;
    if (Auth().IsSignedIn()) {
        // No sign-in routine runs on this branch, so the id is taken over here.
        qid = Auth().PlayerId();
        state = LoginState::CheckSecureAccount;
    } else if (Auth().SessionTokenExists()) {
        state = LoginState::SignIn;
        StartRoutine(LoginAnonymous());
    }
    ShowUIState();
}

void LoginPanel::ShowUIState() {
    // Covers the seven buttons and the warning text together; the states that use it start from a
    // known picture, whatever was shown before.
    const auto all = [this](bool shown) {
        for (const auto* button : {&btnPlayNow, &btnSignIn, &btnBack, &btnQID, &btnGooglePlayGame, &btnGameCenter, &btnGuest})
            Show(*button, shown);
        if (qidWarningText) qidWarningText->GetGameObject().SetActive(shown);
    };
    switch (state) {
        case LoginState::ShowRecoverAccount:
            all(false);
            Show(btnPlayNow, true);
            Show(btnSignIn, true);
            break;
        // Changes only the controls named here; btnGameCenter and btnGuest keep the visibility
        // that the previous state gave them.
        case LoginState::ShowSignInMethod:
            Show(btnPlayNow, false);
            Show(btnSignIn, false);
            Show(btnBack, true);
            Show(btnQID, true);
            if (qidWarningText) qidWarningText->GetGameObject().SetActive(true);
            Show(btnGooglePlayGame, true);
            break;
        case LoginState::SignIn:
        case LoginState::CheckSecureAccount: all(false); break;
        // Nothing is redrawn while waiting; Update leaves this state as soon as the connection is
        // up.
        case LoginState::WaitConnectedToSignInOldAccount: break;
        case LoginState::SelectServer:
            // btnBack is not in this list; when the panel comes from CheckSecureAccount, that
            // state has already hidden it.
            for (const auto* button : {&btnPlayNow, &btnSignIn, &btnQID, &btnGooglePlayGame, &btnGameCenter, &btnGuest})
                Show(*button, false);
            if (qidWarningText) qidWarningText->GetGameObject().SetActive(false);
            ShowAccountID();
            ListServer();
            break;
    }
}

void LoginPanel::Update() {
    switch (state) {
        case LoginState::WaitConnectedToSignInOldAccount:
            if (Connected()) {
                // Set before the call, because SignInOldQIDAccount goes back to the waiting state
                // if the connection has dropped again, and a later assignment would overwrite
                // that. Leaving the waiting state also keeps the account check from being sent on
                // every frame.
                state = LoginState::SignIn;
                SignInOldQIDAccount(olderQid);
            }
            break;
        case LoginState::CheckSecureAccount: CheckSecureAccount(); break;
        case LoginState::SelectServer:
            // Waiting for a reconnect takes precedence over entering a server automatically.
            if (waitReconnectState)
                WaitReconnect();
            else if (autoEnterServer)
                AutoEnter();
            break;
        default: break;
    }
}

void LoginPanel::OnSignInButtonClicked() {
    state = LoginState::ShowSignInMethod;
    ShowUIState();
}

void LoginPanel::OnBackButtonClicked() {
    state = LoginState::ShowRecoverAccount;
    ShowUIState();
}

void LoginPanel::OnPlayNowButtonClicked() {
    // Checked before anything changes, so without a network the state and the buttons stay as they
    // were behind the notice.
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) {
        Notice("key_required_internet");
        return;
    }
    ShowWaiting();
    state = LoginState::SignIn;
    // Makes a failed platform sign-in continue with an anonymous one, so the player can get into
    // the game without choosing a method.
    fallbackAnonymous = true;
    SignInWithPlatformGames();
}

void LoginPanel::OnGGPlayGameClicked() {
    ShowWaiting();
    // fallbackAnonymous is not set here: the player chose this method, so with the flag clear a
    // failure returns to the list of methods.
    state = LoginState::SignIn;
    SignInWithPlatformGames();
}

void LoginPanel::SignInWithPlatformGames() {
    LoginManager* providers = Providers();
    if (!providers) return;
    const Engine::Ref<LoginPanel> self(this);
    // ManualLogin's success answer carries five strings whose meaning depends on the provider.
    // Google uses the third as access token and the fourth as user name, QID uses the first as
    // user id, and Game Center uses all five.
    providers->ManualLogin(
        ELoginType::Google,
        [self](const std::string&, const std::string&, const std::string& accessToken, const std::string& userName, const std::string&) {
            if (LoginPanel* panel = self.Get()) panel->OnGGPlayGameLoginSuccess(accessToken, userName);
        },
        [self](const std::string& title, const std::string& description) {
            if (LoginPanel* panel = self.Get()) panel->OnGGPlayGameLoginFail(title, description);
        });
}

void LoginPanel::OnGGPlayGameLoginSuccess(const std::string& accessToken, const std::string& userName) {
    StartRoutine(SignInWithGames(accessToken, userName));
}

// The strings are taken by value, because the routine outlives the callback that started it;
// references would dangle after the first wait.
Engine::Routine LoginPanel::SignInWithGames(std::string accessToken, std::string userName) {
    // The local task pointer keeps the task alive across the wait, since Await's condition holds
    // only a raw pointer.
    const Engine::AuthenticationTaskPtr task = Auth().SignInWithGamesCode(accessToken);
    co_await Await(task);
    if (Failed(task)) {
        LogFailure("platform games sign-in", task);
        VexorTracking::Instance().LogLoginError(FailureTag("ggplay", task));
        // The waiting popup is still up here; FallbackRule either hides it or leaves it for the
        // anonymous attempt.
        FallbackRule();
        co_return;
    }
    qidUserName = std::move(userName);
    qid = Auth().PlayerId();
    HideWaiting();
    // From this state on, Update calls CheckSecureAccount on each frame until the connection is
    // there.
    state = LoginState::CheckSecureAccount;
    ShowUIState();
    VexorTracking::Instance().LogLoginIDSuccess("ggplay");
}

void LoginPanel::OnGGPlayGameLoginFail(const std::string& title, const std::string& description) {
    Engine::Log::Warning("[LoginPanel] {0}: {1}", title, description);
    VexorTracking::Instance().LogLoginError("ggplay_skip");
    FallbackRule();
}

// Decides where a failed provider sign-in leads. After "play now" it starts one anonymous sign-in
// under the same waiting popup; otherwise it returns to the list of methods.
void LoginPanel::FallbackRule() {
    if (fallbackAnonymous) {
        // Cleared before the attempt, so the fallback is used once: a later failure of a chosen
        // method goes to the list. The anonymous routine handles its own failure and does not come
        // back here.
        fallbackAnonymous = false;
        state = LoginState::SignIn;
        ShowUIState();
        StartRoutine(LoginAnonymous());
        return;
    }
    HideWaiting();
    state = LoginState::ShowSignInMethod;
    ShowUIState();
}

Engine::Routine LoginPanel::LoginAnonymous() {
    // Both steps fail the same way: the waiting popup goes and the player is back at the two first
    // buttons, with a tag such as "anonymous_1" sent to tracking.
    const auto fail = [this](const char* step, const Engine::AuthenticationTaskPtr& task) {
        LogFailure(step, task);
        HideWaiting();
        state = LoginState::ShowRecoverAccount;
        ShowUIState();
        VexorTracking::Instance().LogLoginError(FailureTag("anonymous", task));
    };
    // With a live sign-in only the player info is fetched, so the routine does not sign in a
    // second time.
    if (!Auth().IsSignedIn()) {
        ShowWaiting();
        const Engine::AuthenticationTaskPtr signIn = Auth().SignInAnonymously();
        co_await Await(signIn);
        if (Failed(signIn)) {
            fail("anonymous sign-in", signIn);
            co_return;
        }
    }
    // Only success or failure is checked here; the linked identities are read later, in
    // CheckSecureAccount, through LastPlayerInfo.
    const Engine::AuthenticationTaskPtr info = Auth().GetPlayerInfo();
    co_await Await(info);
    if (Failed(info)) {
        fail("player info", info);
        co_return;
    }
    HideWaiting();
    qid = Auth().PlayerId();
    state = LoginState::CheckSecureAccount;
    ShowUIState();
    VexorTracking::Instance().LogLoginIDSuccess("anonymous");
}

void LoginPanel::OnGameCenterButtonClicked() {
    ShowWaiting();
    state = LoginState::SignIn;
    ShowUIState();
    LoginManager* providers = Providers();
    if (!providers) return;
    const Engine::Ref<LoginPanel> self(this);
    providers->ManualLogin(
        ELoginType::GameCenter,
        [self](const std::string& signature, const std::string& teamPlayerId, const std::string& publicKeyUrl, const std::string& salt,
               const std::string& timestamp) {
            LoginPanel* panel = self.Get();
            if (!panel) return;
            // The timestamp arrives as text, so the field starts at 0 and is filled by the parse
            // below; from_chars leaves it unchanged when the text does not begin with a number, as
            // with an empty string.
            Engine::GameCenterCredentials credentials{signature, teamPlayerId, publicKeyUrl, salt, 0};
            const auto [end, error] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), credentials.timestamp);
            if (error != std::errc() || end != timestamp.data() + timestamp.size())
                Engine::Log::Warning("[LoginPanel] game-centre timestamp \"{0}\" is not a number; 0 is sent", timestamp);
            panel->OnGameCenterLoginSuccess(std::move(credentials));
        },
        [self](const std::string& title, const std::string& description) {
            if (LoginPanel* panel = self.Get()) panel->OnGameCenterLoginFail(title, description);
        });
}

void LoginPanel::OnGameCenterLoginFail(const std::string& title, const std::string& description) {
    Engine::Log::Warning("[LoginPanel] {0}: {1}", title, description);
    VexorTracking::Instance().LogLoginError("gamecenter_skip");
    // Only a "FetchItems" failure of a sign-in the player chose gets a notice; the others, and any
    // failure while the anonymous fallback is set, move on without asking.
    if (fallbackAnonymous || description != "FetchItems") {
        FallbackRule();
        return;
    }
    HideWaiting();
    const Engine::Ref<LoginPanel> self(this);
    Notice("key_gamecenter_login_fail", [self] {
        if (LoginPanel* panel = self.Get()) {
            // The popup was hidden for the notice and is shown again, because FallbackRule expects
            // it to be up: it hides it on the way to the list of methods, or keeps it for the
            // anonymous sign-in.
            panel->ShowWaiting();
            panel->FallbackRule();
        }
    });
}

void LoginPanel::OnGameCenterLoginSuccess(Engine::GameCenterCredentials credentials) {
    StartRoutine(SignInWithGameCenter(std::move(credentials)));
}

// The credentials are taken by value, so they stay valid in the routine while it waits.
Engine::Routine LoginPanel::SignInWithGameCenter(Engine::GameCenterCredentials credentials) {
    const Engine::AuthenticationTaskPtr task = Auth().SignInWithGameCenter(credentials);
    co_await Await(task);
    if (Failed(task)) {
        LogFailure("game-centre sign-in", task);
        VexorTracking::Instance().LogLoginError(FailureTag("gamecenter", task));
        FallbackRule();
        co_return;
    }
    qid = Auth().PlayerId();
    HideWaiting();
    state = LoginState::CheckSecureAccount;
    ShowUIState();
    VexorTracking::Instance().LogLoginIDSuccess("gamecenter");
}

void LoginPanel::OnQIDClick() {
    // Stops Update from acting on the previous state. ShowUIState is not called, so the buttons
    // stay visible while the provider's own login is open.
    state = LoginState::SignIn;
    VexorTracking::Instance().LogShowQIDLogin();
    LoginManager* providers = Providers();
    if (!providers) return;
    const Engine::Ref<LoginPanel> self(this);
    providers->ManualLogin(
        ELoginType::QID,
        [self](const std::string& userId, const std::string&, const std::string&, const std::string&, const std::string&) {
            if (LoginPanel* panel = self.Get()) panel->OnManualLoginQidSuccess(userId);
        },
        [self](const std::string& title, const std::string& description) {
            if (LoginPanel* panel = self.Get()) panel->OnManualLoginQidFail(title, description);
        });
}

void LoginPanel::OnManualLoginQidFail(const std::string& title, const std::string& description) {
    state = LoginState::ShowSignInMethod;
    ShowUIState();
    VexorTracking::Instance().LogFailLoginQID();
    Engine::Log::Warning("[LoginPanel] {0}: {1}", title, description);
}

void LoginPanel::OnManualLoginQidSuccess(const std::string& userId) { SignInOldQIDAccount(userId); }

// Looks up a legacy account by its id. Without a connection the id is kept in olderQid and the
// state is parked, and Update calls this again once the connection is up.
void LoginPanel::SignInOldQIDAccount(const std::string& legacyId) {
    // On the retry from Update, legacyId refers to olderQid itself, so this assigns the string to
    // itself and changes nothing.
    olderQid = legacyId;
    ShowWaiting();
    if (!Connected()) {
        state = LoginState::WaitConnectedToSignInOldAccount;
        return;
    }
    const Engine::Ref<LoginPanel> self(this);
    WSUser::CheckAccountExist(
        legacyId,
        [self, legacyId](int result, const std::string& userId) {
            LoginPanel* panel = self.Get();
            if (!panel) return;
            // Any result but 0 starts the conversion with the user id the backend returned; 0
            // leads to the notice that the account is not supported.
            if (result != 0) {
                panel->StartRoutine(panel->ConvertOldAccount(legacyId, userId));
                return;
            }
            panel->HideWaiting();
            Notice("key_old_qid_not_support",
                   [self] {
                       // Tracking and the provider sign-out run even if the panel has gone by the
                       // time the notice is confirmed; only the state change needs the panel.
                       VexorTracking::Instance().LogLoginError("qid_no_support");
                       if (LoginManager* providers = Providers()) providers->Logout(ELoginType::QID, {}, {}, {});
                       if (LoginPanel* live = self.Get()) {
                           live->state = LoginState::ShowSignInMethod;
                           live->ShowUIState();
                       }
                   },
                   {{"[qid]", legacyId}});
        },
        [self](int code) {
            // Logged and tracked before the panel is looked up, so the failure is recorded even
            // when the screen is gone.
            Engine::Log::Warning("[LoginPanel] checkAccountExist failed with {0}", code);
            VexorTracking::Instance().LogLoginError("qid");
            if (LoginPanel* panel = self.Get()) {
                panel->HideWaiting();
                panel->state = LoginState::ShowRecoverAccount;
                panel->ShowUIState();
            }
        });
}

// Moves a legacy account to the player's current authentication account. It signs in anonymously
// if nobody is signed in, fetches the player info, then asks the backend to convert legacyId and
// userId to the new player id. Both ids are copies, since the routine waits before it uses them.
Engine::Routine LoginPanel::ConvertOldAccount(std::string legacyId, std::string userId) {
    const auto fail = [this](const char* step, const Engine::AuthenticationTaskPtr& task) {
        LogFailure(step, task);
        HideWaiting();
        state = LoginState::ShowRecoverAccount;
        ShowUIState();
        VexorTracking::Instance().LogLoginError(FailureTag("qid", task));
    };
    if (!Auth().IsSignedIn()) {
        const Engine::AuthenticationTaskPtr signIn = Auth().SignInAnonymously();
        co_await Await(signIn);
        if (Failed(signIn)) {
            fail("anonymous sign-in for the conversion", signIn);
            co_return;
        }
    }
    const Engine::AuthenticationTaskPtr info = Auth().GetPlayerInfo();
    co_await Await(info);
    if (Failed(info)) {
        fail("player info for the conversion", info);
        co_return;
    }
    // Read only after the sign-in and info steps have succeeded. The callbacks below copy it,
    // because the routine ends as soon as the request is sent.
    const std::string newId = Auth().PlayerId();
    const Engine::Ref<LoginPanel> self(this);
    // Captures nothing, so it can be copied into the nested callbacks and used after this routine
    // has ended.
    const auto signOutLegacy = [] {
        if (LoginManager* providers = Providers()) providers->Logout(ELoginType::QID, {}, {}, {});
    };
    WSUser::ConvertAccount(
        legacyId, userId, newId,
        [self, newId, signOutLegacy] {
            LoginPanel* panel = self.Get();
            if (!panel) return;
            // Taken over only after the backend has confirmed the conversion; a failure leaves the
            // previous id.
            panel->qid = newId;
            panel->HideWaiting();
            VexorTracking::Instance().LogLoginIDSuccess("qid");
            Notice("key_convert_account_success_info",
                   [self, signOutLegacy] {
                       // The legacy provider is signed out and the state moved on only when the
                       // player confirms. Until then the state does not become CheckSecureAccount
                       // here, so server selection does not open behind the notice.
                       signOutLegacy();
                       if (LoginPanel* live = self.Get()) {
                           live->state = LoginState::CheckSecureAccount;
                           live->ShowUIState();
                       }
                   },
                   {{"[name]", "Google Play"}});
        },
        [self, legacyId](int code) {
            Engine::Log::Warning("[LoginPanel] convertOldAccount failed with {0}", code);
            VexorTracking::Instance().LogLoginError("qid_convert");
            LoginPanel* panel = self.Get();
            if (!panel) return;
            panel->HideWaiting();
            Notice("key_convert_account_error",
                   [self] {
                       if (LoginPanel* live = self.Get()) {
                           live->HideWaiting();
                           live->state = LoginState::ShowRecoverAccount;
                           live->ShowUIState();
                       }
                   },
                   {{"[qid]", legacyId}});
        });
}

// Called from Update on each frame. It returns until the backend is connected, then runs through
// once, as it leaves its own state at the end.
void LoginPanel::CheckSecureAccount() {
    if (!Connected()) {
        ShowWaiting();
        return;
    }
    const Engine::PlayerInfo& info = Auth().LastPlayerInfo();
    HideWaiting();
    LoginLocalData& login = LocalDataManager::Instance().loginLocalData;
    if (info.identities.empty()) {
        login.SetTypeLogin(ELoginType::Guest);
    } else {
        // The first known identity decides: a list of Game Center followed by games stores
        // GameCenter. If no identity is known, the stored login type stays as it was. The ids are
        // lower-cased, so their case does not matter.
        for (const Engine::PlayerIdentity& identity : info.identities) {
            const std::string type = Engine::Utf8::ToLower(identity.typeId);
            if (type == Engine::IPlayerAuthentication::kGamesIdentity) {
                login.SetTypeLogin(ELoginType::Google);
                break;
            }
            if (type == Engine::IPlayerAuthentication::kGameCenterIdentity) {
                login.SetTypeLogin(ELoginType::GameCenter);
                break;
            }
        }
    }
    // Tests the stored type, not the identity list, so it also holds when no identity was
    // recognised and the type was Guest before.
    if (login.TypeLogin() == ELoginType::Guest) needCheckFTUE = true;
    VexorTracking::Instance().LogSelectServer();
    state = LoginState::SelectServer;
    ShowUIState();
    // Writes the login type chosen above to the device.
    LocalDataManager::Instance().SaveData();
}

void LoginPanel::OnLogoutSuccess(bool result) {
    Engine::Log::Info("Logout success with result: {0}", result ? "True" : "False");
    // Runs whatever result says; the value is only logged.
    SignOutWipe::Run();
}

// Each step has its own try block, so a sign-out that throws does not keep the token from being
// cleared. A token left behind would send FirstLogin straight into the anonymous sign-in.
void LoginPanel::SignOutAuthentication() {
    try {
        Auth().SignOut(false);
    } catch (const std::exception& e) {
        Engine::Log::Error("[LoginPanel] authentication sign-out failed: {0}", e.what());
    }
    try {
        Auth().ClearSessionToken();
    } catch (const std::exception& e) {
        Engine::Log::Error("[LoginPanel] clearing the session token failed: {0}", e.what());
    }
}

void LoginPanel::Logout() {
    WSSignIn::SignOut();
    OnLogoutSuccess(true);
    SignOutAuthentication();
    // Last, because it reads whether a sign-in or a session token still exists.
    FirstLogin();
}

void LoginPanel::DeleteAccount() { StartRoutine(DeleteAccountFlow()); }

Engine::Routine LoginPanel::DeleteAccountFlow() {
    ShowWaiting();
    bool games = false, gameCenter = false;
    // The links are noted before the first wait, so no reference into LastPlayerInfo is held while
    // unlinking may change it.
    for (const Engine::PlayerIdentity& identity : Auth().LastPlayerInfo().identities) {
        const std::string type = Engine::Utf8::ToLower(identity.typeId);
        games = games || type == Engine::IPlayerAuthentication::kGamesIdentity;
        gameCenter = gameCenter || type == Engine::IPlayerAuthentication::kGameCenterIdentity;
    }
    bool ok = true;
    // Captures ok by reference; it lives in the routine's frame, so it survives the waits. The
    // first failure clears it and skips the remaining remote steps: if unlinking games fails,
    // neither Game Center nor the account deletion is tried.
    const auto step = [&ok](const char* name, const Engine::AuthenticationTaskPtr& task) {
        if (!Failed(task)) return;
        LogFailure(name, task);
        ok = false;
    };
    if (games) {
        const Engine::AuthenticationTaskPtr task = Auth().UnlinkGames();
        co_await Await(task);
        step("unlinking the platform games account", task);
    }
    if (ok && gameCenter) {
        const Engine::AuthenticationTaskPtr task = Auth().UnlinkGameCenter();
        co_await Await(task);
        step("unlinking the game-centre account", task);
    }
    if (ok) {
        const Engine::AuthenticationTaskPtr task = Auth().DeleteAccount();
        co_await Await(task);
        step("deleting the authentication account", task);
    }
    // From here on ok no longer matters: the device wipe and both sign-outs run after a failed
    // step as well.
    OnLogoutSuccess(true);
    WSSignIn::SignOut();
    SignOutAuthentication();
    HideWaiting();
    // Opens the first state again now that the sign-in and the token have been dealt with, on the
    // same panel.
    FirstLogin();
}

void LoginBackendServices::OpenLogin() {
    PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr;
    if (!popups) return;
    // Show can return null, and FirstLogin runs after it so that the state is chosen on a panel
    // already on the layer.
    if (LoginPanel* panel = popups->Show<LoginPanel>()) panel->FirstLogin();
}

}  // namespace Vexor::Drivora2
