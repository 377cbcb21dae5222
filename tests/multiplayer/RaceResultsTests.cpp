// The race result: the final ranking, its report body, the rewards and the client's fallback result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/RaceMessages.h"
#include "multiplayer/RaceResults.h"
#include "netformat/NWArray.h"

using Vexor::Drivora2::CalFinalList;
using Vexor::Drivora2::ConfigRanking;
using Vexor::Drivora2::DataGameNetwork;
using Vexor::Drivora2::EGameResult;
using Vexor::Drivora2::FallbackResult;
using Vexor::Drivora2::LBInGame;
using Vexor::Drivora2::MultiChapterReward;
using Vexor::Drivora2::MultiTopReward;
using Vexor::Drivora2::RewardOf;
using Vexor::Drivora2::UserTable;

namespace {

// Short names for the expectation tables below. In the report body and the end-of-game message
// they appear as the numbers 1 and 2.
constexpr EGameResult W = EGameResult::Win, L = EGameResult::Lose;

/// A race snapshot of users 1..n, `spectators` among them.
UserTable Snapshot(int n, std::vector<std::uint64_t> spectators = {}) {
    // The table is keyed by the numeric client id, while each record carries a separate
    // "backend-N" id, so a test can tell which of the two an output uses.
    UserTable table;
    for (int i = 1; i <= n; ++i) {
        DataGameNetwork record;
        record.uid = "backend-" + std::to_string(i);
        // The flag is OR-ed so that a match survives the later entries of the list: with {6, 2},
        // user 6 would otherwise be reset when 2 is compared.
        for (const std::uint64_t s : spectators) record.isSpectator = record.isSpectator || s == static_cast<std::uint64_t>(i);
        table.Set(static_cast<std::uint64_t>(i), record);
    }
    return table;
}

// Both vectors are indexed by row, best place first, so each needs n entries.
struct RankingCase {
    int n;
    std::vector<EGameResult> results;
    std::vector<int> scores;
};

class RankingByCount : public ::testing::TestWithParam<RankingCase> {};

}  // namespace

TEST_P(RankingByCount, WinFlagsAndScoresFollowTheRowCount) {
    const RankingCase& c = GetParam();
    // With no finishers and no progress every row comes from the snapshot, which leaves the row
    // count as the only thing that can decide flags and scores.
    const auto rows = CalFinalList({}, {}, Snapshot(c.n));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.n));
    for (int i = 0; i < c.n; ++i) {
        EXPECT_EQ(rows[i].result, c.results[i]) << "row " << i;
        EXPECT_EQ(rows[i].Score, c.scores[i]) << "row " << i;
        EXPECT_EQ(rows[i].order, i + 1);
        // A lone racer scores 0 and is left out of the comparison with the rank table. From two
        // rows up, both must agree for the 1-based place.
        EXPECT_EQ(rows[i].Score, c.n == 1 ? 0 : ConfigRanking::GetValueChangeRank(i + 1, c.n));
    }
}

// Half the rows win, rounded down and at most three: 5 rows give 2 winners, 8 rows give 3, and a
// single row gives none.
INSTANTIATE_TEST_SUITE_P(Rows, RankingByCount,
                         ::testing::Values(RankingCase{1, {L}, {0}}, RankingCase{2, {W, L}, {2, -2}}, RankingCase{3, {W, L, L}, {3, 2, -2}},
                                           RankingCase{4, {W, W, L, L}, {3, 2, 1, -2}}, RankingCase{5, {W, W, L, L, L}, {3, 2, 1, -1, -2}},
                                           RankingCase{6, {W, W, W, L, L, L}, {3, 2, 1, 0, -1, -2}},
                                           RankingCase{7, {W, W, W, L, L, L, L}, {3, 2, 1, 0, 0, -1, -2}},
                                           RankingCase{8, {W, W, W, L, L, L, L, L}, {3, 2, 1, 0, 0, 0, -1, -2}}));

TEST(RaceResults, FinishersByTimeThenProgressThenTheRestWithoutSpectators) {
    // 5 and 3 finished (5 arrived first but is slower); 2 has progress; 4 has none; 6 watched.
    const UserTable cache = Snapshot(6, {6});
    const std::vector<LBInGame> finishers = {{5, 70.5f}, {3, 63.25f}};
    // User 6 is listed with progress and must still be dropped as a spectator. Users 1 and 4 have
    // neither a finish nor progress, so they close the list in id order.
    const auto rows = CalFinalList(finishers, {2, 6}, cache);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::uint64_t> order = {3, 5, 2, 1, 4};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(rows[i].uid, order[i]) << i;
    EXPECT_FLOAT_EQ(rows[0].time, 63.25f);
    // A time of -1 marks a row without a finish, whether the user had progress (row 2) or not (row
    // 4).
    EXPECT_EQ(rows[2].time, -1.0f);
    EXPECT_EQ(rows[4].time, -1.0f);
    // Equal times keep arrival order.
    const auto tied = CalFinalList({{2, 60.0f}, {1, 60.0f}}, {}, Snapshot(2));
    // User 2 arrived first, so breaking the tie by id would put user 1 here instead.
    EXPECT_EQ(tied[0].uid, 2u);
}

TEST(RaceResults, ALeaverKeepsItsRowAndBackendIdInTheReport) {
    // The snapshot still holds user 2, who left the room during the race.
    UserTable cache = Snapshot(3);
    // User 3 finished and user 1 has progress, so user 2, with neither, takes the last row.
    const auto rows = CalFinalList({{3, 61.5f}}, {1}, cache);
    const Engine::Json body = LeaderboardBody(2, rows, cache, true);
    // Comparing the dumped text fixes the order of the keys as well as their values. With three
    // rows only the first wins.
    EXPECT_EQ(body.dump(),
              R"({"chapter":2,"leaderboard":[{"score":3,"uid":"backend-3","win":1,"order":1},)"
              R"({"score":2,"uid":"backend-1","win":2,"order":2},{"score":-2,"uid":"backend-2","win":2,"order":3}],"isRank":true})");
    const auto message = EndGameObject(rows);
    const auto list = message->GetNWArray("lst");
    ASSERT_EQ(list->Size(), 3);
    // The message to the clients carries the numeric client id, where the report body has the
    // backend id.
    EXPECT_EQ(list->GetNWObject(0)->GetULong("uid"), 3u);
    EXPECT_FLOAT_EQ(list->GetNWObject(0)->GetFloat("time"), 61.5f);
    EXPECT_EQ(list->GetNWObject(2)->GetInt("result"), 2);
    EXPECT_EQ(list->GetNWObject(1)->GetInt("score"), 2);
}

TEST(RaceResults, RewardsFollowTheWinnersAbove) {
    MultiChapterReward chapter;
    chapter.chapterID = 1;
    // The amounts fall by place, 300, 200 and 100, so the amount received shows which entry was
    // picked.
    for (int i = 0; i < 3; ++i) chapter.ArrWinRewards.push_back(MultiTopReward{{{10101, 100 * (3 - i)}}, 10.0f * (3 - i)});
    chapter.ArrLoseRewards = MultiTopReward{{{10101, 5}}, 1.0f};
    // Place 2 behind one winner takes winner reward 1; a loser the loser reward.
    auto [result, reward] = RewardOf(W, 1, chapter);
    EXPECT_EQ(result, W);
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->ArrayRewards[0].a, 200);
    auto [lost, consolation] = RewardOf(L, 2, chapter);
    EXPECT_EQ(lost, L);
    // Two winners above would index the entry of 100 in the win list; the 5 shows that a loser's
    // reward ignores that count.
    EXPECT_EQ(consolation->ArrayRewards[0].a, 5);
    // No chapter entry: still a result, no reward.
    auto [alone, none] = RewardOf(W, 0, std::nullopt);
    EXPECT_EQ(alone, W);
    EXPECT_FALSE(none);
}

TEST(RaceResults, TheFallbackResultUsesTheServersWinnerRule) {
    struct Case {
        int place, entries;
        EGameResult result;
    };
    // Four of eight loses because winners stop at three, and place 0 among three entries loses
    // too. With one entry or none the fallback is a win, unlike the lone row in the ranking table
    // above.
    for (const Case& c : {Case{1, 1, W}, Case{0, 0, W}, Case{1, 2, W}, Case{2, 2, L}, Case{2, 4, W}, Case{3, 4, L}, Case{3, 6, W},
                          Case{4, 8, L}, Case{0, 3, L}})
        EXPECT_EQ(FallbackResult(c.place, c.entries), c.result) << c.place << " of " << c.entries;
}
