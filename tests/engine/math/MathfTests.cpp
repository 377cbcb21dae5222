/*
 * Checks the scalar helpers of Mathf, mostly through small tables of inputs and expected results
 * that a loop walks, streaming the operands so a failure names its row. The SmoothDamp tests work
 * differently: they run a simulation in which the returned value and the velocity, updated through
 * a reference, feed the next call. Exact comparison is used where a result must be one particular
 * value, such as a clamp bound or a snapped target, and a tolerance where rounding enters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

// Row shared by the tables of two-argument functions. The smooth-step table uses only a and
// expected, and fills b with zero.
struct ScalarCase {
    float a;
    float b;
    float expected;
};

// Negative inputs must wrap upwards, which plain fmod does not do: -0.5 over length 2 gives 1.5,
// not -0.5. The range is half open, so an exact multiple such as 4 over 2 gives 0 and never the
// length itself.
TEST(Mathf, RepeatWrapsIntoRange) {
    const ScalarCase cases[] = {
        {3.5f, 2.0f, 1.5f}, {-0.5f, 2.0f, 1.5f},     {4.0f, 2.0f, 0.0f},       {-2.0f, 2.0f, 0.0f},
        {0.0f, 2.0f, 0.0f}, {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {720.5f, 360.0f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-4f) << c.a << " mod " << c.b;
}

// The expected values form a triangle wave with period twice the length. For length 2, t = 2.5 has
// passed the peak by 0.5 and gives 1.5, while t = -1 is equivalent to t = 3 and gives 1.
TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    const ScalarCase cases[] = {
        {0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, {2.5f, 2.0f, 1.5f},
        {3.0f, 2.0f, 1.0f}, {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << "t " << c.a;
}

TEST(Mathf, InverseLerpGivesClampedFraction) {
    struct Case {
        float a, b, value, expected;
    };
    // A reversed range is valid: 2.5 between 10 and 0 is (2.5 - 10) / (0 - 10) = 0.75. When both
    // ends are equal the fraction would divide by zero, so the result is fixed at 0 even for a
    // value outside the range.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f}, {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},
        {3.0f, 3.0f, 3.0f, 0.0f},  {3.0f, 3.0f, 7.0f, 0.0f},   {-4.0f, 4.0f, 0.0f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected) << c.a << ".." << c.b << " at " << c.value;
}

TEST(Mathf, ApproximatelyUsesRelativeTolerance) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The rows at 1e6 bracket the relative tolerance: a gap of 0.5 (5e-7 of the value) passes and
    // a gap of 2 (2e-6) fails. Around zero a relative test has nothing to scale by, so a tiny
    // absolute floor must accept the smallest subnormal yet reject 1e-40.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 0.0f, true},   {0.0f, 1e-45f, true}, {0.0f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false}, {-5.0f, -5.0f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// With ends 2 and 4, t = 2 gives 2 + 2 * 2 = 6 unclamped, but stops at the end value 4 when t is
// clamped to 1.
TEST(Mathf, LerpClampsButLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
}

// The result is b - a brought into the range above -180 up to and including 180. So 0 to 180 stays
// +180, 0 to 181 flips to -179, and 1080 to 90 is -990 plus three full turns, which is 90.
TEST(Mathf, DeltaAngleTakesTheShortWayAround) {
    const ScalarCase cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f}, {0.0f, 181.0f, -179.0f},
        {1080.0f, 90.0f, 90.0f}, {0.0f, -190.0f, 170.0f}, {45.0f, 45.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(Mathf, LerpAngleCrossesZeroInsteadOfGoingRound) {
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360. The fmod folds
    // that to 0 so that either form passes.
    EXPECT_NEAR(std::fmod(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
    // t is clamped to 1, giving 10 - 20 = -10. The answer stays relative to the start angle and is
    // not brought back to 350.
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 3.0f), -10.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsStepsWithoutOvershoot) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 exceeds the 20 degrees left, so the target itself is returned, as 10 and not
    // as 350 + 20 = 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

// The table follows 3t^2 - 2t^3 with t clamped to 0..1. At t = 0.25 that is 0.1875 - 0.03125 =
// 0.15625, which the last check scales to 10 + 10 * 0.15625 = 11.5625.
TEST(Mathf, SmoothStepEasesAndClamps) {
    const ScalarCase cases[] = {{0.0f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.15625f}, {0.5f, 0.0f, 0.5f}, {0.75f, 0.0f, 0.84375f},
                                {1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f},     {2.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::SmoothStep(0.0f, 1.0f, c.a), c.expected, 1e-6f) << "t " << c.a;
    EXPECT_NEAR(Mathf::SmoothStep(10.0f, 20.0f, 0.25f), 11.5625f, 1e-5f);
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
    // Both signs are run so that an overshoot guard written for rising values alone would fail.
    for (const float target : {10.0f, -7.0f}) {
        float value = 0.0f;
        // Carried from frame to frame: SmoothDamp reads and rewrites it, so resetting it inside
        // the loop would restart the spring on each call.
        float velocity = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            const float next = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
            // Each frame moves strictly towards the target and never beyond it.
            EXPECT_LE(std::fabs(target - next), std::fabs(target - value)) << "frame " << frame;
            // The start is 0, so target - 0 gives the direction of travel. The product turns
            // negative as soon as next lies beyond the target, whichever way the value is moving.
            EXPECT_GE((target - next) * (target - 0.0f), 0.0f) << "frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampSnapsToTargetInsteadOfOvershooting) {
    struct Case {
        float current, target, velocity, smoothTime, deltaTime;
    };
    // A fast start would carry the spring past the target within one frame.
    const Case cases[] = {
        {0.0f, 1.0f, 100.0f, 0.3f, 0.1f},
        {0.0f, -1.0f, -100.0f, 0.3f, 0.1f},
        {5.0f, 4.0f, -50.0f, 0.5f, 0.05f},
    };
    for (const auto& c : cases) {
        // SmoothDamp writes to its velocity argument, so the const row needs a local copy. In the
        // first row a speed of 100 over 0.1 s would cover about 10 units when the target is only 1
        // away.
        float velocity = c.velocity;
        const float result = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
        EXPECT_EQ(result, c.target) << c.current << " -> " << c.target;
        // The leftover speed must be cleared together with the snap, or the next call would carry
        // the value past the target after all.
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(Mathf, SmoothDampReachesRoughlyHalfWayInHalfTheSmoothTime) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 120.0f;
    // 60 steps of 1/120 s make 0.5 s, half of the smooth time of 1. The expected value is 1 - 2/e,
    // about 0.264.
    for (int frame = 0; frame < 60; ++frame) value = Mathf::SmoothDamp(value, 1.0f, velocity, 1.0f, Mathf::Infinity, dt);
    // A critically damped spring with omega = 2 covers 1 - (1 + 1) * e^-1 of the way in 0.5 s.
    EXPECT_NEAR(value, 1.0f - 2.0f * std::exp(-1.0f), 0.01f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 0.02f;
    const float maxSpeed = 2.0f;
    for (int frame = 0; frame < 100; ++frame) {
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, maxSpeed, dt);
        // The cap allows 2 * 0.02 = 0.04 units a frame, and the factor 1.001 leaves room for
        // rounding in the subtraction. A hundred frames cover at most about 4 of the 100 units, so
        // the target never comes near enough to slow the motion by itself.
        EXPECT_LE(next - value, maxSpeed * dt * 1.001f) << "frame " << frame;
        value = next;
    }
    // The per-frame limit would also hold for a value that never moved, so progress is checked
    // separately.
    EXPECT_GT(value, 0.0f);
}

// With no distance and no time, a velocity computed as distance over deltaTime would be 0 / 0. The
// stored speed of 3 must survive instead.
TEST(Mathf, SmoothDampWithZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test of the sign bit instead of a comparison
    // would give -1 here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The negative rows
// tell floor from a truncating cast, which would turn -0.5 into 0 instead of -1.
TEST(Mathf, RoundingToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3},     {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {2.6f, 3, 2, 3}, {-2.6f, -3, -3, -2}, {3.0f, 3, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(Mathf, ClampKeepsValuesInRange) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, AngleConversionsAreInverse) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Only the smallest positive subnormal halves to zero, because the tie rounds to even. The
    // machine epsilon of float, about 1.19e-7, would fail.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

}  // namespace
}  // namespace Engine
