// The knockout mode on "0-0" with standing scripted cars of fixed progress: eliminations every
// TimeToKnock seconds from the back, the player's result and the places of the cars still running.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "race/PlaymodeKnockoutTime.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

class KnockoutTest : public RaceTest {
protected:
    /// `count` standing cars, car i at node 300 - 40 i (so car 0 leads), `me` the player's.
    std::vector<Car> Race(int me, int count) {
        Game(EModePlay::Story, RacingTrackMode::Knockout, count - 1);
        Build();
        EXPECT_EQ(PlaymodeBase::Instance(), scene.knockout);
        std::vector<Car> cars;
        for (int i = 0; i < count; ++i) cars.push_back(AddCar("Car " + std::to_string(i), 300 - 40 * i, 0, i == me));
        EXPECT_TRUE(StepsUntil([this] { return Running(); }));
        return cars;
    }
    PlaymodeKnockoutTime& Knockout() const { return *static_cast<PlaymodeKnockoutTime*>(scene.knockout); }
    /// (name, place, time) of every record, in order of entry.
    std::vector<std::pair<std::string, int>> Places() const {
        std::vector<std::pair<std::string, int>> out;
        for (const ResultDataBase& r : Mode().ResultDatasList) out.push_back({r.Player ? r.Player->Name : "<none>", r.Position});
        return out;
    }
    bool Decided() const { return !screens->results.empty(); }
};

}  // namespace

TEST_F(KnockoutTest, EliminationsFromTheBackDecideThePlayersResult) {
    struct Case {
        int me;
        EndGameResult result;
        std::vector<std::pair<std::string, int>> places;
        float decidedAt;  // race seconds
    };
    const Case cases[] = {
        // The player leads: the other car is out fourth at 40 s and takes place 2.
        {0, EndGameResult::Win, {{"Car 4", 5}, {"Car 3", 4}, {"Car 2", 3}, {"Car 1", 2}, {"Car 0", 1}}, 40.0f},
        // Out third still wins; the two cars still running are ranked by progress into 1 and 2.
        {2, EndGameResult::Win, {{"Car 4", 5}, {"Car 3", 4}, {"Car 2", 3}, {"Car 0", 1}, {"Car 1", 2}}, 30.0f},
        // Out fourth loses.
        {3, EndGameResult::Lose, {{"Car 4", 5}, {"Car 3", 4}, {"Car 0", 1}, {"Car 1", 2}, {"Car 2", 3}}, 20.0f},
    };
    for (const Case& c : cases) {
        ResetEngine();
        screens->results.clear();
        std::vector<Car> cars = Race(c.me, 5);
        ASSERT_TRUE(StepsUntil([this] { return Decided(); }, 3000)) << c.me;
        EXPECT_EQ(screens->results.size(), 1u);
        EXPECT_EQ(screens->results[0].first, c.result) << c.me;
        EXPECT_EQ(Places(), c.places) << c.me;
        // Places are unique: no place handed out twice.
        std::vector<int> seen;
        for (const ResultDataBase& r : Mode().ResultDatasList) seen.push_back(r.Position);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5})) << c.me;
        // The eliminations came every 10 s of race time.
        for (std::size_t i = 0; i < Mode().ResultDatasList.size(); ++i) {
            const ResultDataBase& r = Mode().ResultDatasList[i];
            if (r.Time < 0) continue;
            EXPECT_NEAR(r.Time, std::min(10.0f * static_cast<float>(i + 1), c.decidedAt), 0.1f) << c.me << " record " << i;
        }
        EXPECT_EQ(scene.controller->StateGame, IngameController::stateGame::End);
        // Eliminated cars other than the player's are taken off the track; their drivers stay.
        EXPECT_FALSE(cars[4].obj->ActiveSelf());
        EXPECT_TRUE(cars[static_cast<std::size_t>(c.me)].obj->ActiveSelf());
        EXPECT_EQ(scene.controller->PlayerList.size(), 5u);
        EXPECT_TRUE(calls.Has("HideTimeCount"));
    }
}

TEST_F(KnockoutTest, WithOnlyThePlayerTheFirstCheckIsAWinInFirstPlace) {
    Race(0, 1);
    Steps(490);
    EXPECT_TRUE(screens->results.empty());
    ASSERT_TRUE(StepsUntil([this] { return Decided(); }, 100));
    EXPECT_EQ(screens->results[0].first, EndGameResult::Win);
    EXPECT_EQ(Places(), (std::vector<std::pair<std::string, int>>{{"Car 0", 1}}));
}

TEST_F(KnockoutTest, TheCountRestartsAfterEachCheckAndHoldsWhilePaused) {
    Race(0, 5);
    ASSERT_TRUE(StepsUntil([this] { return Mode().ResultDatasList.size() == 1; }, 600));
    Steps(1);
    EXPECT_NEAR(Knockout().RemainingTime, 10.0f, 0.05f);
    Steps(100);
    EXPECT_NEAR(Knockout().RemainingTime, 8.0f, 0.05f);
    const TimeScaleController::Slot pause = scene.timeScale->CreatSlot(*scene.controller);
    pause->timeScale = 0.0f;
    Steps(2);
    const float held = Knockout().RemainingTime;
    Steps(600);
    EXPECT_FLOAT_EQ(Knockout().RemainingTime, held);
    EXPECT_EQ(Mode().ResultDatasList.size(), 1u);
    pause->timeScale = 1.0f;
    ASSERT_TRUE(StepsUntil([this] { return Mode().ResultDatasList.size() == 2; }, 600));
}

TEST_F(KnockoutTest, ATimeToKnockThatIsNotPositiveFallsBackToTenSeconds) {
    Game(EModePlay::Story, RacingTrackMode::Knockout, 1);
    Build();
    Knockout().TimeToKnock = 0.0f;
    AddCar("Car 0", 300, 0, true);
    AddCar("Car 1", 260, 0);
    Engine::LogCapture log;
    ASSERT_TRUE(StepsUntil([this] { return Running(); }));
    Steps(2);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "TimeToKnock"));
    EXPECT_FLOAT_EQ(Knockout().TimeToKnock, 10.0f);
    ASSERT_TRUE(StepsUntil([this] { return Decided(); }, 600));
    EXPECT_NEAR(Mode().ResultDatasList[0].Time, 10.0f, 0.1f);
}
