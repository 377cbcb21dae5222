// The race's math helpers: numeric, geometric, random and timed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "race/track/RacingTrackMode.h"
#include "race/track/SignRoad.h"
#include "race/track/TMath.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using Engine::Vector2;
using Engine::Vector3;

// The clamp compares with b1 first and b2 second, without sorting them. With 0..1 mapped to 1..0,
// the input 0.5 remaps to 0.5, lies below b1 and becomes 1, so falling output bounds do not give a
// blend. Falling input bounds do work: 0.8 in 1..0.6 is halfway and gives 250.
TEST(TMathTest, RemapAndRemapClampFollowTheirBoundsInTheOrderGiven) {
    struct Case {
        float s, a1, a2, b1, b2, expected;
    };
    for (const Case& c : {Case{5, 0, 10, 0, 1, 0.5f}, Case{20, 0, 10, 0, 1, 1}, Case{0.5f, 0, 1, 1, 0, 1}, Case{0.9f, 0, 1, 2, 0, 2},
                          Case{0.8f, 1, 0.6f, 0, 500, 250}, Case{0.5f, 1, 0.6f, 0, 500, 500}})
        EXPECT_NEAR(TMath::RemapClamp(c.s, c.a1, c.a2, c.b1, c.b2), c.expected, 1e-3f) << c.s << " in " << c.a1 << ".." << c.a2;
    EXPECT_FLOAT_EQ(TMath::Remap(15, 0, 10, 0, 1), 1.5f);
    // Equal input bounds divide by zero. Remap lets the infinity or NaN through instead of
    // throwing, so the caller has to rule out an empty range.
    EXPECT_TRUE(std::isinf(TMath::Remap(1, 2, 2, 0, 1)) || std::isnan(TMath::Remap(1, 2, 2, 0, 1)));
    EXPECT_TRUE(std::isnan(TMath::Remap(2, 2, 2, 0, 1)));
}

TEST(TMathTest, SignAndLoopStepCalculate) {
    EXPECT_EQ(TMath::Sign(0.0f), 0.0f);
    EXPECT_EQ(TMath::Sign(-3.0f), -1.0f);
    EXPECT_EQ(TMath::Sign(0.001f), 1.0f);
    struct Case {
        int count, current, step, expected;
    };
    // The result lies in 0 to count - 1 even for negative sums: 2 - 5 = -3 becomes 7. The sign of
    // the count is ignored, so 2 + 13 = 15 wraps to 5 for a count of -10.
    for (const Case& c :
         {Case{10, 8, 3, 1}, Case{10, 2, -5, 7}, Case{-10, 2, 13, 5}, Case{10, 0, -3, 7}, Case{10, 9, 10, 9}, Case{1, 0, -7, 0}})
        EXPECT_EQ(TMath::LoopStepCalculate(c.count, c.current, c.step), c.expected) << c.count << ", " << c.current << ", " << c.step;
    // A count of zero is reported as an exception, since an integer remainder by zero is undefined
    // behaviour in C++.
    EXPECT_THROW(TMath::LoopStepCalculate(0, 0, 1), std::domain_error);
}

// Expects ascending values and returns two indexes with their values. A value equal to an element
// takes that element as the lower one, so 2 gives the pair 2 and 4. Below or above the list both
// halves name the same end element. An empty list gives -1 twice, which must be checked before it
// is used as an index.
TEST(TMathTest, FindPrevNextEnclosesTheValue) {
    EXPECT_EQ(TMath::FindPrevNext(std::vector<float>{1, 2, 4, 8}, 3.0f), (PrevNext{1, 2, 2.0f, 4.0f}));
    EXPECT_EQ(TMath::FindPrevNext(std::array<float, 4>{1, 2, 4, 8}, 2.0f), (PrevNext{1, 2, 2.0f, 4.0f}));
    EXPECT_EQ(TMath::FindPrevNext(std::vector<float>{1, 2, 4, 8}, 7.9f), (PrevNext{2, 3, 4.0f, 8.0f}));
    EXPECT_EQ(TMath::FindPrevNext(std::vector<float>{}, 3.0f), (PrevNext{-1, -1, 0.0f, 0.0f}));
    EXPECT_EQ(TMath::FindPrevNext(std::vector<float>{1, 2}, 0.0f), (PrevNext{0, 0, 1.0f, 1.0f}));
    EXPECT_EQ(TMath::FindPrevNext(std::vector<float>{1, 2}, 9.0f), (PrevNext{1, 1, 2.0f, 2.0f}));
}

// Each line is given by two points. Parallel lines have no crossing, so the largest float in both
// coordinates serves as the marker a caller can test for, along with a single log entry.
TEST(TMathTest, LinesMeetWhereTheyCrossAndParallelLinesGiveTheLargestFloatOnce) {
    EXPECT_EQ(TMath::GiaoDiem2DuongThang({0, 0}, {1, 1}, {0, 1}, {1, 0}), Vector2(0.5f, 0.5f));
    Engine::LogCapture log;
    const Vector2 parallel = TMath::GiaoDiem2DuongThang({0, 0}, {1, 1}, {0, 1}, {1, 2});
    EXPECT_EQ(parallel.x, std::numeric_limits<float>::max());
    EXPECT_EQ(parallel.y, std::numeric_limits<float>::max());
    EXPECT_EQ(log.Count(LogLevel::Error, "Hai duong thang song song!!"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(TMathTest, CurvesPerpendicularsAndTurnedVectors) {
    // A vector along z has no part in the XY plane to turn, so its length goes to x instead.
    // Otherwise (x, y, z) becomes (-y, x, 0) and z is dropped.
    EXPECT_EQ(TMath::PerpendicularXY({0, 0, 2}), Vector3(2, 0, 0));
    EXPECT_EQ(TMath::PerpendicularXY({1, 2, 3}), Vector3(-2, 1, 0));
    EXPECT_EQ(TMath::GetPerpendicularXY({1, 2, 3}), Vector3(-2, 1, 0));
    const Vector3 a(0, 0, 0), b(10, 0, 0), c(10, 0, 10), d(0, 0, 10);
    EXPECT_EQ(TMath::Bezier(0.5f, a, b, c), Vector3(7.5f, 0, 2.5f));
    // At t = 2 the weights are 1, -4 and 4, so x is -40 + 40 = 0 and z is 40.
    // SplineUtils::GetBezierPoint stops at the last point in such a case.
    EXPECT_EQ(TMath::Bezier(2.0f, a, b, c), Vector3(0, 0, 40)) << "t is not clamped";
    EXPECT_EQ(TMath::Bezier(0.5f, a, b, c, d), Vector3(7.5f, 0, 5));
    EXPECT_EQ(TMath::Bezier(1.0f, a, b, c, d), d);

    // Tilted 45 degrees towards its perpendicular the vector grows by 1 / cos 45; the turn about
    // the vector keeps the length.
    const Vector3 tilted = TMath::RotateVector({1, 0, 0}, 45.0f, 0.0f);
    EXPECT_NEAR(tilted.x, 1.0f, 1e-5f);
    EXPECT_NEAR(tilted.y, 1.0f, 1e-5f);
    const Vector3 turned = TMath::RotateVector({1, 0, 0}, 45.0f, 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
    // The absolute value leaves open to which side the quarter turn goes.
    EXPECT_NEAR(std::abs(turned.z), 1.0f, 1e-5f);
}

// The fixed seed makes the run repeatable, so the frequency checks cannot fail by chance from one
// run to the next.
TEST(TMathTest, RandomDrawsStayInTheirRangesAndReachEveryValue) {
    Engine::Random::InitState(22);
    int always = 0, never = 0;
    std::map<RacingTrackMode, int> modes;
    std::map<SignRoad::RoadSign, int> signs;
    for (int i = 0; i < 3000; ++i) {
        always += TMath::RandomPercent(100) ? 1 : 0;
        never += TMath::RandomPercent(0) ? 1 : 0;
        const float f = TMath::RandomMinMax({2.0f, 3.0f});
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        ++modes[TMath::RandomEnum<RacingTrackMode>()];
        ++signs[TMath::RandomEnum<SignRoad::RoadSign>()];
    }
    EXPECT_EQ(always, 3000);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(modes.size(), 5u);
    EXPECT_EQ(signs.size(), 6u);
    // Five equally likely modes in 3000 draws average 600 each. The standard deviation is about
    // 22, so a tolerance of 120 is wide for an even draw yet still catches a clearly favoured
    // mode.
    for (const auto& [mode, count] : modes) EXPECT_NEAR(count, 600, 120) << static_cast<int>(mode);
    EXPECT_TRUE(TMath::RandomPercent(100.0f));
    const std::vector<int> numbers{4, 5, 6};
    std::map<int, int> picked;
    for (int i = 0; i < 300; ++i) ++picked[TMath::RandomSelect(numbers)];
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_THROW(TMath::RandomSelect(std::vector<int>{}), std::out_of_range);
}

namespace {

/// Records what the timed routines call, with the game time of each call.
struct Calls {
    std::vector<std::pair<double, float>> updates;
    std::vector<std::pair<double, int>> repeats;
    std::vector<double> completes;
    // Frame numbers show whether two calls came in the same frame, which their times alone would
    // not state as directly.
    std::vector<std::int64_t> updateFrames;
};

// Supplies the component that owns a routine. Owner() adds a new Marker on each call, so several
// routines in one test have separate owners that share one object, and deactivating that object
// affects them together.
class TimedTest : public EngineTest {
protected:
    Engine::Component& Owner() { return object.AddComponent<Marker>(); }
    struct Marker final : Engine::Component {};
    Engine::GameObject& object = Engine::GameObject::Create("Owner");
    Calls calls;
    static double Now() { return Engine::Time::TimeSinceStart(); }
};

}  // namespace

// The arguments after the owner are the delay, the count and the interval, which gives calls at
// 1.0, 1.5 and 2.0 s. The callback receives the number of the call, counted from 1. Completion is
// checked by frame number, as it must come strictly later than the last call.
TEST_F(TimedTest, UpdateRepeatWithACountCallsAtEachRepeatTimeAndCompletesAFrameLater) {
    std::int64_t lastCallFrame = 0, completeFrame = 0;
    TMath::UpdateRepeat(
        Owner(), 1.0f, 3, 0.5f,
        [&](int n) {
            calls.repeats.push_back({Now(), n});
            lastCallFrame = Engine::Time::FrameCount();
        },
        [&] {
            calls.completes.push_back(Now());
            completeFrame = Engine::Time::FrameCount();
        });
    // The callbacks write to local variables by reference, so the routine has to finish while this
    // test is still running.
    Frames(240);
    ASSERT_EQ(calls.repeats.size(), 3u);
    const double expected[] = {1.0, 1.5, 2.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls.repeats[i].second, i + 1);
        // A call can happen only when a frame runs, hence a tolerance of two frames at 60 frames
        // per second.
        EXPECT_NEAR(calls.repeats[i].first, expected[i], 1.0 / 30.0);
    }
    ASSERT_EQ(calls.completes.size(), 1u);
    EXPECT_GT(completeFrame, lastCallFrame);
}

// Without a count the routine has no end of its own, and the returned handle is the way to stop it
// while its owner stays active.
TEST_F(TimedTest, UpdateRepeatWithoutACountRunsUntilStoppedAndTheRandomOneStaysInItsRange) {
    Engine::RoutineHandle handle = TMath::UpdateRepeat(Owner(), 0.0f, 0.25f, [&](int n) { calls.repeats.push_back({Now(), n}); });
    Frames(61);
    EXPECT_GE(calls.repeats.size(), 4u);
    handle.Stop();
    const std::size_t stopped = calls.repeats.size();
    Frames(60);
    EXPECT_EQ(calls.repeats.size(), stopped);

    Engine::Random::InitState(3);
    std::vector<double> times;
    // The two numbers after the delay are the bounds from which the intervals are drawn.
    TMath::UpdateRepeat(Owner(), 0.0f, 0.2f, 0.4f, [&](int) { times.push_back(Now()); });
    Frames(300);
    ASSERT_GT(times.size(), 5u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.2 - 1e-6);
        // A wait that ends between two frames is noticed at the next one, so a gap can exceed the
        // upper bound by one frame. It cannot fall short of the lower bound, and the small extra
        // term covers rounding.
        EXPECT_LE(times[i] - times[i - 1], 0.4 + 1.0 / 60.0 + 1e-6);
    }
}

// The value is the elapsed share of the duration. Callers must tolerate the repeated zero at the
// start, and can rely on receiving exactly 1 before completion is reported.
TEST_F(TimedTest, UpdateDurationCallsZeroTwiceThenRisingValuesThenOneOnceAndComplete) {
    bool completed = false;
    TMath::UpdateDuration(
        Owner(), 2.0f, 0.0f,
        [&](float v) {
            calls.updates.push_back({Now(), v});
            calls.updateFrames.push_back(Engine::Time::FrameCount());
        },
        [&] {
            EXPECT_EQ(calls.updates.back().second, 1.0f) << "OnUpdate(1) comes before OnComplete";
            completed = true;
        });
    Frames(180);
    ASSERT_GE(calls.updates.size(), 4u);
    EXPECT_EQ(calls.updates[0].second, 0.0f);
    EXPECT_EQ(calls.updates[1].second, 0.0f);
    EXPECT_EQ(calls.updateFrames[0], calls.updateFrames[1]) << "both zeros come in the first frame";
    // Starts after the two zeros and stops before the final value, which the count of ones covers:
    // an ordinary step that reached 1 as well would make that count 2.
    for (std::size_t i = 2; i + 1 < calls.updates.size(); ++i) {
        EXPECT_GT(calls.updates[i].second, calls.updates[i - 1].second);
        EXPECT_LE(calls.updates[i].second, 1.0f);
    }
    int ones = 0;
    for (const auto& [time, value] : calls.updates) ones += value == 1.0f ? 1 : 0;
    EXPECT_EQ(ones, 1);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(calls.updates.back().first - calls.updates.front().first, 2.0, 1.0 / 30.0);
}

TEST_F(TimedTest, RoutinesEndWithTheirOwnersObjectAndSkipUnsetCallbacks) {
    int ticks = 0;
    TMath::UpdateInfinity(Owner(), 0.5f, [&] { ++ticks; });
    // Both routines last about 0.1 s, so they reach their update and completion points within the
    // 60 frames below. Calling an unset callback there would throw.
    TMath::UpdateDuration(Owner(), 0.1f, 0.0f, nullptr, nullptr);
    TMath::UpdateRepeat(Owner(), 0.0f, 2, 0.1f, nullptr, nullptr);
    Frames(60);
    EXPECT_NEAR(ticks, 30, 2);
    // Deactivating the object is enough to end its routines; it does not have to be destroyed.
    object.SetActive(false);
    const int before = ticks;
    Frames(30);
    EXPECT_EQ(ticks, before);
}
