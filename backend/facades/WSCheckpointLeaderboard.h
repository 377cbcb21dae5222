#pragma once
// The checkpoint leaderboard of a live event on the backend.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// One row of the checkpoint leaderboard.
struct PlayerCheckpointLB {
    std::string UserId;
    std::string Name;
    std::int32_t Position = 0;
    std::int64_t Time = 0;  // as the backend sends it
    std::string Location;
};

/// The checkpoint-leaderboard façade. Each operation returns false when the request was
/// refused at once (onFailed has then had the code); failures reach onFailed unchanged.
class WSCheckpointLeaderboard {
public:
    /// "getCheckpointLBInfo": the event info replaces the account set's, then onSuccess.
    static bool GetEventCheckpointLBInfo(WSDone onSuccess, WSFail onFailed);
    /// "getListCheckpointLB": the rows in reply order ("--" for a row without location).
    static bool GetListLeaderBoard(std::function<void(const std::vector<PlayerCheckpointLB>&)> onSuccess, WSFail onFailed);
    /// "getInfoMyRank": the reply unchanged.
    static bool GetInfoMyRank(std::function<void(const JObject&)> onSuccess, WSFail onFailed);
    /// "updateCheckpointLB": the player's entry with the profile's name and location.
    static bool UpdateCheckPoint(WSDone onSuccess, WSFail onFailed);
};

}  // namespace Vexor::Drivora2
