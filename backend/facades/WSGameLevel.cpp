/*
 * Reports story results and keeps those that fail for another try. UpdateLevel appends a failed
 * result to pendingLevel, and FlushAllLevelUpdateRequest sends that list from the front, one
 * request at a time. Its success handler calls it again, which makes the chain; flushRequest is
 * the state that stops a second chain from starting. Loading the unlocked levels and starting a
 * level do not touch the list.
 */
#include "backend/facades/WSGameLevel.h"

#include <algorithm>

#include "app/account/SaveDataManager.h"
#include "app/common/JsonFields.h"

namespace Vexor::Drivora2 {

void WSGameLevel::GetUnlockGameLevel(WSDone OnSuccess, WSFail OnFail) {
    WSFacade::Send<JArray>(
        "getUnlockGameLevel", UserIdBody{WSFacade::UserID()}.ToJson(),
        [OnSuccess = std::move(OnSuccess)](const JArray& rows) {
            SaveDataManager::Instance().storyModeData.InitData(rows.value);
            if (OnSuccess) OnSuccess();
        },
        std::move(OnFail));
}

void WSGameLevel::UpdateLevel(std::int32_t chapter, std::int32_t level, std::int32_t result, WSDone OnSuccess, WSFail OnFail) {
    WSFacade::Send<Engine::Json>(
        "updateGameLevel", UpdateGameLevelBody{WSFacade::UserID(), chapter, level, result}.ToJson(),
        [OnSuccess = std::move(OnSuccess)](const Engine::Json&) {
            if (OnSuccess) OnSuccess();
        },
        [chapter, level, result, OnFail = std::move(OnFail)](int code) {
            // The result is queued before OnFail runs, so a handler that starts a flush already
            // finds it in the list.
            pendingLevel.push_back({chapter, level, result});
            if (OnFail) OnFail(code);
        });
}

// flushRequest is null until the first flush, hence the test before its state is read.
bool WSGameLevel::IsFlushing() { return flushRequest && flushRequest->State() == WSBaseRequest::RequestState::Waiting; }

void WSGameLevel::FlushAllLevelUpdateRequest() {
    if (pendingLevel.empty() || IsFlushing()) return;
    // This is a copy, because the list can grow and move its elements before the answer comes. Two
    // equal entries are sent twice, one being erased after each success.
    const LevelData sent = pendingLevel.front();
    // The request object is made here, not by name as elsewhere, so that IsFlushing can watch its
    // state.
    flushRequest = std::make_shared<WSBaseRequest>("updateGameLevel");
    WSFacade::Send<Engine::Json>(
        flushRequest, UpdateGameLevelBody{WSFacade::UserID(), sent.Chapter, sent.Level, sent.Result}.ToJson(),
        [sent](const Engine::Json&) {
            Engine::Log::Info("FlushAllLevelUpdateRequest {0} {1} {2}", sent.Chapter, sent.Level, sent.Result);
            // Exactly the entry that was sent, should the list have changed meanwhile.
            if (const auto it = std::find(pendingLevel.begin(), pendingLevel.end(), sent); it != pendingLevel.end()) pendingLevel.erase(it);
            // The entry is erased before this call, so with A and B pending, A is sent and
            // removed, then B, and the empty list ends the chain. The finished request must have
            // left Waiting by now, or the IsFlushing test would stop the chain here.
            FlushAllLevelUpdateRequest();
        },
        [](int) { Engine::Log::Info("FlushAllLevelUpdateRequest pending {0}", pendingLevel.size()); }, true);
}

void WSGameLevel::StartGameLevel(std::int32_t chapter, std::int32_t level, std::function<void(std::int32_t)> OnSuccess, WSFail OnFail) {
    WSFacade::Send<JObject>(
        "startGameLevel", StartGameLevelBody{WSFacade::UserID(), chapter, level}.ToJson(),
        [OnSuccess = std::move(OnSuccess)](const JObject& reply) {
            // The count is read before the callback is tested, so a malformed reply is rejected
            // even when no callback was given.
            const std::int32_t count = JsonFields::Int(reply.value, "count");
            if (OnSuccess) OnSuccess(count);
        },
        std::move(OnFail));
}

}  // namespace Vexor::Drivora2
