// Scenery behaviours: the train on its rail, the sun flare, obstacle looks, the buoy, blades and
// flashing lights.
#include <gtest/gtest.h>

#include <cmath>

#include "app/startup/GPUConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "race/LensFlare.h"
#include "race/SceneryObjects.h"
#include "race/Train.h"
#include "race/WeatherController.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class SceneryTest : public EngineTest {
protected:
    static void Steps(int n) { Engine::Loop::Advance(n, Engine::Time::FixedDeltaTime()); }
};

/// A straight rail of 100 m along +z, one sample a metre, facing along it.
Railpath& StraightRail() {
    auto& rail = GameObject::Create("Rail").AddComponent<Railpath>();
    for (int i = 0; i <= 100; ++i)
        rail.Positions.push_back({{0.0f, 0.0f, static_cast<float>(i)}, Vector3::up, Vector3::forward, static_cast<float>(i)});
    rail.Positions.back().Direction = Vector3::right;  // the last sample's own direction, to tell it apart
    return rail;
}

}  // namespace

TEST_F(SceneryTest, TheHeadEasesOutAlongItsRailAndTheCarriageFollowsOrWaitsAtTheLastSample) {
    Railpath& rail = StraightRail();
    Train& head = GameObject::Create("Head").AddComponent<Train>();
    Train& back = GameObject::Create("Back").AddComponent<Train>();
    head.Head = true;
    head.Path = back.Path = Engine::Ref<Railpath>(rail);
    head.MaxDistance = 100.0f;
    head.Back = Engine::Ref<Train>(back);
    back.FollowDistance = 10.0f;
    Engine::Loop::AdvanceSeconds(5.0, 0.01);
    // Ease-out-quadratic halfway: 1 - 0.5^2 = 0.75 of the way.
    EXPECT_NEAR(head.CurrentDistance, 75.0f, 0.3f);
    EXPECT_NEAR(head.GetGameObject().Position().z, head.CurrentDistance, 1e-3f);
    EXPECT_NEAR(back.CurrentDistance, head.CurrentDistance - 10.0f, 1e-4f);
    EXPECT_NEAR(back.GetGameObject().Position().z, back.CurrentDistance, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(back.GetGameObject().Forward(), Vector3::forward), 1.0f, 1e-4f);

    // Just after the run restarts the carriage's distance is below 0: it stands at the last sample.
    Engine::Loop::AdvanceSeconds(5.0 + 0.1, 0.01);
    ASSERT_LT(head.CurrentDistance, 10.0f);
    ASSERT_LT(back.CurrentDistance, 0.0f);
    EXPECT_NEAR(back.GetGameObject().Position().z, 100.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(back.GetGameObject().Forward(), Vector3::right), 1.0f, 1e-4f);

    // Carriages authored in a ring behind the head: followed once round, with one warning.
    Train& third = GameObject::Create("Third").AddComponent<Train>();
    third.Path = Engine::Ref<Railpath>(rail);
    back.Back = Engine::Ref<Train>(third);
    third.Back = Engine::Ref<Train>(back);
    Engine::LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "loop back"), 1);
}

namespace {

/// A flare of two sprites made from a template, with a main camera at the origin looking at the
/// light source (so that it is in view and clear), scale and opacity curves at 1.
struct FlareRig {
    FlareRig() {
        GameObject& view = GameObject::Create("Camera");
        view.SetTag(Engine::Camera::kMainCameraTag);
        camera = &view.AddComponent<Engine::Camera>();
        flare = &GameObject::Create("Flare").AddComponent<LensFlare>();
        view.SetRotation(Engine::Quaternion::LookRotation(flare->offsetCamera));
        GameObject& sprite = GameObject::Create("Sprite");
        sprite.SetParent(&flare->GetGameObject());
        sprite.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Flare"));
        flare->prefabsFlare = Engine::Ref<GameObject>(sprite);
        flare->curverScale = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        flare->curverAlpha = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        for (float place : {0.5f, 0.0f}) {
            LensFlare::FlareData data;
            data.normalPosOffset = place;
            data.Texture2D = std::make_shared<Engine::Texture>("flare " + std::to_string(place), 8, 8);
            flare->flareDatas.push_back(data);
        }
        flare->SortByNormal();
        flare->SpawnFlares();
    }
    Engine::Camera* camera = nullptr;
    LensFlare* flare = nullptr;
};

}  // namespace

TEST_F(SceneryTest, TheFlareFollowsTheCameraAndFadesByWhetherTheSourceIsInViewAndClear) {
    FlareRig rig;
    LensFlare& flare = *rig.flare;
    ASSERT_EQ(flare.flareDatas.size(), 2u);
    EXPECT_EQ(flare.flareDatas[0].normalPosOffset, 0.0f) << "sorted by place";
    Frames(1);
    const Vector3 source = flare.offsetCamera;
    EXPECT_EQ(flare.GetGameObject().Position(), source);
    const LensFlare::FlareData& near = flare.flareDatas[0];
    const LensFlare::FlareData& middle = flare.flareDatas[1];
    // sqrt(20^2 + 20^2 + 30^2) = 41.23 m remapped from 0..1000 to 0..1.
    EXPECT_NEAR(near.FlareObject->LocalScale().x, 0.04123f, 1e-4f);
    const Vector3 centre = Vector3(rig.camera->GetGameObject().Forward()) * flare.distanceFromCamera;
    EXPECT_LT(Vector3::Distance(middle.FlareObject->Position(), source + (centre - source) * 0.5f), 1e-3f);
    EXPECT_EQ(near.Material->GetTexture("_BaseMap"), near.Texture2D);
    EXPECT_NE(near.Material, middle.Material);

    // In view and clear: full after 0.05 s at 20 a second.
    Engine::Loop::Advance(5, 0.01);
    EXPECT_NEAR(flare.alpha, 1.0f, 1e-5f);
    Frames(1);
    EXPECT_FLOAT_EQ(middle.Material->GetColor("_BaseColor").a, 1.0f);

    // Hidden by a collider between source and camera: gone again in 0.05 s.
    GameObject& wall = GameObject::Create("Wall");
    wall.SetPosition(source * 0.5f);
    wall.AddComponent<Engine::BoxCollider>().SetSize({4.0f, 4.0f, 4.0f});
    Engine::Physics::SyncTransforms();
    Engine::Loop::Advance(4, 0.01);
    EXPECT_GT(flare.alpha, 0.1f);
    Engine::Loop::Advance(1, 0.01);
    EXPECT_NEAR(flare.alpha, 0.0f, 1e-5f);
    Engine::DestroyNow(wall);
    Engine::Loop::Advance(5, 0.01);
    EXPECT_NEAR(flare.alpha, 1.0f, 1e-5f);

    // Behind the camera, then off to the side of the view.
    for (const Vector3& look : {-source, Vector3(source.x, 0.0f, -source.z * 0.2f)}) {
        rig.camera->GetGameObject().SetRotation(Engine::Quaternion::LookRotation(look));
        Engine::Loop::Advance(5, 0.01);
        EXPECT_NEAR(flare.alpha, 0.0f, 1e-5f) << look.ToString();
        rig.camera->GetGameObject().SetRotation(Engine::Quaternion::LookRotation(source));
        Engine::Loop::Advance(5, 0.01);
        EXPECT_NEAR(flare.alpha, 1.0f, 1e-5f);
    }
}

TEST_F(SceneryTest, TheFlareIsOffInRainAndBelowTheHighTier) {
    {
        GameObject& weather = GameObject::Create("Weather");
        weather.SetActive(false);
        auto& controller = weather.AddComponent<WeatherController>();
        auto& rain = GameObject::Create("Rain").AddComponent<RainEffect>();
        controller.RainEffect = Engine::Ref<RainEffect>(rain);
        weather.SetActive(true);
        rain.RainValue = 1.0f;
        EXPECT_FALSE(FlareRig().flare->GetGameObject().ActiveSelf()) << "raining";
    }
    for (auto tier : {GPUConfig::GPUPerformance::Low, GPUConfig::GPUPerformance::Medium, GPUConfig::GPUPerformance::High}) {
        Engine::Loop::Reset();
        GameObject& device = GameObject::Create("GPUConfig");
        device.SetActive(false);
        device.AddComponent<GPUConfig>().gpuPerformance = tier;
        device.SetActive(true);
        EXPECT_EQ(FlareRig().flare->GetGameObject().ActiveSelf(), tier == GPUConfig::GPUPerformance::High) << GPUConfig::Name(tier);
    }
    Engine::Loop::Reset();
    EXPECT_TRUE(FlareRig().flare->GetGameObject().ActiveSelf()) << "no tier known, no weather";
}

TEST_F(SceneryTest, AnObstacleTakesACopyOfTheMaterialOfItsLook) {
    GameObject& o = GameObject::Create("Arrow");
    o.SetActive(false);
    auto& arrow = o.AddComponent<ArrowObstacle>();
    GameObject& part = GameObject::Create("Part");
    part.SetParent(&o);
    part.AddComponent<Engine::MeshRenderer>();
    arrow.MaterialVersion1 = std::make_shared<Engine::Material>("Look 1");
    arrow.MaterialVersion2 = std::make_shared<Engine::Material>("Look 2");
    arrow.GetRendererInchild();
    ASSERT_EQ(arrow.renderers.size(), 1u);
    o.SetActive(true);
    Engine::Renderer& renderer = *arrow.renderers[0];
    arrow.Init();
    EXPECT_EQ(renderer.SharedMaterial()->name, "Look 1");
    EXPECT_NE(renderer.SharedMaterial(), arrow.MaterialVersion1);
    arrow.SetVersion(1);
    EXPECT_EQ(arrow.Version(), 1);
    EXPECT_EQ(renderer.SharedMaterial()->name, "Look 2");
    arrow.SetVersion(0);
    EXPECT_EQ(renderer.SharedMaterial()->name, "Look 1");
}

TEST_F(SceneryTest, TheBuoyBobsOnThePhysicsClockAndTurns) {
    auto& buoy = GameObject::Create("Buoy").AddComponent<Buoy>();
    buoy.GetGameObject().SetPosition({3.0f, 1.0f, 2.0f});
    const double step = Engine::Time::FixedDeltaTime();
    for (const auto& [clock, height] : {std::pair{0.5, 1.5f}, std::pair{1.5, 0.5f}}) {
        while (Engine::Time::FixedTime() < clock - 1e-4) Engine::Loop::Advance(1, step);
        ASSERT_NEAR(Engine::Time::FixedTime(), clock, 1e-4);
        EXPECT_NEAR(buoy.GetGameObject().Position().y, height, 1e-3f) << "physics time " << clock;
        EXPECT_EQ(buoy.GetGameObject().Position().x, 3.0f);
    }
    EXPECT_NEAR(buoy.GetGameObject().EulerAngles().y, std::fmod(15.0 * Engine::Time::TimeSinceStart(), 360.0), 0.5);
}

TEST_F(SceneryTest, ASmoothFlashingLightSwingsWithTheClockAndTintsItsGlowOnlyWhilePositive) {
    GameObject& lamp = GameObject::Create("Lamp");
    lamp.SetActive(false);
    auto& light = lamp.AddComponent<Engine::Light>();
    auto& flashing = lamp.AddComponent<LightFlashing>();
    flashing.useSmooth = true;
    flashing.color = {1.0f, 0.5f, 0.0f, 1.0f};
    GameObject& glow = GameObject::Create("Glow");
    auto& glowRenderer = glow.AddComponent<Engine::MeshRenderer>();
    glowRenderer.SetSharedMaterial(std::make_shared<Engine::Material>("Glow"));
    flashing.glowGO = Engine::Ref<GameObject>(glow);
    lamp.SetActive(true);
    // Frames of 0.25 s, up to the one whose clock reads 1.5.
    while (Engine::Time::TimeSinceStart() < 1.5) Engine::Loop::Advance(1, 0.25);
    ASSERT_DOUBLE_EQ(Engine::Time::TimeSinceStart(), 1.5);
    EXPECT_FLOAT_EQ(light.intensity, 2.5f);
    const Engine::Color tint = glowRenderer.GetMaterial()->GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.a, 0.325f);
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    EXPECT_NE(glowRenderer.SharedMaterial(), nullptr);
    // Negative swing (clock 2.5: ping-pong 12.5 -> 7.5 - 5): the light follows, the tint stays.
    while (Engine::Time::TimeSinceStart() < 2.5) Engine::Loop::Advance(1, 0.25);
    ASSERT_DOUBLE_EQ(Engine::Time::TimeSinceStart(), 2.5);
    EXPECT_FLOAT_EQ(light.intensity, 2.5f);
    // Clock 3.25: ping-pong 16.25 -> 3.75 - 5.
    Engine::Loop::Advance(3, 0.25);
    ASSERT_DOUBLE_EQ(Engine::Time::TimeSinceStart(), 3.25);
    EXPECT_FLOAT_EQ(light.intensity, -1.25f);
    EXPECT_TRUE(flashing.m_negative);
    EXPECT_FLOAT_EQ(glowRenderer.GetMaterial()->GetColor("_TintColor").a, flashing.color.a);
}

TEST_F(SceneryTest, ASteppedFlashingLightChangesEveryTimeSecondsFromItsAuthoredTint) {
    GameObject& lamp = GameObject::Create("Lamp");
    lamp.SetActive(false);
    auto& light = lamp.AddComponent<Engine::Light>();
    light.intensity = 7.0f;
    auto& flashing = lamp.AddComponent<LightFlashing>();
    flashing.time = 0.5f;
    GameObject& glow = GameObject::Create("Glow");
    auto& glowRenderer = glow.AddComponent<Engine::MeshRenderer>();
    auto glowMaterial = std::make_shared<Engine::Material>("Glow");
    glowMaterial->SetColor("_TintColor", {0.0f, 1.0f, 0.0f, 1.0f});
    glowRenderer.SetSharedMaterial(glowMaterial);
    flashing.glowGO = Engine::Ref<GameObject>(glow);
    lamp.SetActive(true);
    Engine::Loop::Advance(1, 0.25);
    EXPECT_EQ(flashing.color, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f)) << "read from the glow at start";
    while (Engine::Time::TimeSinceStart() < 0.4) Engine::Loop::Advance(1, 0.25);
    EXPECT_FLOAT_EQ(light.intensity, 7.0f) << "nothing before the first step";
    // The first step, half a second in: ping-pong(0.5 x 0.5, 10) - 5.
    while (Engine::Time::TimeSinceStart() < 0.8) Engine::Loop::Advance(1, 0.25);
    EXPECT_NEAR(light.intensity, 0.25f - 5.0f, 0.3f);
    EXPECT_TRUE(flashing.m_negative);
    EXPECT_FLOAT_EQ(glowRenderer.GetMaterial()->GetColor("_TintColor").a, 1.0f) << "a negative amount leaves the tint";
}

TEST_F(SceneryTest, BladesTurnAtTheirRateAndADoorFiresItsTriggersWithItsSounds) {
    auto& blades = GameObject::Create("Blades").AddComponent<BladesRotate>();
    blades.RotateSpeedY = 90.0f;
    Frames(1);
    const Engine::Quaternion start = blades.GetGameObject().LocalRotation();
    Engine::Loop::Advance(10, 0.1);
    EXPECT_NEAR(Engine::Quaternion::Angle(start, blades.GetGameObject().LocalRotation()), 90.0f, 0.5f);

    GameObject& doorObject = GameObject::Create("Door");
    auto& animator = doorObject.AddComponent<Engine::Animator>();
    auto& source = doorObject.AddComponent<Engine::AudioSource>();
    auto& door = doorObject.AddComponent<DoorAnimation>();
    door.onTriggerEnterParameterName = "Open";
    door.OpenSound = Engine::AudioClip::Create("open", 1.0f);
    door.CloseSound = Engine::AudioClip::Create("close", 1.0f);
    doorObject.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    GameObject& car = GameObject::Create("Car");
    car.SetPosition({0.0f, 0.0f, -5.0f});
    car.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    car.AddComponent<Engine::BoxCollider>();
    Steps(2);
    car.SetPosition(Vector3::zero);
    Steps(2);
    EXPECT_TRUE(animator.IsTriggerSet("Open"));
    EXPECT_TRUE(source.IsPlaying());
    // No exit trigger named: leaving does nothing.
    car.SetPosition({0.0f, 0.0f, -5.0f});
    Steps(2);
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
}
