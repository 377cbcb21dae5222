/*
 * Sends the room and matchmaking requests and moves the shared State along with the replies. A
 * search goes from None to Waiting when "beginFindMatch" is answered, to Ready when
 * UpdateFindMatch reports a match, and back to Waiting when AcceptMatch reports none. State is
 * changed before the caller's callback runs, so a screen that reads it there sees the new value.
 * The room calls and the player count leave it alone.
 */
#include "backend/facades/WSMatch.h"

#include "app/common/JsonFields.h"

namespace Vexor::Drivora2 {
namespace {

/// The body of the queue events: the game server and the user.
Engine::Json ServerUser() { return ServerUserBody{WSFacade::ServerName(), WSFacade::UserID()}.ToJson(); }

/// A reply handler that reads "foundMatch" first, lets `apply` change State, then hands the reply on.
std::function<void(const JObject&)> OnFoundMatch(void (*apply)(bool foundMatch), std::function<void(const JObject&)> onSuccess) {
    // `apply` is a plain function pointer, so only lambdas without captures fit; they need none
    // because State is static. It runs even when onSuccess is empty.
    return [apply, onSuccess = std::move(onSuccess)](const JObject& reply) {
        apply(JsonFields::Bool(reply.value, "foundMatch"));
        if (onSuccess) onSuccess(reply);
    };
}

}  // namespace

bool WSMatch::CreateRoom(const std::string& name, const std::string& password, std::int32_t totalPlayer,
                         std::function<void(const JObject&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>("createRoom", CreateRoomBody{name, password, WSFacade::ServerName(), totalPlayer}.ToJson(),
                                   std::move(onSuccess), std::move(onFailed));
}

bool WSMatch::GetListRoom(std::function<void(const JArray&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JArray>("getListRoom", ServerBody{WSFacade::ServerName()}.ToJson(), std::move(onSuccess), std::move(onFailed));
}

bool WSMatch::BeginFindMatch(std::int32_t map, std::int32_t mmr, WSDone onSuccess, WSFail onFailed) {
    // Cleared before sending, so a refused or failed request leaves None and not the Ready of an
    // earlier search.
    State = FindMatchState::None;
    return WSFacade::Send<JObject>(
        "beginFindMatch", BeginFindMatchBody{WSFacade::ServerName(), WSFacade::QID(), WSFacade::UserID(), map, mmr}.ToJson(),
        [onSuccess = std::move(onSuccess)](const JObject&) {
            State = FindMatchState::Waiting;
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

bool WSMatch::CancelFindMatch(WSDone onSuccess, WSFail onFailed) {
    // Not tied to the outcome: State stays None here even when the backend fails to cancel.
    State = FindMatchState::None;
    return WSFacade::Send<JObject>(
        "cancelFindMatch", ServerUser(),
        [onSuccess = std::move(onSuccess)](const JObject&) {
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

bool WSMatch::GetNumPlayerFindMatch(std::function<void(const JArray&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JArray>("numPlayerFindMatch", ServerUser(), std::move(onSuccess), std::move(onFailed));
}

bool WSMatch::UpdateFindMatch(std::function<void(const JObject&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>("updateFindMatch", ServerUser(),
                                   OnFoundMatch(
                                       [](bool found) {
                                           // A reply without a match leaves State untouched, so
                                           // repeated polling keeps Waiting.
                                           if (found) State = FindMatchState::Ready;
                                       },
                                       std::move(onSuccess)),
                                   std::move(onFailed));
}

bool WSMatch::AcceptMatch(std::function<void(const JObject&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>("updateAcceptMatch", ServerUser(),
                                   OnFoundMatch(
                                       [](bool found) {
                                           // The reverse of UpdateFindMatch: here true changes
                                           // nothing, so a Ready state lasts while the match
                                           // stands, and false puts the player back to searching.
                                           if (!found) State = FindMatchState::Waiting;
                                       },
                                       std::move(onSuccess)),
                                   std::move(onFailed));
}

// Takes no callbacks and its handlers capture nothing, so the caller may be gone before the reply
// arrives. Unlike CancelFindMatch it also drops the result of Send, so an immediate refusal is not
// returned to the caller.
void WSMatch::Finish() {
    State = FindMatchState::None;
    WSFacade::Send<JObject>(
        "cancelFindMatch", ServerUser(), [](const JObject&) { Engine::Log::Info("Finish matching"); },
        [](int) { Engine::Log::Warning("Finish matching detect error"); });
}

}  // namespace Vexor::Drivora2
