#pragma once
// Multiplayer rooms and ranked matchmaking on the backend.
#include <cstdint>
#include <functional>
#include <string>

#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// Where the player stands in the ranked queue.
enum class FindMatchState : std::int32_t { None = 0, Waiting = 1, Ready = 2 };

/// The room and matchmaking façade. Every body carries the game server chosen at sign-in as
/// `server`. Each operation returns false when the request was refused at once (onFailed has
/// then had the code); failures reach onFailed unchanged, and only the replies named below
/// change State. Room rows and join data are handed on unread and never logged: they carry the
/// room passwords.
class WSMatch {
public:
    /// The matchmaking state, shared by every screen for the run.
    static inline FindMatchState State = FindMatchState::None;

    /// "createRoom": the reply (its "data" the new room's join data) goes to onSuccess.
    static bool CreateRoom(const std::string& name, const std::string& password, std::int32_t totalPlayer,
                           std::function<void(const JObject&)> onSuccess, WSFail onFailed);
    /// "getListRoom": the rooms go to onSuccess.
    static bool GetListRoom(std::function<void(const JArray&)> onSuccess, WSFail onFailed);
    /// "beginFindMatch" for a chapter (`map`) and a rating: State None before sending, Waiting
    /// once answered, then onSuccess.
    static bool BeginFindMatch(std::int32_t map, std::int32_t mmr, WSDone onSuccess, WSFail onFailed);
    /// "cancelFindMatch": State None before sending.
    static bool CancelFindMatch(WSDone onSuccess, WSFail onFailed);
    /// "numPlayerFindMatch": the players searching per chapter go to onSuccess.
    static bool GetNumPlayerFindMatch(std::function<void(const JArray&)> onSuccess, WSFail onFailed);
    /// "updateFindMatch": "foundMatch" true makes State Ready; then the reply to onSuccess.
    static bool UpdateFindMatch(std::function<void(const JObject&)> onSuccess, WSFail onFailed);
    /// "updateAcceptMatch": "foundMatch" false makes State Waiting; then the reply to onSuccess.
    static bool AcceptMatch(std::function<void(const JObject&)> onSuccess, WSFail onFailed);
    /// Leaves the queue after a completed match: State None, "cancelFindMatch" sent; its outcome
    /// is only logged.
    static void Finish();
};

}  // namespace Vexor::Drivora2
