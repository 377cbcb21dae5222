#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/SimpleTween.h"
#include "core/base/Spring.h"

using Morlen::EaseType;
using Morlen::SimpleTween;
using Morlen::SimpleTweener;
using Morlen::Spring;

TEST(TweenTest, LinearTweenerReachesItsEndAndKeepsFinishing) {
    std::vector<float> values;
    int finishes = 0;
    SimpleTweener t = SimpleTween::Create(0, 10, 1, [&](float v) { values.push_back(v); }, EaseType::Linear, nullptr, [&] { ++finishes; });
    for (int i = 0; i < 4; ++i) t.Update(0.25f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(finishes, 0);
    t.Update(0.25f);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(finishes, 1);
    t.Update(0.25f);
    EXPECT_EQ(finishes, 2);
}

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
    SimpleTweener t = SimpleTween::Create(1, 1.1f, 0.2f, [&](float v) { values.push_back(v); }, EaseType::OutBack);
    t.Update(0.3f);  // progress 1.5: the easing's value is replaced by the finish value
    EXPECT_FLOAT_EQ(values.back(), 1.1f);
}

TEST(TweenTest, EasingsRunFromZeroToOne) {
    for (const auto& [type, f] : SimpleTween::tweenMap()) {
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-5f) << static_cast<int>(type);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f) << static_cast<int>(type);
    }
    EXPECT_EQ(SimpleTween::tweenMap().size(), 31u);
}

TEST(TweenTest, EasingValuesAtChosenPoints) {
    struct Case {
        EaseType type;
        float x;
        float value;
    };
    const Case cases[] = {
        {EaseType::InQuad, 0.5f, 0.25f},       {EaseType::OutQuad, 0.5f, 0.75f},      {EaseType::InOutCubic, 0.25f, 0.0625f},
        {EaseType::InOutQuint, 0.75f, 0.984375f}, {EaseType::InOutSine, 0.5f, 0.5f},  {EaseType::InSine, 1.0f / 3.0f, 0.1339746f},
        {EaseType::InExpo, 0.5f, 0.03125f},    {EaseType::OutExpo, 0.5f, 0.96875f},   {EaseType::InOutExpo, 0.25f, 0.015625f},
        {EaseType::InCirc, 0.6f, 0.2f},        {EaseType::OutCirc, 0.4f, 0.8f},       {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InBounce, 0.5f, 0.234375f}, {EaseType::InOutBounce, 0.25f, 0.1171875f},
        {EaseType::InBack, 0.5f, -0.0876975f}, {EaseType::OutElastic, 0.5f, 1.015625f}, {EaseType::InElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SimpleTween::tweenMap().at(c.type)(c.x), c.value, 1e-5f) << static_cast<int>(c.type);
}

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
    EXPECT_FLOAT_EQ(s.GetValue(), 1.1f);
    int swings = 0;
    float previous = s.GetValue() - 1.0f;
    for (int i = 0; i < 60; ++i) {  // one second
        s.Update(1.0f / 60.0f);
        const float offset = s.GetValue() - 1.0f;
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
