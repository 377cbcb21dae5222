#pragma once
// The login screen on the popup layer: who the player is (the engine's player authentication,
// a platform games account, or a legacy account converted on the backend), then the server
// step, which lists the game servers and carries the player into the game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/bridges/WSBackendServices.h"
#include "backend/facades/WSServer.h"
#include "core/text/Localization.h"
#include "core/ui/TwynFrame.h"
#include "engine/services/PlayerAuthentication.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// The steps of the login screen.
enum class LoginState : std::int32_t {
    ShowRecoverAccount = 0,
    ShowSignInMethod = 1,
    SignIn = 2,
    WaitConnectedToSignInOldAccount = 3,
    CheckSecureAccount = 4,
    SelectServer = 5,
};

/// The login screen. Opened by the start-up (FirstLogin), the settings screen (Logout) and the
/// account deletion (DeleteAccount).
class LoginPanel : public Vexor::Lib::UI::BasePanel {
public:
    /// Full reconnection budget of the server step (s, unscaled time).
    static constexpr float kReconnectBudget = 30.0f;
    /// Auto-enter countdown (s, game time).
    static constexpr float kAutoEnterSeconds = 5.0f;
    /// Wait after the server-shutdown notice before listing again (s, game time).
    static constexpr float kShutdownRetryDelay = 3.0f;

    Engine::Ref<Engine::Button> btnPlayNow, btnSignIn, btnEnter, btnBack, btnGameCenter, btnFacebook, btnGooglePlayGame, btnQID, btnGuest;
    Engine::Ref<Engine::Text> qidWarningText;
    /// The server drop-down and the language drop-down.
    Engine::Ref<Engine::Dropdown> listServer, dropLanguage;
    Engine::Ref<Engine::GameObject> goLanguage;
    Engine::Ref<Engine::Text> accountId, version, enterText;
    Engine::Ref<Engine::GameObject> chooseServerText;

    LoginState state = LoginState::ShowRecoverAccount;
    /// A failed platform sign-in falls back to an anonymous one.
    bool fallbackAnonymous = false;
    std::string qid, qidUserName, qidPhone, olderQid;
    std::vector<DTOServerInfo> serverList;
    bool waitReconnectState = false;
    float waitReconnectTime = kReconnectBudget;
    bool autoEnterServer = false;
    float autoSignInTime = kAutoEnterSeconds;
    /// The player has no linked identity: offer the platform games link after loading.
    bool needCheckFTUE = false;

    /// Wires the buttons and the language drop-down.
    void Start() override;
    /// Shows the current language in its drop-down.
    void OnEnable() override;
    /// The per-frame step of states 3, 4 and 5.
    void Update() override;
    /// Ends any reconnection wait, shows the version, the show, then the language to the account SDK
    /// and "enter_login_scene".
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;

    /// Switches the string tables to a language and tells the account SDK.
    void SelectLanguage(int index);
    /// State 4 when signed in, 2 (anonymous sign-in) with a stored session, else 0; then ShowUIState.
    void FirstLogin();
    /// Shows and hides the controls for the current state; state 5 starts the server step.
    void ShowUIState();
    /// Backend sign-out, device wipe, authentication sign-out, FirstLogin.
    void Logout();
    /// After the backend deleted the account: unlinks and deletes the authentication account, wipes
    /// the device, signs out, FirstLogin. Errors are logged and the rest still runs.
    void DeleteAccount();

    void OnSignInButtonClicked();
    void OnBackButtonClicked();
    void OnPlayNowButtonClicked();
    void OnGuestClicked() {}
    void OnGGPlayGameClicked();
    void OnGameCenterButtonClicked();
    void OnQIDClick();

    /// Asks for the server list, or waits for the connection within the budget, or shows the
    /// server-shutdown notice once the budget is spent.
    void ListServer();
    /// Signs in on the chosen server and goes on into the game; nothing without a chosen server.
    void OnEnterButtonClicked();

    /// The drop-down row of a server: name, load text, ping coloured by its value (capped at 999).
    static std::string ServerRowText(const DTOServerInfo& server);
    /// Registers the template "LoginPanel".
    static void RegisterTemplate();

private:
    // Sign-in flows.
    void OnGGPlayGameLoginSuccess(const std::string& accessToken, const std::string& userName);
    void OnGGPlayGameLoginFail(const std::string& title, const std::string& description);
    void OnGameCenterLoginSuccess(Engine::GameCenterCredentials credentials);
    void OnGameCenterLoginFail(const std::string& title, const std::string& description);
    void OnManualLoginQidSuccess(const std::string& userId);
    void OnManualLoginQidFail(const std::string& title, const std::string& description);
    void SignInOldQIDAccount(const std::string& legacyId);
    void FallbackRule();
    /// The interactive platform games sign-in, answered by OnGGPlayGameLoginSuccess / Fail.
    void SignInWithPlatformGames();
    Engine::Routine SignInWithGames(std::string accessToken, std::string userName);
    Engine::Routine SignInWithGameCenter(Engine::GameCenterCredentials credentials);
    Engine::Routine LoginAnonymous();
    Engine::Routine ConvertOldAccount(std::string legacyId, std::string userId);
    Engine::Routine DeleteAccountFlow();
    void CheckSecureAccount();
    /// The device wipe of a sign-out or a deletion.
    void OnLogoutSuccess(bool result);
    /// Signs out of the authentication service keeping credentials and clears its session token.
    static void SignOutAuthentication();

    // Server step and entry.
    void ShowAccountID();
    void WaitReconnect();
    void AutoEnter();
    void OnServerList(const std::vector<DTOServerInfo>& servers);
    void OnServerListFailed(int code);
    void PopupServerShutdown();
    void RequestCreateOrUpdateUserOnDatabase();
    void InitNetworkData();
    void LinkGooglePlayGame();
    Engine::Routine LinkWithGames(std::string accessToken);
    static void ChangeNameAfterLinkAccount(const std::string& name);
    void CheckDownloadEvent();
    void FailLoadEvent();
    void NextScene();
    void LoadIngame();
    void LoadGarage();

    // Helpers.
    /// A callback that runs `action` on this panel only while it lives.
    std::function<void()> While(void (LoginPanel::*action)());
    void ShowWaiting();
    void HideWaiting();
    /// The screen's notice: message of `key` (placeholders replaced), confirm label "key_116"
    /// unless given, extra image hidden unless kept.
    static void Notice(const std::string& key, std::function<void()> onConfirm = {}, const Localization::Placeholders& values = {},
                       const std::string& confirmKey = "key_116", bool keepImage = false);
    static bool Connected();
    static void Show(const Engine::Ref<Engine::Button>& button, bool shown);
};

/// The backend of the game with its login screen: OpenLogin shows LoginPanel and calls FirstLogin.
class LoginBackendServices : public WSBackendServices {
public:
    void OpenLogin() override;
};

}  // namespace Vexor::Drivora2
