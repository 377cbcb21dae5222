/*
 * Checks how a gradient turns a time into a colour, with colour and alpha looked up in two
 * separate key lists. The tests cover blending, fixed steps, times beyond the end keys, and lists
 * with one key or none.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::NearColor;

TEST(Gradient, ANewGradientIsOpaqueWhiteThroughout) {
    const Gradient g;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_TRUE(NearColor(g.Evaluate(t), Color::white)) << t;
}

TEST(Gradient, ColourAndAlphaBlendBetweenTheirOwnKeysAndHoldBeyondTheEnds) {
    Gradient g;
    // Keys given out of order, one outside 0..1: they are ordered and clamped.
    g.SetKeys({{Color(0, 0, 1), 0.8f}, {Color(1, 0, 0), 0.2f}, {Color(0, 1, 0), 0.5f}}, {{0.0f, 1.5f}, {1.0f, 0.0f}});
    ASSERT_EQ(g.ColorKeys().front().time, 0.2f);
    ASSERT_EQ(g.AlphaKeys().back().time, 1.0f);
    // Alpha falls evenly from 1 to 0, so it is 1 - time within 0..1. At 0.6 the colour is (0.6 -
    // 0.5) / 0.3 = 1/3 of the way from green to blue.
    const struct {
        float time;
        Color expected;
    } table[] = {
        {-0.5f, Color(1, 0, 0, 1)},   {0.0f, Color(1, 0, 0, 1)},
        {0.2f, Color(1, 0, 0, 0.8f)}, {0.35f, Color(0.5f, 0.5f, 0, 0.65f)},
        {0.5f, Color(0, 1, 0, 0.5f)}, {0.6f, Color(0, 2.0f / 3, 1.0f / 3, 0.4f)},
        {0.8f, Color(0, 0, 1, 0.2f)}, {0.9f, Color(0, 0, 1, 0.1f)},
        {1.0f, Color(0, 0, 1, 0)},    {3.0f, Color(0, 0, 1, 0)},
    };
    for (const auto& row : table) EXPECT_TRUE(NearColor(g.Evaluate(row.time), row.expected)) << "at " << row.time;
}

TEST(Gradient, FixedModeTakesTheNextKeyAndSingleOrEmptyListsHold) {
    Gradient g;
    g.SetKeys({{Color::red, 0.25f}, {Color::green, 0.75f}}, {{0.5f, 0.5f}});
    g.SetMode(GradientMode::Fixed);
    EXPECT_TRUE(NearColor(g.Evaluate(0.1f), Color(1, 0, 0, 0.5f)));
    // A time exactly on a key still takes that key; the next one starts just after it.
    EXPECT_TRUE(NearColor(g.Evaluate(0.25f), Color(1, 0, 0, 0.5f)));
    EXPECT_TRUE(NearColor(g.Evaluate(0.26f), Color(0, 1, 0, 0.5f)));
    EXPECT_TRUE(NearColor(g.Evaluate(0.9f), Color(0, 1, 0, 0.5f)));

    g.SetKeys({}, {});
    // Empty lists replace the earlier keys and bring back opaque white.
    EXPECT_TRUE(NearColor(g.Evaluate(0.5f), Color::white));
}

}  // namespace
}  // namespace Engine
