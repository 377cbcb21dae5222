/*
 * Runs the same four tests against two ICountdownTimer implementations, picked by the test
 * parameter. The tests speak only to the interface, so both timers must agree on replacing,
 * stopping, scene loads and the time scale. Time is moved by advancing the engine loop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/startup/PersistentTimer.h"
#include "app/time/CountdownTimer.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;

namespace {

/// Every countdown of the account set, the engine's and the screen framework's.
class CountdownTimerTest : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    CountdownTimerTest() {
        Engine::Scenes::Register("Other", [](Engine::Scene&) {});
        // "persistent" picks PersistentTimer; any other parameter gives GameTimeCountdown.
        if (std::string(GetParam()) == "persistent")
            timer = std::make_shared<PersistentTimer>("DailyQuestTimer");
        else
            timer = std::make_shared<GameTimeCountdown>();
    }
    // The time scale is static; a test that failed at scale 0 would otherwise freeze the ones
    // after it.
    ~CountdownTimerTest() override { Engine::Time::SetTimeScale(1.0f); }
    std::shared_ptr<ICountdownTimer> timer;
};

}  // namespace

TEST_P(CountdownTimerTest, ACountEndsAfterItsGameTimeAndSurvivesASceneLoad) {
    int ended = 0;
    timer->Countdown(3.0, [&] { ++ended; });
    Engine::Loop::AdvanceSeconds(1.0);
    ASSERT_NE(Engine::Scenes::Load("Other"), nullptr);
    // 1.0 + 1.9 = 2.9 s, just short of 3; the next 0.2 s passes it.
    Engine::Loop::AdvanceSeconds(1.9);
    EXPECT_EQ(ended, 0);
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(ended, 1);
    Engine::Loop::AdvanceSeconds(5.0);
    EXPECT_EQ(ended, 1);
}

TEST_P(CountdownTimerTest, ANewCountReplacesTheRunningOneAndStopEndsIt) {
    int first = 0, second = 0;
    timer->Countdown(1.0, [&] { ++first; });
    timer->Countdown(2.0, [&] { ++second; });
    Engine::Loop::AdvanceSeconds(2.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    timer->Countdown(1.0, [&] { ++first; });
    timer->Stop();
    Engine::Loop::AdvanceSeconds(2.0);
    EXPECT_EQ(first, 0);
}

TEST_P(CountdownTimerTest, NoTimePassesAtTimeScaleZero) {
    int ended = 0;
    Engine::Time::SetTimeScale(0.0f);
    timer->Countdown(3.0, [&] { ++ended; });
    Engine::Loop::AdvanceSeconds(10.0);
    EXPECT_EQ(ended, 0);
    Engine::Time::SetTimeScale(1.0f);
    Engine::Loop::AdvanceSeconds(3.1);
    EXPECT_EQ(ended, 1);
}

TEST_P(CountdownTimerTest, TheCountMayStartTheNextOneWhenItEnds) {
    int ended = 0;
    // The function captures itself by reference, so it must outlive the last count. It starts no
    // fourth one, and the three end near 1, 2 and 3 s, within the 3.5 s run.
    std::function<void()> again = [&] {
        if (++ended < 3) timer->Countdown(1.0, again);
    };
    timer->Countdown(1.0, again);
    Engine::Loop::AdvanceSeconds(3.5);
    EXPECT_EQ(ended, 3);
}

INSTANTIATE_TEST_SUITE_P(Timers, CountdownTimerTest, ::testing::Values("engine", "persistent"));
