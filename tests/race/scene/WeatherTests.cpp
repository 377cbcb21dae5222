// The race's weather on "0-0": the choice of rain or snow, what each does to the scene, and the
// thunder cycle.
#include <gtest/gtest.h>

#include "core/sound/AudioReverb.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Material.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Routine.h"
#include "race/WeatherController.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;
using Engine::LogLevel;

namespace {

// Checks what the weather leaves in the render settings, lights, reflection probe and audio
// sources, and how its random choices spread. MakeWeather assembles controller, rain and snow
// under an inactive root and activates it last, so the choice is made with every reference in
// place. In the fixture's tests Race comes before it, because Race removes the scene's own
// controller and sets the track flags that the new one reads. The thunder tests use MakeRain
// alone, set RainValue and call Init themselves, then read the sky's exposure frame by frame
// through Flashes.
const Engine::Color kFogRain{0.2f, 0.3f, 0.4f, 1.0f};
const Engine::Color kFogNormal{0.8f, 0.8f, 0.9f, 1.0f};

/// The weather objects as a scene authors them, with sources, particles and skies.
struct Weather {
    WeatherController* controller = nullptr;
    RainEffect* rain = nullptr;
    SnowEffect* snow = nullptr;
    Engine::AudioSource* rainAudio = nullptr;
    Engine::AudioSource* thunder = nullptr;
    Engine::AudioSource* snowAudio = nullptr;
};

/// A rain effect on its own object, with its sources, particles and sky (the controller's job
/// of setting the value and calling Init is left to the caller).
/// A new object under `parent` (none: a root).
Engine::GameObject& Child(const char* name, Engine::GameObject* parent) {
    Engine::GameObject& o = Engine::GameObject::Create(name);
    if (parent) o.SetParent(parent);
    return o;
}

// The rain source sits on a root object of its own, not under `parent`, so destroying the effect
// or the controller leaves it behind; a test that builds many must destroy it separately. The
// thunder source and the particles share the effect's object and go with it.
RainEffect& MakeRain(Engine::GameObject* parent, std::vector<std::shared_ptr<Engine::AudioClip>> clips) {
    Engine::GameObject& o = Child("RainEffect", parent);
    auto& rain = o.AddComponent<RainEffect>();
    auto& rainAudio = Engine::GameObject::Create("Rain audio").AddComponent<Engine::AudioSource>();
    rainAudio.SetClip(Engine::AudioClip::Create("rain", 30.0f));
    rainAudio.SetLoop(true);
    rain.rainAudio = Engine::Ref<Engine::AudioSource>(rainAudio);
    rain.thunderBoltAudio = Engine::Ref<Engine::AudioSource>(o.AddComponent<Engine::AudioSource>());
    rain.particleRain = Engine::Ref<Engine::ParticleSystem>(o.AddComponent<Engine::ParticleSystem>());
    // An empty list is valid input here: the effect then flashes without sound.
    rain.audioThunderBoltList = std::move(clips);
    rain.colorFogRain = kFogRain;
    rain.colorFogNormal = kFogNormal;
    rain.skyRain = std::make_shared<Engine::Material>("Sky rain");
    return rain;
}

Weather MakeWeather() {
    Weather w;
    Engine::GameObject& root = Engine::GameObject::Create("Weather");
    // While the root is inactive, components can be added and wired in any order. On an active
    // root the controller would make its choice before the effects and their sources were
    // assigned.
    root.SetActive(false);
    w.controller = &root.AddComponent<WeatherController>();
    w.rain = &MakeRain(&root, {Engine::AudioClip::Create("thunder 1", 2.0f), Engine::AudioClip::Create("thunder 2", 3.0f)});
    w.rainAudio = w.rain->rainAudio.Get();
    w.thunder = w.rain->thunderBoltAudio.Get();
    Engine::GameObject& snowObject = Child("SnowEffect", &root);
    w.snow = &snowObject.AddComponent<SnowEffect>();
    w.snowAudio = &Child("Snow audio", &snowObject).AddComponent<Engine::AudioSource>();
    w.snowAudio->SetClip(Engine::AudioClip::Create("snow", 30.0f));
    w.snowAudio->SetLoop(true);
    w.snow->audioSourceSnow = Engine::Ref<Engine::AudioSource>(*w.snowAudio);
    w.snow->colorFogRain = kFogRain;
    w.snow->colorFogNormal = kFogNormal;
    w.snow->skyRain = std::make_shared<Engine::Material>("Sky snow");
    // The controller reaches both effects through these references, so they must be set before the
    // root is activated below.
    w.controller->RainEffect = Engine::Ref<RainEffect>(*w.rain);
    w.controller->SnowEffect = Engine::Ref<SnowEffect>(*w.snow);
    root.SetActive(true);
    return w;
}

class WeatherTest : public RaceTest {
protected:
    /// A race on "0-0" whose track asset says rain and snow as given, with a camera, a sun and a
    /// reflection probe under the world.
    void Race(EModePlay mode, bool rain, bool snow) {
        Game(mode);
        Build();
        // The scene's own weather chose from the track as loaded; the tests' weather chooses anew.
        ASSERT_EQ(WeatherController::Instance(), scene.weather);
        // Removed at once rather than at the end of a frame: a controller that finds another one
        // in place destroys its own object, and that would be the fate of the one MakeWeather
        // creates next.
        Engine::DestroyNow(scene.weather->GetGameObject());
        // The flags are changed on a copy, which then replaces the track's data, so the asset as
        // loaded keeps its own values.
        auto asset = std::make_shared<LevelTrack>(*track->TrackData->Data);
        asset->IsRain = rain;
        asset->IsSnow = snow;
        track->TrackData->Data = asset;
        // A still camera of the test's own takes the place of the race camera's.
        if (Engine::Camera* race = Engine::Camera::Main()) race->GetGameObject().SetTag("Untagged");
        Engine::GameObject& camera = Engine::GameObject::Create("Camera");
        camera.SetTag(Engine::Camera::kMainCameraTag);
        camera.AddComponent<Engine::Camera>();
        // No coordinate is zero, so an effect that never moved from the origin cannot pass for one
        // that follows the camera.
        camera.SetPosition({5.0f, 2.0f, -7.0f});
        Engine::GameObject& sun = Engine::GameObject::Create("Sun");
        sun.AddComponent<Engine::Light>().type = Engine::LightType::Directional;
        probe = &Child("Probe", &scene.map->GetGameObject()).AddComponent<Engine::ReflectionProbe>();
    }
    // Null until Race has run, and replaced by each further call.
    Engine::ReflectionProbe* probe = nullptr;
};

}  // namespace

TEST_F(WeatherTest, TheTrackChoosesTheWeatherAndFreeRoamSnowsOnASnowyTrackWithoutRain) {
    struct Case {
        EModePlay mode;
        bool trackRain, trackSnow;
        bool raining, snowing;
    };
    // With both flags set, rain wins over snow in story mode. Free roam ignores the track's rain
    // flag: its last row has rain set and still expects a dry scene, because there only the draw
    // can bring rain.
    const Case cases[] = {
        {EModePlay::Story, true, true, true, false},     {EModePlay::Story, false, true, false, true},
        {EModePlay::Story, false, false, false, false},  {EModePlay::Story, true, false, true, false},
        {EModePlay::FreeRoam, false, true, false, true}, {EModePlay::FreeRoam, true, false, false, false},
    };
    // A seed whose first draw does not bring rain to free roam.
    int dry = 0;
    // Each pass seeds the generator and takes one draw; above 0.7 means rain, so the loop ends at
    // the first seed that draws 0.7 or less. That draw is used up by the test itself, which is why
    // the seed is set again before the weather is made.
    for (Engine::Random::InitState(dry); Engine::Random::Value() > 0.7f; Engine::Random::InitState(++dry)) {}
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "free roam " << (c.mode == EModePlay::FreeRoam) << ", rain " << c.trackRain << ", snow "
                                        << c.trackSnow);
        // Each row starts from an empty engine. Otherwise the previous row's controller would
        // still be the instance and Race's first assertion would fail.
        ResetEngine();
        Race(c.mode, c.trackRain, c.trackSnow);
        // Seeded after Race, not before: building a free roam scene lets its own weather draw too,
        // and the controller under test must get the first draw of this seed.
        Engine::Random::InitState(dry);
        const Weather w = MakeWeather();
        EXPECT_EQ(WeatherController::Instance(), w.controller);
        EXPECT_EQ(w.controller->IsRaining(), c.raining);
        EXPECT_EQ(w.controller->IsSnowing(), c.snowing);
        EXPECT_EQ(w.rain->GetGameObject().ActiveSelf(), c.raining);
        EXPECT_EQ(w.snow->GetGameObject().ActiveSelf(), c.snowing);
    }
}

TEST_F(WeatherTest, TheRaceSceneCarriesTheWeatherAndAReverbConsumerThatStarts) {
    Game(EModePlay::Story);
    Build();
    ASSERT_NE(scene.weather, nullptr);
    EXPECT_EQ(WeatherController::Instance(), scene.weather);
    EXPECT_FALSE(scene.weather->IsRaining()) << "0-0 is dry";
    ASSERT_NE(scene.weather->RainEffect.Get(), nullptr);
    ASSERT_NE(scene.weather->SnowEffect.Get(), nullptr);
    // Capturing starts after Build, so the count below covers the two frames in which the consumer
    // starts.
    Engine::LogCapture log;
    Steps(2);
    ASSERT_NE(scene.reverb, nullptr);
    EXPECT_TRUE(scene.reverb->Ready()) << "its mixer exposes the reverb parameters";
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(AudioReverbConsumer::kNotExposedError)), 0);
}

TEST_F(WeatherTest, FreeRoamRainsOnThirtyPercentOfVisits) {
    // Both track flags are off, so every rainy visit comes from the draw.
    Race(EModePlay::FreeRoam, false, false);
    Engine::Random::InitState(20261228);
    int rainy = 0;
    constexpr int kVisits = 10000;
    for (int i = 0; i < kVisits; ++i) {
        const Weather w = MakeWeather();
        if (w.controller->IsRaining()) ++rainy;
        // The controller has to be gone before the next pass, or the next one would give way to
        // it. The rain source is a separate root and needs its own call.
        Engine::DestroyNow(w.controller->GetGameObject());
        Engine::DestroyNow(w.rainAudio->GetGameObject());
    }
    // About 3000 rainy visits are expected and 2850 to 3150 accepted. The standard deviation of
    // the share is sqrt(0.3 * 0.7 / 10000), about 0.0046, so the tolerance is a little over three
    // of them.
    EXPECT_NEAR(rainy / static_cast<double>(kVisits), 0.30, 0.015);
}

TEST_F(WeatherTest, RainGivesTheSceneItsSkyAmbientFogAndReflectionsAndPlays) {
    Race(EModePlay::Story, true, false);
    const Weather w = MakeWeather();
    // No frame has run yet: everything up to the first Steps is set while the root is being
    // activated.
    EXPECT_EQ(Engine::RenderSettings::Skybox(), w.rain->skyRain);
    EXPECT_FLOAT_EQ(w.rain->skyRain->GetFloat("_Exposure"), 0.6f);
    EXPECT_EQ(Engine::RenderSettings::GetAmbientMode(), Engine::AmbientMode::Flat);
    EXPECT_EQ(Engine::RenderSettings::AmbientLight(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Engine::RenderSettings::FogColor(), kFogRain);
    EXPECT_FLOAT_EQ(probe->intensity, 1.2f);
    EXPECT_TRUE(w.rain->particleRain->IsPlaying());
    EXPECT_TRUE(w.rainAudio->IsPlaying());
    EXPECT_FLOAT_EQ(w.thunder->Volume(), 1.0f);

    Steps(2);
    EXPECT_TRUE(w.rain->IE_Bolt.IsRunning());
    const Engine::Vector3 camera = Engine::Camera::Main()->GetGameObject().Position();
    EXPECT_EQ(w.rain->GetGameObject().Position(), camera);
    // The sound's object is no child of the effect, so it has to be moved to the camera in its own
    // right.
    EXPECT_EQ(w.rainAudio->GetGameObject().Position(), camera);
    EXPECT_FLOAT_EQ(w.rain->particleRain->startSizeMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(Engine::Light::FirstDirectional()->intensity, 1.0f) << "rain leaves the sun as it is";

    // The thunder routine goes with the effect.
    const Engine::RoutineHandle bolt = w.rain->IE_Bolt;
    // The handle is copied first because the field goes with the component. Destroy, unlike
    // DestroyNow, is carried out as frames run, hence the step before the copy is asked; `w.rain`
    // must not be used after it.
    Engine::Destroy(*w.rain);
    Steps(1);
    EXPECT_FALSE(bolt.IsRunning());
}

TEST_F(WeatherTest, SnowDimsTheSunAndPlaysItsSoundAtFortyPercent) {
    Race(EModePlay::Story, false, true);
    const Weather w = MakeWeather();
    EXPECT_FLOAT_EQ(Engine::Light::FirstDirectional()->intensity, 0.9f);
    EXPECT_EQ(w.snow->Light.Get(), Engine::Light::FirstDirectional());
    EXPECT_EQ(Engine::RenderSettings::Skybox(), w.snow->skyRain);
    // Snow shows its sky at full exposure, where rain lowers it to 0.6.
    EXPECT_FLOAT_EQ(w.snow->skyRain->GetFloat("_Exposure"), 1.0f);
    // The fixture gives both effects the same two fog colours, so this shows that snow applies its
    // `colorFogRain` and not the normal one.
    EXPECT_EQ(Engine::RenderSettings::FogColor(), kFogRain);
    EXPECT_FLOAT_EQ(probe->intensity, 1.2f);
    EXPECT_TRUE(w.snowAudio->IsPlaying());
    EXPECT_FLOAT_EQ(w.snowAudio->Volume(), 0.4f);
    EXPECT_FALSE(w.rain->GetGameObject().ActiveSelf());
    Steps(1);
    EXPECT_EQ(w.snow->GetGameObject().Position(), Engine::Camera::Main()->GetGameObject().Position());
}

TEST_F(WeatherTest, ASecondControllerDestroysItsOwnObject) {
    Race(EModePlay::Story, true, false);
    const Weather first = MakeWeather();
    const Weather second = MakeWeather();
    // The second controller's object is gone only after this frame, and `second` then points at
    // destroyed components, so just `first` is read below.
    Steps(1);
    EXPECT_EQ(WeatherController::Instance(), first.controller);
    EXPECT_EQ(Engine::FindObjectsOfType<WeatherController>().size(), 1u);
}

namespace {

/// The sky's flashes of a raining effect over `seconds`, sampled every 5 ms: (start, length) in s.
std::vector<std::pair<double, double>> Flashes(RainEffect& rain, double seconds) {
    // A flash still lit when the time runs out keeps the length 0.0.
    std::vector<std::pair<double, double>> flashes;
    bool lit = false;
    const double dt = 0.005;
    for (double t = 0.0; t < seconds; t += dt) {
        Engine::Loop::Advance(1, dt);
        // The exact comparison works because a flash sets the exposure to 1.0 itself, while the
        // rainy sky rests at 0.6.
        const bool now = rain.skyRain->GetFloat("_Exposure") == 1.0f;
        if (now && !lit) flashes.push_back({Engine::Time::TimeSinceStart(), 0.0});
        // Times are those of the samples, so each edge is seen up to 5 ms late. Lit from the
        // sample at 7.005 and dark again at 7.035 gives (7.005, 0.03).
        if (!now && lit) flashes.back().second = Engine::Time::TimeSinceStart() - flashes.back().first;
        lit = now;
    }
    return flashes;
}

}  // namespace

TEST_F(WeatherTest, ThunderFlashesFirstSixToNineteenSecondsInThenFollowsUpOrWaitsANewCycle) {
    // This test builds no race, so it brings the main camera itself.
    Engine::GameObject& camera = Engine::GameObject::Create("Camera");
    camera.SetTag(Engine::Camera::kMainCameraTag);
    camera.AddComponent<Engine::Camera>();
    int followUps = 0, cycles = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        Engine::Random::InitState(seed);
        RainEffect& rain = MakeRain(nullptr, {Engine::AudioClip::Create("thunder", 2.0f)});
        rain.RainValue = 1.0f;
        const double start = Engine::Time::TimeSinceStart();
        rain.Init();
        const auto flashes = Flashes(rain, 120.0);
        // Even with the longest waits, 19 s and a 0.03 s flash each time, the sixth flash starts
        // by about 114 s, so three are certain within 120 s.
        ASSERT_GE(flashes.size(), 3u);
        EXPECT_GE(flashes[0].first - start, 6.0 - 0.01);
        EXPECT_LE(flashes[0].first - start, 19.0 + 0.01);
        for (std::size_t i = 0; i + 1 < flashes.size(); ++i) {
            if (flashes[i].second == 0.0) continue;
            EXPECT_NEAR(flashes[i].second, 0.03, 0.006) << "flash " << i;
            // The dark time from the end of one flash to the start of the next. A flash at 20.0
            // lasting 0.03 with the next at 20.07 leaves 0.04, a follow-up; with the next at 31.0
            // it leaves 10.97, a new cycle. One second parts the two kinds cleanly, as nothing is
            // expected between 0.05 and 6.
            const double gap = flashes[i + 1].first - (flashes[i].first + flashes[i].second);
            if (gap < 1.0) {
                EXPECT_LE(gap, 0.05 + 0.006);
                ++followUps;
            } else {
                EXPECT_GE(gap, 6.0 - 0.01);
                EXPECT_LE(gap, 19.0 + 0.01);
                ++cycles;
            }
        }
        EXPECT_EQ(rain.thunderBoltAudio->Clip(), rain.audioThunderBoltList[0]);
        // Destroyed before the next seed, so that its thunder routine takes no draws from the
        // generator the next effect uses.
        Engine::DestroyNow(rain.GetGameObject());
    }
    // A follow-up comes with probability 0.3 (some dozens of draws on these seeds).
    const double share = followUps / static_cast<double>(followUps + cycles);
    // The bounds are wide because the sample is small: 12 follow-ups against 28 cycles would give
    // exactly 0.3.
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.45);
}

TEST_F(WeatherTest, WithoutThunderClipsTheSkyStillFlashesSilentlyWithOneWarning) {
    Engine::Random::InitState(7);
    Engine::LogCapture log;
    RainEffect& rain = MakeRain(nullptr, {});
    rain.RainValue = 1.0f;
    rain.Init();
    const auto flashes = Flashes(rain, 60.0);
    EXPECT_GE(flashes.size(), 2u);
    EXPECT_FALSE(rain.thunderBoltAudio->IsPlaying());
    // At least two flashes have passed by now, so a count of one shows that the warning is not
    // repeated with each flash.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no thunder clips"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
