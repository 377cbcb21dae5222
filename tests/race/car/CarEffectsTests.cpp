// The driven car's wheel smoke and skid sounds, light glow and engine sound layers, on a template
// car on a flat street.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;

namespace {

int WheelParticleObjects(CarBehaviour& car) {
    int n = 0;
    const Engine::GameObject& root = car.GetGameObject();
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).Name() == "WheelParticle") ++n;
    return n;
}

}  // namespace

TEST_F(CarTest, WithoutASmokeTemplateNoWheelEffectIsMade) {
    CarBehaviour& car = Spawn();
    car.carParticles.brakeParticlePerfab = {};
    car.InputEntry.Brake = true;
    car.myRigidbody->SetVelocity(car.GetGameObject().Forward() * 5.0f);
    Steps(10);
    EXPECT_EQ(WheelParticleObjects(car), 0);
    for (const ParticleAndSoundAtWheel& w : car.wheelParticles) EXPECT_FALSE(w.Obj);
}

TEST_F(CarTest, ASmokeTemplateTakenAwayBetweenStepsEndsTheRefillFromTheNextStep) {
    // Grounded wheels refill the store only while the car has a smoke template.
    enum class Loss { ClearTheHandle, DestroyTheTemplate, HandAnotherTemplate };
    for (const Loss loss : {Loss::ClearTheHandle, Loss::DestroyTheTemplate, Loss::HandAnotherTemplate}) {
        SCOPED_TRACE(static_cast<int>(loss));
        CarBehaviour& car = Spawn("Car_001", {100.0f * static_cast<float>(loss), 0.3f, 0.0f});
        Steps(50);  // settled on its wheels
        NitroStack& store = car.carSetting.CurrentNitroStack();
        store.CurrentNitroAmount = 50.0f;
        store.NitroRefilSpeed = 10.0f;
        Steps(1);
        ASSERT_GT(store.CurrentNitroAmount, 50.0f);
        Engine::GameObject& spare = Engine::GameObject::Create("SpareSmoke");
        switch (loss) {
            case Loss::ClearTheHandle: car.carParticles.brakeParticlePerfab = {}; break;
            case Loss::DestroyTheTemplate: Engine::Destroy(*car.carParticles.brakeParticlePerfab); break;
            case Loss::HandAnotherTemplate:
                car.carParticles.brakeParticlePerfab = Engine::Ref<Engine::GameObject>(&spare);
                Engine::Destroy(spare);
                break;
        }
        Steps(1);  // a destroyed template is gone by the end of this frame
        const float held = store.CurrentNitroAmount;
        Steps(3);
        EXPECT_EQ(store.CurrentNitroAmount, held);
    }
}

TEST_F(CarTest, TheHandbrakeSmokesTheRearWheelsAndARoughSurfaceEveryWheel) {
    struct Case {
        bool rough, handbrake;
        std::vector<bool> smoking;  // by wheel: front right, front left, back right, back left
        float volume;
    };
    const Case cases[] = {
        {false, true, {false, false, true, true}, 1.0f},  // 10, held at the source's ceiling
        {true, false, {true, true, true, true}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rough);
        CarBehaviour& car = Spawn("Car_001", {c.rough ? 50.0f : 0.0f, 0.3f, 0.0f});
        car.carSetting.hitGround.front().grounded = c.rough;
        car.InputEntry.Brake = c.handbrake;
        Steps(5);
        car.myRigidbody->SetVelocity(car.GetGameObject().Forward() * 5.0f);  // speed 13.5
        Steps(2);
        ASSERT_GT(car.speed, 5.0f);
        ASSERT_EQ(car.wheelParticles.size(), 4u);
        EXPECT_EQ(WheelParticleObjects(car), 4) << "one kept record per wheel";
        for (int w = 0; w < 4; ++w) {
            SCOPED_TRACE(w);
            const ParticleAndSoundAtWheel& record = car.wheelParticles[static_cast<std::size_t>(w)];
            ASSERT_TRUE(record.Obj && record.PS && record.Audio);
            EXPECT_FLOAT_EQ(record.Audio->MaxDistance(), 50.0f);
            EXPECT_FLOAT_EQ(record.Audio->DopplerLevel(), 5.0f);
            EXPECT_EQ(record.Audio->RolloffMode(), Engine::AudioRolloffMode::Custom);
            EXPECT_EQ(record.PS->IsEmitting(), c.smoking[static_cast<std::size_t>(w)]);
            if (c.smoking[static_cast<std::size_t>(w)]) EXPECT_FLOAT_EQ(record.Audio->Volume(), c.volume);
        }
    }
}

TEST_F(CarTest, TheGripFollowsTheTagOfTheGroundUnderTheWheelsFromOneGroundToAnotherAndThroughARetag) {
    Engine::GameObject& grass = FlatRoad(20.0f);
    grass.SetTag("grass");
    grass.SetPosition({5000.0f, 0.0f, 0.0f});
    CarBehaviour& car = Spawn();
    car.carSetting.hitGround.push_back(HitGround{"grass", 0.5f});
    struct Leg {
        Engine::Vector3 at;
        const char* grassTag;
        std::string surfaceTag;  // the car's second surface, after "street"
        float grip;
    };
    const Leg legs[] = {
        {{0.0f, 0.3f, 0.0f}, "grass", "grass", 1.0f},                        // the street
        {{5000.0f, 0.3f, 0.0f}, "grass", "grass", 0.5f},                     // the grass
        {{0.0f, 0.3f, 0.0f}, "grass", "grass", 1.0f},                        // back on the street
        {{5000.0f, 0.3f, 0.0f}, "grass", "grass", 0.5f},                     // and on the grass again
        {{5000.0f, 0.3f, 0.0f}, "street", "grass", 1.0f},                    // the same ground, tagged anew
        {{5000.0f, 0.3f, 0.0f}, "mud", "mud", 0.5f},                         // the ground and the car's surface both anew
        {{5000.0f, 0.3f, 0.0f}, "street", "street", 0.5f},                   // both surfaces match: the last one counts
        {{5000.0f, 0.3f, 0.0f}, "street", "gra" + std::string("ss"), 1.0f},  // the car's surface alone anew
        {{5000.0f, 0.3f, 0.0f}, "grass", "gra" + std::string("ss"), 0.5f},   // a text made apart matches
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(std::string(leg.grassTag) + " " + leg.surfaceTag);
        grass.SetTag(leg.grassTag);
        car.carSetting.hitGround.back().tag = leg.surfaceTag;
        car.GetGameObject().SetPosition(leg.at);
        car.myRigidbody->SetVelocity(Engine::Vector3::zero);
        Steps(30);
        ASSERT_TRUE(car.wheels[0].collider->IsGrounded());
        EXPECT_FLOAT_EQ(car.currentFrictionEnvironment, leg.grip);
    }
}

TEST_F(CarTest, LightsChangeEverySixthFrameForThePlayerAndEveryThirtyFirstForBots) {
    for (const bool bot : {false, true}) {
        SCOPED_TRACE(bot);
        CarBehaviour& car = Spawn("Car_001", {bot ? 50.0f : 0.0f, 0.3f, 0.0f});
        car.isBot = bot;
        ASSERT_EQ(car.carLights.listLightMeshRenderer.size(), 1u);
        Engine::MeshRenderer& light = *car.carLights.listLightMeshRenderer.front();
        std::vector<int> changed;
        Engine::Color last = light.GetMaterial()->GetColor(CarBehaviour::emissionID);
        for (int frame = 0; frame < 70; ++frame) {
            Steps(1);
            const Engine::Color now = light.GetMaterial()->GetColor(CarBehaviour::emissionID);
            if (!(now == last)) changed.push_back(frame);
            last = now;
        }
        const int every = bot ? 31 : 6;
        ASSERT_GE(changed.size(), 2u);
        for (std::size_t i = 1; i < changed.size(); ++i) EXPECT_EQ(changed[i] - changed[i - 1], every);
    }
}

TEST_F(CarTest, EngineSoundPitchFollowsTheEngineSpeedAndRestsOnTheIdleLayer) {
    CarBehaviour& car = Spawn();
    Engine::AudioSource& idle = *car.carSounds.IdleEngine;
    Engine::AudioSource& low = *car.carSounds.LowEngine;
    Engine::AudioSource& high = *car.carSounds.HighEngine;
    car.motorRPM = 1500.0f;
    car.Update();
    EXPECT_FLOAT_EQ(car.Pitch, 1.7f);
    EXPECT_FLOAT_EQ(high.Pitch(), 0.68f);
    EXPECT_FLOAT_EQ(low.Pitch(), 0.68f);
    EXPECT_FLOAT_EQ(car.PitchDelay, 1.7f);
    EXPECT_NEAR(idle.Volume(), 1.0f + (0.1f - 1.0f) * 0.1f, 1e-5f);

    for (auto* s : {&idle, &low, &high}) s->SetVolume(1.0f);
    car.motorRPM = 0.0f;
    car.Update();
    EXPECT_FLOAT_EQ(car.Pitch, 1.0f);
    EXPECT_FLOAT_EQ(idle.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(low.Volume(), 0.95f);
    EXPECT_FLOAT_EQ(high.Volume(), 0.9f);
    EXPECT_FLOAT_EQ(high.Pitch(), 0.68f) << "the idle branch leaves the pitch";
}

TEST_F(CarTest, FadingEngineLayersAndBoostParticlesFollowWhatTheyHoldNowBitForBit) {
    // Each frame the layer an engine speed leaves out fades toward silence (the high one by 10 % at
    // idle, by 20 % off the throttle, the low one by 20 % on it) and the boost particles' rate by
    // ten times the frame's share. The values are changed between frames, some back to those of the
    // frame before, and the branch with the values kept.
    CarBehaviour& car = Spawn();
    Engine::AudioSource& low = *car.carSounds.LowEngine;
    Engine::AudioSource& high = *car.carSounds.HighEngine;
    const float subnormal = std::numeric_limits<float>::denorm_min();
    struct Case {
        float rpm, accel, low, high, emission;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f, 4.0f * subnormal, 3.0f * subnormal},  // where they settle: the fades keep them
        {0.0f, 0.0f, 0.5f, 4.0f * subnormal, 3.0f * subnormal},
        {1500.0f, 0.0f, 0.5f, 4.0f * subnormal, 3.0f * subnormal},  // the same volume under a larger share
        {1500.0f, 0.0f, 0.5f, 2.0f * subnormal, 3.0f * subnormal},
        {1500.0f, 1.0f, 2.0f * subnormal, 1.0f, 3.0f * subnormal},
        {1500.0f, 1.0f, 2.0f * subnormal, 1.0f, 3.0f * subnormal},
        {1500.0f, 1.0f, 3.0f * subnormal, 1.0f, 40.0f},
        {0.0f, 0.0f, 0.5f, 0.25f, 3.0f * subnormal},
        {0.0f, 0.0f, 0.5f, -0.0f, -0.0f},
        {0.0f, 0.0f, 0.5f, 0.0f, 0.0f},
        {1500.0f, 1.0f, 1e-30f, 1.0f, 1e-30f},
        {0.0f, 0.0f, 0.5f, 4.0f * subnormal, 3.0f * subnormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rpm << " " << c.accel << " " << c.low << " " << c.high << " " << c.emission);
        car.motorRPM = c.rpm;
        car.accel = c.accel;
        car.PitchDelay = 10.0f;
        car.shiftTime = 0.0f;
        car.psEmission = c.emission;
        low.SetVolume(c.low);
        high.SetVolume(c.high);
        car.Update();
        const bool idling = car.Pitch == 1.0f, onThrottle = c.accel > 0.0f;
        const float lowTo = !idling && onThrottle ? 0.0f : 0.5f, lowBy = !idling && onThrottle ? 0.2f : 0.1f;
        const float highTo = !idling && onThrottle ? 1.0f : 0.0f, highBy = idling || onThrottle ? 0.1f : 0.2f;
        EXPECT_EQ(Engine::FloatBits(low.Volume()), Engine::FloatBits(Engine::Mathf::Lerp(c.low, lowTo, lowBy)));
        EXPECT_EQ(Engine::FloatBits(high.Volume()), Engine::FloatBits(Engine::Mathf::Lerp(c.high, highTo, highBy)));
        EXPECT_EQ(Engine::FloatBits(car.psEmission),
                  Engine::FloatBits(Engine::Mathf::Lerp(c.emission, 0.0f, Engine::Time::DeltaTime() * 10.0f)));
    }
}

TEST_F(CarTest, AWheelsSmokeAndSkidSoundFollowWhatItsRecordNamesNow) {
    // The handbrake smokes and sounds the back wheels; one back wheel's record is then changed.
    enum class Change { LoseTheSmokeObject, SwapTheSound, SwapTheSmoke };
    for (const Change change : {Change::LoseTheSmokeObject, Change::SwapTheSound, Change::SwapTheSmoke}) {
        SCOPED_TRACE(static_cast<int>(change));
        CarBehaviour& car = Spawn("Car_001", {100.0f * static_cast<float>(change), 0.3f, 0.0f});
        car.InputEntry.Brake = true;
        Steps(5);
        car.myRigidbody->SetVelocity(car.GetGameObject().Forward() * 5.0f);
        Steps(2);
        ASSERT_EQ(car.wheelParticles.size(), 4u);
        ParticleAndSoundAtWheel& record = car.wheelParticles[3];
        ASSERT_TRUE(record.Obj && record.PS && record.Audio);
        const Engine::ObjectId before = record.Obj.Id();
        Engine::GameObject& spare = Engine::GameObject::Create("Spare");
        Engine::AudioSource& sound = spare.AddComponent<Engine::AudioSource>();
        sound.SetVolume(0.0f);
        Engine::ParticleSystem& smoke = spare.AddComponent<Engine::ParticleSystem>();
        switch (change) {
            case Change::LoseTheSmokeObject: Engine::Destroy(*record.Obj); break;
            case Change::SwapTheSound: record.Audio = Engine::Ref<Engine::AudioSource>(&sound); break;
            case Change::SwapTheSmoke: record.PS = Engine::Ref<Engine::ParticleSystem>(&smoke); break;
        }
        car.myRigidbody->SetVelocity(car.GetGameObject().Forward() * 5.0f);
        Steps(2);
        ASSERT_GT(car.speed, 1.0f);
        EXPECT_EQ(WheelParticleObjects(car), 4);
        ASSERT_TRUE(record.Obj && record.PS && record.Audio);
        EXPECT_EQ(record.Obj.Id() == before, change != Change::LoseTheSmokeObject);
        EXPECT_TRUE(record.PS->IsEmitting());
        EXPECT_FLOAT_EQ(record.Audio->Volume(), 1.0f);
        EXPECT_EQ(sound.Volume() == 1.0f, change == Change::SwapTheSound);
        EXPECT_EQ(smoke.IsEmitting(), change == Change::SwapTheSmoke);
    }
}

TEST_F(CarTest, AQuietWheelFadesItsSmokeAndSoundFromWhatTheyHoldNowBitForBit) {
    // At rest every wheel is quiet: each physics step takes 5 % off its smoke rate and the step's
    // share (10 per second) off its skid volume. The values are changed between steps, some back to
    // those of the step before, and the step's length with the values kept.
    CarBehaviour& car = Spawn();
    Steps(50);
    ASSERT_LT(car.speed, 1.0f);
    ASSERT_EQ(car.wheelParticles.size(), 4u);
    const ParticleAndSoundAtWheel& record = car.wheelParticles[2];
    ASSERT_TRUE(record.PS && record.Audio);
    const float step = Engine::Time::FixedDeltaTime();
    const float subnormal = std::numeric_limits<float>::denorm_min();
    struct Case {
        float rate, volume, step;
    };
    const Case cases[] = {
        {9.0f * subnormal, 2.0f * subnormal, step},  // where both settle: the fade keeps them
        {9.0f * subnormal, 2.0f * subnormal, step},
        {9.0f * subnormal, 2.0f * subnormal, 5.0f * step},  // a step that fades the whole volume
        {9.0f * subnormal, 0.5f, step},
        {9.0f * subnormal, 0.5f, 2.0f * step},  // the same volume under a longer step
        {9.0f * subnormal, 0.5f, step},
        {40.0f, 0.5f, step},
        {40.0f, 0.25f, step},
        {-0.0f, -0.0f, step},
        {0.0f, 0.0f, 0.5f * step},
        {1e-30f, 1e-30f, step},
        {9.0f * subnormal, 2.0f * subnormal, step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.volume << " " << c.step);
        Engine::Time::SetFixedDeltaTime(c.step);
        record.PS->rateOverTime = c.rate;
        record.Audio->SetVolume(c.volume);
        car.FixedUpdate();
        EXPECT_EQ(Engine::FloatBits(record.PS->rateOverTime), Engine::FloatBits(Engine::Mathf::Lerp(c.rate, 0.0f, 0.05f)));
        EXPECT_EQ(Engine::FloatBits(record.Audio->Volume()), Engine::FloatBits(Engine::Mathf::Lerp(c.volume, 0.0f, c.step * 10.0f)));
        EXPECT_FALSE(record.PS->emissionEnabled);
    }
}
