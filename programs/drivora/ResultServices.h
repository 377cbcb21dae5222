#pragma once
// The podium's sign-in again on the backend façades, and the standings' records from the room
// session and the race recorder.
#include "race_ui/ports/ResultServices.h"

namespace Vexor::Drivora2 {

/// The podium's backend calls through the connection and the sign-in, user and game-level façades.
class WSResultBackend final : public IResultBackend {
public:
    bool IsSignedIn() override;
    void SignInServer(Done onSuccess, Fail onFail) override;
    void LoadUserProfile(Done onSuccess, Fail onFail) override;
    void FlushAllLevelUpdateRequest() override;
};

/// The final records of the room session's race snapshot and of the race recorder.
class GameResultSession final : public IResultSession {
public:
    std::vector<std::pair<std::uint64_t, StandingRecord>> RaceCache() override;
    std::vector<StandingRecord> ReplayRecords() override;
    std::vector<StandingRecord> OwnRecords() override;
    std::optional<std::pair<Vexor::Drivora::EndGameResult, std::int32_t>> TrophyEndGame() override;
};

}  // namespace Vexor::Drivora2
