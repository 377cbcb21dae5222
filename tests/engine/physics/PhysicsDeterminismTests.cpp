// The same scene, stepped the same way, gives the same state bit for bit: after a reset of the
// engine, and in a second world stepped beside the first.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/engine/physics/PhysicsRigs.h"

using namespace Engine;
using namespace PhysicsRigs;

namespace {

constexpr int kSteps = 1000;  // 20 s of 0.02 s steps

// The world's hash after the scripted run (the same in the sanitized debug and the release build).
// A change to the solver, the wheel model or the rig that moves any state changes it: when that is
// meant, run the test and store the value it prints.
constexpr std::uint64_t kStoredHashAfterRun = 0x1fbc25f5ef33f79eull;

/// The scripted driver: throttle, steering and a brake by time (s).
WheelInput Script(float t, bool front) {
    WheelInput in;
    in.motorTorque = front ? 0.0f : (t < 8.0f ? 600.0f : (t < 12.0f ? 0.0f : 300.0f));
    in.brakeTorque = t > 15.0f && t < 17.0f ? 4000.0f : 0.0f;
    in.steerAngle = front ? 20.0f * std::sin(0.7f * t) : 0.0f;
    return in;
}

/// Drives the car's wheels by the script in every fixed step.
class ScriptedDriver final : public Component {
public:
    Car car;
    void FixedUpdate() override {
        const float t = static_cast<float>(Time::FixedTime());
        for (int i = 0; i < 4; ++i) {
            const WheelInput in = Script(t, i < 2);
            car.wheels[i]->SetMotorTorque(in.motorTorque);
            car.wheels[i]->SetBrakeTorque(in.brakeTorque);
            car.wheels[i]->SetSteerAngle(in.steerAngle);
        }
    }
};

class PhysicsDeterminismTest : public EngineTest {
protected:
    /// Builds the banked road and the car from components and records the world's hash after every step.
    std::vector<std::uint64_t> RunScene(Vector3* end = nullptr) {
        road = BankedRoad(100, 4.0f);
        Ground(road);
        GameObject& driver = GameObject::Create("Driver");
        driver.AddComponent<ScriptedDriver>().car = MakeCar({}, start);
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < kSteps; ++i) {
            Steps(1);
            hashes.push_back(Physics::World().StateHash());
        }
        if (end) *end = driver.GetComponent<ScriptedDriver>()->car.root->Position();
        return hashes;
    }
    std::shared_ptr<Mesh> road;
    const Vector3 start{0.0f, 1.0f, -150.0f};
};

TEST_F(PhysicsDeterminismTest, ScriptedRunOnBankedRoadRepeatsAfterReset) {
    Vector3 end;
    const std::vector<std::uint64_t> first = RunScene(&end);
    EXPECT_GT(Vector3::Distance(end, start), 30.0f);  // the car really drove
    Loop::Reset();
    const std::vector<std::uint64_t> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    for (int i = 0; i < kSteps; ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

TEST_F(PhysicsDeterminismTest, ScriptedRunEndsOnTheStoredHash) {
    const std::vector<std::uint64_t> hashes = RunScene();
    ASSERT_EQ(hashes.size(), static_cast<std::size_t>(kSteps));
    EXPECT_EQ(hashes.back(), kStoredHashAfterRun) << std::hex << std::showbase << "the run now ends on " << hashes.back();
}

TEST_F(PhysicsDeterminismTest, SecondWorldSteppedBesideTheFirstGivesTheSameHashes) {
    const std::vector<std::uint64_t> engineRun = RunScene();
    PhysicsWorld a, b;
    const WorldCar carA = BuildCar(a, road, {}, start);
    const WorldCar carB = BuildCar(b, road, {}, start);
    double time = 0.0;  // summed as the engine's clock sums it
    for (int i = 0; i < kSteps; ++i) {
        time += Time::FixedDeltaTime();
        const float t = static_cast<float>(time);
        for (int w = 0; w < 4; ++w) {
            a.SetWheelInput(carA.wheels[w], Script(t, w < 2));
            b.SetWheelInput(carB.wheels[w], Script(t, w < 2));
        }
        a.Step(Time::FixedDeltaTime());
        b.Step(Time::FixedDeltaTime());
        ASSERT_EQ(a.StateHash(), b.StateHash()) << "step " << i;
        ASSERT_EQ(a.StateHash(), engineRun[i]) << "step " << i;
    }
}

}  // namespace
