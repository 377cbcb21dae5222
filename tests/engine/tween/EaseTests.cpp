/*
 * Compares the easing curves with reference values worked out separately, and fixes the numbers
 * and names that go with them. Further tests cover the shape parameters and the difference between
 * clamped and unclamped progress. The tests call plain functions and need no running engine.
 */
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

// One row of the reference table. Rows stand in the order of the enum, as a row's index is checked
// against its curve's number. For instance, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. Unset has
// the same values as OutQuad, Custom without a curve those of Linear, and Zero is at the end from
// the start.
struct EaseCase {
    Ease ease;
    std::array<float, 5> values;  // at 0, 0.25, 0.5, 0.75 and 1
};

// Worked out from the curves' formulas in double precision, apart from this code. Flash curves
// use their default of three sweeps.
const EaseCase kReference[] = {
    {Ease::Unset, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.0761204675f, 0.292893219f, 0.617316568f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.382683432f, 0.707106781f, 0.923879533f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.146446609f, 0.5f, 0.853553391f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.0317541634f, 0.133974596f, 0.338562172f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.661437828f, 0.866025404f, 0.968245837f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669872981f, 0.5f, 0.933012702f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.00552427173f, -0.015625f, 0.0883883476f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.911611652f, 1.015625f, 1.00552427f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.0119694444f, 0.5f, 0.988030556f, 1.0f}},
    {Ease::InBack, {0.0f, -0.0641365625f, -0.0876975f, 0.182590312f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.817409688f, 1.0876975f, 1.06413656f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.0996818437f, 0.5f, 1.09968184f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {Ease::Flash, {0.0f, 0.75f, 0.5f, 0.25f, 1.0f}},
    {Ease::InFlash, {0.0f, 0.5625f, 0.75f, 0.0625f, 1.0f}},
    {Ease::OutFlash, {0.0f, 0.9375f, 0.25f, 0.4375f, 1.0f}},
    {Ease::InOutFlash, {0.0f, 0.875f, 0.5f, 0.125f, 1.0f}},
    {Ease::Zero, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    {Ease::Custom, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
};

}  // namespace

TEST(EaseTest, EveryCurveMatchesItsReferenceValues) {
    // A curve added without a row, or a row without a curve, stops the test here before the rows
    // are compared.
    ASSERT_EQ(std::size(kReference), static_cast<std::size_t>(kEaseCount));
    // Quarters are exact in binary, so the inputs add no rounding of their own.
    constexpr float at[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < std::size(kReference); ++i) {
        const EaseCase& c = kReference[i];
        // A row in the wrong place fails here with its curve's name.
        EXPECT_EQ(static_cast<int>(c.ease), static_cast<int>(i)) << Easing::Name(c.ease);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(Easing::Evaluate(c.ease, at[k]), c.values[k], 2e-6f) << Easing::Name(c.ease) << " at " << at[k];
    }
}

// These numbers are a fixed contract: inserting a curve in the middle would shift the later ones,
// and stored numbers would then pick a different curve.
TEST(EaseTest, NumbersOfStoredContentNameTheSameCurves) {
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    EXPECT_EQ(static_cast<int>(Ease::Custom), 37);
    EXPECT_STREQ(Easing::Name(Ease::InOutElastic), "InOutElastic");
    // One past Custom, the last curve, so this number has no name to give.
    EXPECT_STREQ(Easing::Name(static_cast<Ease>(38)), "");
}

// The first parameter is the overshoot, the amplitude or the number of sweeps, depending on the
// curve; the second is the period for elastic ones. In the elastic case below, s is 0.3 / 12 =
// 0.025, the decay 2 * 2^-5 = 0.0625 and the sine of 210 degrees -0.5, so the result is 1 -
// 0.03125 = 0.96875.
TEST(EaseTest, ShapeParametersChangeTheCurve) {
    // Back without overshoot is the plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, {0.0f, 0.0f}), 0.125f, 1e-6f);
    // A larger overshoot dips further below the start.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.25f, {3.0f, 0.0f}), Easing::Evaluate(Ease::InBack, 0.25f));
    // Two flash sweeps go out and come back.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, {2.0f, 0.0f}), 1.0f, 1e-6f);
    // Progress times sweeps is 2 here, and an even count ends back at the start. With the default
    // of three, 0.25 gives 0.75 on the way out and 0.5 gives 1.5, halfway back.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, {2.0f, 0.0f}), 0.0f, 1e-6f);
    // Elastic amplitude 2 and period 0.3 at 0.5, from Penner's form with s = p / (2 pi) * asin(1 / a).
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, {2.0f, 0.3f}), 0.96875f, 1e-5f);
}

TEST(EaseTest, ProgressOutsideTheRunIsClamped) {
    // Without the clamp the square of -1 would give 1.
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 2.0f), 1.0f);
}

TEST(EaseTest, UnclampedEvaluationFollowsTheFormulaPastTheEnds) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBounce, 1.2f), 1.0f);
    // Past the end the last bounce's parabola goes on: 7.5625 * 0.24545^2 + 0.984375 is about
    // 1.44.
    EXPECT_NEAR(Easing::EvaluateUnclamped(Ease::OutBounce, 1.2f), 1.44f, 1e-4f);
    EXPECT_NEAR(Easing::EvaluateUnclamped(Ease::InQuad, -1.0f), 1.0f, 1e-6f);
    // With a period of 0.3, the growth 2^(10 * 0.1) = 2 meets a sine of 0.5, with the sign turned.
    EXPECT_NEAR(Easing::EvaluateUnclamped(Ease::InElastic, 1.1f), -1.0f, 1e-4f);
    // Compared without a tolerance: the end of the run must be exactly 1, also on the unclamped
    // path.
    EXPECT_EQ(Easing::EvaluateUnclamped(Ease::InElastic, 1.0f), 1.0f);
}
