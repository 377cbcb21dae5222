#include "race/RaceScene.h"

#include "engine/objects/Objects.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlayModeNormal.h"
#include "race/PlaymodeBase.h"
#include "race/TimeScaleController.h"
#include "race/car/CarTemplates.h"

namespace Vexor::Drivora2 {

namespace {

/// A play-mode object, authored inactive: it wakes when the controller chooses it.
template <typename T>
T& MakeMode(const char* name) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.SetActive(false);
    return object.AddComponent<T>();
}

}  // namespace

RaceSceneObjects BuildRaceScene() {
    RaceSceneObjects made;
    made.timeScale = &Engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
    made.normal = &MakeMode<PlayModeNormal>("PlayModeNormal");
    made.target = &MakeMode<PlayModeTarget>("PlayModeTarget");
    made.knockout = &MakeMode<PlaymodeKnockoutTime>("PlaymodeKnockoutTime");
    made.checkPoint = &MakeMode<PlaymodeCheckpoint>("PlaymodeCheckpoint");
    made.freeRoam = &MakeMode<PlaymodeFreeRoam>("PlaymodeFreeRoam");

    Engine::GameObject& controllerObject = Engine::GameObject::Create("IngameController");
    controllerObject.SetActive(false);
    IngameController& controller = controllerObject.AddComponent<IngameController>();
    controller.playerPrefabs = CarTemplates::kDriverTemplate;
    controller.playmodeNormal = Engine::Ref<PlaymodeBase>(made.normal);
    controller.playmodeTargetEnemy = Engine::Ref<PlaymodeBase>(made.target);
    controller.playmodeKnockoutTime = Engine::Ref<PlaymodeBase>(made.knockout);
    controller.playmodeCheckPoint = Engine::Ref<PlaymodeBase>(made.checkPoint);
    controller.playModeFreeRoam = Engine::Ref<PlaymodeBase>(made.freeRoam);
    controllerObject.SetActive(true);
    made.controller = &controller;

    made.map = &Engine::GameObject::Create("MapController").AddComponent<MapController>();
    return made;
}

}  // namespace Vexor::Drivora2
