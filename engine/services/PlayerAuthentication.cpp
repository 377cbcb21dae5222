#include "engine/services/PlayerAuthentication.h"

#include <algorithm>

#include "engine/platform/Crypto.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Routine.h"

namespace Engine {
namespace {

using Outcome = std::pair<AuthenticationErrorKind, std::string>;

constexpr std::string_view kPlayerKey = "engine_auth_player_id";
constexpr std::string_view kTokenKey = "engine_auth_session_token";

/// The preference key of the player linked to an outside account (the account's id is hashed, so
/// no access code is ever stored).
std::string LinkKey(const std::string& typeId, const std::string& outsideId) {
    return "engine_auth_link_" + typeId + "_" + Digest::Hex(Digest::Sha256(outsideId));
}

std::string IdentitiesKey(const std::string& playerId) { return "engine_auth_identities_" + playerId; }

std::vector<PlayerIdentity> ReadIdentities(const std::string& playerId) {
    std::vector<PlayerIdentity> identities;
    const std::string text = Preferences::GetString(IdentitiesKey(playerId));
    if (text.empty()) return identities;
    const auto json = ParseJson(text, "the player's linked identities");
    if (!json || !json->is_array()) return identities;
    for (const auto& entry : *json) {
        if (entry.is_object() && entry.value("typeId", Json()).is_string() && entry.value("userId", Json()).is_string())
            identities.push_back({entry["typeId"].get<std::string>(), entry["userId"].get<std::string>()});
    }
    return identities;
}

void WriteIdentities(const std::string& playerId, const std::vector<PlayerIdentity>& identities) {
    Json list = Json::array();
    for (const auto& identity : identities) list.push_back({{"typeId", identity.typeId}, {"userId", identity.userId}});
    Preferences::SetString(IdentitiesKey(playerId), DumpJson(list));
}

Routine EndAfter(int frames, std::shared_ptr<AuthenticationTask> task, std::function<Outcome()> onEnd) {
    for (int i = 0; i < std::max(1, frames); ++i) co_await NextFrame{};
    const Outcome outcome = onEnd ? onEnd() : Outcome{};
    task->Complete(outcome.first, outcome.second);
}

Outcome NotSignedIn() { return {AuthenticationErrorKind::AuthenticationError, "no player is signed in"}; }

}  // namespace

void AuthenticationTask::Complete(AuthenticationErrorKind failure, std::string message) {
    completed = true;
    kind = failure;
    error = std::move(message);
}

AuthenticationTaskPtr CompleteLater(int frames, std::function<Outcome()> onEnd) {
    auto task = std::make_shared<AuthenticationTask>();
    Routines::Start(EndAfter(frames, task, std::move(onEnd)));
    return task;
}

std::string DeviceLocalAuthentication::PlayerId() const { return Preferences::GetString(kPlayerKey); }

bool DeviceLocalAuthentication::SessionTokenExists() const { return Preferences::HasKey(kTokenKey) && Preferences::HasKey(kPlayerKey); }

void DeviceLocalAuthentication::BecomeSignedIn(const std::string& playerId) {
    if (PlayerId() != playerId || !SessionTokenExists()) {
        Preferences::SetString(kPlayerKey, playerId);
        Preferences::SetString(kTokenKey, SecureRandom::Hex(32));
    }
    signedIn = true;
}

AuthenticationTaskPtr DeviceLocalAuthentication::SignInAnonymously() {
    return CompleteLater(1, [this] {
        BecomeSignedIn(SessionTokenExists() ? PlayerId() : SecureRandom::Hex(16));
        return Outcome{};
    });
}

AuthenticationTaskPtr DeviceLocalAuthentication::GetPlayerInfo() {
    return CompleteLater(1, [this] {
        if (!signedIn) return NotSignedIn();
        info = {PlayerId(), ReadIdentities(PlayerId())};
        return Outcome{};
    });
}

AuthenticationTaskPtr DeviceLocalAuthentication::SignInLinked(const std::string& typeId, const std::string& outsideId) {
    return CompleteLater(1, [this, typeId, outsideId] {
        if (outsideId.empty()) return Outcome{AuthenticationErrorKind::AuthenticationError, "the credentials are empty"};
        const std::string key = LinkKey(typeId, outsideId);
        std::string playerId = Preferences::GetString(key);
        if (playerId.empty()) {
            playerId = SecureRandom::Hex(16);
            Preferences::SetString(key, playerId);
            auto identities = ReadIdentities(playerId);
            identities.push_back({typeId, Digest::Hex(Digest::Sha256(outsideId)).substr(0, 16)});
            WriteIdentities(playerId, identities);
        }
        BecomeSignedIn(playerId);
        return Outcome{};
    });
}

AuthenticationTaskPtr DeviceLocalAuthentication::Link(const std::string& typeId, const std::string& outsideId) {
    return CompleteLater(1, [this, typeId, outsideId] {
        if (!signedIn) return NotSignedIn();
        if (outsideId.empty()) return Outcome{AuthenticationErrorKind::AuthenticationError, "the credentials are empty"};
        const std::string key = LinkKey(typeId, outsideId);
        const std::string linked = Preferences::GetString(key);
        if (!linked.empty() && linked != PlayerId())
            return Outcome{AuthenticationErrorKind::AuthenticationError, "the account is already linked to another player"};
        auto identities = ReadIdentities(PlayerId());
        const bool has = std::any_of(identities.begin(), identities.end(), [&](const auto& i) { return i.typeId == typeId; });
        if (has && linked.empty())
            return Outcome{AuthenticationErrorKind::AuthenticationError, "the player already has such an account linked"};
        if (!has) identities.push_back({typeId, Digest::Hex(Digest::Sha256(outsideId)).substr(0, 16)});
        WriteIdentities(PlayerId(), identities);
        Preferences::SetString(key, PlayerId());
        return Outcome{};
    });
}

AuthenticationTaskPtr DeviceLocalAuthentication::Unlink(const std::string& typeId) {
    return CompleteLater(1, [this, typeId] {
        if (!signedIn) return NotSignedIn();
        auto identities = ReadIdentities(PlayerId());
        std::erase_if(identities, [&](const auto& i) { return i.typeId == typeId; });
        WriteIdentities(PlayerId(), identities);
        // The link entries are keyed by a digest: a later sign-in with that account makes a new player.
        return Outcome{};
    });
}

AuthenticationTaskPtr DeviceLocalAuthentication::SignInWithGamesCode(const std::string& code) { return SignInLinked(kGamesIdentity, code); }

AuthenticationTaskPtr DeviceLocalAuthentication::LinkWithGamesCode(const std::string& code) { return Link(kGamesIdentity, code); }

AuthenticationTaskPtr DeviceLocalAuthentication::SignInWithGameCenter(const GameCenterCredentials& credentials) {
    return SignInLinked(kGameCenterIdentity, credentials.teamPlayerId);
}

AuthenticationTaskPtr DeviceLocalAuthentication::DeleteAccount() {
    return CompleteLater(1, [this] {
        if (!signedIn) return NotSignedIn();
        Preferences::DeleteKey(IdentitiesKey(PlayerId()));
        SignOut(true);
        return Outcome{};
    });
}

void DeviceLocalAuthentication::SignOut(bool clearCredentials) {
    signedIn = false;
    info = {};
    if (clearCredentials) ClearSessionToken();
}

void DeviceLocalAuthentication::ClearSessionToken() {
    Preferences::DeleteKey(kTokenKey);
    Preferences::DeleteKey(kPlayerKey);
}

void ScriptedAuthentication::FailNext(const std::string& operation, AuthenticationErrorKind kind, std::string message) {
    failures[operation].push_back({kind, std::move(message)});
}

AuthenticationTaskPtr ScriptedAuthentication::Answer(const std::string& operation, const std::string& argument, bool signsIn) {
    calls.push_back(argument.empty() ? operation : operation + ":" + argument);
    Outcome outcome{};
    if (auto& queue = failures[operation]; !queue.empty()) {
        outcome = queue.front();
        queue.pop_front();
    }
    return CompleteLater(answerFrames, [this, operation, outcome, signsIn] {
        if (outcome.first != AuthenticationErrorKind::None) return outcome;
        if (signsIn) {
            signedIn = true;
            sessionToken = true;
        }
        if (operation == "GetPlayerInfo") info = {playerId, identities};
        if (operation == "DeleteAccount") SignOut(true);
        return Outcome{};
    });
}

void ScriptedAuthentication::SignOut(bool clearCredentials) {
    calls.push_back(clearCredentials ? "SignOut:clear" : "SignOut");
    signedIn = false;
    if (clearCredentials) sessionToken = false;
}

void ScriptedAuthentication::ClearSessionToken() {
    calls.push_back("ClearSessionToken");
    sessionToken = false;
}

}  // namespace Engine
