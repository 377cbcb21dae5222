/*
 * Steps the loop with chosen frame lengths and checks the clock values, the number of fixed steps
 * and the restart of level time.
 */
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {
struct FixedCounter : Component {
    int steps = 0;
    float seenDelta = 0;
    // Keeps what DeltaTime reads during a fixed step, which should be the step length.
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::DeltaTime();
    }
};
}  // namespace

using TimeTest = EngineTest;

TEST_F(TimeTest, FrameValuesFollowScaleAndClock) {
    Time::SetTimeScale(0.5f);
    // Ten frames of 0.1 s give 1.0 s unscaled and, at half speed, 0.5 s scaled.
    Loop::Advance(10, 0.1);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6);
    // A negative scale is raised to zero, so game time can't run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeWithinTheBound) {
    auto& counter = GameObject::Create("C").AddComponent<FixedCounter>();
    Loop::Advance(1);  // Start runs
    counter.steps = 0;
    Loop::Advance(50, 0.02);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    Loop::Advance(10, 0.02);
    EXPECT_EQ(counter.steps, 50);
    Time::SetTimeScale(1.0f);
    Time::SetMaxFixedStepsPerFrame(3);
    counter.steps = 0;
    Loop::Advance(1, 0.3);  // 15 steps due, 3 allowed
    EXPECT_EQ(counter.steps, 3);
}

TEST_F(TimeTest, TimeSinceLevelLoadRestartsOnSingleLoad) {
    Scenes::Register("A", [](Scene&) {});
    // These 3 s come before the load and must not show in the 0.5 s expected below.
    Loop::Advance(30, 0.1);
    Scenes::Load("A");
    Loop::Advance(5, 0.1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.5, 1e-5);
}
