#pragma once
// The race scene's objects, built in code.
class AudioReverbConsumer;

namespace Engine {
class Scene;
}

namespace Vexor::Drivora2 {

class CameraController;
class IngameController;
class MapController;
class MinimapController;
class PlaymodeBase;
class TimeScaleController;
class WeatherController;

/// What BuildRaceScene made.
struct RaceSceneObjects {
    TimeScaleController* timeScale = nullptr;
    IngameController* controller = nullptr;
    MapController* map = nullptr;
    PlaymodeBase* normal = nullptr;
    PlaymodeBase* target = nullptr;
    PlaymodeBase* knockout = nullptr;
    PlaymodeBase* checkPoint = nullptr;
    PlaymodeBase* freeRoam = nullptr;
    MinimapController* minimap = nullptr;
    /// The weather, with its rain and snow effects.
    WeatherController* weather = nullptr;
    /// The reverb consumer on the listening object.
    AudioReverbConsumer* reverb = nullptr;
    CameraController* camera = nullptr;
};

/// Makes the race scene's objects in the scene being built: the time-scale controller, the five
/// play-mode objects (inactive until chosen), the race controller (which chooses the mode), the
/// world controller (which loads the track) with the minimap's world objects, the minimap, the
/// weather (which reads both), the listening object with its reverb consumer, and the race
/// camera's rig.
RaceSceneObjects BuildRaceScene();

/// Makes the opening steps with their authored content, after the race scene's objects: the
/// first-race cinematic, the boss intro, the track fly-through, the car presentation and, when
/// the world has none, the current chapter's boss staging place (on the first frame).
void BuildOpeningSteps();

}  // namespace Vexor::Drivora2
