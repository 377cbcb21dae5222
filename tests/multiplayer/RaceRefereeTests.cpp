// The finish order the server can check: each peer's race is ranked as the claims alone would
// rank it (no track) and as the referee ranks it on the track.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "multiplayer/RaceReferee.h"
#include "multiplayer/RaceResults.h"

using Vexor::Drivora2::CalFinalList;
using Vexor::Drivora2::DataGameNetwork;
using Vexor::Drivora2::KeptTrackRun;
using Vexor::Drivora2::LBInGame;
using Vexor::Drivora2::RaceReferee;
using Vexor::Drivora2::TrackRun;
using Vexor::Drivora2::UserTable;

namespace {

constexpr float kSpacing = 3.0f;  // m between nodes
constexpr int kNodes = 400;

/// A track of 400 nodes 3 m apart with checkpoints at a third and two thirds. On the circuit the
/// finish is node 0, a lap long from the start as a track file gives it.
TrackRun Track(bool isLoop) {
    TrackRun run;
    run.isLoop = isLoop;
    run.length = isLoop ? kNodes * kSpacing : (kNodes - 1) * kSpacing;
    for (int i = 0; i < kNodes; ++i) run.along.push_back(isLoop && i == 0 ? run.length : i * kSpacing);
    run.checkPoints = {kNodes / 3, 2 * kNodes / 3};
    return run;
}

/// One thing a peer sends: a node report, or a finish claim when `claim` is set.
struct Event {
    Event(double at, std::uint64_t id, int node, std::optional<float> claim = std::nullopt) : at(at), id(id), node(node), claim(claim) {}
    double at;  // s after the countdown's 0 as the server gets it
    std::uint64_t id;
    int node;  // -1 with a claim
    std::optional<float> claim;
};

/// Reports of a car driven at `speed` (m/s) from `from` m for `seconds`, ten a second.
std::vector<Event> Drive(std::uint64_t id, const TrackRun& run, float speed, double start, double seconds, float from = 0.0f) {
    std::vector<Event> out;
    for (double t = 0; t <= seconds + 1e-9; t += 0.1) {
        const float s = from + speed * static_cast<float>(t);
        float inLap = run.isLoop ? std::fmod(s, run.length) : std::min(s, run.length);
        int node = static_cast<int>(std::lround(inLap / kSpacing));
        if (run.isLoop) node %= kNodes;
        out.push_back({start + t, id, std::min(node, kNodes - 1)});
    }
    return out;
}

std::vector<Event> Join(std::vector<std::vector<Event>> parts) {
    std::vector<Event> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    std::stable_sort(all.begin(), all.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return all;
}

/// The rows of a race of racers 1..`racers` as the server ranks them, with or without the track.
std::vector<LBInGame> Rank(const std::optional<TrackRun>& run, int laps, const std::vector<Event>& events, int racers) {
    RaceReferee referee;
    referee.Begin(run, laps, 120.0f, 0.5f);
    referee.Start(0.0);
    std::map<std::uint64_t, std::int32_t> nodes;
    std::vector<LBInGame> finishers;
    for (const Event& e : events) {
        if (!e.claim) {
            std::string fault;
            if (referee.Report(e.id, e.node, e.at, fault)) nodes[e.id] = e.node;
            continue;
        }
        const RaceReferee::Finish finish = referee.Claim(e.id, *e.claim, e.at);
        if (finish.accepted) finishers.push_back({e.id, finish.time});
    }
    UserTable cache;
    for (int i = 1; i <= racers; ++i) cache.Set(static_cast<std::uint64_t>(i), DataGameNetwork{});
    return CalFinalList(finishers, ProgressOrder(nodes, referee), cache);
}

/// A row as the table reads it: "id" or "id@time".
std::vector<std::string> Show(const std::vector<LBInGame>& rows) {
    std::vector<std::string> out;
    for (const LBInGame& row : rows) {
        std::string text = std::to_string(row.uid);
        if (row.time >= 0) {
            char time[32];
            std::snprintf(time, sizeof time, "@%.1f", row.time);
            text += time;
        }
        out.push_back(text);
    }
    return out;
}

struct CheckCase {
    const char* peer;
    bool isLoop;
    int laps, racers;
    std::vector<Event> events;
    std::vector<std::string> claimsAlone;  // the rows the claims alone give
    std::vector<std::string> checked;      // the rows on the track
};

std::vector<CheckCase> Cases() {
    const TrackRun line = Track(false), circuit = Track(true);
    std::vector<CheckCase> cases;
    cases.push_back({"a claim of 1.0 s just after the countdown",
                     false,
                     1,
                     2,
                     Join({{{0.1, 1, 2}, {0.2, 1, -1, 1.0f}}, Drive(2, line, 20, 0, 10)}),
                     {"1@1.0", "2"},
                     {"2", "1"}});
    // A arrives at 63.4 s claiming 63.2, B at 64.0 claiming 60.0.
    cases.push_back({"claims before the arrival",
                     false,
                     1,
                     2,
                     Join({Drive(1, line, 19.2f, 0, 62.5), Drive(2, line, 19.0f, 0, 63.5), {{63.4, 1, -1, 63.2f}, {64.0, 2, -1, 60.0f}}}),
                     {"2@60.0", "1@63.2"},
                     {"1@63.2", "2@63.5"}});
    cases.push_back({"a jump from node 20 to the last",
                     false,
                     1,
                     2,
                     Join({{{1.0, 1, 20}, {1.5, 1, kNodes - 1}}, Drive(2, line, 20, 0, 5)}),
                     {"1", "2"},
                     {"2", "1"}});
    // Racer 1 is 30 m into its second lap, racer 2 at node 300 of its first.
    cases.push_back({"lap 2 at node 10 against lap 1 at node 300",
                     true,
                     2,
                     2,
                     Join({Drive(1, circuit, 41.0f, 0, 30), Drive(2, circuit, 30.0f, 0, 30)}),
                     {"2", "1"},
                     {"1", "2"}});
    cases.push_back({"honest runs",
                     true,
                     1,
                     3,
                     Join({Drive(1, circuit, 40, 0, 30.2),
                           Drive(2, circuit, 38, 0, 31.7),
                           Drive(3, circuit, 20, 0, 32),
                           {{30.3, 1, -1, 30.1f}, {31.8, 2, -1, 31.6f}}}),
                     {"1@30.1", "2@31.6", "3"},
                     {"1@30.1", "2@31.6", "3"}});
    return cases;
}

}  // namespace

TEST(RaceReferee, ChecksTable) {
    for (const CheckCase& c : Cases()) {
        const TrackRun run = Track(c.isLoop);
        EXPECT_EQ(Show(Rank(std::nullopt, c.laps, c.events, c.racers)), c.claimsAlone) << c.peer << ": claims alone";
        EXPECT_EQ(Show(Rank(run, c.laps, c.events, c.racers)), c.checked) << c.peer << ": on the track";
    }
}

TEST(RaceReferee, ReportsOutsideTheRaceAndImpossibleProgressAreIgnored) {
    RaceReferee referee;
    referee.Begin(Track(false), 1, 120.0f, 0.5f);
    std::string fault;
    EXPECT_FALSE(referee.Report(1, 5, 0.0, fault)) << "before the start";
    referee.Start(10.0);
    EXPECT_FALSE(referee.Report(1, 5, 9.0, fault));
    EXPECT_FALSE(referee.Report(1, kNodes, 10.5, fault)) << "not a node";
    EXPECT_FALSE(referee.Report(1, -1, 10.5, fault));
    EXPECT_TRUE(referee.Report(1, 20, 10.5, fault));  // 60 m: within the slack
    // 120 m/s x 1 s + 60 m from the start: 180 m is the furthest a report may put it.
    EXPECT_FALSE(referee.Report(1, 61, 11.0, fault)) << "183 m after 1 s";
    EXPECT_TRUE(referee.Report(1, 60, 11.0, fault));
    EXPECT_FLOAT_EQ(*referee.Progress(1), 180.0f);
    EXPECT_FALSE(referee.Progress(2));
    EXPECT_FALSE(referee.Claim(1, std::numeric_limits<float>::quiet_NaN(), 30.0).accepted);
    EXPECT_FALSE(referee.Claim(1, 20.0f, 30.0).accepted) << "180 m of 1197 m";
    for (int node = 60; node < kNodes; node += 20) ASSERT_TRUE(referee.Report(1, node, 11.0 + node * 0.05, fault)) << node;
    ASSERT_TRUE(referee.Report(1, kNodes - 1, 40.0, fault));
    const RaceReferee::Finish finish = referee.Claim(1, 29.9f, 40.2);
    ASSERT_TRUE(finish.accepted) << finish.fault;
    EXPECT_NEAR(finish.time, 29.9f, 1e-4);
    EXPECT_FALSE(referee.Report(1, 10, 41.0, fault)) << "after its finish";
}

TEST(RaceReferee, ALapCountsOnlyWithItsCheckpointsPassed) {
    const TrackRun circuit = Track(true);
    RaceReferee referee;
    referee.Begin(circuit, 2, 120.0f, 0.5f);
    referee.Start(0.0);
    std::string fault;
    // From the grid behind the line, backwards over the line and on again: no lap.
    ASSERT_TRUE(referee.Report(1, kNodes - 2, 0.1, fault));
    EXPECT_FLOAT_EQ(*referee.Progress(1), -6.0f);
    ASSERT_TRUE(referee.Report(1, 3, 0.5, fault));
    EXPECT_FLOAT_EQ(*referee.Progress(1), 9.0f);
    // Reversing over the line again and back: the same place.
    ASSERT_TRUE(referee.Report(1, kNodes - 5, 1.0, fault));
    ASSERT_TRUE(referee.Report(1, 5, 1.5, fault));
    EXPECT_FLOAT_EQ(*referee.Progress(1), 15.0f);
    // Round a lap: its crossing counts.
    for (int node = 25; node < kNodes; node += 20) ASSERT_TRUE(referee.Report(1, node, 1.5 + node * 0.05, fault)) << node;
    ASSERT_TRUE(referee.Report(1, 2, 22.0, fault));
    EXPECT_FLOAT_EQ(*referee.Progress(1), circuit.length + 6.0f);
    // Reversing over the line without the second lap's checkpoints, then forward: one lap still.
    ASSERT_TRUE(referee.Report(1, kNodes - 3, 23.0, fault));
    ASSERT_TRUE(referee.Report(1, 2, 24.0, fault));
    EXPECT_FLOAT_EQ(*referee.Progress(1), circuit.length + 6.0f);
    EXPECT_FALSE(referee.Claim(1, 23.9f, 24.1).accepted) << "one lap of two";
}

TEST(RaceReferee, AStoryRaceRunIsReadOnceAndAMissingOneFailsEachTime) {
    const TrackRun& first = KeptTrackRun(0, 1);
    EXPECT_EQ(&KeptTrackRun(0, 1), &first);
    EXPECT_EQ(first.along.size(), TrackRun::ReadFile(TrackRun::FileOf(0, 1)).along.size());
    for (int i = 0; i < 2; ++i) EXPECT_THROW(KeptTrackRun(99, 99), std::invalid_argument) << i;
}
