#include "race/RaceScene.h"

#include <algorithm>
#include <string>

#include "core/sound/AnimationEvent.h"
#include "core/sound/AudioReverb.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Material.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "race/CameraController.h"
#include "race/IngameController.h"
#include "race/IntroSteps.h"
#include "race/ItemDropInFreeRoam.h"
#include "race/MapController.h"
#include "race/MinimapController.h"
#include "race/PlayModeNormal.h"
#include "race/PlaymodeBase.h"
#include "race/PlaymodeFreeRoam.h"
#include "race/TimeScaleController.h"
#include "race/WeatherController.h"
#include "race/car/CarTemplates.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

/// The layer of the reverb areas' volumes.
constexpr const char* kReverbLayerName = "Reverb";

/// A play-mode object, authored inactive: it wakes when the controller chooses it.
template <typename T>
T& MakeMode(const char* name) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.SetActive(false);
    return object.AddComponent<T>();
}

/// Height of the minimap camera over the local car (m) and its downward view.
constexpr float kMinimapCameraHeight = 150.0f;

/// The minimap's objects of the race world: the car icons, the start and finish, the track line,
/// the camera over the local car and the free-roam map picture.
void MakeMinimapObjects(MapController& map) {
    Engine::GameObject& root = Engine::GameObject::Create("Minimap");
    map.MyIcon = Engine::Ref<Engine::GameObject>(root.CreateChild("MyIcon"));
    Engine::GameObject& enemy = root.CreateChild("EnemyIcon");
    enemy.CreateChild("Enemy Icon");
    enemy.CreateChild("Enemy Icon Boss");
    map.EnemyIcon = Engine::Ref<Engine::GameObject>(enemy);
    map.StartIcon = Engine::Ref<Engine::GameObject>(root.CreateChild("StartIcon"));
    map.FinishIcon = Engine::Ref<Engine::GameObject>(root.CreateChild("FinishIcon"));
    map.TrackLine = Engine::Ref<Engine::LineRenderer>(root.CreateChild("TrackLine").AddComponent<Engine::LineRenderer>());
    Engine::GameObject& holder = root.CreateChild("CameraMinimap");
    Engine::GameObject& eye = holder.CreateChild("Camera");
    eye.SetLocalPosition({0.0f, kMinimapCameraHeight, 0.0f});
    eye.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    eye.AddComponent<Engine::Camera>();
    map.CameraMinimap = Engine::Ref<Engine::GameObject>(holder);
    Engine::GameObject& picture = root.CreateChild("MinimapTextures");
    picture.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    map.MinimapTextures = Engine::Ref<Engine::SpriteRenderer>(picture.AddComponent<Engine::SpriteRenderer>());
}

/// A free-roam pick-up template under `parent`, kept inactive: a trigger, the item picture, the
/// minimap icon and the hide animation's event.
Engine::Ref<Engine::GameObject> MakePickUpTemplate(Engine::GameObject& parent, const char* name) {
    Engine::GameObject& pickUp = parent.CreateChild(name);
    pickUp.SetActive(false);
    Engine::BoxCollider& trigger = pickUp.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({4.0f, 4.0f, 4.0f});
    ItemDropInFreeRoam& drop = pickUp.AddComponent<ItemDropInFreeRoam>();
    drop.Icon = Engine::Ref<Engine::SpriteRenderer>(pickUp.CreateChild("Icon").AddComponent<Engine::SpriteRenderer>());
    drop.BgIcon = Engine::Ref<Engine::SpriteRenderer>(pickUp.CreateChild("BgIcon").AddComponent<Engine::SpriteRenderer>());
    Engine::GameObject& icon = pickUp.CreateChild("iconMinimap");
    icon.AddComponent<Engine::RectTransform>();
    drop.iconMinimap = Engine::Ref<Engine::GameObject>(icon);
    drop.Animator = Engine::Ref<Engine::Animator>(pickUp.AddComponent<Engine::Animator>());
    pickUp.AddComponent<AnimationEvent>().Events.push_back({ItemDropInFreeRoam::kHiddenEvent, {}});
    return Engine::Ref<Engine::GameObject>(pickUp);
}

/// A new object under `parent`.
Engine::GameObject& Child(const char* name, Engine::GameObject& parent) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.SetParent(&parent);
    return object;
}

/// The weather with its two effects (particles and sources, inactive until their weather comes);
/// it chooses when it wakes, so after the mode and the track.
WeatherController& MakeWeather() {
    Engine::GameObject& root = Engine::GameObject::Create("WeatherController");
    root.SetActive(false);
    WeatherController& weather = root.AddComponent<WeatherController>();
    Engine::GameObject& rainObject = Child("RainEffect", root);
    RainEffect& rain = rainObject.AddComponent<RainEffect>();
    rain.particleRain = Engine::Ref<Engine::ParticleSystem>(rainObject.AddComponent<Engine::ParticleSystem>());
    rain.rainAudio = Engine::Ref<Engine::AudioSource>(Child("RainAudio", rainObject).AddComponent<Engine::AudioSource>());
    rain.thunderBoltAudio = Engine::Ref<Engine::AudioSource>(Child("ThunderAudio", rainObject).AddComponent<Engine::AudioSource>());
    rain.skyRain = std::make_shared<Engine::Material>("SkyRain");
    Engine::GameObject& snowObject = Child("SnowEffect", root);
    SnowEffect& snow = snowObject.AddComponent<SnowEffect>();
    snow.particleSnow = Engine::Ref<Engine::ParticleSystem>(snowObject.AddComponent<Engine::ParticleSystem>());
    snow.audioSourceSnow = Engine::Ref<Engine::AudioSource>(Child("SnowAudio", snowObject).AddComponent<Engine::AudioSource>());
    snow.skyRain = std::make_shared<Engine::Material>("SkySnow");
    weather.RainEffect = Engine::Ref<RainEffect>(rain);
    weather.SnowEffect = Engine::Ref<SnowEffect>(snow);
    root.SetActive(true);
    return weather;
}

/// The listening object: its consumer blends the reverb areas on the "Reverb" layer into the sound
/// manager's mixer (a mixer of the same make when there is no manager).
AudioReverbConsumer& MakeListener() {
    Engine::GameObject& listener = Engine::GameObject::Create("Listener");
    listener.SetActive(false);
    AudioReverbConsumer& consumer = listener.AddComponent<AudioReverbConsumer>();
    consumer.reverbLayer = Engine::LayerMask::GetMask({kReverbLayerName});
    using Vexor::Utilities::SoundManager;
    SoundManager* sound = Engine::FindObjectOfType<SoundManager>();
    if (sound && !sound->mixer) sound->mixer = SoundManager::CreateDefaultMixer();
    consumer.target = sound ? sound->mixer : SoundManager::CreateDefaultMixer();
    listener.SetActive(true);
    return consumer;
}

}  // namespace

RaceSceneObjects BuildRaceScene() {
    RaceSceneObjects made;
    made.timeScale = &Engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
    made.normal = &MakeMode<PlayModeNormal>("PlayModeNormal");
    made.target = &MakeMode<PlayModeTarget>("PlayModeTarget");
    made.knockout = &MakeMode<PlaymodeKnockoutTime>("PlaymodeKnockoutTime");
    made.checkPoint = &MakeMode<PlaymodeCheckpoint>("PlaymodeCheckpoint");
    PlaymodeFreeRoam& freeRoam = MakeMode<PlaymodeFreeRoam>("PlaymodeFreeRoam");
    freeRoam.ItemPrefabs_Currency = MakePickUpTemplate(freeRoam.GetGameObject(), "ItemCurrency");
    freeRoam.ItemPrefabs_Material = MakePickUpTemplate(freeRoam.GetGameObject(), "ItemMaterial");
    freeRoam.ItemPrefabs_Key = MakePickUpTemplate(freeRoam.GetGameObject(), "ItemKey");
    made.freeRoam = &freeRoam;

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
    MakeMinimapObjects(*made.map);
    made.minimap = &Engine::GameObject::Create("MinimapController").AddComponent<MinimapController>();
    made.weather = &MakeWeather();
    made.reverb = &MakeListener();
    made.camera = &CameraController::BuildRaceCamera();
    return made;
}

namespace {

/// The boss staging place of the current chapter when the world has none, made on the first frame
/// once the track is loaded: a third of the way round the current track, facing along it, so that
/// the place is on this chapter's road.
class BossStagingPlaces final : public Engine::Component {
public:
    void Start() override {
        MapController* map = MapController::Instance();
        const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
        const SplineInfor* spline = track ? track->splineInfor.Get() : nullptr;
        if (!map || map->bossLocation || !spline || spline->NodePoints().empty()) return;
        const auto& nodes = spline->NodePoints();
        const NodeInfor* node = nodes[nodes.size() / 3].Get();
        const int chapter = std::max(0, track->GetChapterAndTrackIndex().first);
        for (int i = 0; i <= chapter && node; ++i) {
            Engine::GameObject& place = GetGameObject().CreateChild("Chapter " + std::to_string(i));
            place.SetPositionAndRotation(node->Position + Engine::Vector3::up, Engine::Quaternion::LookRotation(node->Direction));
        }
        map->bossLocation = Engine::Ref<Engine::GameObject>(GetGameObject());
    }
};

}  // namespace

void BuildOpeningSteps() {
    Engine::GameObject::Create("BossLocations").AddComponent<BossStagingPlaces>();
    IntroBeginGame::Create();
    IntroduceBoss::Create();
    IntroduceMapController::Create();
    IntroduceCarControl::Create();
}

}  // namespace Vexor::Drivora2
