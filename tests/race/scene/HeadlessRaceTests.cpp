// A whole story race on "0-0" without screens: three laps, seven bots of fixed stats and the
// player's own car on the bot driver, from one seed. The race is decided with a record for every
// car, and run again from the same seed it steps the physics and ranks the cars bit for bit alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ContentStore.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "tests/race/scene/SpawnRig.h"

using namespace RaceRig;

namespace {

/// Game seconds within which the race must be decided.
constexpr double kRaceLimit = 400.0;
/// The race's seed, and the stats (other than handling) of every car.
constexpr int kSeed = 1;
constexpr float kStat = 0.15f;

/// One finishing record: place, driver's name and the time's bits.
struct Finish {
    int place;
    std::string name;
    std::uint32_t timeBits;
    bool operator==(const Finish&) const = default;
};

struct RaceRun {
    std::vector<std::uint64_t> hashes;  // after every physics step
    std::vector<Finish> results;
    double seconds = 0.0;
    std::size_t traffic = 0;  // traffic cars in the race at its end
};

class HeadlessRaceTest : public SpawnTest {
protected:
    /// Runs the race from `seed` until it ends (or `maxSteps` physics steps have run).
    RaceRun Race(int seed, int maxSteps) {
        ResetAll();
        Engine::Content::Open(Engine::DefaultContentStoreDef());  // the traffic models come through the store
        Engine::Random::InitState(seed);
        // Every car on the same modest stats: slow enough to take the junctions' right angles.
        StoryGame(7, RacingTrackMode::Normal, 0, kStat);
        for (const auto& car : catalogue.List_CarsConfig)
            for (Vexor::Drivora::CarStatsConfig& s : car->CarsConfig.List_StatsConfig)
                if (s.statsType != Vexor::Drivora::EStats::Handling) s.value = kStat;
        RaceRun run;
        const Engine::SignalKey hook = Engine::Loop::AddFrameHook([&run] { run.hashes.push_back(Engine::Physics::World().StateHash()); });
        Build();
        const float step = Engine::Time::FixedDeltaTime();
        for (int i = 0; i < maxSteps && scene.controller->StateGame != IngameController::stateGame::End; ++i) {
            if (PlayerBehaviour* me = scene.controller->MyPlayer.Get()) me->isBot = true;  // the player's car on the bot driver
            Engine::Loop::Advance(1, step);                                                // one physics step a frame
        }
        run.seconds = Engine::Time::TimeSinceLevelLoad();
        run.traffic = scene.map->CarNPCList().size();
        for (const ResultDataBase& r : Mode().ResultDatasList) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &r.Time, sizeof bits);
            run.results.push_back({r.Position, r.Player ? r.Player->Name : "?", bits});
        }
        Engine::Loop::RemoveFrameHook(hook);
        return run;
    }
};

}  // namespace

TEST_F(HeadlessRaceTest, OneSeedGivesOneRaceAndAnotherSeedAnother) {
    const int limit = static_cast<int>(kRaceLimit / Engine::Time::FixedDeltaTime());
    const RaceRun first = Race(kSeed, limit);
    ASSERT_EQ(scene.controller->StateGame, IngameController::stateGame::End) << "undecided after " << first.seconds << " s";
    ASSERT_EQ(first.results.size(), 8u);
    EXPECT_EQ(first.traffic, 8u);
    EXPECT_GT(first.results.front().timeBits, 0u);
    for (std::size_t i = 0; i < first.results.size(); ++i) EXPECT_EQ(first.results[i].place, static_cast<int>(i) + 1);

    const RaceRun second = Race(kSeed, limit);
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (std::size_t i = 0; i < first.hashes.size(); ++i) ASSERT_EQ(second.hashes[i], first.hashes[i]) << "physics step " << i;
    EXPECT_EQ(second.results, first.results);

    const RaceRun other = Race(kSeed + 1, 600);
    const std::size_t n = std::min(other.hashes.size(), first.hashes.size());
    EXPECT_FALSE(std::equal(other.hashes.begin(), other.hashes.begin() + static_cast<std::ptrdiff_t>(n), first.hashes.begin()));
}
