// The nitro store, its boost and refill, its sounds and the exhaust flames on template cars.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "race/car/CarNitro.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;

namespace {

// With both rates at zero the grounded wheels add nothing to the store, so a test sees only what a
// boost burns or what it writes itself.
void NoRefill(NitroStack& s) { s.NitroRefilSpeed = s.NitroDritfRefilSpeed = 0.0f; }

}  // namespace

TEST_F(CarTest, AStackCarStartsOnItsLastStackWithEveryStackFull) {
    CarBehaviour& car = Spawn("Car_003");
    ASSERT_EQ(car.carSetting.NitroStackList.size(), 3u);
    EXPECT_EQ(car.carSetting.currentNitroIndex, 2);
    // The addresses are compared, not the amounts: all three stacks are full and would look alike,
    // and a write through CurrentNitroStack must reach the stored stack.
    EXPECT_EQ(&car.carSetting.CurrentNitroStack(), &car.carSetting.NitroStackList[2]);
    for (const NitroStack& s : car.carSetting.NitroStackList) EXPECT_TRUE(s.IsFull());
    CarBehaviour& gaugeCar = Spawn("Car_001");
    EXPECT_EQ(&gaugeCar.carSetting.CurrentNitroStack(), &gaugeCar.carSetting.GaugeNitro);
}

// The burn is one unit a second, so a full stack of 100 is at 75 when the boost ends. The two
// checks at 24.9 s and 25.1 s bracket that end, and the tolerance of 0.1 covers the few steps of
// 0.02 between them.
TEST_F(CarTest, AStackBoostBurnsAQuarterOfItsStackIn25SecondsAndTheNextTakesTheHighestFullStack) {
    CarBehaviour& car = Spawn("Car_003");
    for (NitroStack& s : car.carSetting.NitroStackList) NoRefill(s);
    Steps(2);  // the idle step arms the boost
    ASSERT_TRUE(car.shifmotor);
    car.UseNitroStack();
    EXPECT_TRUE(car.checkUseNitro());
    Steps(1245);  // 24.9 s
    EXPECT_TRUE(car.checkUseNitro());
    EXPECT_TRUE(car.Shifting());
    Steps(10);  // 25.1 s
    EXPECT_FALSE(car.checkUseNitro());
    EXPECT_NEAR(car.carSetting.NitroStackList[2].CurrentNitroAmount, 75.0f, 0.1f);
    // The boost request ends first; Shifting is checked one step later, once the car has run a
    // step without the request.
    Steps(1);
    EXPECT_FALSE(car.Shifting());

    // Stack 2 now holds about 75 and no longer counts as full, so the choice falls to stack 1,
    // which has not been touched.
    car.UseNitroStack();
    EXPECT_EQ(car.carSetting.currentNitroIndex, 1) << "the highest stack still full";
    car.UseNitroStack();  // ignored while a boost runs
    EXPECT_EQ(car.carSetting.currentNitroIndex, 1);
}

TEST_F(CarTest, BrakingEndsABoostForGood) {
    for (const std::string key : {"Car_001", "Car_003"}) {
        SCOPED_TRACE(key);
        CarBehaviour& car = Spawn(key);
        Steps(2);
        // Each nitro type has its own call to start a boost; from here on both must react to the
        // brake in the same way.
        if (car.carSetting.TypeNitro == NitroType::Stack)
            car.UseNitroStack();
        else
            car.UseNitro();
        Steps(10);
        EXPECT_TRUE(car.Shifting());
        car.InputEntry.Brake = true;
        // One step is enough: the request, the shift flag and Shifting must all be off after the
        // first step with the brake held.
        Steps(1);
        EXPECT_FALSE(car.checkUseNitro());
        EXPECT_FALSE(car.shift);
        EXPECT_FALSE(car.Shifting());
        car.InputEntry.Brake = false;
        Steps(1);
        EXPECT_FALSE(car.Shifting()) << "releasing the brake does not bring it back";
    }
}

TEST_F(CarTest, AGaugeBoostsEndCallRunsOnceWhenTheStoreRunsDryAndNeverAfterTheBrakeEndedTheBoost) {
    for (const bool braked : {false, true}) {
        SCOPED_TRACE(braked);
        CarBehaviour& car = Spawn();
        NitroStack& gauge = car.carSetting.GaugeNitro;
        NoRefill(gauge);
        Steps(2);  // the idle step arms the boost
        // The end call writes to this local by reference, while the car lives on into the next
        // pass. The call must therefore be dropped before the pass ends.
        int ends = 0;
        car.UseNitro([&ends] { ++ends; });
        Steps(1);
        ASSERT_TRUE(car.Shifting());
        // The brake is held for one step and released before the store is emptied, so the dry
        // store meets a car that has no boost left to end.
        if (braked) {
            car.InputEntry.Brake = true;
            Steps(1);
            car.InputEntry.Brake = false;
            EXPECT_FALSE(car.checkUseNitro());
        }
        // Emptying the store by hand stands in for burning it down, which would take many steps at
        // one unit a second.
        gauge.CurrentNitroAmount = 0.0f;
        Steps(5);
        EXPECT_EQ(ends, braked ? 0 : 1);
        EXPECT_FALSE(car.checkUseNitro());
        EXPECT_FALSE(car.Shifting());
        // With nitro available again, an end call that was still kept could run a second time and
        // raise the count to 2.
        gauge.CurrentNitroAmount = 50.0f;
        Steps(5);
        EXPECT_EQ(ends, braked ? 0 : 1) << "the end call is gone with its boost";
    }
}

TEST_F(CarTest, AGaugeBelowTenWithoutTheMotorArmedDoesNotBurn) {
    CarBehaviour& car = Spawn();
    NitroStack& gauge = car.carSetting.GaugeNitro;
    NoRefill(gauge);
    Steps(2);
    gauge.CurrentNitroAmount = 5.0f;
    // The two steps above arm the motor, so the flag is cleared after them and no step runs before
    // the boost is asked for.
    car.shifmotor = false;
    car.UseNitro();
    Steps(1);
    EXPECT_FALSE(car.Shifting());
    EXPECT_FALSE(car.checkUseNitro());
    // Even a single step of burning would take off 0.02, which this comparison would notice.
    EXPECT_FLOAT_EQ(gauge.CurrentNitroAmount, 5.0f);
}

TEST_F(CarTest, AGaugeBoostingOnFourGroundedWheelsRisesThreeASecond) {
    CarBehaviour& car = Spawn();
    NitroStack& gauge = car.carSetting.GaugeNitro;
    // If this rate were used, four wheels would add 40 in the second measured below, far from the
    // expected gain of 3.
    gauge.NitroDritfRefilSpeed = 10.0f;  // not used while boosting
    car.InputEntry.Accel = 1.0f;
    Automatic(car);
    Steps(40);
    gauge.CurrentNitroAmount = 50.0f;
    car.UseNitro();
    // Fifty steps are one second: the boost burns 1, so a rise from 50 to 53 means the four wheels
    // bring in 4 together.
    Steps(50);
    EXPECT_TRUE(car.Shifting());
    EXPECT_NEAR(gauge.CurrentNitroAmount, 53.0f, 0.1f);
}

TEST_F(CarTest, EachGroundedWheelRefillsAtTheDriftRateWhileTheCarSlidesInADriftAndAtThePlainRateOtherwise) {
    struct Case {
        bool drift;
        float rates[2];  // the rate of the first step, then of the second (1/s)
    };
    const Case cases[] = {{true, {10.0f, 20.0f}}, {false, {1.0f, 2.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        CarBehaviour& car = Spawn();
        NitroStack& gauge = car.carSetting.GaugeNitro;
        Steps(50);  // settled on its wheels
        // Speed 27, sliding sideways: the wheels read the slip of the step before.
        car.InputEntry.Dritf = c.drift;
        car.myRigidbody->SetVelocity(car.GetGameObject().Right() * 10.0f);
        Steps(1);
        // The amount is reset after the first sliding step, so what that step refilled is not
        // counted.
        float expected = gauge.CurrentNitroAmount = 50.0f;
        for (int step = 0; step < 2; ++step) {
            // Each step reads the store's rates anew.
            gauge.NitroRefilSpeed = c.drift ? 100.0f : c.rates[step];
            // The rate that should not be read is set to 100. Picking it by mistake would add 8 in
            // one step, against 0.8 at a rate of 10.
            gauge.NitroDritfRefilSpeed = c.drift ? c.rates[step] : 100.0f;
            // The velocity is set again before each step so that the tyres cannot brake the slide
            // between the measurements.
            car.myRigidbody->SetVelocity(car.GetGameObject().Right() * 10.0f);
            Steps(1);
            ASSERT_GT(car.speed, 20.0f);
            // Four wheels each add rate times 0.02 s: the drift case goes 50, 50.8, 52.4 and the
            // plain one 50, 50.08, 50.24.
            expected += 4.0f * static_cast<float>(kStep) * c.rates[step];
            EXPECT_NEAR(gauge.CurrentNitroAmount, expected, 1e-3f) << step;
        }
        // The next car spawns at the same spot, so this one is destroyed and a step is run to let
        // it go first.
        Engine::Destroy(car.GetGameObject());
        Steps(1);
    }
}

TEST_F(CarTest, TheNitroSoundsGoStartActiveContinueEnd) {
    CarBehaviour& car = Spawn();
    NitroStack& gauge = car.carSetting.GaugeNitro;
    NoRefill(gauge);
    Steps(2);
    struct Watched {
        const char* name;
        Engine::AudioSource* source;
        bool playing = false;
    };
    std::vector<Watched> sounds{{"start", car.carSounds.nitroStart.Get()},
                                {"active", car.carSounds.nitroActive.Get()},
                                {"continue", car.carSounds.nitroContinue.Get()},
                                {"end", car.carSounds.nitroEnd.Get()}};
    // Sounds already playing are noted here, so that only a change from silent to playing counts
    // as a start.
    for (Watched& w : sounds) w.playing = w.source->IsPlaying();
    gauge.CurrentNitroAmount = 2.0f;  // two seconds of boost; the active sound lasts one
    car.UseNitro();
    std::vector<std::string> started;
    // 200 steps are four seconds, which leaves two after the boost for the end sound to start.
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        for (Watched& w : sounds) {
            const bool now = w.source->IsPlaying();
            if (now && !w.playing) started.push_back(w.name);
            w.playing = now;
        }
    }
    // Comparing the whole list also catches a sound that starts twice or out of turn.
    EXPECT_EQ(started, (std::vector<std::string>{"start", "active", "continue", "end"}));
    EXPECT_FALSE(car.carSounds.nitroContinue->IsPlaying()) << "the loop stops at the end";
}

TEST_F(CarTest, TheExhaustRunsFasterWithSpeedAndStopsAndClearsOutsideTheRace) {
    CarBehaviour& car = Spawn();
    CarNitro& nitro = *car.GetComponent<CarNitro>();
    ASSERT_EQ(nitro.particleSystems.size(), 3u) << "the flames with their children";
    car.CarState = CarBehaviour::State::Running;
    nitro.SetIsActive(true);
    EXPECT_TRUE(nitro.IsActive());
    Steps(2);
    // The car's speed reads 2.7 times its velocity, so this gives a speed of 100, where the flames
    // run at 1.25 times their initial rate.
    car.myRigidbody->SetVelocity(car.GetGameObject().Forward() * (100.0f / 2.7f));
    Steps(1);
    for (std::size_t i = 0; i < nitro.particleSystems.size(); ++i)
        EXPECT_NEAR(nitro.particleSystems[i]->simulationSpeed, 1.25f * nitro.listSimulationSpeedInit[i], 0.01f);

    car.CarState = CarBehaviour::State::Ended;
    Steps(1);
    for (const auto& ps : nitro.particleSystems) EXPECT_TRUE(ps->IsStopped());
    EXPECT_FALSE(nitro.IsActive());
    nitro.SetIsActive(true);
    // No step runs between the two calls, so switching off has to show at once.
    nitro.SetIsActive(false);
    EXPECT_FALSE(nitro.IsActive());
}

// The exhaust idles while its flames do not play: flames started by any caller, and started
// again after a stop, have it follow the car again from the frame they start.
TEST_F(CarTest, TheExhaustFollowsTheCarAgainWheneverItsFlamesStartToPlay) {
    CarBehaviour& car = Spawn();
    CarNitro& nitro = *car.GetComponent<CarNitro>();
    car.CarState = CarBehaviour::State::Running;
    // Following the car writes a positive simulation speed, so a value still at -1 proves that
    // nothing wrote to it.
    constexpr float kUntouched = -1.0f;
    // The order starts the flames each way after a stop, and comes back to the first way after the
    // other was used.
    for (const bool throughTheFlames : {true, false, true}) {
        SCOPED_TRACE(throughTheFlames ? "the flames' own Play" : "SetIsActive");
        for (const auto& ps : nitro.particleSystems) ps->simulationSpeed = kUntouched;
        Steps(3);
        for (const auto& ps : nitro.particleSystems) EXPECT_EQ(ps->simulationSpeed, kUntouched) << "nothing runs while the flames are out";
        if (throughTheFlames)
            nitro.nitroParticle->Play(true);
        else
            nitro.SetIsActive(true);
        Steps(1);
        for (const auto& ps : nitro.particleSystems) EXPECT_GT(ps->simulationSpeed, 0.0f);
        // Stopping and clearing puts the flames out, so the next pass begins with an idle exhaust
        // again.
        nitro.nitroParticle->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        EXPECT_FALSE(nitro.IsActive());
    }
}

// Flames handed to the exhaust while it idles are followed once the car turns its nitro on.
TEST_F(CarTest, FlamesSwappedInWhileTheExhaustIdlesAreFollowedOnceTheNitroIsOn) {
    CarBehaviour& car = Spawn();
    CarNitro& nitro = *car.GetComponent<CarNitro>();
    car.CarState = CarBehaviour::State::Running;
    Steps(3);  // the old flames are out: the exhaust idles on them
    Engine::GameObject& spare = Engine::GameObject::Create("Spare flames");
    Engine::ParticleSystem& flames = spare.AddComponent<Engine::ParticleSystem>();
    // Only the handle is replaced and the exhaust is not told, so it has to find the new flames
    // through the handle itself.
    nitro.nitroParticle = Engine::Ref<Engine::ParticleSystem>(&flames);
    constexpr float kUntouched = -1.0f;
    for (const auto& ps : nitro.particleSystems) ps->simulationSpeed = kUntouched;
    nitro.SetIsActive(true);
    // This is checked before the step: SetIsActive must have played the new flames, not the ones
    // it idled on.
    ASSERT_TRUE(flames.IsPlaying());
    Steps(1);
    for (const auto& ps : nitro.particleSystems) EXPECT_GT(ps->simulationSpeed, 0.0f);
}

// Out of a boost the start sound fades by twice the frame's time; one already silent is left as
// it is. Signed zeros and the smallest volumes must come out as the fade itself gives them.
TEST_F(CarTest, OutOfABoostTheStartSoundFadesFromAnyVolumeAsTheFadeGivesIt) {
    CarBehaviour& car = Spawn();
    Steps(2);
    Engine::AudioSource& start = *car.carSounds.nitroStart.Get();
    const float dt = Engine::Time::DeltaTime();
    ASSERT_GT(dt, 0.0f);
    for (const float volume : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), 1e-3f, 0.25f, 1.0f}) {
        SCOPED_TRACE(volume);
        start.SetVolume(volume);
        // The fade starts from the volume the source reports, not the one passed in. With a frame
        // of 0.02 s it takes off 0.04, so 0.25 becomes 0.21 and 0.001 becomes 0.
        const float faded = Engine::Mathf::MoveTowards(start.Volume(), 0.0f, 2.0f * dt);
        const float expected = Engine::Mathf::Clamp01(std::isfinite(faded) ? faded : start.Volume());
        // Update is called directly, without advancing the loop, so the frame time is still the
        // one used for the expected value.
        car.Update();
        // The bits are compared because 0.0 and -0.0 are equal as floats, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(start.Volume()), std::bit_cast<std::uint32_t>(expected));
    }
}
