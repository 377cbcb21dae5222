#include "race/RaceScene.h"

#include "core/sound/AudioReverb.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Material.h"
#include "engine/objects/Objects.h"
#include "engine/render/ParticleSystem.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlayModeNormal.h"
#include "race/PlaymodeBase.h"
#include "race/TimeScaleController.h"
#include "race/WeatherController.h"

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
    made.freeRoam = &MakeMode<PlaymodeFreeRoam>("PlaymodeFreeRoam");

    Engine::GameObject& controllerObject = Engine::GameObject::Create("IngameController");
    controllerObject.SetActive(false);
    IngameController& controller = controllerObject.AddComponent<IngameController>();
    controller.playmodeNormal = Engine::Ref<PlaymodeBase>(made.normal);
    controller.playmodeTargetEnemy = Engine::Ref<PlaymodeBase>(made.target);
    controller.playmodeKnockoutTime = Engine::Ref<PlaymodeBase>(made.knockout);
    controller.playmodeCheckPoint = Engine::Ref<PlaymodeBase>(made.checkPoint);
    controller.playModeFreeRoam = Engine::Ref<PlaymodeBase>(made.freeRoam);
    controllerObject.SetActive(true);
    made.controller = &controller;

    made.map = &Engine::GameObject::Create("MapController").AddComponent<MapController>();
    made.weather = &MakeWeather();
    made.reverb = &MakeListener();
    return made;
}

}  // namespace Vexor::Drivora2
