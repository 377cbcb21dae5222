/*
 * Runs a sign-in with the provider chosen by type and carries the result back to the caller. The
 * manager stores the caller's callbacks and hands the provider relays; the provider stores those,
 * asks its service and ends in ReportSuccess or ReportFail, which lead back through the relay.
 * Callbacks must be stored before a service is asked, since the guest, game-centre and silent
 * Facebook sign-ins answer before the call returns. Later replies hold a Ref to their component
 * and are dropped once it is gone. The manager remembers one request at a time.
 */
#include "backend/account/LoginManager.h"

#include "backend/account/PluginsManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {
namespace {

/// A callback that runs only while the component lives.
template <typename T, typename... Args>
auto While(T* component, void (T::*method)(Args...)) {
    // A service may keep this closure long after the request returns, so it holds a Ref and not
    // the bare pointer, which could dangle by then.
    return [self = Engine::Ref<T>(component), method](Args... args) {
        if (T* live = self.Get()) (live->*method)(args...);
    };
}

}  // namespace

void BaseLogin::SilentLogin(LoginSuccess onSuccess, LoginFail onFail) {
    // Overrides call this first, because ReportSuccess and ReportFail read these members. A second
    // request replaces the pair even if the first is still unanswered.
    onGetTokenSuccess = std::move(onSuccess);
    onGetTokenFail = std::move(onFail);
}

void BaseLogin::ManualLogin(LoginSuccess onSuccess, LoginFail onFail) {
    onGetTokenSuccess = std::move(onSuccess);
    onGetTokenFail = std::move(onFail);
}

void BaseLogin::Logout(LogoutSuccess onSuccess, LogoutFail, LogoutCancel) {
    if (onSuccess) onSuccess(true);
}

void BaseLogin::ReportSuccess(const std::string& userId, const std::string& idToken, const std::string& accessToken,
                              const std::string& userName, const std::string& phone) const {
    if (onGetTokenSuccess) onGetTokenSuccess(userId, idToken, accessToken, userName, phone);
}

void BaseLogin::ReportFail(const std::string& title, const std::string& description) const {
    if (onGetTokenFail) onGetTokenFail(title, description);
}

void GuestLogin::SilentLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::SilentLogin(std::move(onSuccess), std::move(onFail));
    // One identifier fills the user id and both token slots: with fakeQID set to "test1", all
    // three are "test1". The last slot carries the graphics device name here and the device model
    // in ManualLogin.
    const std::string id = fakeQID.empty() ? Engine::SystemInfo::DeviceUniqueIdentifier() : fakeQID;
    ReportSuccess(id, id, id, Engine::SystemInfo::DeviceName(), Engine::SystemInfo::GraphicsDeviceName());
}

void GuestLogin::ManualLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::ManualLogin(std::move(onSuccess), std::move(onFail));
    const std::string id = Engine::SystemInfo::DeviceUniqueIdentifier();
    ReportSuccess(id, id, id, Engine::SystemInfo::DeviceName(), Engine::SystemInfo::DeviceModel());
}

void PlayGameLogin::SilentLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::SilentLogin(std::move(onSuccess), std::move(onFail));
    auto& client = Engine::GamesPlatform::Current();
    client.Activate();
    client.Authenticate(While(this, &PlayGameLogin::OnSignInResult));
}

void PlayGameLogin::ManualLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::ManualLogin(std::move(onSuccess), std::move(onFail));
    auto& client = Engine::GamesPlatform::Current();
    client.Activate();
    // An existing session goes straight to the code request; otherwise OnSignInResult makes it
    // after a successful sign-in.
    if (client.IsAuthenticated())
        RequestCode();
    else
        client.ManuallyAuthenticate(While(this, &PlayGameLogin::OnSignInResult));
}

void PlayGameLogin::OnSignInResult(Engine::SignInStatus status) {
    if (status == Engine::SignInStatus::Success)
        RequestCode();
    else
        ReportFail("Login Play Games Servies Failed", "Failed to authenticate with " + Engine::ToString(status));
}

void PlayGameLogin::RequestCode() {
    Engine::GamesPlatform::Current().RequestServerSideAccess(false, [self = Engine::Ref<PlayGameLogin>(this)](const std::string& code) {
        if (!self) return;
        const auto& client = Engine::GamesPlatform::Current();
        // The server access code travels in the access token slot, and the id token and phone stay
        // empty.
        self->ReportSuccess(client.PlayerId(), "", code, client.DisplayName(), "");
    });
}

void FacebookLogin::Initialize() {
    auto& sdk = Engine::SocialNetwork::Current();
    sdk.SetGraphApiVersion("v13.0");
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Activation waits for the first callback, which tests the state again because Init can end
    // without success. The second sets the time scale to 0 on false and 1 on true, so scaled game
    // time stands still while the game is not shown.
    sdk.Init(
        [] {
            auto& current = Engine::SocialNetwork::Current();
            if (current.IsInitialized())
                current.ActivateApp();
            else
                Engine::Log::Error("Couldn't initialize");
        },
        [](bool shown) { Engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

void FacebookLogin::SilentLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::SilentLogin(std::move(onSuccess), std::move(onFail));
    const auto& sdk = Engine::SocialNetwork::Current();
    // Opens no dialog: only a session the SDK already holds can succeed, and the outcome is
    // reported before this returns.
    if (!sdk.IsInitialized()) return ReportFail("Login Facebook Failed", "Facebook SDK not Initialized");
    if (!sdk.IsLoggedIn() || !sdk.CurrentAccessToken()) return ReportFail("Login Facebook Failed", "Facebook is not Logged In");
    ReportToken();
}

void FacebookLogin::ManualLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::ManualLogin(std::move(onSuccess), std::move(onFail));
    Engine::SocialNetwork::Current().LogInWithReadPermissions(
        {"public_profile", "user_friends"}, [self = Engine::Ref<FacebookLogin>(this)](const Engine::SocialLoginResult& result) {
            if (!self) return;
            // The error is tested first because it carries the SDK's own text. The next two tests
            // catch a result without an error that still left no session or no token.
            const auto& sdk = Engine::SocialNetwork::Current();
            if (!result.error.empty())
                self->ReportFail("Login Facebook Failed", "Facebook failed with " + result.error);
            else if (!sdk.IsLoggedIn())
                self->ReportFail("Login Facebook Failed", "Facebook is not Logged In");
            else if (!sdk.CurrentAccessToken())
                self->ReportFail("Login Facebook Failed", "Access Token was null");
            else
                self->ReportToken();
        });
}

void FacebookLogin::ReportToken() {
    // The token is dereferenced without a test, so callers must check it first, as both sign-ins
    // do.
    const auto token = Engine::SocialNetwork::Current().CurrentAccessToken();
    ReportSuccess(token->userId, "", token->tokenString, "", "");
}

void QIDLogin::OnUser(const QID::QIDUser& user) {
    // Set before the report, so that a success callback asking PluginsManager for the guest or
    // linked flag sees the new account.
    QID::PluginsManager::curUser = user;
    ReportSuccess(user.Profile.Sub, user.Authentication.IDToken, user.Authentication.AccessToken, user.Profile.PreferedUserName,
                  user.Profile.PhoneNumber);
}

void QIDLogin::SilentLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::SilentLogin(std::move(onSuccess), std::move(onFail));
    const Engine::Ref<QIDLogin> self(this);
    // A sign-in report has no cancel form, so a cancel arrives as a failure with its own title;
    // ManualLogin does the same.
    QID::PluginsManager::AutoLogin(
        While(this, &QIDLogin::OnUser),
        [self](const std::string& error) {
            if (self) self->ReportFail("AutoLogin QID Failed", error);
        },
        [self] {
            if (self) self->ReportFail("AutoLogin QID Canceled", "AutoLogin QID Canceled");
        });
}

void QIDLogin::ManualLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::ManualLogin(std::move(onSuccess), std::move(onFail));
    const Engine::Ref<QIDLogin> self(this);
    QID::PluginsManager::Login(
        While(this, &QIDLogin::OnUser),
        [self](const std::string& error) {
            if (self) self->ReportFail("Login QID Failed", error);
        },
        [self] {
            if (self) self->ReportFail("Login QID Canceled", "Login QID Canceled");
        });
}

void QIDLogin::Logout(LogoutSuccess onSuccess, LogoutFail onFail, LogoutCancel onCancel) {
    QID::PluginsManager::Logout(std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void GameCenterLogin::SilentLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::SilentLogin(std::move(onSuccess), std::move(onFail));
    Authenticate();
}

void GameCenterLogin::ManualLogin(LoginSuccess onSuccess, LoginFail onFail) {
    BaseLogin::ManualLogin(std::move(onSuccess), std::move(onFail));
    Authenticate();
}

// Fails at once without asking a service, so both sign-ins store their callbacks before calling
// it.
void GameCenterLogin::Authenticate() { ReportFail("AppleGameCenter failed", "Authenticate"); }

void LoginManager::Initialize() {
    for (BaseLogin* provider : std::initializer_list<BaseLogin*>{guestLogin.Get(), facebookLogin.Get(), qidLogin.Get(), appleLogin.Get(),
                                                                 playGameLogin.Get(), gameCenterLogin.Get()}) {
        if (provider) provider->Initialize();
    }
}

BaseLogin* LoginManager::GetLogin(ELoginType type) const {
    switch (type) {
        case ELoginType::Facebook: return facebookLogin.Get();
        case ELoginType::Google: return playGameLogin.Get();
        case ELoginType::GameCenter: return gameCenterLogin.Get();
        case ELoginType::QID: return qidLogin.Get();
        // None, for example, ends here. An unset slot comes back as nullptr, which the callers in
        // this class test before use.
        default: return guestLogin.Get();
    }
}

LoginSuccess LoginManager::SuccessRelay() {
    // The stored callback is read when the provider answers, not when the relay is made, so a late
    // reply to an earlier request reaches the newest request's callbacks.
    return [self = Engine::Ref<LoginManager>(this)](const std::string& userId, const std::string& idToken, const std::string& accessToken,
                                                    const std::string& userName, const std::string& phone) {
        if (self && self->onLoginSuccess) self->onLoginSuccess(userId, idToken, accessToken, userName, phone);
    };
}

LoginFail LoginManager::FailRelay() {
    return [self = Engine::Ref<LoginManager>(this)](const std::string& title, const std::string& description) {
        if (self && self->onLoginFail) self->onLoginFail(title, description);
    };
}

void LoginManager::SilentLogin(ELoginType type, LoginSuccess onSuccess, LoginFail onFail) {
    // Stored before the provider is asked: the guest provider answers inside the call below, and
    // its relay would otherwise find the previous request's callbacks. Without a provider the
    // request ends in the log and neither callback runs.
    loginType = type;
    onLoginSuccess = std::move(onSuccess);
    onLoginFail = std::move(onFail);
    if (BaseLogin* provider = GetLogin(type))
        provider->SilentLogin(SuccessRelay(), FailRelay());
    else
        Engine::Log::Error("[LoginManager] No sign-in provider for type {0}", static_cast<int>(type));
}

void LoginManager::ManualLogin(ELoginType type, LoginSuccess onSuccess, LoginFail onFail) {
    loginType = type;
    onLoginSuccess = std::move(onSuccess);
    onLoginFail = std::move(onFail);
    ManualLogin(type);
}

// Asks again with the callbacks already stored, and leaves loginType as it was.
void LoginManager::ManualLogin(ELoginType type) {
    if (BaseLogin* provider = GetLogin(type))
        provider->ManualLogin(SuccessRelay(), FailRelay());
    else
        Engine::Log::Error("[LoginManager] No sign-in provider for type {0}", static_cast<int>(type));
}

void LoginManager::Logout(ELoginType type, LogoutSuccess onSuccess, LogoutFail onFail, LogoutCancel onCancel) {
    if (BaseLogin* provider = GetLogin(type))
        provider->Logout(std::move(onSuccess), std::move(onFail), std::move(onCancel));
    else
        Engine::Log::Error("[LoginManager] No sign-in provider for type {0}", static_cast<int>(type));
}

bool LoginManager::IsSignIn(ELoginType type) const {
    BaseLogin* provider = GetLogin(type);
    // PlayGameLogin is the one provider here that overrides IsSignIn; the others give the base's
    // false, even after a successful sign-in.
    return provider && provider->IsSignIn();
}

}  // namespace Vexor::Drivora2
