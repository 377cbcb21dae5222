#pragma once
// The result of a multiplayer race: the server's result rows, the final ranking with its win
// flags and scores, the "EndGame" object and the result report's body.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Json.h"
#include "multiplayer/UserTable.h"
#include "netformat/NWObject.h"

namespace Vexor::Drivora2 {

/// A race result.
enum class EGameResult : std::int32_t { None = 0, Win = 1, Lose = 2, Draw = 3 };

/// One result row on the server.
struct LBInGame {
    std::uint64_t uid = 0;  // client id
    float time = -1.0f;     // s; -1 when not finished
    EGameResult result = EGameResult::None;
    std::int32_t Score = 0;  // ranking points
    std::int32_t order = 0;  // 1-based place; 0 until ranked
};

/// The ranking change by place.
struct ConfigRanking {
    /// Points of 1-based `place` among `count` racers: 2 racers +2 -2; 3: +3 +2 -2; 4: +3 +2 +1 -2;
    /// 5 or more: +3 +2 +1 for places 1 to 3, -1 second to last, -2 last, 0 between; one racer 0.
    static std::int32_t GetValueChangeRank(int place, int count);
};

/// The final ranking: `finishers` (arrival order) by time, equal times in arrival order; then
/// `byProgress` (client ids, furthest first) that have no row; then the other users of
/// `dicCache` in its order. Spectators of `dicCache` get no row. Win for the first floor(n / 2)
/// rows below 6 rows (a single row loses), for the first 3 from 6 on; scores by place; 1-based order.
std::vector<LBInGame> CalFinalList(std::vector<LBInGame> finishers, const std::vector<std::uint64_t>& byProgress,
                                   const UserTable& dicCache);

/// The "EndGame" object: `lst` of {uid, time, result, score} in final order.
std::shared_ptr<TQNetwork::Entities::Data::NWObject> EndGameObject(const std::vector<LBInGame>& rows);

/// The body of PUT "/lb/update": {chapter, leaderboard [{score, uid, win, order}], isRank}, the
/// uid being each row's backend user id from `dicCache` ("" when unknown).
Engine::Json LeaderboardBody(int chapter, const std::vector<LBInGame>& rows, const UserTable& dicCache, bool isRank);

}  // namespace Vexor::Drivora2
