/*
 * Turns the podium's requests into backend calls, and the player data of the room session and the
 * race recorder into StandingRecords. The backend half looks the connection up again on each call
 * that needs it and hides the façades' payloads from the caller. The session half only reads
 * objects that already exist, so without them it gives an empty list or no value.
 */
#include "programs/drivora/ResultServices.h"

#include <utility>

#include "app/account/UserDataManager.h"
#include "backend/connection/WSConnection.h"
#include "backend/facades/WSGameLevel.h"
#include "backend/facades/WSSignIn.h"
#include "backend/facades/WSUser.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/RecordReplayManager.h"

namespace Vexor::Drivora2 {
namespace {

// An absent userName or uid becomes an empty string, so a reader of the record can't tell absent
// from empty.
StandingRecord ToStanding(const DataGameNetwork& data) {
    StandingRecord record;
    record.userName = data.userName.value_or("");
    record.carID = data.carID;
    record.uid = data.uid.value_or("");
    record.MMR = data.MMR;
    record.avatar = data.avatar;
    record.isSpectator = data.isSpectator;
    record.nitroTime = data.nitroTime;
    record.positionEndGame = data.positionEndGame;
    record.timeEndGame = data.timeEndGame;
    record.isShadow = data.isShadow;
    return record;
}

/// The process's session when its object exists; never makes one.
GameNetPortal* ExistingPortal() { return Engine::FindObjectOfType<GameNetPortal>(); }

}  // namespace

bool WSResultBackend::IsSignedIn() {
    const WSConnection* connection = WSConnection::Instance();
    // An open connection alone is not enough, and a missing one reads as signed out.
    return connection && connection->IsConnected() && connection->IsSignIn();
}

void WSResultBackend::SignInServer(Done onSuccess, Fail onFail) {
    const WSConnection* connection = WSConnection::Instance();
    // Without a connection the sign-in is still attempted, with "0" as the id and an empty server
    // name, whereas LoadUserProfile fails at once.
    const std::string qid = connection ? connection->QID() : "0";
    const std::string server = connection ? connection->ServerName().value_or("") : "";
    WSSignIn::SignInServer(
        qid, UserDataManager::Instance().Profile().name, server,
        [onSuccess = std::move(onSuccess)](const JObject&) {
            if (onSuccess) onSuccess();
        },
        std::move(onFail));
}

void WSResultBackend::LoadUserProfile(Done onSuccess, Fail onFail) {
    const WSConnection* connection = WSConnection::Instance();
    if (!connection) {
        // Reported before this method returns, so a caller must be ready for onFail during the
        // call itself.
        if (onFail) onFail(BackendCode::kNotConnected);
        return;
    }
    WSUser::LoadUserProfile(
        connection->QID(), connection->Session(), UserDataManager::Instance().Profile().name, connection->QIDUserName(),
        connection->QIDPhone(),
        [onSuccess = std::move(onSuccess)](const std::string&) {
            if (onSuccess) onSuccess();
        },
        std::move(onFail));
}

void WSResultBackend::FlushAllLevelUpdateRequest() { WSGameLevel::FlushAllLevelUpdateRequest(); }

std::vector<std::pair<std::uint64_t, StandingRecord>> GameResultSession::RaceCache() {
    std::vector<std::pair<std::uint64_t, StandingRecord>> records;
    if (const GameNetPortal* portal = ExistingPortal())
        for (const auto& [id, data] : portal->dicCache) records.emplace_back(id, ToStanding(data));
    return records;
}

std::vector<StandingRecord> GameResultSession::ReplayRecords() {
    std::vector<StandingRecord> records;
    if (!RecordReplayManager::HasInstance()) return records;
    // These entries can be null and are then skipped, so the list may be shorter than the
    // dictionary.
    for (const auto& [uid, record] : RecordReplayManager::Instance()->dicUserReplay)
        if (record) records.push_back(ToStanding(record->dataPlayer));
    return records;
}

std::vector<StandingRecord> GameResultSession::OwnRecords() {
    std::vector<StandingRecord> records;
    if (!RecordReplayManager::HasInstance()) return records;
    // Held by value, hence no null test as in ReplayRecords.
    for (const auto& [uid, record] : RecordReplayManager::Instance()->dicUserRecord) records.push_back(ToStanding(record.dataPlayer));
    return records;
}

std::optional<std::pair<Vexor::Drivora::EndGameResult, std::int32_t>> GameResultSession::TrophyEndGame() {
    const GameNetPortal* portal = ExistingPortal();
    // No value means either no session or no trophy action set on it.
    if (!portal || !portal->actionTrophyEndGame) return std::nullopt;
    const auto [result, value] = portal->actionTrophyEndGame();
    // The outcome crosses over by its integer value, so both sides must number their outcomes
    // alike.
    return std::make_pair(static_cast<Vexor::Drivora::EndGameResult>(static_cast<int>(result)), value);
}

}  // namespace Vexor::Drivora2
