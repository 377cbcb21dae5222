#include <chrono>
#include <vector>

#include "engine/time/Clock.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// A wall time moved by hand: a sleep is recorded and jumps to its end.
struct FakeWallTime {
    WallTime::Steady::time_point now{};
    std::vector<WallTime::Steady::duration> sleeps;
    WallTime Source() {
        return {[this] { return now; },
                [this](WallTime::Steady::time_point due) {
                    sleeps.push_back(due - now);
                    now = due;
                }};
    }
};

struct QuitAtStart : Component {
    void Start() override { Application::Quit(0); }
};

}  // namespace

TEST(RealClock, TheFirstFrameRunsAtOnceAndLaterOnesWaitOutTheirFrame) {
    FakeWallTime wall;
    RealClock clock(50, wall.Source());  // 20 ms frames
    wall.now += 2ms;                     // start-up work before the first frame
    EXPECT_NEAR(clock.NextFrame(), 0.002, 1e-9);
    EXPECT_TRUE(wall.sleeps.empty());
    wall.now += 5ms;  // a short frame waits out the rest of its 20 ms
    EXPECT_NEAR(clock.NextFrame(), 0.020, 1e-9);
    EXPECT_EQ(wall.sleeps, (std::vector<WallTime::Steady::duration>{15ms}));
    wall.now += 30ms;  // a long one does not wait
    EXPECT_NEAR(clock.NextFrame(), 0.030, 1e-9);
    EXPECT_EQ(wall.sleeps.size(), 1u);
}

TEST(RealClock, AnUnpacedClockNeverWaits) {
    FakeWallTime wall;
    RealClock clock(0, wall.Source());
    for (int i = 0; i < 3; ++i) {
        wall.now += 1ms;
        EXPECT_NEAR(clock.NextFrame(), 0.001, 1e-9);
    }
    EXPECT_TRUE(wall.sleeps.empty());
}

using RealClockLoopTest = EngineTest;

TEST_F(RealClockLoopTest, AProgramThatQuitsInItsFirstFrameNeverWaits) {
    GameObject::Create("Boot").AddComponent<QuitAtStart>();
    FakeWallTime wall;
    RealClock clock(60, wall.Source());
    EXPECT_EQ(Loop::Run(clock), 0);
    EXPECT_TRUE(wall.sleeps.empty());
    Application::ResetForTests();
}

TEST(FrameWait, TheSystemWallTimeWaitsWithTheInstalledWaitAndElseSleeps) {
    std::vector<WallTime::Steady::time_point> waits;
    FrameWait::Install([&](WallTime::Steady::time_point due) { waits.push_back(due); });
    const WallTime system = WallTime::System();
    const auto due = system.now() + 1h;  // the installed wait returns at once
    system.sleepUntil(due);
    EXPECT_EQ(waits, std::vector<WallTime::Steady::time_point>{due});

    FrameWait::Install({});
    const auto start = system.now();
    system.sleepUntil(start + 20ms);
    EXPECT_GE(system.now() - start, 20ms);
    EXPECT_EQ(waits.size(), 1u);
}
