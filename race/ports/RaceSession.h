#pragma once
// The multiplayer session and the race recorder as the race sees them. Until the session
// installs its own, the stand-ins answer as when there is no room, no recording and no ghosts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"
#include "app/account/ports/RoomSession.h"
#include "core/base/InstalledSlot.h"
#include "race/ports/CarInput.h"

namespace Vexor::Drivora2 {

class PlayerBehaviour;
struct GhostRecord;

/// The session's record of one client (an entry of `GameNetPortal.dicUserClient`).
struct UserClient {
    /// The client watches the race without a car.
    bool isSpectator = false;
    /// The client's display name.
    std::string userName;
    /// The client's match rating.
    std::int32_t MMR = 0;
    /// The client's backend user id.
    std::string uid;
};

/// The rewards of one chapter's multiplayer or championship race (`MultiChapterReward`).
struct MultiChapterReward {
    /// 1-based chapter number.
    std::int32_t chapterID = 0;
    /// One reward per winning place, index 0 for the first place.
    std::vector<MultiTopReward> ArrWinRewards;
    MultiTopReward ArrLoseRewards;
};

/// What spawning reads of one player of a room or of a ghost's record (`DataGameNetwork`).
struct RoomPlayerRecord {
    /// The player watches the race without a car.
    bool isSpectator = false;
    std::string userName;
    std::int32_t MMR = 0;
    /// The player's car (catalogue id).
    std::int64_t carID = 0;
    /// The player's start slot: the index of its spawn point.
    std::uint8_t stt = 0;
    /// The player's backend user id.
    std::string uid;
    /// The player's avatar item id.
    std::int64_t avatar = 0;
    /// The player's car look and driver avatar.
    UserCarCustomize CarCustomize;
    UserGender CharacterData;
};

/// The multiplayer session (`GameNetPortal`).
class IGameNetPortal {
public:
    virtual ~IGameNetPortal() = default;
    /// The session's record of the local client, when there is one. Stand-in: none.
    virtual std::optional<UserClient> LocalClient() { return std::nullopt; }
    /// Reports the local player's finish time (s) to the room. Stand-in: nothing.
    virtual void RequestPlayerFinish(float time) {}
    /// The session is connected (`IsConnect`). Stand-in: false.
    virtual bool IsConnect() { return false; }
    /// The local client's id. Stand-in: 0.
    virtual std::uint64_t LocalClientId() { return 0; }
    /// The record of a client in `dicUserClient`, when there is one. Stand-in: none.
    virtual std::optional<UserClient> UserClientOf(std::uint64_t clientId) { return std::nullopt; }
    /// The room's client table (`dicUserClient`) as (client id, record) pairs in its enumeration
    /// order. Stand-in: empty.
    virtual std::vector<std::pair<std::uint64_t, UserClient>> UserClients() { return {}; }
    /// Adds 1 to `nitroTime` of the client's record in the race snapshot `dicCache`, when it holds
    /// one. Stand-in: nothing.
    virtual void CountNitro(std::uint64_t clientId) {}
    /// Sends a client's input record, sent unreliably (`RequestSyncInput`). Stand-in: nothing.
    virtual void RequestSyncInput(std::uint64_t clientId, const CarInput& input, bool useNitro) {}
    /// Sends the local car's nearest track node (its `PosInList`), sent reliably (`RequestSyncNodePos`).
    /// Stand-in: nothing.
    virtual void RequestSyncNodePos(int posInList) {}
    /// The room's players (`dicUserClient`) as (client id, record) pairs in its enumeration order,
    /// spectators included. Stand-in: empty.
    virtual std::vector<std::pair<std::uint64_t, RoomPlayerRecord>> RoomPlayers() { return {}; }
    /// Reports that the race scene is loaded and starts the fly-through loop (`RequestReadyToRace`).
    /// Stand-in: nothing.
    virtual void RequestReadyToRace() {}

    // Leaving a race and the race's end.
    /// The race snapshot `dicCache` holds a record of the client. Stand-in: false.
    virtual bool HasCache(std::uint64_t clientId) { return false; }
    /// Shuts the session down when its object exists (`ShutDown`). Stand-in: nothing.
    virtual void ShutDown() {}
    /// Tells the server this client went to the room scene `typeScene` (Lobby 0, Game 1)
    /// (`RequestChangeScene`). Stand-in: nothing.
    virtual void RequestChangeScene(int typeScene) {}
    /// The local player leaves the room (`RequestShutDown`). Stand-in: nothing.
    virtual void RequestShutDown() {}
    /// The room is ranked (`isRank`). Stand-in: false.
    virtual bool isRank() { return false; }
    /// Asks the server to end the race in this player's favour (`RequestCheckWinInstead`). Stand-in: nothing.
    virtual void RequestCheckWinInstead() {}
    /// Shows the wait-room panel again, the current panel hidden, its slots laid out again
    /// (`WaitRoomPanel`, `ReUpdateSlot`). Stand-in: nothing.
    virtual void ShowWaitRoom() {}
    /// Installs the local player's race reward that the result list claims (`actionClientEndGame`).
    /// Stand-in: nothing.
    virtual void SetActionClientEndGame(std::function<std::pair<Vexor::Drivora::EndGameResult, std::optional<MultiTopReward>>()> action) {}
    /// Installs the local player's result and rating change that the leaderboard popup reads
    /// (`actionTrophyEndGame`). Stand-in: nothing.
    virtual void SetActionTrophyEndGame(std::function<std::pair<Vexor::Drivora::EndGameResult, std::int32_t>()> action) {}
    /// The multiplayer reward configuration of a 0-based chapter (`ConfigMultiRewardSO.GetChapterRewards`),
    /// or none. Stand-in: none.
    virtual std::optional<MultiChapterReward> GetChapterRewards(int chapterIndex) { return std::nullopt; }

    static void Install(std::shared_ptr<IGameNetPortal> portal) { InstalledSlot<IGameNetPortal>::Install(std::move(portal)); }
    static IGameNetPortal& Current() { return InstalledSlot<IGameNetPortal>::Current(); }
};

/// The race recorder and ghost player (`RecordReplayManager`).
class IRecordReplayManager {
public:
    virtual ~IRecordReplayManager() = default;
    /// Forgets any recording. Stand-in: nothing.
    virtual void Reset() {}
    /// Starts recording the local car. Stand-in: nothing.
    virtual void StartRecord() {}
    /// Pauses or resumes the recording (its pause flag). Stand-in: nothing.
    virtual void SetPause(bool paused) {}
    /// Number of cars of a ghost race, the player included. Stand-in: 1.
    virtual int playerCount() { return 1; }
    /// Whether a replay manager runs in this race. Stand-in: false.
    virtual bool Exists() { return false; }
    /// Marks a nitro fired in the record of the player `userId` (`SaveUseNitro`). Stand-in: nothing.
    virtual void SaveUseNitro(const std::string& userId) {}
    /// The rating change of a ghost race finished at `place` (`ScoreMMR`). Stand-in: 0.
    virtual std::int32_t ScoreMMR(int place) { return 0; }
    /// Ends the recording of the player's run at `place` and uploads it (`StopRecord`). Stand-in: nothing.
    virtual void StopRecord(int place, Vexor::Drivora::EndGameResult result) {}
    /// Starts the local player's race record and registers its driver for recording
    /// (`PrepareMyPlayerRecord`). Stand-in: nothing.
    virtual void PrepareMyPlayerRecord(PlayerBehaviour& myPlayer) {}
    /// Keeps a ghost's race record and registers its driver for replay (`PrepareDataReplay`).
    /// Stand-in: nothing.
    virtual void PrepareDataReplay(const GhostRecord& record, PlayerBehaviour& driver) {}

    static void Install(std::shared_ptr<IRecordReplayManager> manager) { InstalledSlot<IRecordReplayManager>::Install(std::move(manager)); }
    static IRecordReplayManager& Current() { return InstalledSlot<IRecordReplayManager>::Current(); }
};

/// One recorded run of a ghost race.
struct ShadowData {
    /// The account user id of the run's player.
    std::string uid;
    /// The run's record as downloaded: gzip of its JSON text.
    std::vector<std::uint8_t> data = {};
};

/// A ghost's race record as read from its run: the room record of its player, and the record
/// itself for the replay.
struct GhostRecord {
    /// The player as recorded (`M_GameRecord.dataPlayer`): name, uid, car, look and avatar.
    RoomPlayerRecord dataPlayer;
    /// The record the replay plays; opaque to the race.
    std::shared_ptr<const void> replay;
};

/// One entry of a chapter's championship leaderboard.
struct ShadowLeaderBoardEntry {
    std::string uid;
    /// The entry's race time (s).
    float time = 0.0f;
};

/// The championship's ghost runs and leaderboards (`WS_ShadowRace`).
class IWS_ShadowRace {
public:
    virtual ~IWS_ShadowRace() = default;
    /// The ghosts of the current championship race (`curChampionshiopData.listShadow`). Stand-in: none.
    virtual std::vector<ShadowData> listShadow() { return {}; }
    /// Requests the championship state (`GetInfo`); onData runs when it answers with data.
    /// Stand-in: no answer.
    virtual void GetInfo(std::function<void()> onData) {}
    /// The championship leaderboard of a chapter (`championshiopData.leaderBoard[chapter]`). Stand-in: empty.
    virtual std::vector<ShadowLeaderBoardEntry> leaderBoard(int chapterIndex) { return {}; }
    /// Gunzips and reads a ghost's run (`ExtensionRecordReplay.Unzip` into `M_GameRecord`); none, or
    /// an exception, when the run is damaged. Stand-in: none.
    virtual std::optional<GhostRecord> ReadShadow(const ShadowData& shadow) { return std::nullopt; }

    static void Install(std::shared_ptr<IWS_ShadowRace> race) { InstalledSlot<IWS_ShadowRace>::Install(std::move(race)); }
    static IWS_ShadowRace& Current() { return InstalledSlot<IWS_ShadowRace>::Current(); }
};

}  // namespace Vexor::Drivora2
