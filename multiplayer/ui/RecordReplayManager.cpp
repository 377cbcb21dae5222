/*
 * Records the local player's run, one entry per fixed step, and moves ghost cars along runs
 * recorded earlier. A run goes through Reset, the two Prepare methods, StartRecord and StopRecord,
 * which zips the record and hands it to the uploader. While isRecording is set, FixedUpdate writes
 * the current frame and advances currentFrame, and Update advances smoothTime and places the
 * ghosts between frames. Records and drivers sit in separate maps that are paired by user id.
 * ReadGhostRecord turns zipped bytes into a replayable record, and RecordReplayPort forwards its
 * calls to the single manager.
 */
#include "multiplayer/ui/RecordReplayManager.h"

#include <cmath>
#include <numbers>

#include "app/account/GameManager.h"
#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "multiplayer/LocalPlayer.h"
#include "race/IngameController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::GameManager;

// Logs the run's track and size and does nothing more with it, so a run that ends here is sent
// nowhere.
void IShadowRunUploader::UploadAPI(const ShadowRunUpload& run) {
    Engine::Log::Info("[Shadow] no uploader for the run of C{0} - M{1} ({2} bytes)", run.chapterIndex, run.trackIndex, run.data.size());
}

void RecordReplayManager::Setup(bool canReplay, std::map<std::string, Engine::Ref<PlayerBehaviour>>& dic, PlayerBehaviour& player,
                                const std::string& uid) {
    player.isReplay = canReplay;
    // An id already in the map keeps its first driver. Reset therefore has to clear the maps
    // between races, or the driver of the race before would stay registered.
    dic.try_emplace(uid, Engine::Ref<PlayerBehaviour>(player));
}

void RecordReplayManager::PrepareMyPlayerRecord(PlayerBehaviour& myplayer) {
    ILocalPlayer& local = ILocalPlayer::Current();
    const std::string uid = local.UserID();
    // The record is built once per user id and is a snapshot of the profile, car look and driver
    // at that moment. Later changes do not reach it until Reset has cleared the map.
    if (!dicUserRecord.contains(uid)) {
        M_GameRecord record;
        if (const GameManager* game = GameManager::Instance()) {
            record.chapterIndex = game->ChapterIndex;
            record.trackIndex = game->RaceTrackIndex;
        }
        DataGameNetwork& player = record.dataPlayer;
        player.userName = local.ProfileName();
        player.carID = local.SelectedCarId();
        player.uid = uid;
        player.cup = local.Cup();
        player.top = local.Trophy();
        player.MMR = static_cast<std::int32_t>(local.Mmr());
        player.avatar = local.Avatar();
        player.CarCustomize = local.SelectedLook();
        player.CharacterData = local.SelectedDriver();
        dicUserRecord.emplace(uid, std::move(record));
    }
    Setup(false, dicplayerBehaviourRecord, myplayer, uid);
}

void RecordReplayManager::PrepareDataReplay(std::shared_ptr<const M_GameRecord> dataRecord, PlayerBehaviour& otherPlayer) {
    if (!dataRecord) return;
    const std::string uid = dataRecord->dataPlayer.uid.value_or("");
    // The id is copied out first because this move may leave `dataRecord` empty. The same id keys
    // the driver below, which is how ReplayPlayer pairs the two; a second record with the same id
    // is not taken.
    dicUserReplay.try_emplace(uid, std::move(dataRecord));
    Setup(true, dicplayerBehaviourReplay, otherPlayer, uid);
    // The record owns a ghost's pose: it is never revived onto the road, wherever its run went.
    if (CarBehaviour* car = otherPlayer.Car.Get())
        if (CarDead* dead = car->GetGameObject().GetComponent<CarDead>()) dead->IsAllowDead = false;
}

void RecordReplayManager::StartRecord() {
    Engine::Log::Info("Start Record");
    // This one flag starts both the recording and the ghosts. The frame counter and the clock are
    // not touched here, so a new run needs Reset beforehand.
    isRecording = true;
}

void RecordReplayManager::SaveUseNitro(const std::string& uid) {
    const auto found = dicUserRecord.find(uid);
    if (found == dicUserRecord.end()) return;
    // Creates the entry if the frame has not been recorded yet. RecordFrame fills the same entry
    // in the next fixed step and carries the flag over. An unknown id is ignored.
    found->second.frameData.dic[currentFrame].useNitro = true;
}

void RecordReplayManager::StopRecord(int order, Vexor::Drivora::EndGameResult result) {
    // A repeated call stops here, so each StartRecord leads to one upload at most.
    if (!isRecording) return;
    // Update and FixedUpdate check this flag, so the ghosts are no longer driven from here on
    // either.
    isRecording = false;
    const auto found = dicUserRecord.find(ILocalPlayer::Current().UserID());
    ShadowRunUpload run;
    run.score = ScoreMMR(order);
    Engine::Log::Info("Stop Record");
    if (const GameManager* game = GameManager::Instance()) {
        run.chapterIndex = game->ChapterIndex;
        run.trackIndex = game->RaceTrackIndex;
    }
    if (IngameController* race = IngameController::Instance())
        if (PlaymodeBase* mode = race->CurrentPlayMode.Get()) run.time = mode->CurrentTime;
    run.order = order;
    run.result = result;
    // Recording has already ended at this point; a missing record costs just the upload.
    if (found == dicUserRecord.end()) {
        Engine::Log::Error("[Shadow] there is no record of the local player to upload");
        return;
    }
    run.data = ExtensionRecordReplay::Zip(found->second.toJson());
    IShadowRunUploader::Current().UploadAPI(run);
}

void RecordReplayManager::Reset() {
    dicUserRecord.clear();
    dicplayerBehaviourRecord.clear();
    dicUserReplay.clear();
    dicplayerBehaviourReplay.clear();
    // The frame counter and the clock go back together, because ReplayPlayer measures one against
    // the other.
    currentFrame = 0;
    smoothTime = 0.0f;
    isRecording = false;
}

void RecordReplayManager::RecordFrame() {
    for (const auto& [uid, player] : dicplayerBehaviourRecord) {
        PlayerBehaviour* driver = player.Get();
        if (!driver || driver->isReplay) continue;
        CarBehaviour* car = driver->Car.Get();
        const auto record = dicUserRecord.find(uid);
        if (!car || record == dicUserRecord.end()) continue;
        M_PlayerRecord& entry = record->second.frameData.dic[currentFrame];
        // The assignment below replaces the whole entry, so a nitro flag set by SaveUseNitro for
        // this frame is read out first and put back.
        const bool nitro = entry.useNitro;
        const Engine::GameObject& body = car->GetGameObject();
        entry =
            M_PlayerRecord{car->InputEntry.Accel, car->InputEntry.Steer, body.Position(), body.Rotation(), nitro, car->InputEntry.Dritf};
    }
}

void RecordReplayManager::ReplayGame() {
    for (const auto& [uid, record] : dicUserReplay)
        if (record) ReplayPlayer(uid, *record);
}

void RecordReplayManager::ReplayPlayer(const std::string& uid, const M_GameRecord& record) {
    const auto& frames = record.frameData.dic;
    const auto at = frames.find(currentFrame);
    const auto ghost = dicplayerBehaviourReplay.find(uid);
    PlayerBehaviour* driver = ghost == dicplayerBehaviourReplay.end() ? nullptr : ghost->second.Get();
    CarBehaviour* car = driver ? driver->Car.Get() : nullptr;
    // A frame without an entry is taken as the end of the run. The last entry in the map then
    // gives the pose to hold, and an empty run leaves the car where it is.
    if (at == frames.end()) {
        Engine::Log::Info("End Game");
        if (car && !frames.empty()) HoldAtEnd(*car, frames.rbegin()->second);
        return;
    }
    if (!car) return;
    const M_PlayerRecord& a = at->second;
    car->InputEntry.Steer = a.Steer;
    car->InputEntry.Accel = a.Accel;
    car->InputEntry.Dritf = a.useDrift;

    const float step = Engine::Time::FixedDeltaTime();
    // The frame the clock is heading for. With a step of 0.02, a clock of 0.03 and currentFrame 1,
    // k is 2 and the span 0.02, so t is 0.5 and the car is placed halfway between frames 1 and 2.
    const auto k = static_cast<std::int32_t>(std::ceil(smoothTime / step));
    const auto next = frames.find(k);
    // Past the last recorded frame both ends are the same entry, so the car stays on its pose.
    const M_PlayerRecord& b = next == frames.end() ? a : next->second;
    const float span = step * static_cast<float>(k - currentFrame);
    Engine::GameObject& body = car->GetGameObject();
    // The clock may not have passed the current frame yet: at 0.015 with currentFrame 1, k is also
    // 1 and the span 0. The car is then put on the frame itself, which also avoids dividing by
    // zero.
    if (span > 0.0f) {
        const float t = Engine::Mathf::Clamp01((smoothTime - step * static_cast<float>(currentFrame)) / span);
        body.SetPositionAndRotation(a.Position + (b.Position - a.Position) * t, Engine::Quaternion::Lerp(a.Rotate, b.Rotate, t));
        // Uses the distance between the two frames, not the distance moved in this call. Poses
        // 0.0314 units apart turn a wheel by about 10 degrees per call, and equal poses leave it
        // still.
        const float spin = Engine::Vector3::Distance(a.Position, b.Position) * 1000.0f / std::numbers::pi_v<float>;
        // Read after the body has been placed, so it follows the new pose. The x here is a
        // quaternion component, not an angle in degrees.
        const float lean = 5.0f * body.Rotation().x;
        for (WheelComponent& wheel : car->wheels) {
            wheel.rotation = Engine::Mathf::Repeat(spin + wheel.rotation, 360.0f);
            // Turns the upper bound itself into 0, so the stored angle stays below 360.
            if (wheel.rotation >= 360.0f) wheel.rotation = 0.0f;
            // Moves a tenth of the remaining way per call: from 0 towards a lean of 5 it gives
            // 0.5, then 0.95.
            wheel.rotation2 = Engine::Mathf::Clamp(wheel.rotation2 + (lean - wheel.rotation2) * 0.1f, -60.0f, 60.0f);
            Engine::GameObject* visible = wheel.wheel.Get();
            if (!visible) continue;
            const float x = visible->LocalPosition().x;
            // The sign of the wheel's local x mirrors the tilt between the two sides of the car; a
            // wheel at exactly 0 gets none.
            const float side = x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
            // The fixed mounting turn stands on the left of the product, so the spin and lean act
            // in the wheel's already turned axes. Swapping the factors would change the axes they
            // turn about.
            visible->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, car->carWheels.setting.Rotation_z * side) *
                                      Engine::Quaternion::Euler(-wheel.rotation, wheel.rotation2, 0.0f));
        }
    } else {
        body.SetPositionAndRotation(a.Position, a.Rotate);
    }
    // The record holds only whether nitro was used; the car's own nitro type decides which call is
    // made.
    if (a.useNitro) {
        if (car->carSetting.TypeNitro == NitroType::Stack)
            car->UseNitroStack();
        else
            car->UseNitro();
    }
}

void RecordReplayManager::HoldAtEnd(CarBehaviour& car, const M_PlayerRecord& last) {
    // Physics would otherwise carry the ghost on, or drop it, once its run no longer places it.
    if (Engine::Rigidbody* body = car.myRigidbody.Get(); body && !body->IsKinematic()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetIsKinematic(true);
    }
    car.InputEntry.Accel = 0.0f;
    car.GetGameObject().SetPositionAndRotation(last.Position, last.Rotate);
}

void RecordReplayManager::FixedUpdate() {
    if (!isRecording) return;
    // Recording comes before the increment, so the first entry is frame 0. Without it a ghost
    // starting at frame 0 would find no entry and be held at its end at once.
    RecordFrame();
    ++currentFrame;
}

void RecordReplayManager::Update() {
    if (!isRecording) return;
    // The clock grows by rendered time and currentFrame by fixed steps. Both stand still while
    // isRecording is false, which keeps them comparable.
    smoothTime += Engine::Time::DeltaTime();
    ReplayGame();
}

GhostRecord ReadGhostRecord(const std::vector<std::uint8_t>& data, std::size_t maxBytes) {
    // `maxBytes` is the limit handed to the unzipping. The record is shared and const, so the
    // ghost data and the manager can refer to the same one.
    auto record = std::make_shared<const M_GameRecord>(M_GameRecord::DeserializeObject(ExtensionRecordReplay::Unzip(data, maxBytes)));
    const DataGameNetwork& player = record->dataPlayer;
    GhostRecord ghost;
    ghost.dataPlayer.userName = player.userName.value_or("");
    ghost.dataPlayer.MMR = player.MMR;
    ghost.dataPlayer.carID = player.carID;
    ghost.dataPlayer.stt = player.stt;
    ghost.dataPlayer.uid = player.uid.value_or("");
    ghost.dataPlayer.avatar = player.avatar;
    // An absent look or driver leaves the ghost's default values in place, and an absent name or
    // id becomes an empty string.
    if (player.CarCustomize) ghost.dataPlayer.CarCustomize = *player.CarCustomize;
    if (player.CharacterData) ghost.dataPlayer.CharacterData = *player.CharacterData;
    // `player` refers into this record, so the fields are copied first; the ghost then keeps the
    // record alive for the replay.
    ghost.replay = std::move(record);
    return ghost;
}

GhostRecord ReadGhostRecord(const std::vector<std::uint8_t>& data) {
    // The limit comes from a setting, with kMaxInflated as the fallback and 1 to 1073741824 given
    // as its range.
    const auto bound = Engine::Settings::GetInt("replay_max_inflated", static_cast<long long>(ExtensionRecordReplay::kMaxInflated), 1,
                                                std::int64_t{1} << 30);
    return ReadGhostRecord(data, static_cast<std::size_t>(bound));
}

void RecordReplayPort::Reset() { RecordReplayManager::Instance()->Reset(); }
void RecordReplayPort::StartRecord() { RecordReplayManager::Instance()->StartRecord(); }
void RecordReplayPort::SetPause(bool paused) { RecordReplayManager::Instance()->isPause = paused; }
int RecordReplayPort::playerCount() { return RecordReplayManager::Instance()->playerCount(); }
bool RecordReplayPort::Exists() { return RecordReplayManager::Initialized(); }
void RecordReplayPort::SaveUseNitro(const std::string& userId) { RecordReplayManager::Instance()->SaveUseNitro(userId); }
std::int32_t RecordReplayPort::ScoreMMR(int place) { return RecordReplayManager::Instance()->ScoreMMR(place); }
void RecordReplayPort::StopRecord(int place, Vexor::Drivora::EndGameResult result) {
    RecordReplayManager::Instance()->StopRecord(place, result);
}
void RecordReplayPort::PrepareMyPlayerRecord(PlayerBehaviour& myPlayer) {
    RecordReplayManager::Instance()->PrepareMyPlayerRecord(myPlayer);
}
void RecordReplayPort::PrepareDataReplay(const GhostRecord& record, PlayerBehaviour& driver) {
    // The cast is not checked at run time, so `replay` must hold an M_GameRecord, as
    // ReadGhostRecord stores it. An empty one stays null and PrepareDataReplay ignores it.
    RecordReplayManager::Instance()->PrepareDataReplay(std::static_pointer_cast<const M_GameRecord>(record.replay), driver);
}

}  // namespace Vexor::Drivora2
