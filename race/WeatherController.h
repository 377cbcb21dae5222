#pragma once
// The race's weather: rain with thunder or falling snow, chosen once per race scene.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/time/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Camera;
class Light;
class Material;
class ParticleSystem;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// Rain over the camera: while RainValue is above 0 it gives the scene its rain sky, flat ambient
/// light, fog and reflections, plays the rain and runs thunder flashes.
class RainEffect : public Engine::Component {
public:
    /// Seconds of a flash of the sky (s).
    static constexpr float kFlashSeconds = 0.03f;

    /// Rain intensity, 0 (off) to 1; the weather controller writes 0 or 1.
    float RainValue = 0.0f;
    Engine::Ref<Engine::AudioSource> rainAudio;
    Engine::Ref<Engine::AudioSource> thunderBoltAudio;
    /// Thunder clips, one drawn for each flash.
    std::vector<std::shared_ptr<Engine::AudioClip>> audioThunderBoltList;
    Engine::Ref<Engine::ParticleSystem> particleRain;
    /// Fog colours with and without rain.
    Engine::Color colorFogRain;
    Engine::Color colorFogNormal;
    /// Flat ambient colour while it rains.
    Engine::Color ambientColorSky{0.5f, 0.5f, 0.5f, 1.0f};
    /// The sky material while it rains.
    std::shared_ptr<Engine::Material> skyRain;
    /// The main camera, taken at initialisation.
    Engine::Ref<Engine::Camera> cam;
    /// The running thunder routine.
    Engine::RoutineHandle IE_Bolt;

    /// Takes the camera, silences both sources and applies RainValue now and whenever it changes.
    void Init();
    /// Starts a thunder cycle in place of the one running.
    void DoBolt();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply(float value);
    /// Waits `delay` seconds, flashes, then either follows up within 0.05 s or waits a new cycle.
    Engine::Routine Bolt(float delay);
    void Flash();

    bool warnedNoClips = false;
    bool boltOnStart = false;
};

/// Snow over the camera: while SnowValue is above 0 it dims the sun and gives the scene its snow
/// sky, ambient light, fog and reflections, with its sound.
class SnowEffect : public Engine::Component {
public:
    /// Snow intensity, 0 to 1; the weather controller writes 0 or 1.
    float SnowValue = 0.0f;
    /// The snow particles; started and stopped with the effect's object.
    Engine::Ref<Engine::ParticleSystem> particleSnow;
    Engine::Color colorFogRain;
    Engine::Color colorFogNormal;
    Engine::Color ambientColorSky{0.5f, 0.5f, 0.5f, 1.0f};
    /// The sky material while it snows.
    std::shared_ptr<Engine::Material> skyRain;
    Engine::Ref<Engine::AudioSource> audioSourceSnow;
    /// The scene's first directional light, dimmed while it snows.
    Engine::Ref<Engine::Light> Light;
    Engine::Ref<Engine::Camera> cam;

    /// Takes the camera and applies SnowValue now and whenever it changes.
    void Init();

    void Update() override;

private:
    void Apply(float value);
};

/// Chooses the race's weather when created: in free roam rain on 30 % of visits, otherwise the
/// track's own rain; snow only without rain, on a snowy track. The first controller registers; a
/// later one destroys its own object.
class WeatherController : public Engine::Component {
public:
    /// The registered controller; when none is, the first one in the scene registers (and chooses)
    /// first; nullptr without any.
    static WeatherController* Instance();

    Engine::Ref<::Vexor::Drivora2::RainEffect> RainEffect;
    Engine::Ref<::Vexor::Drivora2::SnowEffect> SnowEffect;

    /// The rain effect's intensity is above 0.
    bool IsRaining() const;
    /// The snow effect's intensity is above 0.
    bool IsSnowing() const;

    void Awake() override { Register(); }

private:
    void Register();

    static inline Engine::Ref<WeatherController> instance;
};

}  // namespace Vexor::Drivora2
