/*
 * Chooses rain, snow or neither for a race and shows it. WeatherController::Register picks the
 * weather once, writes RainValue and SnowValue, then calls Init on both effects. From there each
 * effect watches its own value and hands changes to its Apply, which switches its object, sky, fog
 * and sound, while Update keeps it at the camera. Rain also runs a routine that flashes the sky
 * and plays thunder.
 */
#include "race/WeatherController.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Material.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/track/LevelTrackData.h"
#include "race/track/TMath.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {
namespace {

constexpr const char* kExposure = "_Exposure";
// Reflection strength of the first probe under the world while it rains or snows.
constexpr float kWeatherProbeIntensity = 1.2f;

/// The sky, ambient light, reflections and fog shared by rain and snow.
void ApplySky(const std::shared_ptr<Engine::Material>& sky, const Engine::Color& ambient, const Engine::Color& fogNormal,
              const Engine::Color& fogWeather, float value) {
    // These settings belong to the whole scene, not to one effect, so whichever effect applies
    // last decides the sky, ambient light and fog.
    Engine::RenderSettings::SetSkybox(sky);
    Engine::RenderSettings::SetAmbientMode(Engine::AmbientMode::Flat);
    Engine::RenderSettings::SetAmbientLight(ambient);
    if (MapController* map = MapController::Instance())
        if (auto* probe = map->GetGameObject().GetComponentInChildren<Engine::ReflectionProbe>()) probe->intensity = kWeatherProbeIntensity;
    Engine::RenderSettings::SetFogColor(Engine::Color::Lerp(fogNormal, fogWeather, value));
}

void SetVolume(const Engine::Ref<Engine::AudioSource>& source, float volume) {
    if (Engine::AudioSource* s = source.Get()) s->SetVolume(volume);
}

// Follows map, track and track data, and gives null as soon as one link is missing; Register reads
// that as a track with neither rain nor snow.
const LevelTrack* CurrentTrackAsset() {
    const MapController* map = MapController::Instance();
    const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    const LevelTrackData* data = track ? track->TrackData.Get() : nullptr;
    return data ? data->Data.get() : nullptr;
}

bool InFreeRoam() {
    const IngameController* controller = IngameController::Instance();
    return controller && dynamic_cast<const PlaymodeFreeRoam*>(controller->CurrentPlayMode.Get()) != nullptr;
}

}  // namespace

void RainEffect::Init() {
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    SetVolume(rainAudio, 0.0f);
    SetVolume(thunderBoltAudio, 0.0f);
    Engine::Streams::ObserveEveryValueChanged(*this, [](const RainEffect& r) {
        return r.RainValue;
    }).Subscribe([this](float value) {
          Apply(value);
      }).AddTo(*this);
}

void RainEffect::Apply(float value) {
    // The object is switched on before anything else because DoBolt tests whether it is active and
    // postpones the thunder when it is not.
    GetGameObject().SetActive(value > 0.0f);
    if (value <= 0.0f) {
        SetVolume(rainAudio, 0.0f);
        SetVolume(thunderBoltAudio, 0.0f);
        return;
    }
    if (Engine::ParticleSystem* rain = particleRain.Get()) rain->Play(true);
    ApplySky(skyRain, ambientColorSky, colorFogNormal, colorFogRain, value);
    // Heavier rain darkens the sky: a value of 1 gives exposure 0.6 and 0.5 gives 0.8.
    if (skyRain) skyRain->SetFloat(kExposure, TMath::RemapClamp(1.0f - value, 0.0f, 1.0f, 0.6f, 1.0f));
    // Comes after the exposure is set, because the bolt routine reads the current exposure as the
    // one to restore after a flash.
    DoBolt();
    if (Engine::AudioSource* audio = rainAudio.Get()) audio->Play();
    // Holds until the next Update, which sets the rain volume to RainValue; the thunder volume is
    // not touched there and stays at 1.
    SetVolume(rainAudio, 1.0f);
    SetVolume(thunderBoltAudio, 1.0f);
}

void RainEffect::Update() {
    if (RainValue == 0.0f) return;
    const Engine::Camera* camera = cam.Get();
    if (camera) GetGameObject().SetPosition(camera->GetGameObject().Position());
    if (Engine::ParticleSystem* rain = particleRain.Get()) rain->startSizeMultiplier = RainValue * 3.0f;
    if (Engine::AudioSource* audio = rainAudio.Get()) {
        audio->SetVolume(RainValue);
        if (camera) audio->GetGameObject().SetPosition(camera->GetGameObject().Position());
    }
}

// Starts the thunder that DoBolt postponed because the object was not yet active.
void RainEffect::Start() {
    if (boltOnStart) DoBolt();
}

void RainEffect::DoBolt() {
    // Ends the running cycle first, so that applying a new rain value does not leave two chains of
    // thunder going.
    IE_Bolt.Stop();
    // Rain chosen while the scene's objects are still waking: the cycle starts with the effect.
    boltOnStart = !GetGameObject().ActiveInHierarchy();
    if (boltOnStart) return;
    // The integer range leaves out its upper end, so the first wait is a whole number of seconds
    // from 6 to 19.
    IE_Bolt = StartRoutine(Bolt(static_cast<float>(Engine::Random::Range(6, 20))));
}

Engine::Routine RainEffect::Bolt(float delay) {
    // One routine runs the whole chain of cycles, so that one cycle runs at a time.
    for (;;) {
        const std::shared_ptr<Engine::Material> sky = Engine::RenderSettings::Skybox();
        // Read at the top of each cycle, after the previous flash was undone, so the saved value
        // is the rain's exposure and not the flash's 1.
        const float exposure = sky ? sky->GetFloat(kExposure) : 0.0f;
        co_await Engine::WaitSeconds(delay);
        Flash();
        co_await Engine::WaitSeconds(kFlashSeconds);
        if (sky) sky->SetFloat(kExposure, exposure);
        // A follow-up flash with probability 0.3, else the next cycle.
        delay = Engine::Random::Value() > 0.7f ? Engine::Random::Range(0.01f, 0.05f) : static_cast<float>(Engine::Random::Range(6, 20));
    }
}

void RainEffect::Flash() {
    if (const std::shared_ptr<Engine::Material> sky = Engine::RenderSettings::Skybox()) sky->SetFloat(kExposure, 1.0f);
    // The sky has already been lit at this point, so an effect without clips still flashes; the
    // warning is logged once per effect.
    if (audioThunderBoltList.empty()) {
        if (!warnedNoClips) Engine::Log::Warning("[Weather] {0} has no thunder clips: the sky flashes without a sound", Name());
        warnedNoClips = true;
        return;
    }
    Engine::AudioSource* thunder = thunderBoltAudio.Get();
    if (!thunder) return;
    // The upper end is excluded, so the pick is a valid index; the empty list has already
    // returned.
    const int pick = Engine::Random::Range(0, static_cast<int>(audioThunderBoltList.size()));
    thunder->SetClip(audioThunderBoltList[static_cast<std::size_t>(pick)]);
    thunder->SetTime(0.0f);
    thunder->Play();
}

void RainEffect::OnDestroy() { IE_Bolt.Stop(); }

void SnowEffect::Init() {
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    Engine::Streams::ObserveEveryValueChanged(*this, [](const SnowEffect& s) {
        return s.SnowValue;
    }).Subscribe([this](float value) {
          Apply(value);
      }).AddTo(*this);
}

void SnowEffect::Apply(float value) {
    GetGameObject().SetActive(value > 0.0f);
    if (value == 0.0f) return;
    // Looked up on each application rather than in Init, so the dimming reaches the directional
    // light present at that moment.
    Light = Engine::Ref<Engine::Light>(Engine::Light::FirstDirectional());
    if (Engine::Light* sun = Light.Get()) sun->intensity = 0.9f;
    ApplySky(skyRain, ambientColorSky, colorFogNormal, colorFogRain, value);
    if (skyRain) skyRain->SetFloat(kExposure, TMath::RemapClamp(value, 0.0f, 1.0f, -1.0f, 0.0f) + 1.0f);
    if (Engine::AudioSource* audio = audioSourceSnow.Get()) {
        // The sound's object may be switched off in the scene, and a source on an inactive object
        // does not play, so it is activated first.
        audio->GetGameObject().SetActive(true);
        audio->Play();
        audio->SetVolume(value * 0.4f);
    }
}

void SnowEffect::Update() {
    if (SnowValue <= 0.0f) return;
    if (const Engine::Camera* camera = cam.Get()) GetGameObject().SetPosition(camera->GetGameObject().Position());
}

WeatherController* WeatherController::Instance() {
    // Registering on demand also chooses the weather, so the first caller already gets a
    // controller whose IsRaining and IsSnowing are settled.
    if (!instance)
        if (WeatherController* found = Engine::FindObjectOfType<WeatherController>()) found->Register();
    return instance.Get();
}

void WeatherController::Register() {
    if (instance) {
        // A second call on the registered controller changes nothing, which keeps the weather from
        // being drawn again; a different controller destroys its own object.
        if (instance.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    instance = Engine::Ref<WeatherController>(*this);
    const LevelTrack* track = CurrentTrackAsset();
    float rain = 0.0f;
    // Free roam ignores the track's rain setting and rains with probability 0.3.
    if (InFreeRoam())
        rain = Engine::Random::Value() > 0.7f ? 1.0f : 0.0f;
    else
        rain = track && track->IsRain ? 1.0f : 0.0f;
    // Rain wins: a track marked for both gets snow 0. In free roam a track marked for snow shows
    // it when the draw gives no rain.
    const float snow = rain == 0.0f && track && track->IsSnow ? 1.0f : 0.0f;
    ::Vexor::Drivora2::RainEffect* rainEffect = RainEffect.Get();
    ::Vexor::Drivora2::SnowEffect* snowEffect = SnowEffect.Get();
    // Both values are written before either Init, so the watchers start out on the chosen weather.
    if (rainEffect) rainEffect->RainValue = rain;
    if (snowEffect) snowEffect->SnowValue = snow;
    if (rainEffect) rainEffect->Init();
    if (snowEffect) snowEffect->Init();
}

bool WeatherController::IsRaining() const {
    // The type is fully qualified because the member RainEffect hides the class of the same name
    // here.
    const ::Vexor::Drivora2::RainEffect* effect = RainEffect.Get();
    return effect && effect->RainValue > 0.0f;
}

bool WeatherController::IsSnowing() const {
    const ::Vexor::Drivora2::SnowEffect* effect = SnowEffect.Get();
    return effect && effect->SnowValue > 0.0f;
}

}  // namespace Vexor::Drivora2
