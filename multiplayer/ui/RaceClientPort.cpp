/*
 * Carries the client's race messages into the running game. In the order of a race, SetUpRace
 * stores the parameters, LoadRaceScene brings the scene in, the two intros play, CountDown starts
 * the race, and at the end FillAllCarIntoResult collects the rows that ShowResultPopup displays.
 * Game objects are looked up when a call arrives rather than held, so a missing race or loader is
 * handled per call. Players travel as network ids and are turned back into race objects by
 * PlayerOf. The port itself keeps just the configuration and a flag for the result popup.
 */
#include "multiplayer/ui/RaceClientPort.h"

#include <utility>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "backend/facades/WSDailyQuest.h"
#include "engine/platform/Log.h"
#include "items/ItemInventory.h"
#include "multiplayer/GameNetPortal.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/IntroSteps.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {
namespace {

using Engine::Log;

// Draw maps to Tie. None leaves the switch and shares the final return with any number outside the
// enumeration.
Vexor::Drivora::EndGameResult ToEndGameResult(EGameResult result) {
    switch (result) {
        case EGameResult::Win: return Vexor::Drivora::EndGameResult::Win;
        case EGameResult::Lose: return Vexor::Drivora::EndGameResult::Lose;
        case EGameResult::Draw: return Vexor::Drivora::EndGameResult::Tie;
        case EGameResult::None: break;
    }
    return Vexor::Drivora::EndGameResult::None;
}

// Searches the race's player list in order and skips empty references. The result is null without
// a race or when the id is not in it, so callers have to check it.
PlayerBehaviour* PlayerOf(std::uint64_t id) {
    IngameController* race = IngameController::Instance();
    if (!race) return nullptr;
    for (const Engine::Ref<PlayerBehaviour>& player : race->PlayerList)
        if (player && player->IDGameNetPortal == id) return player.Get();
    return nullptr;
}

}  // namespace

// The configuration may be null; ChapterRewards then has nothing to give.
RaceClientPort::RaceClientPort(std::shared_ptr<MultiConfigContainer> container) : config(std::move(container)) {}

void RaceClientPort::SetUpRace(const TrackDataNetwork& trackData) {
    // ShowResultPopup sets this flag and only this line clears it, so the method has to run for
    // each race. Otherwise IsResultPopupActive would still report the popup of the race before.
    resultShown = false;
    if (Vexor::Drivora::GameManager* manager = Vexor::Drivora::GameManager::Instance()) {
        // These values are shared through GameManager; the run recorder, for one, takes its
        // chapter and track from there. The car is the local player's selected one and does not
        // come from the track data.
        manager->ModePlay = Vexor::Drivora::EModePlay::Multiplay;
        manager->CarId = UserDataManager::Instance().Profile().selectCarId;
        manager->ChapterIndex = trackData.chapterIndex;
        manager->RaceTrackIndex = trackData.raceIndex;
    }
    Log::Info("[RaceClient] Race {0}-{1}: {2} laps, mode {3}", trackData.chapterIndex, trackData.raceIndex, trackData.loopCount,
              static_cast<int>(trackData.trackMode));
}

void RaceClientPort::LoadRaceScene(int chapterIndex, int raceIndex, std::function<void()> onLoaded) {
    Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance();
    // Without a loader the method returns before handing `onLoaded` on, so it is never called.
    if (!loader) {
        Log::Error("[RaceClient] No scene loader: race {0}-{1} is not loaded", chapterIndex, raceIndex);
        return;
    }
    // The failure callback holds copies of the two indices, as it may run after this method has
    // returned.
    loader->DownloadThenLoadStoryMode(chapterIndex, raceIndex, false, std::move(onLoaded), [chapterIndex, raceIndex] {
        Log::Error("[RaceClient] Race {0}-{1} did not load", chapterIndex, raceIndex);
    });
}

void RaceClientPort::OnRaceSceneLoaded(bool isRank, int chapterIndex, int raceIndex) {
    Log::Info("[RaceClient] Multiplayer race {0}-{1} loaded (ranked {2})", chapterIndex, raceIndex, isRank);
    if (OtherModules::Inventory::ItemInventory::Initialized()) OtherModules::Inventory::ItemInventory::Instance().StartUseCart();
}

void RaceClientPort::ShowIntroMap(std::function<void()> onComplete) {
    IntroduceMapController::Ins().ShowIntro(std::move(onComplete), true);
}

void RaceClientPort::HideLoadingThenEnableAudio() {
    // Hiding the popup and enabling the audio are independent: a missing loader or popup does not
    // keep the race silent.
    if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
        if (LoadingPopup* popup = loader->PopupLoad.Get()) popup->Hide();
    if (IngameController* race = IngameController::Instance()) race->EnableAudioListener();
}

void RaceClientPort::StartCarIntro(std::function<void()> onComplete) {
    IntroduceMapController::Ins().ForceComplete();  // every player is through the fly-through
    IngameController* race = IngameController::Instance();
    // Without a race or a car to look at, the intro is still started with a null object, so
    // `onComplete` is handed on either way.
    CarBehaviour* car = race ? race->ChooseCarLooking() : nullptr;
    IntroduceCarControl::Ins().ShowIntroduce(car ? &car->GetGameObject() : nullptr, std::move(onComplete), true);
}

void RaceClientPort::CountDown(int step) {
    Log::Info("[RaceClient] Countdown {0}", step);
    if (step == 4) {  // every player is through the intros: the start display takes over
        IntroduceMapController::Ins().ForceComplete();
        IntroduceCarControl::Ins().ForceComplete();
    }
    // The start display decides when this callback runs, so the race is looked up again inside it
    // instead of being captured; it may be gone by then. The intro is completed before syncing
    // starts.
    IStartGUI::Current().OnCountdownMessage(step, [] {
        if (IngameController* race = IngameController::Instance()) {
            race->CompleteIntro();
            race->StartSync();
        }
    });
}

void RaceClientPort::OnHandleSyncInput(std::uint64_t id, float rawSteer, float steer, float accel, bool drift, bool useNitro) {
    PlayerBehaviour* player = PlayerOf(id);
    // Input for a player who is not in the race, or who has no car, is dropped along with its
    // nitro count.
    if (!player || !player->Car) return;
    CarInput& input = player->Car->InputEntry;
    input.RawSteer = rawSteer;
    input.Steer = steer;
    input.Accel = accel;
    input.Dritf = drift;
    // Nitro is counted here and not applied to the car: three messages with the flag set raise the
    // cached record's nitroTime by 3. An id without a cached record is not counted.
    if (!useNitro) return;
    if (GameNetPortal* portal = GameNetPortal::Instance())
        if (DataGameNetwork* cached = portal->dicCache.Find(id)) ++cached->nitroTime;
}

// The id in the message is not used, since the decision concerns the local player alone.
void RaceClientPort::OnHandleCheckWinInstead(std::uint64_t) {
    GameNetPortal* portal = GameNetPortal::Instance();
    IngameController* race = IngameController::Instance();
    if (!portal || !race) return;
    const DataGameNetwork* own = portal->dicUserClient.Find(portal->LocalClientId());
    PlayerBehaviour* mine = race->MyPlayer.Get();
    // A local player without a record is not taken for a spectator and goes on to the progress
    // check.
    if ((own && own->isSpectator) || !mine || !mine->Car) return;
    const MapController* map = MapController::Instance();
    const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    const SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    const CarNavCalculate* nav = mine->nav.Get();
    const NodeInfor* nearest = nav ? nav->NearestNodeInfor.Get() : nullptr;
    const std::size_t count = graph ? graph->NodePoints().size() : 0;
    // Progress is the nearest node's place in the track's node list; laps play no part. Node 60 of
    // 120 gives 0.5 and sends the request, node 59 gives about 0.49 and leads to the garage. If
    // the map, track or nearest node is missing the value is 0, and the count test also prevents a
    // division by zero.
    const float progress = nearest && count ? static_cast<float>(nearest->PosInList) / static_cast<float>(count) : 0.0f;
    Log::Info("Handle Check Win Instead: {0}", progress);
    if (progress >= 0.5f) {
        portal->RequestCheckWinInstead();
    } else if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance()) {
        loader->LoadScene(Vexor::Drivora::GameScenes::kGarage, true);
    }
}

void RaceClientPort::CountDownEndGame(std::function<void()> onEndCount) { IStartGUI::Current().CountDownEndGame(std::move(onEndCount)); }

void RaceClientPort::HideAllNumber() { IStartGUI::Current().HideAllNumber(); }

std::vector<RaceResultEntry> RaceClientPort::FillAllCarIntoResult() {
    std::vector<RaceResultEntry> entries;
    IngameController* race = IngameController::Instance();
    PlaymodeBase* mode = race ? race->CurrentPlayMode.Get() : nullptr;
    if (!mode) return entries;
    // The play mode has to fill its own list first, as the loop below copies from it. Without a
    // play mode the result is empty.
    mode->FillAllCarIntoResult();
    for (const ResultDataBase& row : mode->ResultDatasList) {
        const PlayerBehaviour* player = row.Player.Get();
        // A row without a player keeps its time and place. It gets id 0, and the flag tells it
        // apart from a player whose id really is 0.
        entries.push_back({player ? player->IDGameNetPortal : 0, player != nullptr, row.Time, row.Position});
    }
    return entries;
}

void RaceClientPort::ShowResultPopup(const std::vector<RaceResultEntry>& results, EGameResult result) {
    resultShown = true;
    std::vector<ResultDataBase> rows;
    for (const RaceResultEntry& entry : results) {
        ResultDataBase row;
        row.Position = entry.Position;
        row.Time = entry.Time;
        // The reverse of FillAllCarIntoResult. The flag is tested before the lookup so that the
        // placeholder id 0 cannot pick up a real player. A row whose player is not found still
        // goes to the popup with its place and time.
        if (PlayerBehaviour* player = entry.hasPlayer ? PlayerOf(entry.playerId) : nullptr) row.Player = player;
        rows.push_back(row);
    }
    IEndGamePopup::Current().ShowWinLose(ToEndGameResult(result), rows);
}

void RaceClientPort::EndRace() {
    IInGameUI::Current().ShowHideAllUI(false);
    if (IngameController* race = IngameController::Instance()) race->StateGame = IngameController::stateGame::End;
}

bool RaceClientPort::HasPlayer(std::uint64_t id) { return PlayerOf(id) != nullptr; }

std::optional<std::uint64_t> RaceClientPort::FollowedPlayerId() {
    IngameController* race = IngameController::Instance();
    const PlayerBehaviour* followed = race ? race->MyPlayer.Get() : nullptr;
    // An empty result, not 0, stands for nobody followed, because 0 is a possible id.
    if (!followed) return std::nullopt;
    return followed->IDGameNetPortal;
}

void RaceClientPort::PlayEndCinematic(EGameResult result, std::function<void()> onComplete) {
    IngameController* race = IngameController::Instance();
    PlayerBehaviour* followed = race ? race->MyPlayer.Get() : nullptr;
    // Without a followed car the cinematic gets a null car but still receives `onComplete`, so the
    // sequence after it depends on the cinematic alone.
    IEndGameCinematic::Current().Show(ToEndGameResult(result), followed ? followed->Car.Get() : nullptr, std::move(onComplete));
}

void RaceClientPort::CountRankedQuest() { WSDailyQuest::workQuestDaily("gamemode_rank", 1, {}); }

std::optional<MultiChapterReward> RaceClientPort::ChapterRewards(int chapterIndex) {
    // The container can exist without its rewards asset, so both are checked. The index passed on
    // is 0-based: 0 finds the entry whose chapterID is 1.
    if (!config || !config->ConfigReward) return std::nullopt;
    return config->ConfigReward->GetChapterRewards(chapterIndex);
}

}  // namespace Vexor::Drivora2
