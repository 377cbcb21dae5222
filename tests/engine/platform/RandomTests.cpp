/*
 * Checks the shared random generator behind Random's static calls: repeatable seeds, saved states,
 * integer and float ranges and the unit circle. The sequence belongs to one shared state, so a
 * test that needs particular draws first installs a seed or a state. Range rules are checked over
 * thousands of draws, while the exact ends are reached by installing a state whose next output is
 * known.
 */
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

namespace Engine {
namespace {

// Moves the shared state on by count draws. With a million possible values per draw, two unrelated
// lists of 50 will practically never match by chance.
std::vector<int> Draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

// States whose next draw is the lowest and the highest possible output.
constexpr RandomState LowestNext{0, 1, 0, 0};
constexpr RandomState HighestNext{0, 1, 0, 0xFFFFE000u};

TEST(Random, SameSeedGivesSameSequence) {
    Random::InitState(1234);
    const auto first = Draws(50);
    Random::InitState(1234);
    EXPECT_EQ(Draws(50), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(50), first);
}

TEST(Random, SavedStateResumesTheSequence) {
    Random::InitState(7);
    // Moves away from the fresh seed, so a GetState that only remembered the seed would fail here.
    Draws(10);
    const RandomState saved = Random::GetState();
    const auto expected = Draws(20);
    Random::SetState(saved);
    EXPECT_EQ(Draws(20), expected);
}

TEST(Random, AllZeroStateStillProducesValues) {
    Random::SetState(RandomState{});
    EXPECT_NE(Random::GetState(), RandomState{});
}

TEST(Random, IntRangeExcludesUpperBound) {
    Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-1, 3));
    // -1 must turn up and 3 must not. Over 2000 draws, missing one of four values by chance is out
    // of the question.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));

    for (int i = 0; i < 2000; ++i) {
        // The width of this range, 4294967295, does not fit in an int, so width arithmetic done in
        // int would overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, EmptyIntRangeGivesTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A maximum below the minimum counts as empty and is not swapped, unlike the float overload.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEndsInEitherOrder) {
    Random::InitState(42);
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {0.1f, 0.3f}, {10.0f, -10.0f}, {3.0f, 3.0f}};
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
        }
    }
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, FloatRangeReachesBothEndsExactly) {
    Random::SetState(LowestNext);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(HighestNext);
    EXPECT_EQ(Random::Value(), 1.0f);

    const float a = 0.1f, b = 0.3f;
    Random::SetState(LowestNext);
    EXPECT_EQ(Random::Range(a, b), a);
    Random::SetState(HighestNext);
    EXPECT_EQ(Random::Range(a, b), b);
    Random::SetState(HighestNext);
    // With the ends reversed, the highest output lands on the second argument, here 0.1.
    EXPECT_EQ(Random::Range(b, a), a);
}

TEST(Random, InsideUnitCircleStaysInside) {
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        const auto [x, y] = Random::InsideUnitCircle();
        ASSERT_LE(x * x + y * y, 1.0f);
    }
}

}  // namespace
}  // namespace Engine
