#pragma once
// The sign-in providers behind one selector: each answers a request with one success report
// (user id, id token, access token, user name, phone) or one failure report (title, description).
#include <functional>
#include <string>

#include "app/account/LoginLocalData.h"
#include "backend/account/QIDUser.h"
#include "core/base/SingletonMono.h"
#include "engine/services/GamesPlatform.h"

namespace Vexor::Drivora2 {

/// userId, idToken, accessToken, userName, phone.
using LoginSuccess = std::function<void(const std::string& userId, const std::string& idToken, const std::string& accessToken,
                                        const std::string& userName, const std::string& phone)>;
/// title, description.
using LoginFail = std::function<void(const std::string& title, const std::string& description)>;
using LogoutSuccess = std::function<void(bool)>;
using LogoutFail = std::function<void(const std::string&)>;
using LogoutCancel = std::function<void()>;

/// The base of every provider.
class BaseLogin : public Engine::Component {
public:
    LoginSuccess onGetTokenSuccess;
    LoginFail onGetTokenFail;

    /// Nothing.
    virtual void Initialize() {}
    /// Stores the callbacks.
    virtual void SilentLogin(LoginSuccess onSuccess, LoginFail onFail);
    /// Stores the callbacks.
    virtual void ManualLogin(LoginSuccess onSuccess, LoginFail onFail);
    /// Reports success (true) at once when a success callback is given.
    virtual void Logout(LogoutSuccess onSuccess, LogoutFail onFail, LogoutCancel onCancel);
    /// False.
    virtual bool IsSignIn() { return false; }

protected:
    void ReportSuccess(const std::string& userId, const std::string& idToken, const std::string& accessToken, const std::string& userName,
                       const std::string& phone) const;
    void ReportFail(const std::string& title, const std::string& description) const;
};

/// The device's own identity.
class GuestLogin : public BaseLogin {
public:
    /// Replaces the device identifier in the silent sign-in when not empty.
    std::string fakeQID;

    void SilentLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    void ManualLogin(LoginSuccess onSuccess, LoginFail onFail) override;
};

/// The platform games service.
class PlayGameLogin : public BaseLogin {
public:
    void SilentLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    void ManualLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    bool IsSignIn() override { return Engine::GamesPlatform::Current().IsAuthenticated(); }
    /// The end of a sign-in.
    void OnSignInResult(Engine::SignInStatus status);

private:
    void RequestCode();
};

/// The social-network SDK.
class FacebookLogin : public BaseLogin {
public:
    void Initialize() override;
    void SilentLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    void ManualLogin(LoginSuccess onSuccess, LoginFail onFail) override;

private:
    void ReportToken();
};

/// The maker's account service, through the account SDK bridge.
class QIDLogin : public BaseLogin {
public:
    void SilentLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    void ManualLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    void Logout(LogoutSuccess onSuccess, LogoutFail onFail, LogoutCancel onCancel) override;

private:
    void OnUser(const QID::QIDUser& user);
};

/// The game centre: not on this platform.
class GameCenterLogin : public BaseLogin {
public:
    void SilentLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    void ManualLogin(LoginSuccess onSuccess, LoginFail onFail) override;
    /// Reports ("AppleGameCenter failed", "Authenticate").
    void Authenticate();
};

/// Apple's sign-in: never selected, never answers.
class AppleLogin : public BaseLogin {
public:
    void SilentLogin(LoginSuccess, LoginFail) override {}
    void ManualLogin(LoginSuccess, LoginFail) override {}
    void CheckCredentialStatus(const std::string&) {}
    void QuickLogin() {}
    void LoginWithAppleId() {}
};

/// The selector of the providers, kept across scene loads.
class LoginManager : public Vexor::Lib::SingletonBindAlive<LoginManager> {
public:
    Engine::Ref<GuestLogin> guestLogin;
    Engine::Ref<FacebookLogin> facebookLogin;
    Engine::Ref<QIDLogin> qidLogin;
    Engine::Ref<AppleLogin> appleLogin;
    Engine::Ref<PlayGameLogin> playGameLogin;
    Engine::Ref<GameCenterLogin> gameCenterLogin;
    /// The latest request's callbacks and type.
    LoginSuccess onLoginSuccess;
    LoginFail onLoginFail;
    ELoginType loginType = ELoginType::None;

    /// Initialises the providers once the selector is set up.
    void OnAwake() override { Initialize(); }
    /// Initialize on each provider that is set: guest, social network, maker's account, Apple, games, game centre.
    void Initialize();
    /// The provider of a type; unlisted types give the guest provider (may be nullptr when unset).
    BaseLogin* GetLogin(ELoginType type) const;
    void SilentLogin(ELoginType type, LoginSuccess onSuccess, LoginFail onFail);
    void ManualLogin(ELoginType type, LoginSuccess onSuccess, LoginFail onFail);
    void ManualLogin(ELoginType type);
    void Logout(ELoginType type, LogoutSuccess onSuccess, LogoutFail onFail, LogoutCancel onCancel);
    bool IsSignIn(ELoginType type) const;

private:
    /// Relays that read the stored callbacks when the provider answers.
    LoginSuccess SuccessRelay();
    LoginFail FailRelay();
};

}  // namespace Vexor::Drivora2
