#pragma once
// The race scene's world: the track of the chosen race, the chapter walls of free roam, the
// boss cinematic locations and the traffic cars.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/time/Routine.h"

namespace Engine {
class Camera;
class GameObject;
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

    MapController();

    /// Number of traffic cars in a race.
    int npcCount = 8;
    /// Template name of the traffic driver (an object with an NPCBehaviour); empty: a bare driver.
    std::string npcPrefab;
    /// Store keys of the traffic car models; the built-in cars unless set.
    std::vector<std::string> carNPCPrefabs;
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
    const std::vector<Engine::Ref<CarBehaviour>>& CarNPCList() const { return carNPCList; }

    /// Loads "Tracks/C{chapterIndex + 1}/Track {trackID}", instantiates it as CurentTrack, gives it
    /// the story configuration of the race and populates the world. A missing template is logged
    /// and the first track loads instead.
    void LoadTrack(const std::string& trackID, int chapterIndex, int trackIndex);
    /// The race's traffic cars: npcCount drivers spread along the route on random sides, each with
    /// a random model from carNPCPrefabs, loaded from the store. A car stays hidden until the race
    /// runs and appears only out of the main camera's view; it hides again when the race stops.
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
    /// One traffic car and its appearance.
    struct TrafficCar {
        Engine::Ref<CarBehaviour> car;
        Engine::RoutineHandle appearance;
        Engine::SignalKey stateKey = 0;
    };

    void Register();
    static bool IsFreeRoam();
    /// Creates one traffic driver and starts loading its car at the pose.
    void SpawnTrafficCar(const Engine::Vector3& position, const Engine::Quaternion& rotation, int side);
    /// The loaded model becomes the driver's car: listed, hidden, and shown by the race state.
    void OnTrafficCarLoaded(Engine::GameObject& model, Engine::Ref<Engine::Component> driver, int side);
    /// Follows the race state: Running shows the car out of view, another state hides it.
    void OnRaceState(std::size_t index, bool running);
    Engine::Routine AppearOutOfView(Engine::Ref<CarBehaviour> car);
    Engine::Routine ReleaseBody(Engine::Ref<CarBehaviour> car);

    /// The camera the traffic hides from, taken when the traffic spawns.
    Engine::Ref<Engine::Camera> trafficCamera;
    std::vector<TrafficCar> traffic;

    static inline Engine::Ref<MapController> instance;
};

/// A marker that chapter content may carry; it does nothing.
class ChapterCollision final : public Engine::Component {
public:
    ChapterCollision() = default;
    ChapterCollision(const ChapterCollision&) = default;
};

}  // namespace Vexor::Drivora2
