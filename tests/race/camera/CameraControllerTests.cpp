// The race camera: its shake sources, their mix into the noise stage, the lens by device tier, the
// post-processing switches, the orientation helpers and the nitro effect, on template cars.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "app/content/DataManager.h"
#include "app/startup/GPUConfig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "race/CameraController.h"
#include "race/CameraPostProcess.h"
#include "race/FacingToCamera.h"
#include "race/IngameController.h"
#include "race/LookRotate.h"
#include "race/NitroEffect.h"
#include "race/car/CarNitro.h"
#include "race/car/PlayerBehaviour.h"
#include "tests/engine/VectorNear.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Source = CameraController::Source;
using State = IngameController::stateGame;

namespace {

// The virtual camera and its noise stage share one object, and the camera controller reaches them
// through cmMain. The tests then change the car, the player or the clock, run frames and read the
// result from the lens, the noise stage or the controller's own levels.
class CameraTest : public CarTest {
protected:
    // cmMain is set right after the camera controller is added and before any frame has run, so
    // the first frame already finds the lens and the noise stage.
    CameraTest() {
        controller = &Engine::GameObject::Create("IngameController").AddComponent<IngameController>();
        Engine::GameObject& rigObject = Engine::GameObject::Create("CM Race");
        rig = &rigObject.AddComponent<Engine::VirtualCamera>();
        rig->lens.NearClipPlane = 0.3f;
        noise = &rigObject.AddComponent<Engine::CameraNoise>();
        camera = &Engine::GameObject::Create("CameraController").AddComponent<CameraController>();
        camera->cmMain = Engine::Ref<Engine::VirtualCamera>(rig);
    }
    // The time scale is global and outlives the fixture. Some tests leave it changed when they
    // end, one of them at 0, which would freeze the tests that follow.
    ~CameraTest() override { Engine::Time::SetTimeScale(1.0f); }

    /// A template car that does not drive itself (its readings are set by the test), driven by
    /// the local player.
    CarBehaviour& LocalCar(Engine::Vector3 at = {0.0f, 0.3f, 0.0f}) {
        CarBehaviour& car = Spawn("Car_001", at);
        car.SetEnabled(false);
        PlayerBehaviour& driver = car.GetGameObject().AddComponent<PlayerBehaviour>();
        driver.Car = Engine::Ref<CarBehaviour>(car);
        driver.canControl = true;
        driver.SetEnabled(false);
        // The camera controller learns of its car through MyPlayer and picks it up in a frame, not
        // at this assignment. A test therefore has to run one frame before the car's hits or
        // readings reach the camera.
        controller->MyPlayer = Engine::Ref<PlayerBehaviour>(driver);
        return car;
    }
    /// A contact of the car with `other` whose normal is `normal`.
    static Engine::CollisionInfo Hit(Engine::Component& other, Engine::Vector3 normal) {
        // The normal goes into the record twice, once for the hit and once in its single contact,
        // so code that reads either place sees the same direction.
        Engine::CollisionInfo info;
        info.other = Engine::Ref<Engine::Component>(other);
        info.normal = normal;
        info.contacts.push_back({Engine::Vector3::zero, normal, 0.0f});
        return info;
    }
    // Each call makes a new object with its own collider. That matters because the shake compares
    // a hit with the last collider it saw.
    static Engine::Collider& Wall(const char* name) { return Engine::GameObject::Create(name).AddComponent<Engine::BoxCollider>(); }
    // Raises the event on the car's collision stream directly, without a physics step. The
    // listeners run inside the call, so the levels can be checked on the next line and no frame
    // has decayed them yet.
    static void Hit(CarBehaviour& car, const Engine::CollisionInfo& info) {
        Engine::CollisionStreams::Of(car.GetGameObject()).RaiseCollisionEnter(info);
    }

    // Plain pointers to components that the engine's objects own. A test that destroys one of
    // those objects must not use its pointer afterwards.
    IngameController* controller = nullptr;
    Engine::VirtualCamera* rig = nullptr;
    Engine::CameraNoise* noise = nullptr;
    CameraController* camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, TheEngineAndDriftSourcesFollowTheCar) {
    CarBehaviour& car = LocalCar();
    // This frame lets the camera controller find the local car; the readings below are set only
    // after it.
    Frames(1);
    struct Case {
        float rpm, drift, runAmp, runFreq, driftAmp, driftFreq;
    };
    // The running source grows with the revs up to 3000: 1500 gives half, 0.1 and 2.5, while 3000
    // and 7000 both give 0.2 and 5. The drift source grows with the factor up to 1: 0.5 gives 0.2
    // and 5, while 1 and 1.5 give 0.4 and 10. The last case drops the revs to 0 and shows that the
    // source follows within one frame.
    for (const Case& c : {Case{1500, 0, 0.1f, 2.5f, 0, 0}, Case{3000, 0.5f, 0.2f, 5, 0.2f, 5}, Case{7000, 1.5f, 0.2f, 5, 0.4f, 10},
                          Case{0, 1, 0, 0, 0.4f, 10}}) {
        SCOPED_TRACE(c.rpm);
        car.motorRPM = c.rpm;
        car.dritfFactor = c.drift;
        Frames(1);
        EXPECT_NEAR(camera->noiseCarRunning->amp, c.runAmp, 1e-5f);
        EXPECT_NEAR(camera->noiseCarRunning->freq, c.runFreq, 1e-5f);
        EXPECT_NEAR(camera->noiseDrift->amp, c.driftAmp, 1e-5f);
        EXPECT_NEAR(camera->noiseDrift->freq, c.driftFreq, 1e-5f);
    }
    // One point of the car serves both as the place to follow and as the place to look at.
    EXPECT_EQ(rig->Follow.Get(), car.carSetting.FollowPoint.Get());
    EXPECT_EQ(rig->LookAt.Get(), car.carSetting.FollowPoint.Get());
}

TEST_F(CameraTest, ASideHitShakesOnceByItsSpeedAndFadesInHalfASecond) {
    CarBehaviour& car = LocalCar();
    Frames(1);
    Engine::Collider& wall = Wall("Wall");
    Engine::Collider& floor = Wall("Ramp");

    // This normal already has length 1, so its upward part is exactly 0.6 and the hit counts as
    // ground, not as a side.
    Hit(car, Hit(floor, Engine::Vector3(0.0f, 0.6f, 0.8f)));
    EXPECT_LE(camera->ampEnter, 0.0f) << "|n . up| of 0.6 is a floor";

    car.myRigidbody->SetVelocity({0.0f, 0.0f, 51.0f});
    // Normalised, this normal has an upward part of 0.55 / 1.141, about 0.48, and the hit shakes.
    // Together with the 0.6 above, that puts the border between side and floor between the two
    // values.
    Hit(car, Hit(wall, Engine::Vector3(1.0f, 0.55f, 0.0f).normalized()));
    EXPECT_FLOAT_EQ(camera->ampEnter, 1.5f);
    EXPECT_FLOAT_EQ(camera->freqEnter, 1.5f);
    // Both levels go back to 0, so that a value seen after the next hit can only come from that
    // hit.
    camera->ampEnter = camera->freqEnter = 0.0f;
    Hit(car, Hit(wall, Engine::Vector3::right));
    EXPECT_FLOAT_EQ(camera->ampEnter, 0.0f) << "the same collider twice shakes once";
    // Only the last collider is remembered, so a hit on another one in between makes the wall
    // count as new again.
    Hit(car, Hit(floor, Engine::Vector3::left));  // another collider in between
    car.myRigidbody->SetVelocity({0.0f, 0.0f, 1.0f});
    camera->ampEnter = camera->freqEnter = 0.0f;
    Hit(car, Hit(wall, Engine::Vector3::right));
    EXPECT_FLOAT_EQ(camera->ampEnter, 1.5f) << "speed 1 already gives the whole amplitude";
    // The frequency does depend on the speed: it is 1 at a speed of 1 and 1.5 at 51, while the
    // amplitude is 1.5 at both.
    EXPECT_FLOAT_EQ(camera->freqEnter, 1.0f);

    Frames(1);
    EXPECT_FLOAT_EQ(camera->noiseCollisionCar->amp, 1.5f) << "this frame uses the level before its decay";
    // The level falls by 3 a second, which is 0.05 a frame at 60 frames a second. The 30th frame
    // therefore shows 1.5 - 29 x 0.05 = 0.05.
    Frames(29);
    EXPECT_NEAR(camera->noiseCollisionCar->amp, 1.5f - 3.0f * 29.0f / 60.0f, 1e-3f);
    // The 31st frame reaches 0 and the 32nd goes below it. The source is held at 0, because a
    // negative amplitude would shake the view again in the opposite sense.
    Frames(2);
    EXPECT_FLOAT_EQ(camera->noiseCollisionCar->amp, 0.0f) << "gone 0.5 s after the hit";
    EXPECT_LT(camera->ampEnter, 0.0f) << "the levels fall below 0; the source does not";
}

TEST_F(CameraTest, ABodyRammingTheCarsSideThroughThePhysicsShakesTheCamera) {
    CarBehaviour& car = LocalCar();
    Frames(1);
    Steps(25);  // settle on the road
    Engine::GameObject& ram = Engine::GameObject::Create("Ram");
    // The ram starts 4 m to the car's side and half a metre up, so that it meets the flank and the
    // contact normal is mostly sideways.
    ram.SetPosition(car.GetGameObject().Position() + Engine::Vector3(4.0f, 0.5f, 0.0f));
    ram.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
    Engine::Rigidbody& body = ram.AddComponent<Engine::Rigidbody>();
    body.SetMass(500.0f);
    Steps(1);
    body.SetVelocity({-20.0f, 0.0f, 0.0f});
    // Stops at the first step that shows a shake, since further steps would decay the level
    // compared below. At 20 m/s the ram covers 0.4 m a step, so 30 steps are ample for the 4 m,
    // and a miss ends the loop instead of hanging.
    for (int i = 0; i < 30 && camera->ampEnter <= 0.0f; ++i) Steps(1);
    // The frame of the step that reported the hit has already taken its decay (3 x 0.02).
    EXPECT_NEAR(camera->ampEnter, 1.5f - 0.06f, 1e-4f);
    // Checked from below only: the frequency starts at 1 for a slow car and grows with its speed,
    // and the exact speed at the hit depends on the physics.
    EXPECT_GT(camera->freqEnter, 1.0f - 0.06f);
    EXPECT_EQ(camera->lastColliderEnter.Get(), ram.GetComponent<Engine::BoxCollider>());
}

TEST_F(CameraTest, TheMixScalesEachSourcesChannelsInOrderAndTheGainsFollowTheTimeScale) {
    // Builds a source with one position layer and one orientation layer. baseFreq works as a
    // label: it shows in the mix which source a layer came from. The channels differ in amplitude,
    // so one taken for another would show.
    auto source = [](float amp, float freq, float baseFreq) {
        auto s = std::make_shared<CameraController::ShakeCameraData>();
        s->amp = amp;
        s->freq = freq;
        s->NoiseSettings.PositionNoise = {{{baseFreq, 1.0f, true}, {baseFreq, 0.5f}, {}}};
        s->NoiseSettings.OrientationNoise = {{{}, {}, {baseFreq, 2.0f}}};
        return s;
    };
    Engine::NoiseSettings out;
    out.PositionNoise.resize(5);  // authored contents are replaced
    // The first source has amplitude 2 and frequency 3, so its X channel becomes 1 x 2 and 1 x 3,
    // Y becomes 0.5 x 2 = 1 and the orientation's Z becomes 2 x 2 = 4. The second source has 1 for
    // both and keeps its values.
    CameraController::CombineShakeCameraData(out, {source(2, 3, 1), source(1, 1, 7)});
    ASSERT_EQ(out.PositionNoise.size(), 2u);
    ASSERT_EQ(out.OrientationNoise.size(), 2u);
    EXPECT_FLOAT_EQ(out.PositionNoise[0].X.Amplitude, 2.0f);
    EXPECT_FLOAT_EQ(out.PositionNoise[0].X.Frequency, 3.0f);
    // The flag is carried over as it is; only amplitude and frequency are scaled.
    EXPECT_TRUE(out.PositionNoise[0].X.Constant);
    EXPECT_FLOAT_EQ(out.PositionNoise[0].Y.Amplitude, 1.0f);
    EXPECT_FLOAT_EQ(out.OrientationNoise[0].Z.Amplitude, 4.0f);
    EXPECT_FLOAT_EQ(out.PositionNoise[1].X.Frequency, 7.0f) << "the second source comes second, unscaled";
    EXPECT_FLOAT_EQ(out.OrientationNoise[1].Z.Amplitude, 2.0f);
    // The plain join keeps the channels as they are.
    const auto first = source(2, 3, 1), second = source(1, 1, 7);
    // Takes pointers to the settings, so the two sources are held in locals for the length of the
    // call. Their own amp and freq play no part here: the first layer stays at 1 and 1 although
    // its source says 2 and 3.
    CameraController::CombineNoiseSettings(out, {&first->NoiseSettings, &second->NoiseSettings});
    ASSERT_EQ(out.PositionNoise.size(), 2u);
    EXPECT_FLOAT_EQ(out.PositionNoise[0].X.Amplitude, 1.0f);
    EXPECT_FLOAT_EQ(out.PositionNoise[0].X.Frequency, 1.0f);
    EXPECT_FLOAT_EQ(out.PositionNoise[1].X.Frequency, 7.0f);

    // The controller mixes its four sources into the race camera's stage every frame.
    camera->noiseNitro->NoiseSettings = source(1, 1, 4)->NoiseSettings;
    const Source extra = source(1, 1, 9);
    Frames(1);  // the four sources go in on the first frame
    camera->AddShake(extra);
    camera->AddShake(extra);
    // The nitro source went in with the controller's own four, so adding it again by hand must not
    // count: four and one extra make 5. Counted twice, a source would shake the view twice as
    // hard.
    camera->AddShake(camera->noiseNitro);
    EXPECT_EQ(camera->shakeCameraDatas.size(), 5u) << "a source already in is not added twice";
    // A source that was never added. Removing it must leave the list alone.
    camera->RemoveShake(std::make_shared<CameraController::ShakeCameraData>());
    EXPECT_EQ(camera->shakeCameraDatas.size(), 5u);
    Frames(1);
    // The nitro source and the extra one have a layer each, so two layers here mean that the other
    // three sources bring none. The controller's own sources come first, the added one last.
    ASSERT_EQ(noise->profile.PositionNoise.size(), 2u);
    EXPECT_FLOAT_EQ(noise->profile.PositionNoise[0].X.Frequency, 4.0f);
    EXPECT_FLOAT_EQ(noise->profile.PositionNoise[1].X.Frequency, 9.0f);
    camera->RemoveShake(extra);
    Frames(1);
    EXPECT_EQ(noise->profile.PositionNoise.size(), 1u);

    // The gains are written in the frame, so the scale is set first and a frame run after it. At 0
    // both gains are 0, which is what keeps a paused picture still.
    for (float scale : {1.0f, 0.25f, 0.0f}) {
        Engine::Time::SetTimeScale(scale);
        Frames(1);
        EXPECT_FLOAT_EQ(noise->AmplitudeGain, scale);
        EXPECT_FLOAT_EQ(noise->FrequencyGain, scale);
    }
    EXPECT_EQ(noise->PositionOffset(), Engine::Vector3::zero) << "no shake while paused";
    EXPECT_EQ(noise->OrientationOffset(), Engine::Vector3::zero);
}

TEST_F(CameraTest, TheLensAndFogFollowTheDeviceTier) {
    struct Case {
        GPUPerformance tier;
        float nearClip, farClip;
        bool fog;
    };
    // The expected near plane of 0.3 on the high tier equals the one authored below, while the two
    // lower tiers move it out to 0.5. The far plane comes closer as the tier drops, and only the
    // low tier loses the fog.
    for (const Case& c : {Case{GPUPerformance::Low, 0.5f, 600, false}, Case{GPUPerformance::Medium, 0.5f, 800, true},
                          Case{GPUPerformance::High, 0.3f, 900, true}}) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        // Starts each tier from an empty scene. From here on the fixture's own pointers are not
        // used; the loop builds its own camera and controller.
        Engine::Loop::Reset();
        // The fog starts as the opposite of what is expected, so the check passes only if the
        // controller wrote the setting.
        Engine::RenderSettings::SetFog(!c.fog);
        Engine::GameObject::Create("GPUConfig").AddComponent<GPUConfig>().gpuPerformance = c.tier;
        Engine::GameObject& rigObject = Engine::GameObject::Create("CM Race");
        Engine::VirtualCamera& vcam = rigObject.AddComponent<Engine::VirtualCamera>();
        vcam.lens.NearClipPlane = 0.3f;
        Engine::GameObject::Create("CameraController").AddComponent<CameraController>().cmMain = Engine::Ref<Engine::VirtualCamera>(vcam);
        Frames(1);
        EXPECT_FLOAT_EQ(vcam.lens.NearClipPlane, c.nearClip);
        EXPECT_FLOAT_EQ(vcam.lens.FarClipPlane, c.farClip);
        EXPECT_EQ(Engine::RenderSettings::Fog(), c.fog);
    }
}

TEST_F(CameraTest, ASpectatorSwitchMovesTheViewAtOnceAndEarlierCarsStillShake) {
    CarBehaviour& first = LocalCar();
    Frames(1);
    CarBehaviour& second = Spawn("Car_002", {10.0f, 0.3f, 0.0f});
    second.SetEnabled(false);
    PlayerBehaviour& watched = second.GetGameObject().AddComponent<PlayerBehaviour>();
    watched.Car = Engine::Ref<CarBehaviour>(second);
    watched.SetEnabled(false);

    // Only the virtual camera moves in this call. The controller's own car stays the old one until
    // a frame finds the new player in MyPlayer, so the two disagree for a moment.
    camera->ChangeCameraPlayer(watched);
    EXPECT_EQ(rig->Follow.Get(), second.carSetting.FollowPoint.Get());
    EXPECT_EQ(camera->car.Get(), &first) << "the followed car changes when the controller reports the player";
    controller->MyPlayer = Engine::Ref<PlayerBehaviour>(watched);
    Frames(1);
    EXPECT_EQ(camera->car.Get(), &second);

    Engine::Collider& wall = Wall("Wall");
    // Changing the car does not take the listener off the earlier one, so its hit still reaches
    // the same shake levels.
    Hit(first, Hit(wall, Engine::Vector3::right));
    EXPECT_FLOAT_EQ(camera->freqEnter, 1.0f) << "the car followed earlier still feeds the shake";
    // A collider of its own for this hit: the last collider is remembered by the camera, not by
    // the car, so the wall would be ignored for the second car too.
    Engine::Collider& other = Wall("Other");
    camera->ampEnter = 0.0f;
    Hit(second, Hit(other, Engine::Vector3::right));
    EXPECT_GT(camera->freqEnter, 0.0f);
}

TEST_F(CameraTest, BloomFollowsTheRaceFlagInARaceAndTheLobbyFlagElsewhere) {
    // A reference into the save data, not a copy: the lines below change the settings of the whole
    // process. The values and the listener are kept aside and put back at the end, so that later
    // tests do not inherit them.
    auto& graphic = SaveDataManager::Instance().settingSaveData.SettingGraphic;
    const auto saved = graphic;
    const auto savedListener = SaveDataManager::Instance().settingSaveData.OnChangeGraphic;
    graphic.useBloom = true;
    // The lobby flag is on and the race flag off, so the state of the bloom tells which of the two
    // was read.
    graphic.useBloomInGame = false;
    graphic.useVignette = true;
    graphic.useDOF = false;
    Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>();

    // Builds a volume with bloom and vignette and a component that switches them, and hands back
    // the profile, whose effects the test then reads. The depth of field is left out on purpose.
    auto makePost = [] {
        auto profile = std::make_shared<Engine::VolumeProfile>();
        profile->Add<Engine::Bloom>();
        profile->Add<Engine::Vignette>();
        Engine::GameObject& object = Engine::GameObject::Create("Post");
        Engine::Volume& volume = object.AddComponent<Engine::Volume>();
        volume.profile = profile;
        // The object is put to sleep before the component is added, so that it wakes only once its
        // Volume is set. Awake already, it would start without a volume to switch.
        object.SetActive(false);
        auto& post = object.AddComponent<Vexor::Drivora::CameraPostProcess>();
        post.Volume = Engine::Ref<Engine::Volume>(volume);
        object.SetActive(true);
        return profile;
    };
    const auto inRace = makePost();
    EXPECT_FALSE(inRace->TryGet<Engine::Bloom>()->active) << "in a race the race flag counts";
    EXPECT_TRUE(inRace->TryGet<Engine::Vignette>()->active);
    // No frame is run between the change and the check: the setter's own notice has to reach the
    // component.
    SaveDataManager::Instance().settingSaveData.SetGraphicBloomInGame(true, false);
    EXPECT_TRUE(inRace->TryGet<Engine::Bloom>()->active) << "a change applies at once";

    // Without a race controller in the scene the same component counts as being in the lobby. It
    // is destroyed at once rather than at the end of a frame, because the next volume is built
    // right below.
    Engine::DestroyNow(controller->GetGameObject());
    const auto inLobby = makePost();
    EXPECT_TRUE(inLobby->TryGet<Engine::Bloom>()->active);
    SaveDataManager::Instance().settingSaveData.SetGraphicBloom(false, false);
    EXPECT_FALSE(inLobby->TryGet<Engine::Bloom>()->active);
    // The profile never had this effect, so applying the settings had to cope with a missing one
    // and must not add it.
    EXPECT_EQ(inLobby->TryGet<Engine::DepthOfField>(), nullptr);

    graphic = saved;
    SaveDataManager::Instance().settingSaveData.OnChangeGraphic = savedListener;
}

TEST_F(CameraTest, TheNitroEffectWidensAndShakesTheViewWhileTheLocalCarBoosts) {
    CarBehaviour& car = LocalCar();
    rig->lens.FieldOfView = 60.0f;
    NitroEffect& effect = Engine::GameObject::Create("NitroEffect").AddComponent<NitroEffect>();
    effect.mainCam = Engine::Ref<Engine::VirtualCamera>(rig);
    // Run by hand once the camera is set, so that the effect starts from a known lens with a view
    // of 60. It also takes the camera controller's nitro source here, and writing to that shared
    // source is how its shake gets into the mix.
    effect.Awake();
    ASSERT_EQ(effect.shakeData, camera->NoiseNitro());
    CarNitro* exhaust = car.GetGameObject().GetComponentInChildren<CarNitro>(true);
    ASSERT_NE(exhaust, nullptr);

    // The boost needs three things together: a running race, a car that is shifting and enough
    // speed. Here 60 is enough; the loop further down takes away one at a time.
    controller->StateGame = State::Running;
    car.shifting = true;
    car.speed = 60.0f;
    Frames(1);
    EXPECT_TRUE(effect.Boosting());
    EXPECT_TRUE(exhaust->IsActive());
    EXPECT_NEAR(camera->noiseNitro->amp, 1.6f, 1e-5f);
    EXPECT_NEAR(camera->noiseNitro->freq, 5.5f, 1e-5f);
    const float first = rig->lens.FieldOfView;
    // The view closes a share of 5 x the frame time of its gap to 90. In the first frame that is
    // 30 x 5 / 60 = 2.5, so 62.5.
    EXPECT_NEAR(first, 60.0f + 30.0f * 5.0f / 60.0f, 1e-3f);
    // Each frame leaves 55/60 of the gap, so after 121 frames less than 0.001 of the 30 degrees is
    // left.
    Frames(120);
    EXPECT_NEAR(rig->lens.FieldOfView, 90.0f, 0.01f);

    Engine::Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_NEAR(camera->noiseNitro->amp, 0.8f, 1e-5f) << "the shake follows the time scale";

    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto stop :
         {+[](CarBehaviour&c, IngameController&) { c.speed = 30.0f; }, +[](CarBehaviour&c, IngameController&) { c.shifting = false; },
          +[](CarBehaviour&, IngameController&ic) { ic.StateGame = State::End; }}) {
        // All three conditions are restored before one is taken away, so every pass shows that
        // this one alone ends the boost.
        controller->StateGame = State::Running;
        car.shifting = true;
        car.speed = 60.0f;
        stop(car, *controller);
        Frames(1);
        EXPECT_FALSE(effect.Boosting());
        EXPECT_FALSE(exhaust->IsActive());
        EXPECT_FLOAT_EQ(camera->noiseNitro->amp, 0.0f);
        EXPECT_FLOAT_EQ(camera->noiseNitro->freq, 0.0f);
    }
    Engine::Time::SetTimeScale(1.0f);
    Frames(240);
    EXPECT_NEAR(rig->lens.FieldOfView, 60.0f, 0.01f) << "back to the authored view";
}

TEST_F(CameraTest, OrientationHelpersTurnAlongTheirDirectionOrTheCamerasAxes) {
    Engine::GameObject& sign = Engine::GameObject::Create("Sign");
    LookRotate& look = Engine::GameObject::Create("LookRotate").AddComponent<LookRotate>();
    look.Transforms = {Engine::Ref<Engine::GameObject>(sign)};
    // With X as the look vector, the sign's forward has to end up on the world's right while its
    // up stays up.
    look.LookVector = {1.0f, 0.0f, 0.0f};

    Engine::GameObject& viewObject = Engine::GameObject::Create("Main Camera");
    viewObject.SetTag(Engine::Camera::kMainCameraTag);
    viewObject.AddComponent<Engine::Camera>();
    // Turned about all three axes. The roll of 10 degrees is why up is checked as well as forward:
    // facing the same way alone would not show it.
    viewObject.SetRotation(Engine::Quaternion::Euler(20.0f, 45.0f, 10.0f));
    Engine::GameObject& board = Engine::GameObject::Create("Board");
    // Off the camera's axis, so that a board turned to point at the camera itself would not match.
    // It has to take the camera's own axes.
    board.SetPosition({5.0f, 1.0f, 3.0f});
    board.AddComponent<FacingToCamera>();
    Frames(1);
    ExpectNear(sign.Rotation() * Engine::Vector3::forward, Engine::Vector3::right, 1e-5f);
    ExpectNear(sign.Rotation() * Engine::Vector3::up, Engine::Vector3::up, 1e-5f);
    ExpectNear(board.Rotation() * Engine::Vector3::forward, viewObject.Rotation() * Engine::Vector3::forward, 1e-5f);
    ExpectNear(board.Rotation() * Engine::Vector3::up, viewObject.Rotation() * Engine::Vector3::up, 1e-5f);
}

TEST_F(CameraTest, TheRaceRigKeepsTheMainCameraBehindTheLocalCarAndShakesItWithTheEngine) {
    // The fixture's camera and rig make way, so that the built rig is alone in driving the main
    // camera. Their two pointers must not be used past this point.
    Engine::DestroyNow(camera->GetGameObject());
    Engine::DestroyNow(rig->GetGameObject());
    CameraController& built = CameraController::BuildRaceCamera();
    CarBehaviour& car = LocalCar({30.0f, 0.3f, 0.0f});
    Frames(2);
    const Engine::Camera* main = Engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    const Engine::Vector3 calm = main->GetGameObject().Position();
    // The seat is 1.3 m above and 6 m behind the follow point. The car has not turned yet, so the
    // offset can be added in world axes; the loop below turns it with the car.
    const Engine::Vector3 behind = car.carSetting.FollowPoint->Position() + Engine::Vector3(0.0f, 1.3f, -6.0f);
    ExpectNear(calm, behind, 1e-3f);
    ExpectNear(main->GetGameObject().Rotation() * Engine::Vector3::forward, (car.carSetting.FollowPoint->Position() - behind).normalized(),
               1e-3f);

    car.motorRPM = 3000.0f;
    float largest = 0.0f;
    // Takes the largest distance over a second, because the noise can pass close to its rest
    // position in any single frame. The resting place is worked out anew each time, so movement of
    // the car is not taken for shake.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const Engine::Vector3 rest =
            car.carSetting.FollowPoint->Position() + car.GetGameObject().Rotation() * Engine::Vector3(0.0f, 1.3f, -6.0f);
        largest = std::max(largest, Engine::Vector3::Distance(main->GetGameObject().Position(), rest));
    }
    EXPECT_GT(largest, 0.001f) << "the running engine shakes the view";
    EXPECT_LT(largest, 0.1f);
    EXPECT_EQ(built.shakeCameraDatas.size(), 4u);
}
