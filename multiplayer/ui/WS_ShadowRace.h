#pragma once
// The championship on the backend: the period's races and leaderboards, the ghost runs of one
// race, and the upload of the player's own run; the last answers are kept for the race scene.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/connection/WSFacade.h"
#include "backend/facades/WSLeaderBoard.h"
#include "engine/platform/Json.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "race/ports/RaceSession.h"

namespace Vexor::Drivora2 {

/// The answer of "championship_getInfo".
struct ChampionshipData {
    /// Seconds until the championship period ends.
    std::int64_t remaningTime = 0;
    /// The period's day number (not used by the game).
    std::int32_t day = 0;
    /// Per story chapter, the index of the chapter's race of this period.
    std::vector<std::int32_t> trackIndexArr;
    /// Per story chapter, its leaderboard rows in the backend's order.
    std::vector<std::vector<LeaderBoardItem>> leaderBoard;
};
/// Reads the keys "remaningTime", "trackIndexArr" and "leaderBoard" (and "day" when present);
/// throws JsonFieldError when one is missing or of another kind.
void from_json(const Engine::Json& j, ChampionshipData& data);

/// The answer of "championship_raceMap": the ghost runs of one race.
struct ChampionShipRaceData {
    /// One ghost run.
    struct PlayerData {
        std::string uid;
        /// The run's record: gzip of its JSON text (Base64 text on the wire).
        std::vector<std::uint8_t> data;
    };
    std::vector<PlayerData> listShadow;
};
/// Reads "listShadow"; a run whose "data" is no Base64 keeps no bytes (its ghost is skipped
/// when it spawns) and is logged.
void from_json(const Engine::Json& j, ChampionShipRaceData& data);

/// The championship façade; its state is the last answers.
class WS_ShadowRace {
public:
    /// The last "championship_getInfo" answer.
    static inline std::optional<ChampionshipData> championshiopData;
    /// The last "championship_raceMap" answer.
    static inline std::optional<ChampionShipRaceData> curChampionshiopData;
    /// The chapter of the last race map; -1 before the first.
    static inline int curChapterIndex = -1;

    /// "championship_getInfo" behind the waiting popup: keeps the answer, then OnSuccess; a failure
    /// goes to OnFail. A null answer keeps nothing and calls neither.
    static void GetInfo(std::function<void(const ChampionshipData&)> OnSuccess, WSFail OnFail);
    /// "championship_raceMap" behind the waiting popup: keeps the answer and the chapter, then
    /// OnSuccess; a failure goes to OnFail.
    static void RaceMap(int chapterIndex, int trackIndex, std::function<void(const ChampionShipRaceData&)> OnSuccess, WSFail OnFail);
    /// PUT "/championship/upload" of a finished run, not waited for; the reply text or the failure
    /// is only logged (OnSuccess and OnFail are kept for callers that want them).
    static void UploadAPI(int chapterIndex, int trackIndex, float time, int order, int score, int result,
                          const std::vector<std::uint8_t>& data, std::function<void()> OnSuccess = {}, WSFail OnFail = {});
    /// The upload's body: uid, chapterIndex, trackIndex, time (a JSON floating-point number),
    /// order, score, result and data (Base64), in this order.
    static Engine::Json UploadBody(int chapterIndex, int trackIndex, float time, int order, int score, int result,
                                   const std::vector<std::uint8_t>& data);
    /// Forgets the kept answers.
    static void Reset();
};

/// The recorder's uploads through WS_ShadowRace.UploadAPI.
class ShadowRunUploader final : public IShadowRunUploader {
public:
    void UploadAPI(const ShadowRunUpload& run) override;
};

/// The race's view of the championship over WS_ShadowRace.
class ShadowRacePort final : public IWS_ShadowRace {
public:
    std::vector<ShadowData> listShadow() override;
    void GetInfo(std::function<void()> onData) override;
    std::vector<ShadowLeaderBoardEntry> leaderBoard(int chapterIndex) override;
    std::optional<GhostRecord> ReadShadow(const ShadowData& shadow) override;
};

}  // namespace Vexor::Drivora2
