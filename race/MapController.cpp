#include "race/MapController.h"

#include "app/account/GameManager.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "race/IngameController.h"
#include "race/PlaymodeBase.h"
#include "race/ports/StoryRaces.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::GameManager;

MapController* MapController::Instance() {
    if (!instance)
        if (MapController* found = Engine::FindObjectOfType<MapController>()) found->Register();
    return instance.Get();
}

void MapController::Register() {
    if (instance) {
        if (instance.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    instance = Engine::Ref<MapController>(*this);
    const GameManager* game = GameManager::Instance();
    if (game && game->ChapterIndex >= 0 && game->RaceTrackIndex >= 0)
        LoadTrack(Engine::Format("{0}-{1}", game->ChapterIndex, game->RaceTrackIndex), game->ChapterIndex, game->RaceTrackIndex);
    else
        LoadTrack("0-0", 0, 0);
}

bool MapController::IsFreeRoam() {
    const IngameController* controller = IngameController::Instance();
    return controller && dynamic_cast<const PlaymodeFreeRoam*>(controller->CurrentPlayMode.Get()) != nullptr;
}

void MapController::LoadTrack(const std::string& trackID, int chapterIndex, int trackIndex) {
    std::string path = Engine::Format("Tracks/C{0}/Track {1}", chapterIndex + 1, trackID);
    if (!Engine::Templates::IsRegistered(path)) {
        Engine::Log::Error("[MapController] no track template '{0}'; loading '{1}'", path, kFallbackTrack);
        path = kFallbackTrack;
    }
    Engine::GameObject* copy = Engine::Templates::Instantiate(path);
    TrackInfor* track = copy ? copy->GetComponent<TrackInfor>() : nullptr;
    if (!track) {
        Engine::Log::Error("[MapController] track template '{0}' gave no track", path);
        if (copy) Engine::Destroy(*copy);
        return;
    }
    TrackPrefab = path;
    CurentTrack = Engine::Ref<TrackInfor>(*track);
    track->TrackModeConfig = IStoryRaces::Current().ConfiguredTrackMode(chapterIndex, trackIndex);
    if (!track->TrackModeConfig)
        Engine::Log::Warning("[MapController] no story configuration for chapter {0}, race {1}", chapterIndex, trackIndex);
    const bool freeRoam = IsFreeRoam();
    track->Init(freeRoam);
    if (freeRoam)
        SpawnWallBlockChapter();
    else
        SpawnNPCAndCar();
}

void MapController::SpawnNPCAndCar() {}

void MapController::SpawnWallBlockChapter() {
    const int chapter = IStoryRaces::Current().GetCurrentChapterIndex();
    const auto walls = IStoryRaces::Current().ChapterBlockLines(chapter);
    if (!walls) return;
    Engine::GameObject& container = Engine::GameObject::Create("BlockLines");
    for (const BlockLinePoint& point : *walls) {
        Engine::GameObject* wall = Engine::Templates::Instantiate(BlockLine, &container);
        if (!wall) {
            Engine::Log::Error("[MapController] no wall template '{0}'", BlockLine);
            return;
        }
        wall->SetPosition(point.Position);
        wall->SetEulerAngles(point.Direction);
    }
}

bool MapController::IsSpawnedAllNPC() const { return IsFreeRoam() || static_cast<int>(carNPCList.size()) >= npcCount; }

Engine::GameObject* MapController::GetBossCinematicLocation(int chapterIndex) const {
    Engine::GameObject* locations = bossLocation.Get();
    if (!locations) {
        Engine::Log::Error("boss location config null!!");
        return nullptr;
    }
    if (chapterIndex < 0 || chapterIndex >= locations->ChildCount()) {
        Engine::Log::Error("[MapController] no boss location for chapter {0}", chapterIndex);
        return nullptr;
    }
    return &locations->Child(chapterIndex);
}

Engine::GameObject* MapController::GetBossCinematicLocationCurrentChapter() const {
    const TrackInfor* track = CurentTrack.Get();
    return GetBossCinematicLocation(track ? track->GetChapterAndTrackIndex().first : 0);
}

void MapController::OnDestroy() {
    if (TrackInfor* track = CurentTrack.Get()) Engine::Destroy(track->GetGameObject());
    CurentTrack.Reset();
    TrackPrefab.clear();
    if (instance.Id() == Id()) instance.Reset();
}

}  // namespace Vexor::Drivora2
