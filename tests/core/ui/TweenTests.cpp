/*
 * Pins down the numbers behind small interface animations: a tweener stepped by hand, its table of
 * easing functions and a damped spring. Each object moves only when Update is called with a time
 * step, so the tests need no engine loop. The easings are checked at their ends, at chosen points,
 * against the engine's own curves and outside the range 0 to 1.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Spring.h"
#include "core/ui/SimpleTween.h"
#include "engine/tween/Ease.h"

using Morlen::EaseType;
using Morlen::SimpleTween;
using Morlen::SimpleTweener;
using Morlen::Spring;

// Reaching the end isn't yet finishing: the fourth step lands exactly on 10 with no finish call,
// and only a step beyond the duration makes one. The tweener doesn't stop by itself, so each
// further update calls finish again and its owner has to drop it. Steps of 0.25 are exact in
// binary, which allows comparing with equality.
TEST(TweenTest, LinearTweenerReachesItsEndAndKeepsFinishing) {
    std::vector<float> values;
    int finishes = 0;
    SimpleTweener t = SimpleTween::Create(
        0, 10, 1, [&](float v) { values.push_back(v); }, EaseType::Linear, nullptr, [&] { ++finishes; });
    for (int i = 0; i < 4; ++i) t.Update(0.25f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(finishes, 0);
    t.Update(0.25f);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(finishes, 1);
    t.Update(0.25f);
    EXPECT_EQ(finishes, 2);
}

// The start callback is tied to the elapsed time still being zero when an update begins. Two
// updates of 0 call it twice, the first 0.1 a third time, and the next 0.1 no more. The value
// listener is null throughout, which the tweener accepts.
TEST(TweenTest, StartRunsWhileNoTimeHasPassed) {
    int starts = 0;
    SimpleTweener t = SimpleTween::Create(1, 2, 0.5f, nullptr, EaseType::OutBack, [&] { ++starts; });
    t.Update(0);
    t.Update(0);
    EXPECT_EQ(starts, 2);
    t.Update(0.1f);
    t.Update(0.1f);
    EXPECT_EQ(starts, 3);
}

TEST(TweenTest, OnlyTheFinishValueReachesTheListenerPastTheEnd) {
    std::vector<float> values;
    // A single step longer than the whole duration, as after a slow frame. OutBack past 1 would
    // give something other than the end value.
    SimpleTweener t = SimpleTween::Create(
        1, 1.1f, 0.2f, [&](float v) { values.push_back(v); }, EaseType::OutBack);
    t.Update(0.3f);  // progress 1.5: the easing's value is replaced by the finish value
    EXPECT_FLOAT_EQ(values.back(), 1.1f);
}

TEST(TweenTest, EasingsRunFromZeroToOne) {
    for (const auto& [type, f] : SimpleTween::tweenMap()) {
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-5f) << static_cast<int>(type);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f) << static_cast<int>(type);
    }
    // Ten families with an in, an out and an in-out form each, plus the linear one.
    EXPECT_EQ(SimpleTween::tweenMap().size(), 31u);
}

// The values follow from the usual formulas. InExpo at 0.5 is 2^(5 - 10) = 0.03125 and OutExpo its
// mirror, 1 - 0.03125. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. InOutBounce at 0.25 is half of
// InBounce at 0.5, 0.234375 / 2 = 0.1171875.
TEST(TweenTest, EasingValuesAtChosenPoints) {
    struct Case {
        EaseType type;
        float x;
        float value;
    };
    const Case cases[] = {
        {EaseType::InQuad, 0.5f, 0.25f},         {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutCubic, 0.25f, 0.0625f},  {EaseType::InOutQuint, 0.75f, 0.984375f},
        {EaseType::InOutSine, 0.5f, 0.5f},       {EaseType::InSine, 1.0f / 3.0f, 0.1339746f},
        {EaseType::InExpo, 0.5f, 0.03125f},      {EaseType::OutExpo, 0.5f, 0.96875f},
        {EaseType::InOutExpo, 0.25f, 0.015625f}, {EaseType::InCirc, 0.6f, 0.2f},
        {EaseType::OutCirc, 0.4f, 0.8f},         {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InBounce, 0.5f, 0.234375f},   {EaseType::InOutBounce, 0.25f, 0.1171875f},
        {EaseType::InBack, 0.5f, -0.0876975f},   {EaseType::OutElastic, 0.5f, 1.015625f},
        {EaseType::InElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SimpleTween::tweenMap().at(c.type)(c.x), c.value, 1e-5f) << static_cast<int>(c.type);
}

// Samples the curve at 101 points and keeps the highest with its place: about a tenth above the
// target, a little past the middle of the run.
TEST(TweenTest, OutBackOvershootsBeforeSettling) {
    float peak = 0.0f, at = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float v = SimpleTween::OUT_BACK(i / 100.0f);
        if (v > peak) peak = v, at = i / 100.0f;
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(at, 0.58f, 0.05f);
}

TEST(TweenTest, PulledSpringSwingsBackToRest) {
    Spring s(1, 100, 10);
    s.Pull(0.1f, 100, 10);
    // The pull moves the value at once by its amount, 1 + 0.1, before any update has run.
    EXPECT_FLOAT_EQ(s.GetValue(), 1.1f);
    int swings = 0;
    float previous = s.GetValue() - 1.0f;
    for (int i = 0; i < 60; ++i) {  // one second
        s.Update(1.0f / 60.0f);
        const float offset = s.GetValue() - 1.0f;
        // A change of sign in the offset is one swing through the rest value. At least two prove
        // that the spring overshoots, and the upper limit that it is damped.
        if ((offset < 0) != (previous < 0)) ++swings;
        previous = offset;
    }
    EXPECT_GE(swings, 2);
    EXPECT_LE(swings, 4);
    EXPECT_NEAR(s.GetValue(), 1.0f, 0.005f);
    s.Pull(0.2f, 50, 5);
    EXPECT_EQ(s.k, 50.0f);
    s.ResetValue();
    EXPECT_EQ(s.GetValue(), 1.0f);
    EXPECT_EQ(s.v, 0.0f);
}

TEST(TweenTest, EasingsAreTheEnginesCurvesInsideZeroToOne) {
    const std::pair<EaseType, Engine::Ease> pairs[] = {
        {EaseType::Linear, Engine::Ease::Linear},           {EaseType::InSine, Engine::Ease::InSine},
        {EaseType::OutSine, Engine::Ease::OutSine},         {EaseType::InOutSine, Engine::Ease::InOutSine},
        {EaseType::InQuad, Engine::Ease::InQuad},           {EaseType::OutQuad, Engine::Ease::OutQuad},
        {EaseType::InOutQuad, Engine::Ease::InOutQuad},     {EaseType::InCubic, Engine::Ease::InCubic},
        {EaseType::OutCubic, Engine::Ease::OutCubic},       {EaseType::InOutCubic, Engine::Ease::InOutCubic},
        {EaseType::InQuart, Engine::Ease::InQuart},         {EaseType::OutQuart, Engine::Ease::OutQuart},
        {EaseType::InOutQuart, Engine::Ease::InOutQuart},   {EaseType::InQuint, Engine::Ease::InQuint},
        {EaseType::OutQuint, Engine::Ease::OutQuint},       {EaseType::InOutQuint, Engine::Ease::InOutQuint},
        {EaseType::InExpo, Engine::Ease::InExpo},           {EaseType::OutExpo, Engine::Ease::OutExpo},
        {EaseType::InOutExpo, Engine::Ease::InOutExpo},     {EaseType::InCirc, Engine::Ease::InCirc},
        {EaseType::OutCirc, Engine::Ease::OutCirc},         {EaseType::InOutCirc, Engine::Ease::InOutCirc},
        {EaseType::InBack, Engine::Ease::InBack},           {EaseType::OutBack, Engine::Ease::OutBack},
        {EaseType::InOutBack, Engine::Ease::InOutBack},     {EaseType::InElastic, Engine::Ease::InElastic},
        {EaseType::OutElastic, Engine::Ease::OutElastic},   {EaseType::InOutElastic, Engine::Ease::InOutElastic},
        {EaseType::OutBounce, Engine::Ease::OutBounce},     {EaseType::InBounce, Engine::Ease::InBounce},
        {EaseType::InOutBounce, Engine::Ease::InOutBounce},
    };
    // Comparing the sizes keeps the list complete: an easing added to the table fails here until
    // it gets its engine counterpart.
    ASSERT_EQ(std::size(pairs), SimpleTween::tweenMap().size());
    for (const auto& [type, ease] : pairs)
        for (int i = 0; i <= 20; ++i) {
            // Steps of 0.05 with both ends included, 21 points for each curve.
            const float x = static_cast<float>(i) / 20.0f;
            EXPECT_NEAR(SimpleTween::tweenMap().at(type)(x), Engine::Easing::Evaluate(ease, x), 1e-6f)
                << Engine::Easing::Name(ease) << " at " << x;
        }
}

// The functions don't clamp their input, so a caller that runs past the end gets what the formula
// gives. OutQuad at 1.5 has turned back to 1 - 0.25 = 0.75, and InQuad at -0.5 is positive, 0.25.
// Callers that need the exact end value must set it themselves, as the tweener does.
TEST(TweenTest, EasingsFollowTheirFormulasOutsideZeroToOne) {
    struct Case {
        EaseType type;
        float x;
        float value;
    };
    const Case cases[] = {
        {EaseType::OutBounce, 1.2f, 1.44f},     {EaseType::Linear, 1.5f, 1.5f},       {EaseType::InQuad, -0.5f, 0.25f},
        {EaseType::OutQuad, 1.5f, 0.75f},       {EaseType::InOutQuad, 1.25f, 0.875f}, {EaseType::OutBack, 1.2f, 1.0896758f},
        {EaseType::OutExpo, 1.5f, 0.99996948f}, {EaseType::InElastic, 1.1f, -1.0f},   {EaseType::OutElastic, -0.1f, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SimpleTween::tweenMap().at(c.type)(c.x), c.value, 1e-4f) << static_cast<int>(c.type) << " at " << c.x;
}
