#pragma once
// The platform games client (sign-in to the platform's games account) and the social-network
// SDK, as outside services with harmless defaults and scripted doubles for tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ServiceSlot.h"

namespace Engine {

/// How a platform games sign-in ended.
enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

/// "Success", "InternalError" or "Canceled".
std::string ToString(SignInStatus status);

/// The platform games client.
class IGamesPlatformClient {
public:
    virtual ~IGamesPlatformClient() = default;
    /// Makes this client the active games platform (again: harmless).
    virtual void Activate() = 0;
    /// True while the player is signed in to the games account.
    virtual bool IsAuthenticated() const = 0;
    /// Signs in without showing anything; the status arrives on a later frame.
    virtual void Authenticate(std::function<void(SignInStatus)> onResult) = 0;
    /// Signs in, showing the platform's sign-in screen; the status arrives on a later frame.
    virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> onResult) = 0;
    /// Asks a server-side access code for the game's backend; it arrives on a later frame.
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string& code)> onCode) = 0;
    /// The games account's player id ("" when not signed in).
    virtual std::string PlayerId() const = 0;
    /// The games account's display name ("" when not signed in).
    virtual std::string DisplayName() const = 0;
};

/// No games platform on this device: every sign-in ends InternalError a frame later.
class NoGamesPlatformClient : public IGamesPlatformClient {
public:
    void Activate() override {}
    bool IsAuthenticated() const override { return false; }
    void Authenticate(std::function<void(SignInStatus)> onResult) override;
    void ManuallyAuthenticate(std::function<void(SignInStatus)> onResult) override { Authenticate(std::move(onResult)); }
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> onCode) override;
    std::string PlayerId() const override { return {}; }
    std::string DisplayName() const override { return {}; }
};

/// A scripted client for tests: answers `status` after `answerFrames` frames.
class ScriptedGamesPlatformClient : public IGamesPlatformClient {
public:
    int answerFrames = 1;
    SignInStatus status = SignInStatus::Success;
    bool authenticated = false;
    std::string playerId = "g-1";
    std::string displayName = "Player";
    std::string accessCode = "code-1";
    /// "Activate", "Authenticate", "ManuallyAuthenticate", "RequestServerSideAccess:<force>", in order.
    std::vector<std::string> calls;

    void Activate() override { calls.push_back("Activate"); }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(SignInStatus)> onResult) override { Answer("Authenticate", std::move(onResult)); }
    void ManuallyAuthenticate(std::function<void(SignInStatus)> onResult) override { Answer("ManuallyAuthenticate", std::move(onResult)); }
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> onCode) override;
    std::string PlayerId() const override { return authenticated ? playerId : std::string(); }
    std::string DisplayName() const override { return authenticated ? displayName : std::string(); }

private:
    void Answer(const char* operation, std::function<void(SignInStatus)> onResult);
};

/// The client in use.
using GamesPlatform = ServiceSlot<IGamesPlatformClient, NoGamesPlatformClient>;

/// A social-network access token.
struct SocialAccessToken {
    std::string userId;
    std::string tokenString;
};

/// The end of a social-network login.
struct SocialLoginResult {
    /// Empty unless the login failed.
    std::string error;
    bool cancelled = false;
};

/// The social-network SDK.
class ISocialNetworkSdk {
public:
    virtual ~ISocialNetworkSdk() = default;
    virtual void SetGraphApiVersion(const std::string& version) = 0;
    virtual bool IsInitialized() const = 0;
    /// Initialises; `onInit` when done, `onHideUnity(shown)` while the SDK's screens hide the game.
    virtual void Init(std::function<void()> onInit, std::function<void(bool shown)> onHideUnity) = 0;
    /// Reports an app activation.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    /// The current access token, none when logged out.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    /// Starts a login with read permissions; the result arrives on a later frame.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> onResult) = 0;
    /// The SDK's user agent.
    virtual std::string UserAgent() const = 0;
};

/// The default SDK: initialises at once and never logs in (a login ends not logged in a frame later).
class LocalSocialNetworkSdk : public ISocialNetworkSdk {
public:
    std::string graphApiVersion;
    int activations = 0;

    void SetGraphApiVersion(const std::string& version) override { graphApiVersion = version; }
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> onResult) override;
    std::string UserAgent() const override { return "LocalSocialNetworkSdk/1"; }

protected:
    bool initialized = false;
    bool loggedIn = false;
    std::optional<SocialAccessToken> token;
};

/// A scripted SDK for tests: its state and the next login's result are set directly.
class ScriptedSocialNetworkSdk : public LocalSocialNetworkSdk {
public:
    bool initializes = true;
    SocialLoginResult nextResult;
    std::optional<SocialAccessToken> tokenAfterLogin;
    std::vector<std::string> permissionsAsked;

    void SetState(bool isInitialized, bool isLoggedIn, std::optional<SocialAccessToken> current) {
        initialized = isInitialized;
        loggedIn = isLoggedIn;
        token = std::move(current);
    }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideUnity) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> onResult) override;
};

/// The SDK in use.
using SocialNetwork = ServiceSlot<ISocialNetworkSdk, LocalSocialNetworkSdk>;

}  // namespace Engine
