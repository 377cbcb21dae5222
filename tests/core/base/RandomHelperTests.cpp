/*
 * Checks the random helpers mostly by prediction: save the generator state, make the draw the
 * helper will make, restore the state, then call the helper and compare its answer with the known
 * number. This relies on the helper making the same Range call first. Blacklists, ranges and
 * shuffles are checked by properties of the result instead. Seeds are fixed, so a run can be
 * repeated.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/RandomHelper.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Random;
using Vexor::Lib::Helper::IProbability;
using Vexor::Lib::Helper::RandomHelper;
using Vexor::Lib::Helper::RangeIntValue;

namespace {

/// The 1-to-100 draw that the next percent or weighted draw will see.
int NextPercentDraw() {
    const auto state = Random::GetState();
    // The upper bound is exclusive, so this gives 1 to 100.
    const int r = Random::Range(1, 101);
    Random::SetState(state);
    return r;
}

/// Calls `draw` until every value from 1 to 100 has been the percent draw, checking each result.
template <typename Draw, typename Expect>
void ForEveryPercentDraw(Draw draw, Expect expect) {
    Random::InitState(1234);
    std::set<int> seen;
    for (int i = 0; i < 5000 && seen.size() < 100; ++i) {
        // Must come before draw(), which moves the generator on.
        const int r = NextPercentDraw();
        seen.insert(r);
        expect(r, draw());
    }
    // Fails when the 5000 tries ran out first, so a value that was not tested is noticed.
    EXPECT_EQ(seen.size(), 100u);
}

struct Reward : IProbability {
    int weight;
    explicit Reward(int w) : weight(w) {}
    int GetProbabilities() const override { return weight; }
};

struct FloatReward : Vexor::Lib::Helper::IFloatProbability {
    float weight;
    explicit FloatReward(float w) : weight(w) {}
    float GetProbabilities() const override { return weight; }
};

}  // namespace

TEST(RandomHelperTest, FloatWeightsWalkInOrderAgainstAFloatDraw) {
    FloatReward none(0.0f), small(12.5f), rest(87.5f);
    const std::vector<FloatReward*> entries = {&none, &small, &rest};
    Random::InitState(21);
    for (int i = 0; i < 500; ++i) {
        const auto state = Random::GetState();
        const float r = Random::Range(0.0f, 100.0f);
        Random::SetState(state);
        FloatReward* picked = RandomHelper::RandomWithFloatProbability(entries);
        // Sums run 0, 12.5, 100 and a draw equal to a sum belongs to that entry: 12.5 picks small,
        // 40 picks rest. The weight of 0 is reached by a draw of exactly 0.
        EXPECT_EQ(picked, r == 0.0f ? &none : r <= 12.5f ? &small : &rest) << r;
    }
}

TEST(RandomHelperTest, WeightedDrawSplitsTheHundredByRunningSums) {
    struct Case {
        std::vector<int> weights;
        int (*expected)(int r);
    };
    // For 30, 50, 20 the sums are 30, 80, 100, so draw 30 gives index 0, 31 gives 1 and 81 gives
    // 2. Without the last weight the draws 81 to 100 fit nowhere and give -1. A leading 0 cannot
    // win since draws start at 1.
    const Case cases[] = {
        {{30, 50, 20}, [](int r) { return r <= 30   ? 0
                                          : r <= 80 ? 1
                                                    : 2; }},
        {{30, 50}, [](int r) { return r <= 30   ? 0
                                      : r <= 80 ? 1
                                                : -1; }},
        {{0, 100}, [](int) { return 1; }},
        {{}, [](int) { return -1; }},
    };
    for (const Case& c : cases)
        ForEveryPercentDraw(
            [&] { return RandomHelper::RandomWithProbability(c.weights); },
            [&](int r, int index) { EXPECT_EQ(index, c.expected(r)) << "draw " << r << ", " << c.weights.size() << " weights"; });
}

TEST(RandomHelperTest, WeightedEntriesGiveTheDrawnEntryOrNothing) {
    Reward a(30), b(50);
    const std::vector<Reward*> entries = {&a, &b};
    ForEveryPercentDraw([&] { return RandomHelper::RandomWithProbability(entries); },
                        [&](int r, Reward* picked) {
                            // Same split as the plain weights, with nullptr in place of -1 for
                            // draws above 80.
                            EXPECT_EQ(picked, r <= 30 ? &a : r <= 80 ? &b : nullptr) << r;
                        });
}

TEST(RandomHelperTest, PercentCheckPassesForDrawsUpToTheValue) {
    // 30 passes for draws 1 to 30; 0 is below the smallest draw, and 100 and 150 pass for every
    // draw.
    for (const int value : {0, 30, 100, 150})
        ForEveryPercentDraw([&] { return RandomHelper::RandomWithProbability(value); },
                            [&](int r, bool passed) { EXPECT_EQ(passed, value >= r) << value << " against " << r; });
}

TEST(RandomHelperTest, IntegerRangeIncludesBothEnds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandomHelper::RandomInRange(RangeIntValue{3, 5}));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 50; ++i) {
        // An exclusive upper bound of INT_MAX + 1 would overflow, so the helper has to include the
        // top end some other way.
        const int top = RandomHelper::RandomInRange(RangeIntValue{INT_MAX - 1, INT_MAX});
        EXPECT_TRUE(top == INT_MAX - 1 || top == INT_MAX);
    }
    EXPECT_EQ((RangeIntValue{9, 9}.GetRandomValue()), 9);
}

TEST(RandomHelperTest, FloatRangeStaysInsideItsEnds) {
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        const float v = RandomHelper::RandomInRange(-2.0f, 3.0f);
        EXPECT_GE(v, -2.0f);
        EXPECT_LE(v, 3.0f);
    }
}

TEST(RandomHelperTest, UniformPickRespectsTheBlacklistAndEndsWhenItCoversEverything) {
    Random::InitState(3);
    const std::vector<int> list = {1, 2, 3};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomHelper::RandomInCollection(list, {1, 3}), 2);
    // A helper that redraws until it finds an allowed value would not return here.
    EXPECT_EQ(RandomHelper::RandomInCollection(list, {3, 2, 1}), std::nullopt);
    EXPECT_EQ(RandomHelper::RandomInCollection(std::vector<int>{}), std::nullopt);
}

TEST(RandomHelperTest, SeveralPicksThatCannotBeMadeLogAndGiveNothing) {
    struct Case {
        const char* name;
        int number;
        bool duplicate;
        std::vector<int> blackList;
        // Without repeats the number may not exceed the eligible values; with repeats one eligible
        // value is enough. Two picks with 1 and 2 excluded therefore fail in the first mode and
        // succeed in the second.
        bool made;
    };
    const Case cases[] = {
        {"four of three without repeats", 4, false, {}, false},         {"four of three with repeats", 4, true, {}, true},
        {"three of three without repeats", 3, false, {}, true},         {"two without repeats, one eligible", 2, false, {1, 2}, false},
        {"two with repeats, none eligible", 2, true, {1, 2, 3}, false}, {"two with repeats, one eligible", 2, true, {1, 2}, true},
    };
    Random::InitState(11);
    const std::vector<int> list = {1, 2, 3};
    for (const Case& c : cases) {
        // New for each case, so an error logged by an earlier case does not count.
        LogCapture log;
        const auto picks = RandomHelper::RandomInCollection(list, c.number, c.duplicate, c.blackList);
        EXPECT_EQ(picks.has_value(), c.made) << c.name;
        EXPECT_EQ(log.Has(LogLevel::Error, "Can't Random Collection because out of range"), !c.made) << c.name;
        if (!picks) continue;
        EXPECT_EQ(picks->size(), static_cast<std::size_t>(c.number)) << c.name;
        for (int p : *picks) EXPECT_EQ(std::count(c.blackList.begin(), c.blackList.end(), p), 0) << c.name;
        if (!c.duplicate) {
            EXPECT_EQ(std::set<int>(picks->begin(), picks->end()).size(), picks->size()) << c.name;
        }
    }
}

TEST(RandomHelperTest, ShuffleOfTwoArraysAppliesTheSameSwaps) {
    Random::InitState(5);
    std::vector<int> keys = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<char> names = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'z'};
    RandomHelper::Shuffle(keys, names);
    EXPECT_TRUE(std::is_permutation(keys.begin(), keys.end(), std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}.begin()));
    // Each letter starts beside its own number, so key 3 must still sit beside 'd' afterwards. The
    // ninth letter has no partner and stays last.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(names[i], 'a' + keys[i]);
    EXPECT_EQ(names.back(), 'z');

    LogCapture log;
    std::vector<int> shortOne = {1};
    const std::vector<int> before = keys;
    // The second array is too short to follow the swaps: the call logs an error and leaves keys as
    // they were.
    RandomHelper::Shuffle(keys, shortOne);
    EXPECT_EQ(keys, before);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Shuffle"));
}

TEST(RandomHelperTest, ShufflesArePermutations) {
    Random::InitState(9);
    std::vector<int> a = {1, 2, 3, 4, 5}, b = a;
    RandomHelper::Shuffle(a);
    Vexor::Utilities::Randomizer::Randomize(b);
    for (const auto& v : {a, b}) EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), std::vector<int>{1, 2, 3, 4, 5}.begin()));
}
