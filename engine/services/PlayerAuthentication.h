#pragma once
// The engine's player authentication service: anonymous players, players linked to a platform
// games account or to game-centre credentials, their session token and their linked identities.
// Every call is a task that completes on a later frame, on the main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ServiceSlot.h"

namespace Engine {

/// How an authentication call failed.
enum class AuthenticationErrorKind {
    None,
    /// The service refused the credentials or the state (the more specific kind).
    AuthenticationError,
    /// The service could not be reached or answered badly.
    RequestFailed,
};

/// An asynchronous authentication call.
class AuthenticationTask {
public:
    /// True once the call has ended, well or badly.
    bool IsCompleted() const { return completed; }
    /// True when the call failed.
    bool IsFaulted() const { return kind != AuthenticationErrorKind::None; }
    AuthenticationErrorKind ErrorKind() const { return kind; }
    /// The failure's message, empty when none.
    const std::string& Error() const { return error; }

    /// Ends the task (the services' own use).
    void Complete(AuthenticationErrorKind failure = AuthenticationErrorKind::None, std::string message = {});

private:
    bool completed = false;
    AuthenticationErrorKind kind = AuthenticationErrorKind::None;
    std::string error;
};

using AuthenticationTaskPtr = std::shared_ptr<const AuthenticationTask>;

/// One outside account linked to the player.
struct PlayerIdentity {
    /// "google-play-games", "apple-game-center"...
    std::string typeId;
    std::string userId;
    bool operator==(const PlayerIdentity&) const = default;
};

/// What the service knows of the player.
struct PlayerInfo {
    std::string id;
    std::vector<PlayerIdentity> identities;
};

/// Game-centre credentials.
struct GameCenterCredentials {
    std::string signature;
    std::string teamPlayerId;
    std::string publicKeyUrl;
    std::string salt;
    std::uint64_t timestamp = 0;
};

/// The service's operations.
class IPlayerAuthentication {
public:
    static constexpr const char* kGamesIdentity = "google-play-games";
    static constexpr const char* kGameCenterIdentity = "apple-game-center";

    virtual ~IPlayerAuthentication() = default;
    /// True while a player is signed in.
    virtual bool IsSignedIn() const = 0;
    /// The signed-in (or last) player's id.
    virtual std::string PlayerId() const = 0;
    /// True when a session token from an earlier sign-in is kept on the device.
    virtual bool SessionTokenExists() const = 0;
    /// Signs in anonymously, reusing the kept session when there is one.
    virtual AuthenticationTaskPtr SignInAnonymously() = 0;
    /// Fetches the player's info (identities included).
    virtual AuthenticationTaskPtr GetPlayerInfo() = 0;
    /// The player info as last fetched.
    virtual const PlayerInfo& LastPlayerInfo() const = 0;
    /// Signs in as the player linked to a platform games account's server-side access code.
    virtual AuthenticationTaskPtr SignInWithGamesCode(const std::string& code) = 0;
    /// Links the signed-in player to a platform games account.
    virtual AuthenticationTaskPtr LinkWithGamesCode(const std::string& code) = 0;
    /// Signs in with game-centre credentials.
    virtual AuthenticationTaskPtr SignInWithGameCenter(const GameCenterCredentials& credentials) = 0;
    /// Unlinks the platform games account.
    virtual AuthenticationTaskPtr UnlinkGames() = 0;
    /// Unlinks the game-centre account.
    virtual AuthenticationTaskPtr UnlinkGameCenter() = 0;
    /// Deletes the player's authentication account and signs out.
    virtual AuthenticationTaskPtr DeleteAccount() = 0;
    /// Signs out; with `clearCredentials` the session token goes too.
    virtual void SignOut(bool clearCredentials = false) = 0;
    /// Forgets the kept session token.
    virtual void ClearSessionToken() = 0;
};

/// The device-local service: players are random 32-hex ids kept with their session token and their
/// links in the preference store; one platform code or game-centre player maps to one player.
class DeviceLocalAuthentication : public IPlayerAuthentication {
public:
    bool IsSignedIn() const override { return signedIn; }
    std::string PlayerId() const override;
    bool SessionTokenExists() const override;
    AuthenticationTaskPtr SignInAnonymously() override;
    AuthenticationTaskPtr GetPlayerInfo() override;
    const PlayerInfo& LastPlayerInfo() const override { return info; }
    AuthenticationTaskPtr SignInWithGamesCode(const std::string& code) override;
    AuthenticationTaskPtr LinkWithGamesCode(const std::string& code) override;
    AuthenticationTaskPtr SignInWithGameCenter(const GameCenterCredentials& credentials) override;
    AuthenticationTaskPtr UnlinkGames() override { return Unlink(kGamesIdentity); }
    AuthenticationTaskPtr UnlinkGameCenter() override { return Unlink(kGameCenterIdentity); }
    AuthenticationTaskPtr DeleteAccount() override;
    void SignOut(bool clearCredentials = false) override;
    void ClearSessionToken() override;

private:
    AuthenticationTaskPtr SignInLinked(const std::string& typeId, const std::string& outsideId);
    AuthenticationTaskPtr Link(const std::string& typeId, const std::string& outsideId);
    AuthenticationTaskPtr Unlink(const std::string& typeId);
    void BecomeSignedIn(const std::string& playerId);

    bool signedIn = false;
    PlayerInfo info;
};

/// A scripted service for tests: answers after `answerFrames` frames, as `playerId` with
/// `identities`, and fails the next calls of an operation on cue.
class ScriptedAuthentication : public IPlayerAuthentication {
public:
    int answerFrames = 1;
    std::string playerId = "player-1";
    std::vector<PlayerIdentity> identities;
    bool sessionToken = false;
    /// Operation names called, in order ("SignInAnonymously", "SignInWithGamesCode:<code>"...).
    std::vector<std::string> calls;

    /// The next call of `operation` (a name as in `calls`, without arguments) fails so.
    void FailNext(const std::string& operation, AuthenticationErrorKind kind, std::string message);

    bool IsSignedIn() const override { return signedIn; }
    std::string PlayerId() const override { return playerId; }
    bool SessionTokenExists() const override { return sessionToken; }
    AuthenticationTaskPtr SignInAnonymously() override { return Answer("SignInAnonymously", "", true); }
    AuthenticationTaskPtr GetPlayerInfo() override { return Answer("GetPlayerInfo", "", false); }
    const PlayerInfo& LastPlayerInfo() const override { return info; }
    AuthenticationTaskPtr SignInWithGamesCode(const std::string& code) override { return Answer("SignInWithGamesCode", code, true); }
    AuthenticationTaskPtr LinkWithGamesCode(const std::string& code) override { return Answer("LinkWithGamesCode", code, false); }
    AuthenticationTaskPtr SignInWithGameCenter(const GameCenterCredentials& credentials) override {
        return Answer("SignInWithGameCenter", credentials.teamPlayerId, true);
    }
    AuthenticationTaskPtr UnlinkGames() override { return Answer("UnlinkGames", "", false); }
    AuthenticationTaskPtr UnlinkGameCenter() override { return Answer("UnlinkGameCenter", "", false); }
    AuthenticationTaskPtr DeleteAccount() override { return Answer("DeleteAccount", "", false); }
    void SignOut(bool clearCredentials = false) override;
    void ClearSessionToken() override;

private:
    AuthenticationTaskPtr Answer(const std::string& operation, const std::string& argument, bool signsIn);

    bool signedIn = false;
    PlayerInfo info;
    std::map<std::string, std::deque<std::pair<AuthenticationErrorKind, std::string>>> failures;
};

/// The service in use (main thread only).
using PlayerAuthentication = ServiceSlot<IPlayerAuthentication, DeviceLocalAuthentication>;

/// Ends a task after `frames` frames (at least one), running `onEnd` first; the services' own use.
AuthenticationTaskPtr CompleteLater(int frames, std::function<std::pair<AuthenticationErrorKind, std::string>()> onEnd);

}  // namespace Engine
