// The car physics controller on a template car on a flat street, 0.02 s a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/objects/Instantiate.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collision.h"
#include "engine/render/LODGroup.h"
#include "engine/render/VirtualCamera.h"
#include "race/BoundMesh.h"
#include "tests/engine/physics/PhysicsRigs.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Engine::Vector3;

namespace {

// Wheels 0 and 1 are the front right and front left, 2 and 3 the rear right and rear left. The
// tests below lean on this order.
Engine::WheelCollider& Wheel(CarBehaviour& car, int i) { return *car.wheels[static_cast<std::size_t>(i)].collider; }
Engine::Rigidbody& Body(CarBehaviour& car) { return *car.myRigidbody; }
/// A rotation's bits: equality of rotations is approximate.
std::array<std::uint32_t, 4> Bits(const Engine::Quaternion& q) {
    // Comparing bits also tells +0 from -0, which a comparison of the numbers would not. The tilt
    // test needs this, as it sets a tilt of -0.
    return {std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z),
            std::bit_cast<std::uint32_t>(q.w)};
}

}  // namespace

TEST_F(CarTest, TheTemplatesHoldABodyFourWheelsAndTheirParts) {
    for (const std::string& key : CarTemplates::BuiltIn()) {
        SCOPED_TRACE(key);
        CarBehaviour& car = Spawn(key);
        Engine::GameObject& root = car.GetGameObject();
        EXPECT_FLOAT_EQ(Body(car).Mass(), 1500.0f);
        EXPECT_EQ(root.GetComponent<Engine::BoxCollider>(), nullptr) << "the box is on a child";
        ASSERT_NE(root.GetComponentInChildren<Engine::BoxCollider>(), nullptr);
        ASSERT_EQ(car.wheels.size(), 4u);
        const char* names[] = {"FR", "FL", "BR", "BL"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(car.wheels[static_cast<std::size_t>(i)].wheel->Name(), names[i]);
            // Steering is a matter of this one value: the front wheels have 25 degrees of lock and
            // the rear ones 0, which keeps them straight.
            EXPECT_EQ(car.wheels[static_cast<std::size_t>(i)].maxSteer, i < 2 ? 25.0f : 0.0f);
            EXPECT_FLOAT_EQ(Wheel(car, i).Radius(), 0.4f);
            EXPECT_FLOAT_EQ(Wheel(car, i).Mass(), 1000.0f);
            EXPECT_FLOAT_EQ(Wheel(car, i).SuspensionDistance(), 0.2f);
            EXPECT_FLOAT_EQ(Wheel(car, i).SuspensionSpring().spring, 25000.0f);
            EXPECT_FLOAT_EQ(Wheel(car, i).ForwardFriction().asymptoteSlip, 2.0f);
        }
        EXPECT_GT(car.wheels[0].wheel->LocalPosition().x, 0.0f) << "front right on the right";
        EXPECT_GT(car.wheels[0].wheel->LocalPosition().z, car.wheels[2].wheel->LocalPosition().z) << "front ahead of back";
        EXPECT_FALSE(car.carSetting.automaticGear);
        EXPECT_TRUE(car.NeutralGear) << "the start gas revs in neutral";
        EXPECT_TRUE(car.carParticles.brakeParticlePerfab);
        EXPECT_EQ(car.carSetting.hitGround.front().tag, "street");
        const Engine::LODGroup* lod = root.GetComponentInChildren<Engine::LODGroup>(true);
        ASSERT_NE(lod, nullptr);
        ASSERT_EQ(lod->LodCount(), 2);
        EXPECT_NE(lod->GetLODs()[0].renderers[0]->GetGameObject().Name().find("LOD0"), std::string::npos);
        EXPECT_NE(root.Find("Model/cm_brake"), nullptr);
        EXPECT_EQ(car.cameraView.cameraSwitchView.size(), 1u);
        EXPECT_EQ(car.cameraView.ListCameraEndGame.size(), 4u);
        // These views are off while the camera component or its object is off; the end-of-race
        // ones further down must have the object itself switched off.
        for (const auto& view : car.cameraView.cameraSwitchView) {
            ASSERT_NE(view->GetComponent<Engine::VirtualCamera>(), nullptr);
            EXPECT_FALSE(view->GetComponent<Engine::VirtualCamera>()->IsActiveAndEnabled()) << "off until switched to";
        }
        for (const auto& cam : car.cameraView.ListCameraEndGame) {
            ASSERT_NE(cam->GetComponent<Engine::VirtualCamera>(), nullptr);
            EXPECT_FALSE(cam->ActiveSelf());
        }
        EXPECT_TRUE(car.carSetting.FollowPoint);
        EXPECT_TRUE(car.carSounds.nitroStart && car.carSounds.nitroActive && car.carSounds.nitroContinue && car.carSounds.nitroEnd);
        EXPECT_TRUE(car.carBound);
        EXPECT_GT(car.carBound->Bounds.size().z, 3.9f);
        EXPECT_EQ(root.Layer(), RaceLayers::Car);
    }
    // The nitro type differs between templates, so at least this one has to carry its own value.
    EXPECT_EQ(Spawn("Car_003").carSetting.TypeNitro, NitroType::Stack);
}

TEST_F(CarTest, FullThrottleFromRestShiftsAtOnceThenUpInOrderAtLeastASecondApart) {
    CarBehaviour& car = Spawn();
    Automatic(car);
    car.InputEntry.Accel = 1.0f;
    std::vector<std::pair<int, float>> shifts;
    // Ends as soon as fifth gear is reached. The limit of 1500 steps, 30 s, stops a car that never
    // gets there.
    for (int i = 0; i < 1500 && car.currentGear < 5; ++i) {
        const int before = car.currentGear;
        Steps(1);
        if (car.currentGear != before) shifts.emplace_back(car.currentGear, Clock());
    }
    // Exactly five changes take the car from 0 to 5, so a shift down on the way would show here as
    // an extra entry.
    ASSERT_EQ(shifts.size(), 5u);
    EXPECT_EQ(shifts[0].first, 1);
    EXPECT_NEAR(shifts[0].second, static_cast<float>(kStep), 1e-4f) << "0 to 1 in the first step";
    for (std::size_t i = 1; i < shifts.size(); ++i) {
        EXPECT_EQ(shifts[i].first, static_cast<int>(i) + 1);
        // The wait is counted between shifts, whatever the speed does. The small margin covers the
        // rounding of the summed clock.
        EXPECT_GE(shifts[i].second - shifts[i - 1].second, 1.0f - 1e-4f);
    }
}

TEST_F(CarTest, AThirdOfTheTopSpeedStatSettlesAtNinetyInFourthWithoutABoost) {
    CarBehaviour& car = Spawn();
    Automatic(car);
    // The limit is the stat times 300, so 0.3 gives 90.
    car.StatsSetting.MaxSpeed = 0.3f;
    car.InputEntry.Accel = 1.0f;
    Steps(750);
    EXPECT_NEAR(car.carSetting.LimitForwardSpeed, 90.0f, 1e-3f);
    // The tolerance of 3 leaves room for the car to hover around its limit 15 s after the start.
    EXPECT_NEAR(car.speed, 90.0f, 3.0f);
    EXPECT_EQ(car.currentGear, 4);
    EXPECT_FALSE(car.Shifting());
}

TEST_F(CarTest, ThePowerStatRulesBelowSpeed100AndTheAccelerationStatFrom100) {
    struct Case {
        float speed;
        float carPower;
    };
    // The speeds 99 and 101 sit on either side of the change at 100, and 50 and 150 show that the
    // power does not drift further away from it. The two stats differ, so the result tells which
    // one was used.
    for (const Case c : {Case{50.0f, 61.0f}, Case{99.0f, 61.0f}, Case{101.0f, 72.0f}, Case{150.0f, 72.0f}}) {
        SCOPED_TRACE(c.speed);
        // Resetting the loop empties the scene, so the step length, the templates and the road
        // have to be set up again before a car can be spawned.
        Engine::Loop::Reset();
        Engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
        CarTemplates::RegisterBuiltIn();
        FlatRoad();
        CarBehaviour& car = Spawn();
        car.StatsSetting.Power = 0.35f;
        car.StatsSetting.Acceleration = 0.4f;
        Steps(1);
        // The car's speed reading is 2.7 times its velocity in m/s, so a reading of 50 needs about
        // 18.5 m/s.
        Body(car).SetVelocity(car.GetGameObject().Forward() * (c.speed / 2.7f));
        Steps(1);
        EXPECT_NEAR(car.speed, c.speed, 0.5f);
        EXPECT_NEAR(car.carSetting.carPower, c.carPower, 1e-3f);
    }
}

TEST_F(CarTest, RevvingInNeutralClosesFivePercentOfTheGapToFiveThousandAStepWithoutDriving) {
    CarBehaviour& car = Spawn();  // the template's manual gearbox, in neutral
    car.InputEntry.Accel = 1.0f;
    struct Mark {
        int step;
        float rpm;
    };
    int done = 0;
    // From 0, each step gives rpm x 0.95 + 250, which leaves 0.95 of the gap to 5000. After 10
    // steps the gap is 5000 x 0.599 = 2994, so 2006; after 20 it is 1792 and after 50 it is 385.
    for (const Mark m : {Mark{10, 2006.0f}, Mark{20, 3208.0f}, Mark{50, 4615.0f}}) {
        // The marks count steps from the start, so only the difference to the last mark is run.
        Steps(m.step - done);
        done = m.step;
        EXPECT_NEAR(car.motorRPM, m.rpm, 1.0f) << "after " << m.step << " steps";
        EXPECT_EQ(car.currentGear, 0);
        for (int w = 0; w < 4; ++w) {
            // In neutral the throttle reaches the revs but not the wheels: they get no drive and
            // are held by a brake of 1000.
            EXPECT_FLOAT_EQ(Wheel(car, w).BrakeTorque(), 1000.0f);
            EXPECT_FLOAT_EQ(Wheel(car, w).MotorTorque(), 0.0f);
        }
    }
    EXPECT_LT(car.speed, 0.5f) << "the car stays at the line";

    // The approach to 5000 does not reach the limiter by itself, so the revs are set by hand to a
    // value whose next step lands at about 5750. Past 5500 they are put back to 5200.
    car.motorRPM = 5790.0f;  // 5790 x 0.95 + 250 passes 5500
    Steps(1);
    EXPECT_FLOAT_EQ(car.motorRPM, 5200.0f);
}

TEST_F(CarTest, TheEfficiencyTableGoesByStepsOf250Rpm) {
    struct Case {
        float rpm, efficiency;
    };
    // The inputs cover both ends of the table as well as its middle: 9000 lies past the last entry
    // and takes its value, 0.05, and -10 takes the first, 0.6, so neither reads outside the table.
    for (const Case c :
         {Case{0.0f, 0.6f}, Case{1999.0f, 1.0f}, Case{2600.0f, 0.8f}, Case{5499.0f, 0.05f}, Case{9000.0f, 0.05f}, Case{-10.0f, 0.6f}})
        EXPECT_FLOAT_EQ(CarBehaviour::Efficiency(c.rpm), c.efficiency) << c.rpm;
}

TEST(CarSpinTest, TheSpinAngleIsRepeatBy360BitForBit) {
    // The bits are compared, not the numbers: +0 and -0 are equal as numbers, and a NaN is not
    // even equal to itself.
    auto expectSame = [](float degrees) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(CarBehaviour::SpinAngle(degrees)),
                  std::bit_cast<std::uint32_t>(Engine::Mathf::Repeat(degrees, 360.0f)))
            << degrees;
    };
    // The ends of the short way and of each turn, zeros of both signs, and what is not finite.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // nextafter gives the float directly below or above a turn, where a shortcut for small angles
    // is most likely to part from the full calculation.
    const float edges[] = {0.0f,
                           -0.0f,
                           std::numeric_limits<float>::denorm_min(),
                           1e-30f,
                           1.0f,
                           std::nextafter(360.0f, 0.0f),
                           360.0f,
                           std::nextafter(360.0f, inf),
                           540.0f,
                           std::nextafter(720.0f, 0.0f),
                           720.0f,
                           std::nextafter(720.0f, inf),
                           1000.0f,
                           1e9f,
                           -1.0f,
                           -359.5f,
                           -360.0f,
                           -1e9f,
                           inf,
                           -inf,
                           nan};
    for (const float degrees : edges) expectSame(degrees);
    // Every 4099th float from +0 to past two turns, and the floats next to each turn.
    for (std::uint32_t bits = 0; bits <= std::bit_cast<std::uint32_t>(800.0f); bits += 4099) expectSame(std::bit_cast<float>(bits));
    // Neighbouring positive floats have neighbouring bit patterns, so counting the bits up visits
    // every float in the 2000 places on each side of a turn.
    for (const float turn : {360.0f, 720.0f})
        for (std::uint32_t bits = std::bit_cast<std::uint32_t>(turn) - 2000; bits <= std::bit_cast<std::uint32_t>(turn) + 2000; ++bits)
            expectSame(std::bit_cast<float>(bits));
}

TEST_F(CarTest, TheSteeringLockNarrowsWithSpeed) {
    struct Case {
        float speed, lock;
    };
    // The values for 50 and 100 fit 25 x 25 / speed: 12.5 and 6.25. At 10 that would be 62.5, so
    // the wheel's full lock of 25 holds instead.
    for (const Case c : {Case{10.0f, 25.0f}, Case{50.0f, 12.5f}, Case{100.0f, 6.25f}}) {
        SCOPED_TRACE(c.speed);
        CarBehaviour& car = Spawn("Car_001", {0.0f, 0.3f, 0.0f});
        Steps(5);
        car.InputEntry.Steer = 1.0f;
        Body(car).SetVelocity(car.GetGameObject().Forward() * (c.speed / 2.7f));
        // A single step, because the car loses speed as it rolls and turns and the lock would
        // follow it.
        Steps(1);
        EXPECT_NEAR(Wheel(car, 0).SteerAngle(), c.lock, 0.15f);
        EXPECT_NEAR(Wheel(car, 1).SteerAngle(), c.lock, 0.15f);
        EXPECT_FLOAT_EQ(Wheel(car, 2).SteerAngle(), 0.0f);
        // The next case spawns its car at the same place. The step lets the removal take effect
        // first, so the two do not collide.
        Engine::Destroy(car.GetGameObject());
        Steps(1);
    }
}

TEST_F(CarTest, AnUpShiftWaitsASecondAndADownShiftATenthAfterTheLastDownShift) {
    CarBehaviour& car = Spawn();
    car.NeutralGear = true;  // manual, in neutral
    car.ShiftUp();
    // Leaving neutral takes the shift to first and clears the flag in one go.
    EXPECT_EQ(car.currentGear, 1);
    EXPECT_FALSE(car.NeutralGear);
    Steps(25);  // 0.5 s
    car.ShiftUp();
    EXPECT_EQ(car.currentGear, 1) << "within a second of the last";
    // 51 steps, or 1.02 s, since the accepted shift but only 0.52 s since the refused one: a
    // refused attempt must not start the wait again.
    Steps(26);  // past 1.0 s
    car.ShiftUp();
    EXPECT_EQ(car.currentGear, 2);

    Steps(51);
    // Set by hand, to leave room for several shifts down without driving the car up through the
    // gears.
    car.currentGear = 4;
    car.ShiftDown();
    EXPECT_EQ(car.currentGear, 3);
    Steps(2);  // 0.04 s
    car.ShiftDown();
    EXPECT_EQ(car.currentGear, 3) << "within 0.1 s";
    // Six steps, or 0.12 s, since the accepted shift. The refused one, 0.08 s ago, does not count
    // here either.
    Steps(4);  // 0.12 s
    car.ShiftDown();
    EXPECT_EQ(car.currentGear, 2);
}

// Gear 0 has two meanings, told apart by NeutralGear: neutral when it is set, reverse when it is
// not. A check of the gear number alone would miss half of these changes, so the flag is read as
// well.
TEST_F(CarTest, TheManualGearboxGoesReverseNeutralFirst) {
    CarBehaviour& car = Spawn();
    car.NeutralGear = false;  // reverse
    car.ShiftUp();
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_TRUE(car.NeutralGear);
    // 55 steps are 1.1 s, enough for the wait before a shift up; the 6 steps further down are 0.12
    // s, enough for a shift down.
    Steps(55);
    car.ShiftUp();
    EXPECT_EQ(car.currentGear, 1);
    Steps(55);
    car.ShiftDown();
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_TRUE(car.NeutralGear);
    Steps(6);
    car.ShiftDown();
    EXPECT_FALSE(car.NeutralGear) << "neutral down to reverse";
    Steps(6);
    car.ShiftDown();
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_FALSE(car.NeutralGear) << "nothing below reverse";
}

TEST_F(CarTest, TheShiftEventsOfTheInputRecordShiftTheCar) {
    CarBehaviour& car = Spawn();
    car.InputEntry.OnShiftUp.Raise();
    EXPECT_EQ(car.currentGear, 1);
    // Copied after the first shift, so the copy starts in first gear. Had it taken over the
    // original's listeners, the next event would move it too, or move the original twice.
    CarBehaviour& copy = *Engine::Instantiate(car.GetGameObject()).GetComponent<CarBehaviour>();
    Steps(55);
    car.InputEntry.OnShiftUp.Raise();
    EXPECT_EQ(car.currentGear, 2);
    EXPECT_EQ(copy.currentGear, 1) << "a copy listens to its own record only";
}

TEST_F(CarTest, TheBrakePedalFromStandstillDropsToReverseAndDrivesBackwards) {
    CarBehaviour& car = Spawn();
    Automatic(car);
    car.currentGear = 1;
    Steps(5);
    // A negative throttle is the brake pedal. With the car at rest it has nothing to slow down, so
    // it takes first gear down to 0 and sets Backward.
    car.InputEntry.Accel = -1.0f;
    Steps(100);
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_TRUE(car.Backward);
    // The velocity is measured along the car's nose, so that its sign tells backwards from
    // forwards.
    const float along = Vector3::Dot(Body(car).Velocity(), car.GetGameObject().Forward());
    EXPECT_LT(along, -1.0f) << "backwards";

    car.InputEntry.Accel = 1.0f;  // the throttle brakes the reversing car, then shifts to first
    // Waits up to 8 s for the gear to change. The speed check after the loop shows that first gear
    // came in only once the car had nearly stopped.
    for (int i = 0; i < 400 && car.currentGear == 0; ++i) Steps(1);
    EXPECT_EQ(car.currentGear, 1);
    EXPECT_LT(car.speed, 5.0f);
}

TEST_F(CarTest, TheHandbrakeWithThrottleBrakesTheRearWheelsAndRaisesTheSlipTowardsFive) {
    CarBehaviour& car = Spawn();
    Automatic(car);
    car.InputEntry.Accel = 1.0f;
    // Three seconds of driving bring the car up to speed before the slip is noted.
    Steps(150);
    const float before = car.slip;
    car.InputEntry.Brake = true;
    Steps(50);
    EXPECT_FLOAT_EQ(Wheel(car, 2).BrakeTorque(), 8000.0f);
    EXPECT_FLOAT_EQ(Wheel(car, 3).BrakeTorque(), 8000.0f);
    EXPECT_LT(Wheel(car, 0).BrakeTorque(), 8000.0f);
    EXPECT_LT(Wheel(car, 1).BrakeTorque(), 8000.0f);
    // The handbrake cuts the drive on all four wheels although the throttle is still held, while
    // its full 8000 goes to the rear pair alone.
    for (int w = 0; w < 4; ++w) EXPECT_FLOAT_EQ(Wheel(car, w).MotorTorque(), 0.0f);
    EXPECT_GT(car.slip, before + 0.5f);
    // Five is what the slip moves towards, so it must still be below it after a second.
    EXPECT_LT(car.slip, 5.0f);
    // The last wheel's curve was written with this step's slip (the frame step moves the stiffness on a little).
    const float softer = car.carSetting.stiffness * 0.2f / car.slip;
    // The sideways stiffness is the car's stiffness divided by the slip, and the forward one is a
    // fifth of that. With a slip of 2, for example, the forward value is a tenth of the car's
    // stiffness: the more slip, the less grip.
    EXPECT_NEAR(Wheel(car, 3).ForwardFriction().stiffness, softer, softer * 0.01f) << "the friction follows the slip every step";
}

TEST_F(CarTest, MotorTorqueAddsNineTenthsOfThePresentTorqueWhateverTheThrottleAmount) {
    // The same formula is expected for 0.3 and for 1, so the amount of throttle must not scale the
    // drive.
    for (const float throttle : {0.3f, 1.0f}) {
        SCOPED_TRACE(throttle);
        CarBehaviour& car = Spawn();
        Automatic(car);
        car.currentGear = 1;
        Steps(5);
        car.InputEntry.Accel = throttle;
        // A known torque already on the wheel: nine tenths of 1000 is the 900 in the expected
        // value. The rest is the car's current torque times 9 and the efficiency at its revs.
        for (int w = 0; w < 4; ++w) Wheel(car, w).SetMotorTorque(1000.0f);
        Steps(1);
        const float expected = car.curTorque * 9.0f * CarBehaviour::Efficiency(car.motorRPM) + 900.0f;
        EXPECT_NEAR(Wheel(car, 2).MotorTorque(), expected, 0.5f);
        Engine::Destroy(car.GetGameObject());
        Steps(1);
    }
}

TEST_F(CarTest, FourWheelsInTheAirAdd40000DownEveryStep) {
    // High enough that no wheel finds the ground during the three steps.
    CarBehaviour& car = Spawn("Car_001", {0.0f, 100.0f, 0.0f});
    Steps(2);
    const float before = Body(car).Velocity().y;
    Steps(1);
    const float gravity = 9.81f;
    // The extra force gives 40000 / 1500 = 26.7 m/s2 on top of gravity, so the car gains 36.5 x
    // 0.02 = 0.73 m/s downwards in the step.
    EXPECT_NEAR(Body(car).Velocity().y - before, -(gravity + 40000.0f / 1500.0f) * static_cast<float>(kStep), 0.01f);
}

TEST_F(CarTest, TheVisibleWheelsTurnBySpinAndSteerUnderTheTiltSetOutwardOnEachSide) {
    CarBehaviour& car = Spawn();
    car.InputEntry.Steer = 0.5f;  // the front wheels turn as they spin
    car.InputEntry.Accel = 1.0f;
    Automatic(car);
    Steps(30);
    // The tilt read at every step: a new setting, the sign of a zero among them, turns the wheels at once.
    for (const float tilt : {0.0f, 10.0f, -0.0f, -5.0f}) {
        SCOPED_TRACE(tilt);
        car.carWheels.setting.Rotation_z = tilt;
        Steps(1);
        for (const WheelComponent& w : car.wheels) {
            const Engine::GameObject& visible = *w.wheel;
            // The wheels on the right take the tilt as it is and those on the left its negative,
            // so both lean outward alike. A tilt of 0 becomes -0 on the left, which the comparison
            // of bits can see.
            const float outward = visible.LocalPosition().x > 0.0f ? tilt : -tilt;
            // The order of the product matters: the tilt and the half turn come first, and the
            // spin and the steering happen inside that tilted frame. The other way round, the tilt
            // would go round with the wheel.
            const Engine::Quaternion expected =
                Engine::Quaternion::Euler(0.0f, 180.0f, outward) * Engine::Quaternion::Euler(-w.rotation, w.rotation2, 0.0f);
            EXPECT_EQ(Bits(visible.LocalRotation()), Bits(expected)) << visible.Name();
        }
    }
    // With wheels that neither steer nor spin the comparison above would pass too easily, so both
    // are shown to be at work.
    EXPECT_NE(car.wheels[0].rotation2, 0.0f) << "the front wheels steer";
    EXPECT_NE(car.wheels[2].rotation, 0.0f) << "the wheels spin";
}

TEST_F(CarTest, EachWheelHandsTheWorldItsOwnCurvesAndDriveAndCarriesItsVisibleWheelAtItsCentre) {
    CarBehaviour& car = Spawn();
    car.InputEntry.Steer = 0.7f;
    car.InputEntry.Accel = 1.0f;
    Automatic(car);
    Steps(80);
    // A step of the car alone: the world holds what the wheels were handed, and has not moved since.
    car.FixedUpdate();
    const Engine::PhysicsWorld& world = Engine::Physics::World();
    for (const WheelComponent& w : car.wheels) {
        const Engine::WheelCollider& c = *w.collider;
        SCOPED_TRACE(c.Name());
        // Compares two copies of the same state, the one the collider reports and the one the
        // world will use in its next step. A value kept by the collider but not handed on would
        // show here.
        const Engine::WheelSettings& held = world.GetWheelSettings(c.Handle());
        EXPECT_EQ(held.forwardFriction, c.ForwardFriction());
        EXPECT_EQ(held.sidewaysFriction, c.SidewaysFriction());
        const float sideways = c.SidewaysFriction().stiffness;
        // The forward curve has a fifth of the sideways stiffness on every wheel, whatever slip
        // that wheel was written with.
        EXPECT_NEAR(c.ForwardFriction().stiffness, sideways * 0.2f, sideways * 1e-5f);
        // The slip moves wheel by wheel: the last one's curve is written with the step's final slip.
        if (&w == &car.wheels.back()) EXPECT_EQ(sideways, car.carSetting.stiffness / std::max(car.slip, 1e-4f));
        const Engine::WheelInput& input = world.GetWheelInput(c.Handle());
        EXPECT_EQ(input.motorTorque, c.MotorTorque());
        EXPECT_EQ(input.brakeTorque, c.BrakeTorque());
        EXPECT_EQ(input.steerAngle, c.SteerAngle());
        // The visible wheel has to stand at its collider's centre right after the car's own step,
        // without waiting for a frame.
        EXPECT_NEAR((w.wheel->Position() - c.WorldPosition()).magnitude(), 0.0f, 1e-4f);
    }
    // These three make sure that the equal inputs above are not all zeros, and that steering and
    // drive reach the axles they belong to.
    EXPECT_NE(Wheel(car, 0).SteerAngle(), 0.0f) << "the front wheels steer";
    EXPECT_EQ(Wheel(car, 2).SteerAngle(), 0.0f) << "the rear wheels do not";
    EXPECT_NE(Wheel(car, 2).MotorTorque(), 0.0f) << "the rear wheels drive";
}

TEST_F(CarTest, AWheelHandedAnotherColliderOrVisibleWheelBetweenStepsDrivesAndCarriesTheNewOne) {
    // The wheel pass keeps what each handle named last step; a front wheel is handed a rear one's part.
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas in the table can become because they capture
        // nothing.
        void (*swap)(WheelComponent& front, WheelComponent& rear);
    };
    const Case cases[] = {
        {"colliders", [](WheelComponent& f, WheelComponent& r) { std::swap(f.collider, r.collider); }},
        {"visible wheels", [](WheelComponent& f, WheelComponent& r) { std::swap(f.wheel, r.wheel); }},
        {"both", [](WheelComponent& f, WheelComponent& r) {
             std::swap(f.collider, r.collider);
             std::swap(f.wheel, r.wheel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarBehaviour& car = Spawn();
        car.InputEntry.Steer = 0.7f;
        // The steps before the swap let the wheel pass take note of the old parts; a swap on a
        // fresh car would not put that to the test.
        Steps(10);
        c.swap(car.wheels[0], car.wheels[2]);
        car.FixedUpdate();  // the car alone: the world has not moved since
        for (const WheelComponent& w : car.wheels) {
            SCOPED_TRACE(w.collider->Name());
            // The lock belongs to the wheel entry and not to the collider, so after a swap the
            // former rear collider must steer and the former front one must stand straight.
            EXPECT_EQ(w.collider->SteerAngle() != 0.0f, w.maxSteer != 0.0f);
            EXPECT_NEAR((w.wheel->Position() - w.collider->WorldPosition()).magnitude(), 0.0f, 1e-4f);
        }
        Engine::Destroy(car.GetGameObject());
    }
}

TEST_F(CarTest, ADriftStartedWithSteeringEndsInTheSameStep) {
    struct Case {
        float rawSteer;
        bool drifting;
    };
    // Without steering the drift goes on after the step; with full raw steering it is over within
    // the same step.
    for (const Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
        CarBehaviour& car = Spawn();
        Steps(2);
        car.InputEntry.Dritf = true;
        car.InputEntry.RawSteer = c.rawSteer;
        Steps(1);
        EXPECT_EQ(car.IsDrifting, c.drifting) << c.rawSteer;
        // The factor has risen by one step's 0.1 in both cases, so ending the drift does not set
        // it back at once.
        EXPECT_NEAR(car.dritfFactor, 0.1f, 1e-4f);
        Engine::Destroy(car.GetGameObject());
        Steps(1);
    }
}

namespace {

/// Counts the collisions its object is told of.
class Touches final : public Engine::Component {
public:
    // Contacts that go on are counted as well as new ones, so a touch that began before this
    // component was added does not slip by.
    int count = 0;
    void OnCollisionEnter(const Engine::Collision&) override { ++count; }
    void OnCollisionStay(const Engine::Collision&) override { ++count; }
};

}  // namespace

TEST_F(CarTest, ACarCirclingAtItsTopSpeedRidesOnItsWheelsNotItsBody) {
    // In first gear at a low top speed the throttle comes and goes every few steps, the hardest
    // pitching the car meets; the tyres' side grip holds it on a tight circle.
    CarBehaviour& car = Spawn();
    Automatic(car);
    // Gives a top speed of 0.08 x 300 = 24, about 9 m/s, which is why the speed is expected to be
    // above 20.
    car.StatsSetting.MaxSpeed = 0.08f;
    car.InputEntry.Accel = 1.0f;
    car.InputEntry.Steer = car.InputEntry.RawSteer = 0.4f;
    Steps(100);  // under way: the standing start squats the car onto its tail for a moment
    // Added only now, so that touches during the standing start are not counted in the 30 s that
    // follow.
    Touches& touches = car.GetGameObject().AddComponent<Touches>();
    Steps(1500);
    EXPECT_GT(car.speed, 20.0f);
    EXPECT_GT(car.GetGameObject().Up().y, 0.99f);
    EXPECT_EQ(touches.count, 0);
}

namespace {

/// The physics tests' banked, waved road, `cells` of 10 m each way, its centre `height` metres up.
Engine::GameObject& BankedRoad(int cells, float height) {
    // The layer and the tag are set as for a street, because the car looks up what its wheels
    // stand on by the tag.
    Engine::GameObject& road = Engine::GameObject::Create("Banked");
    road.SetLayer(RaceLayers::Road);
    road.SetTag("street");
    road.SetPosition({0.0f, height, 0.0f});
    road.AddComponent<Engine::MeshCollider>().SetSharedMesh(PhysicsRigs::BankedRoad(cells, 10.0f));
    return road;
}

}  // namespace

TEST_F(CarTest, ACarCirclingFastOnABankedWavedRoadKeepsToItsTopSpeedAndStaysUpright) {
    // Higher top speeds than the tight circle above: wider circles, up to fifth gear, the car
    // rolling on the bank and pitching on the waves for a minute of driving. Where its body box
    // grazes the road it slides across the edges between triangles, which must push it along the
    // surface's normal: an edge's own normal throws it over.
    constexpr float height = 100.0f, half = 300.0f;  // m
    // 60 cells of 10 m make a road 600 m wide, which is 300 m each way from the centre. At 100 m
    // up it is well clear of the flat road below.
    BankedRoad(60, height);
    for (const float maxSpeed : {0.2f, 0.35f}) {
        CarBehaviour& car = Spawn("Car_001", {0.0f, height + 0.6f, 0.0f});
        Automatic(car);
        car.StatsSetting.MaxSpeed = maxSpeed;
        car.InputEntry.Accel = 1.0f;
        car.InputEntry.Steer = car.InputEntry.RawSteer = 0.4f;
        // The stat times 300 is the car's own speed reading, and dividing by 2.7 turns it into
        // m/s: 0.2 gives 22.2 and 0.35 gives 38.9.
        const float topSpeed = maxSpeed * 300.0f / 2.7f;  // m/s
        float fastest = 0.0f, lowestUp = 1.0f;
        for (int step = 0; step < 3000; ++step) {
            Steps(1);
            const Vector3 at = car.GetGameObject().Position();
            // Ends the test at the first position that is no number, since each later comparison
            // would only repeat the failure.
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << maxSpeed << " " << step;
            ASSERT_LT(std::fabs(at.x), half) << maxSpeed << " " << step;  // still over the road
            ASSERT_LT(std::fabs(at.z), half) << maxSpeed << " " << step;
            if (step < 100) continue;  // the standing start squats the car onto its tail for a moment
            fastest = std::max(fastest, Body(car).Velocity().magnitude());
            // Up.y is the cosine of the tilt. A lowest value of 0.9 allows about 26 degrees, room
            // for bank and waves but not for a car going over.
            lowestUp = std::min(lowestUp, car.GetGameObject().Up().y);
        }
        EXPECT_GT(fastest, 0.8f * topSpeed) << maxSpeed;
        // A car thrown by an edge between triangles would gain speed that its engine cannot give
        // it, and this upper bound shows that.
        EXPECT_LT(fastest, 1.2f * topSpeed) << maxSpeed;
        EXPECT_GT(lowestUp, 0.9f) << maxSpeed;
        Engine::Destroy(car.GetGameObject());
        Steps(1);
    }
}

TEST_F(CarTest, AHitOnAnythingButTheRoadStopsTheSpinAndTheDrift) {
    CarBehaviour& car = Spawn();
    Steps(2);
    Engine::GameObject& wall = Engine::GameObject::Create("Wall");
    Engine::BoxCollider& wallBox = wall.AddComponent<Engine::BoxCollider>();
    // The fixture's road is the mesh collider in the scene, while the wall is a box, so the search
    // by type finds the road.
    Engine::Collider& road = *Engine::FindObjectOfType<Engine::MeshCollider>();
    struct Case {
        Engine::Collider* other;
        bool stops;
    };
    for (const Case c : {Case{&road, false}, Case{&wallBox, true}}) {
        // Set anew for each case, as the hit on the wall clears these values.
        car.IsDrifting = true;
        car.dritfFactor = 0.7f;
        Body(car).SetAngularVelocity({0.0f, 2.0f, 0.0f});
        Engine::Collision hit;
        hit.collider = Engine::Ref<Engine::Collider>(c.other);
        // Called directly and without a physics step, so no friction or drift logic touches the
        // values in between and they can be compared exactly.
        car.OnCollisionEnter(hit);
        EXPECT_EQ(car.IsDrifting, !c.stops);
        EXPECT_EQ(car.dritfFactor, c.stops ? 0.0f : 0.7f);
        EXPECT_EQ(Body(car).AngularVelocity().y, c.stops ? 0.0f : 2.0f);
    }
}
