#pragma once
// The race scene's objects, built in code.
namespace Engine {
class Scene;
}

namespace Vexor::Drivora2 {

class CameraController;
class IngameController;
class MapController;
class PlaymodeBase;
class TimeScaleController;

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
    CameraController* camera = nullptr;
};

/// Makes the race scene's objects in the scene being built: the time-scale controller, the five
/// play-mode objects (inactive until chosen), the race controller (which chooses the mode) and the
/// world controller (which loads the track), and the race camera's rig.
RaceSceneObjects BuildRaceScene();

}  // namespace Vexor::Drivora2
