#pragma once
// The ghost race's recorder and player: records the local car once per physics step, plays the
// downloaded runs back on the ghost cars every rendered frame, and scores and uploads the run.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "core/base/SingletonMono.h"
#include "engine/objects/Object.h"
#include "multiplayer/GameRecords.h"
#include "race/ports/RaceSession.h"

namespace Vexor::Drivora2 {

class CarBehaviour;

/// A finished run as it is uploaded to the championship.
struct ShadowRunUpload {
    std::int32_t chapterIndex = 0;
    std::int32_t trackIndex = 0;
    float time = 0.0f;       // race time at the finish, s
    std::int32_t order = 0;  // 1-based place
    std::int32_t score = 0;  // ranking points
    Vexor::Drivora::EndGameResult result = Vexor::Drivora::EndGameResult::None;
    std::vector<std::uint8_t> data;  // gzip of the record's JSON text
};

/// Where a finished run goes (`WS_ShadowRace.UploadAPI`).
class IShadowRunUploader {
public:
    virtual ~IShadowRunUploader() = default;
    /// Sends the run; its outcome is the uploader's. Stand-in: logs and drops it.
    virtual void UploadAPI(const ShadowRunUpload& run);

    static void Install(std::shared_ptr<IShadowRunUploader> uploader) { InstalledSlot<IShadowRunUploader>::Install(std::move(uploader)); }
    static IShadowRunUploader& Current() { return InstalledSlot<IShadowRunUploader>::Current(); }
};

/// The race recorder and ghost player, one per game.
class RecordReplayManager : public Vexor::Lib::SingletonFreeAlive<RecordReplayManager> {
public:
    /// Car template set while authoring; not read.
    Engine::Ref<Engine::GameObject> CarPrf;
    std::map<std::string, M_GameRecord> dicUserRecord;
    std::map<std::string, Engine::Ref<PlayerBehaviour>> dicplayerBehaviourRecord;
    std::map<std::string, std::shared_ptr<const M_GameRecord>> dicUserReplay;
    std::map<std::string, Engine::Ref<PlayerBehaviour>> dicplayerBehaviourReplay;
    bool isRecording = false;
    /// Physics steps since recording started.
    std::int32_t currentFrame = 0;
    /// Rendered time since recording started (s).
    float smoothTime = 0.0f;
    bool isPause = false;

    /// Recorded plus played-back records.
    int playerCount() const { return static_cast<int>(dicUserRecord.size() + dicUserReplay.size()); }

    /// Starts the local player's record and registers its driver for recording.
    void PrepareMyPlayerRecord(PlayerBehaviour& myplayer);
    /// Keeps a downloaded record under its player's uid and registers the ghost's driver for replay.
    void PrepareDataReplay(std::shared_ptr<const M_GameRecord> dataRecord, PlayerBehaviour& otherPlayer);
    /// Starts recording and playback.
    void StartRecord();
    /// Marks that the player `uid` fired nitro in the current step.
    void SaveUseNitro(const std::string& uid);
    /// Ends the recording and uploads the local run, once; nothing when not recording.
    void StopRecord(int order, Vexor::Drivora::EndGameResult result);
    /// The ranking points of a 1-based place among playerCount cars.
    std::int32_t ScoreMMR(int order) const { return ShadowRaceScore(order, playerCount()); }
    /// Empties the maps, zeroes the counters and stops recording.
    void Reset();

    /// One entry per recorded player for the current step.
    void RecordFrame();
    /// Applies every played-back record to its ghost for the current rendered time.
    void ReplayGame();
    /// Applies one record to its ghost.
    void ReplayPlayer(const std::string& uid, const M_GameRecord& record);

    void FixedUpdate() override;
    void Update() override;

private:
    /// Keeps a ghost whose run has ended at the run's last pose, out of the physics' reach.
    static void HoldAtEnd(CarBehaviour& car, const M_PlayerRecord& last);
    void Setup(bool canReplay, std::map<std::string, Engine::Ref<PlayerBehaviour>>& dic, PlayerBehaviour& player, const std::string& uid);
};

/// A downloaded run (gzip of a record's JSON) as the race's ghost record; GzipError when it does
/// not unpack or unpacks to more than `maxBytes`, JsonFileError or JsonFieldError when it is no record.
GhostRecord ReadGhostRecord(const std::vector<std::uint8_t>& data, std::size_t maxBytes);
/// The same, bounded by the setting "replay_max_inflated" (bytes, 32 MiB unless set).
GhostRecord ReadGhostRecord(const std::vector<std::uint8_t>& data);

/// The race's recorder port over the game's RecordReplayManager.
class RecordReplayPort final : public IRecordReplayManager {
public:
    void Reset() override;
    void StartRecord() override;
    void SetPause(bool paused) override;
    int playerCount() override;
    bool Exists() override;
    void SaveUseNitro(const std::string& userId) override;
    std::int32_t ScoreMMR(int place) override;
    void StopRecord(int place, Vexor::Drivora::EndGameResult result) override;
    void PrepareMyPlayerRecord(PlayerBehaviour& myPlayer) override;
    void PrepareDataReplay(const GhostRecord& record, PlayerBehaviour& driver) override;
};

}  // namespace Vexor::Drivora2
