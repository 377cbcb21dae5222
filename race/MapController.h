#pragma once
// The race scene's world: the track of the chosen race, the chapter walls of free roam, the
// boss cinematic locations and the traffic cars.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class GameObject;
class LineRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarBehaviour;
class TrackInfor;

/// Loads the chosen track from the built-in templates when created; its TrackInfor becomes
/// CurentTrack, the track every other race part reads. The first controller registers; a later one
/// destroys its own object and loads nothing.
class MapController final : public Engine::Component {
public:
    /// The track loaded when the path of the chosen race has no template.
    static constexpr const char* kFallbackTrack = "Tracks/C1/Track 0-0";

    /// The registered controller; when none is, the first active one registers (and loads) first.
    static MapController* Instance();

    /// Number of traffic cars in a race.
    int npcCount = 8;
    /// Object whose children, in order, are the boss cinematic locations of chapters 0, 1, 2 ...
    Engine::Ref<Engine::GameObject> bossLocation;
    /// Localisation key of the world's name.
    std::string KeyOfMapName;
    /// The current track instance.
    Engine::Ref<TrackInfor> CurentTrack;
    /// Template name of the loaded track.
    std::string TrackPrefab;
    /// Template name of one chapter wall.
    std::string BlockLine;
    /// The traffic cars created so far.
    std::vector<Engine::Ref<CarBehaviour>> carNPCList;

    // The minimap's objects of the race world, at height 0, seen by the minimap camera.
    /// The local player's icon.
    Engine::Ref<Engine::GameObject> MyIcon;
    /// Template of the other cars' icons, with the children "Enemy Icon" and "Enemy Icon Boss".
    Engine::Ref<Engine::GameObject> EnemyIcon;
    Engine::Ref<Engine::GameObject> StartIcon, FinishIcon;
    /// The track's centre line.
    Engine::Ref<Engine::LineRenderer> TrackLine;
    /// The object carrying the minimap camera (in its children).
    Engine::Ref<Engine::GameObject> CameraMinimap;
    /// The free-roam map picture.
    Engine::Ref<Engine::SpriteRenderer> MinimapTextures;

    /// Loads "Tracks/C{chapterIndex + 1}/Track {trackID}", instantiates it as CurentTrack, gives it
    /// the story configuration of the race and populates the world. A missing template is logged
    /// and the first track loads instead.
    void LoadTrack(const std::string& trackID, int chapterIndex, int trackIndex);
    /// The race's traffic cars; none yet.
    void SpawnNPCAndCar();
    /// In free roam: the walls of the first chapter not yet completed.
    void SpawnWallBlockChapter();
    /// True in free roam; otherwise true once npcCount traffic cars exist.
    bool IsSpawnedAllNPC() const;
    /// The boss cinematic location of a chapter, or nullptr (logged when no locations are set).
    Engine::GameObject* GetBossCinematicLocation(int chapterIndex) const;
    /// The boss cinematic location of the current track's chapter.
    Engine::GameObject* GetBossCinematicLocationCurrentChapter() const;

    void Awake() override { Register(); }
    /// Destroys the current track and forgets its template.
    void OnDestroy() override;

private:
    void Register();
    static bool IsFreeRoam();

    static inline Engine::Ref<MapController> instance;
};

/// A marker that chapter content may carry; it does nothing.
class ChapterCollision final : public Engine::Component {
public:
    ChapterCollision() = default;
    ChapterCollision(const ChapterCollision&) = default;
};

}  // namespace Vexor::Drivora2
