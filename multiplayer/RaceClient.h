#pragma once
// What a client's race messages ask of the race, its display and the scene loader. The game
// installs the race's own; the stand-in logs nothing, knows no car and completes every intro
// and cinematic at once, so the session's handlers run without a race scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/account/ports/RoomSession.h"
#include "core/base/InstalledSlot.h"
#include "multiplayer/RaceResults.h"
#include "multiplayer/RoomRecords.h"
#include "race/ports/RaceSession.h"

namespace Vexor::Drivora2 {

/// One row of a client's result list: the race's player of a client id (when the race knows
/// it), its time (s; -1 not finished) and its 1-based place.
struct RaceResultEntry {
    std::uint64_t playerId = 0;
    bool hasPlayer = false;
    float Time = -1.0f;
    std::int32_t Position = 0;
};

/// The race as the client's race messages reach it.
class IRaceClient {
public:
    virtual ~IRaceClient() = default;
    /// Sets the next race's parameters from the room's settings: mode Multiplay, the selected car,
    /// chapter and race, the story configuration with the room's laps applied, then its mode.
    virtual void SetUpRace(const TrackDataNetwork& trackData) {}
    /// Stops the music and loads the race scenes of that chapter and race; `onLoaded` once loaded.
    /// Stand-in: calls it at once.
    virtual void LoadRaceScene(int chapterIndex, int raceIndex, std::function<void()> onLoaded) {
        if (onLoaded) onLoaded();
    }
    /// The race scene is loaded: the start events are tracked, the intro music plays and the
    /// inventory's reward cart starts.
    virtual void OnRaceSceneLoaded(bool isRank, int chapterIndex, int raceIndex) {}
    /// Starts the track fly-through, looping; `onComplete` when it completes.
    virtual void ShowIntroMap(std::function<void()> onComplete) {}
    /// Hides the loading popup, then fades the race's audio in.
    virtual void HideLoadingThenEnableAudio() {}
    /// Ends the fly-through and starts the car presentation, looping; `onComplete` when it completes.
    virtual void StartCarIntro(std::function<void()> onComplete) {}
    /// One countdown step from the server: 4 ends the intros and prepares the start display,
    /// 3 to 1 show the numbers, 0 starts the race.
    virtual void CountDown(int step) {}
    /// Drives the remote car of `id` with a relayed input.
    virtual void OnHandleSyncInput(std::uint64_t id, float rawSteer, float steer, float accel, bool drift, bool useNitro) {}
    /// Another player left the race: the race decides whether the local player wins in its place.
    virtual void OnHandleCheckWinInstead(std::uint64_t id) {}
    /// Starts the end countdown of the start display; `onEndCount` when it ends.
    virtual void CountDownEndGame(std::function<void()> onEndCount) {}
    /// True while the result popup is shown. Stand-in: false.
    virtual bool IsResultPopupActive() { return false; }
    /// Enters every car into the race mode's own result list and returns that list. Stand-in: empty.
    virtual std::vector<RaceResultEntry> FillAllCarIntoResult() { return {}; }
    /// Shows the result popup with `results` and `result`.
    virtual void ShowResultPopup(const std::vector<RaceResultEntry>& results, EGameResult result) {}
    /// Hides the race HUD and moves the race to its End state (the local finish check stops).
    virtual void EndRace() {}
    /// True when the race has the player of client id `id`. Stand-in: false.
    virtual bool HasPlayer(std::uint64_t id) { return false; }
    /// The client id of the player the camera follows, when there is one. Stand-in: none.
    virtual std::optional<std::uint64_t> FollowedPlayerId() { return std::nullopt; }
    /// Hides every countdown number.
    virtual void HideAllNumber() {}
    /// Plays the finish cinematic of `result` on the followed car, then `onComplete`. Stand-in: at once.
    virtual void PlayEndCinematic(EGameResult result, std::function<void()> onComplete) {
        if (onComplete) onComplete();
    }
    /// The multiplayer rewards of a chapter index, when configured. Stand-in: none.
    virtual std::optional<MultiChapterReward> ChapterRewards(int chapterIndex) { return std::nullopt; }
    /// Adds one to the daily quest of ranked races ("gamemode_rank").
    virtual void CountRankedQuest() {}

    static void Install(std::shared_ptr<IRaceClient> race) { InstalledSlot<IRaceClient>::Install(std::move(race)); }
    static IRaceClient& Current() { return InstalledSlot<IRaceClient>::Current(); }
};

}  // namespace Vexor::Drivora2
