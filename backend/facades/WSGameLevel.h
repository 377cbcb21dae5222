#pragma once
// Story progress on the backend, and the story results waiting to be sent again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// One story result waiting to be sent.
struct LevelData {
    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
    std::int32_t Result = 0;
    bool operator==(const LevelData&) const = default;
};

/// The story level façade.
class WSGameLevel {
public:
    /// The results whose "updateGameLevel" failed, oldest first (in memory only).
    static inline std::vector<LevelData> pendingLevel;

    /// "getUnlockGameLevel": the rows go to the account set's story record, then OnSuccess.
    static void GetUnlockGameLevel(WSDone OnSuccess, WSFail OnFail);
    /// "updateGameLevel": any failure keeps the result in pendingLevel, then OnFail(code).
    static void UpdateLevel(std::int32_t chapter, std::int32_t level, std::int32_t result, WSDone OnSuccess, WSFail OnFail);
    /// Sends the pending results one at a time, each after the previous one succeeded; the
    /// first failure stops it with that result still first. One chain runs at a time: a call
    /// while one runs does nothing.
    static void FlushAllLevelUpdateRequest();
    /// True while a flush waits for the answer to its request.
    static bool IsFlushing();
    /// "startGameLevel": OnSuccess(the reply's "count", the level's play count).
    static void StartGameLevel(std::int32_t chapter, std::int32_t level, std::function<void(std::int32_t)> OnSuccess, WSFail OnFail);

private:
    static inline std::shared_ptr<WSBaseRequest> flushRequest;
};

}  // namespace Vexor::Drivora2
