// Laps, results and the finish of the normal and target modes, frame by frame on "0-0"
// (checkpoints at nodes 197 and 394, three laps) with scripted cars.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "race/PlayModeNormal.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;
using Engine::LogLevel;

namespace {

// Tests call Build before they touch Mode() or track, then add cars and step the engine. laps
// stays empty until WatchLaps has subscribed, so laps driven before that call are missing from it.
class PlayModeTest : public RaceTest {
protected:
    /// Laps reported by the mode, as (car name, laps); a driver names its car "-" and its own name.
    std::vector<std::pair<std::string, int>> laps;
    void WatchLaps() {
        // The handler runs inside a step and appends to the fixture's laps through this, so a test
        // reads laps after the step that may have counted.
        Mode().OnCarFinishOneCircuit.Add([this](CarBehaviour* car, int lap) { laps.push_back({car->Name(), lap}); });
    }
    /// Puts the car at a world point for one physics step.
    void Teleport(Car& c, const Engine::Vector3& at) {
        c.obj->SetPosition(at + Engine::Vector3(0.0f, 0.5f, 0.0f));
        // This step is what lets the mode see the new position. Two teleports without a step
        // between them would show it just the second point.
        Steps(1);
    }
    // The index is not range-checked. A negative i would become a huge index through the cast, so
    // callers pass node numbers that exist on the track.
    Engine::Vector3 NodeAt(int i) const { return track->splineInfor->NodePoints()[static_cast<std::size_t>(i)]->Position; }
    /// Five cars on the grid, `me` the player's; each drives 2 nodes a step, car i starting 4i nodes back.
    std::vector<Car> Grid(int me, int count = 5) {
        std::vector<Car> cars;
        // Car 0 starts at node 590, car 1 at 586 and car 4 at 574. With equal speed nobody
        // overtakes, so the car index is also the finishing order, and the expected places in the
        // tests rest on that.
        for (int i = 0; i < count; ++i) cars.push_back(AddCar("Car " + std::to_string(i), 590 - 4 * i, 2, i == me));
        return cars;
    }
    std::vector<std::pair<std::string, int>> Places(const std::vector<ResultDataBase>& records) const {
        std::vector<std::pair<std::string, int>> out;
        for (const ResultDataBase& r : records) out.push_back({r.Player ? r.Player->Name : "<none>", r.Position});
        return out;
    }
};

}  // namespace

TEST_F(PlayModeTest, ALapCountsAtTheFirstFinishEntryAfterTheSecondToLastCheckpoint) {
    Build();
    ASSERT_EQ(track->CheckPoints().size(), 2u);
    EXPECT_EQ(track->CheckPoints()[0]->PosInList, 197);
    // A script step of 0 leaves the moving to Teleport.
    Car car = AddCar("Car", 590, 0);
    Steps(1);
    WatchLaps();
    // From the grid over the line: nothing.
    Teleport(car, NodeAt(2));
    Teleport(car, NodeAt(590));
    Teleport(car, NodeAt(0));
    EXPECT_TRUE(laps.empty());
    // Within 40 of node 197 arms the finish; two entries then count one lap.
    Teleport(car, NodeAt(197) + Engine::Vector3(0.0f, 0.0f, 39.0f));
    // The offset of 39 stays inside the radius even with Teleport's lift of 0.5: the distance is
    // about 39.003, still under 40.
    Teleport(car, NodeAt(590));
    Teleport(car, NodeAt(0));
    // The second run over the line has no checkpoint before it, so it must add nothing: the finish
    // has to be armed again after a counted lap.
    Teleport(car, NodeAt(590));
    Teleport(car, NodeAt(0));
    EXPECT_EQ(laps, (std::vector<std::pair<std::string, int>>{{"-Car", 1}}));
    EXPECT_EQ(Mode().CarDataList[0]->Circuit, 1);
    // 41 away does not arm it.
    Teleport(car, NodeAt(394) + Engine::Vector3(41.0f, 0.0f, 0.0f));
    // The car was 41 to the side of node 394, so this run over the line finds the finish unarmed
    // and the count stays at 1.
    Teleport(car, NodeAt(590));
    Teleport(car, NodeAt(0));
    EXPECT_EQ(laps.size(), 1u);
}

TEST_F(PlayModeTest, ScriptedLapsOnTheLoopCountOneLapEachTime) {
    Build();
    Car car = AddCar("Car", 590, 3);
    // The test never waits for the race to run, so the script has to drive without that condition.
    car.script->onlyWhileRunning = false;
    Steps(1);
    WatchLaps();
    // The limit leaves room for both laps: 500 steps of 3 nodes cover 1500 nodes, while two rounds
    // of a loop of about 600 nodes take roughly 400 steps.
    ASSERT_TRUE(StepsUntil([&] { return laps.size() >= 2; }, 500));
    EXPECT_EQ(laps, (std::vector<std::pair<std::string, int>>{{"-Car", 1}, {"-Car", 2}}));
}

TEST_F(PlayModeTest, DriversAddedOnePerFrameGetExactlyOneLapRecordEach) {
    Build();
    std::vector<Car> cars;
    for (int i = 0; i < 5; ++i) {
        cars.push_back(AddCar("Car " + std::to_string(i), 590 - i, 0));
        // Stepping inside the loop lets the mode meet the list at one, two, three, four and five
        // drivers in turn, instead of seeing five at once.
        Steps(1);
    }
    // A count that changes and changes back within a frame registers nothing.
    AddCar("Passing", 10, 0);
    // The driver is taken off before a step runs, so the mode finds five drivers both before and
    // after.
    scene.controller->PlayerList.pop_back();
    Steps(2);
    ASSERT_EQ(Mode().CarDataList.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Mode().CarDataList[static_cast<std::size_t>(i)]->Car.Get(), cars[static_cast<std::size_t>(i)].car);
}

TEST_F(PlayModeTest, ThreeLapsDecideTheStoryRaceInFinishOrder) {
    // With five cars, player index 2 finishes third and wins, and index 3 finishes fourth and
    // loses. The two runs sit on either side of that limit.
    for (int me : {2, 3}) {
        ResetEngine();
        // The call log and the results are cleared by hand for the second run. Left over results
        // would end the wait below at once and break the check for a single result.
        calls.log.clear();
        screens->results.clear();
        Game(EModePlay::Story);
        Build();
        std::vector<Car> cars = Grid(me);
        cars[4].script->step = 0;  // the last car never moves
        ASSERT_TRUE(StepsUntil([this] { return Running(); }));
        ASSERT_TRUE(StepsUntil([this] { return !screens->results.empty(); }, 4000));
        ASSERT_EQ(screens->results.size(), 1u);
        // Both names refer into screens->results, so they stay valid as long as that list does not
        // grow.
        const auto& [result, records] = screens->results[0];
        EXPECT_EQ(result, me == 2 ? EndGameResult::Win : EndGameResult::Lose);
        std::vector<std::pair<std::string, int>> expected;
        // The first loop covers the cars that finished, up to the player, and the second those
        // still driving. For me = 2, cars 0 to 2 take places 1 to 3, and cars 3 and 4 follow at 4
        // and 5 in race order.
        for (int i = 0; i <= me; ++i) expected.push_back({"Car " + std::to_string(i), i + 1});
        for (int i = me + 1; i < 5; ++i) expected.push_back({"Car " + std::to_string(i), i + 1});
        EXPECT_EQ(Places(records), expected);
        for (const ResultDataBase& r : records) {
            // Positions count from 1 and car indexes from 0. With me = 2 the record at place 4 has
            // index 3, which lies behind the player, so its time is the -1 of an unfinished car.
            const int index = r.Position - 1;
            if (index > me)
                EXPECT_EQ(r.Time, -1.0f);
            else
                EXPECT_GT(r.Time, 0.0f);
        }
        EXPECT_EQ(scene.controller->StateGame, IngameController::stateGame::End);
        EXPECT_TRUE(calls.Has("ShowHideAllUI(false)"));
        // The stopwatch stops at the end, and later laps change nothing.
        const float stopped = Mode().CurrentTime;
        // The player's own finish ends the race, so the stopped clock must equal the time in the
        // player's record.
        EXPECT_FLOAT_EQ(stopped, records[static_cast<std::size_t>(me)].Time);
        Steps(400);
        EXPECT_FLOAT_EQ(Mode().CurrentTime, stopped);
        EXPECT_EQ(Mode().ResultDatasList.size(), 5u);
        EXPECT_EQ(screens->results.size(), 1u);
    }
}

TEST_F(PlayModeTest, AMultiplayerFinishReportsItsTimeAndStartsTheCinematicWithoutAList) {
    Game(EModePlay::Multiplay);
    Build();
    std::vector<Car> cars = Grid(1, 3);
    // The opening of a multiplayer race is not completed by stepping alone, so the test completes
    // it here; without this the cars would not start.
    scene.controller->CompleteIntro();
    ASSERT_TRUE(StepsUntil([this] { return !session->finishes.empty(); }, 4000));
    // The player is car 1 and crosses the line after car 0, so its record is the second one, at
    // index 1.
    EXPECT_FLOAT_EQ(session->finishes[0], Mode().ResultDatasList[1].Time);
    EXPECT_EQ(screens->cinematics, std::vector<EndGameResult>{EndGameResult::Win});
    EXPECT_TRUE(screens->results.empty());
    EXPECT_EQ(Mode().ResultDatasList.size(), 2u) << "only the records entered so far";
}

TEST_F(PlayModeTest, TheTargetModeIsDecidedByTheTargetOrThePlayer) {
    struct Case {
        int target;  // the target car's index, -1 for none
        int me;
        EndGameResult result;
        std::size_t finished;
    };
    // In the first case target car 0 finishes ahead of player car 2: a loss with one time. In the
    // second, player car 0 beats target car 1: a win with one time. Without a target, car 0
    // finishes first and the race goes on until player car 1 arrives, which leaves two times and a
    // win.
    for (const Case& c : {Case{0, 2, EndGameResult::Lose, 1}, Case{1, 0, EndGameResult::Win, 1}, Case{-1, 1, EndGameResult::Win, 2}}) {
        ResetEngine();
        screens->results.clear();
        Game(EModePlay::Story, RacingTrackMode::Boss, 2).RaceTrackIndex = 1;
        Build();
        ASSERT_EQ(PlaymodeBase::Instance(), scene.target);
        std::vector<Car> cars = Grid(c.me, 3);
        auto* target = static_cast<PlayModeTarget*>(scene.target);
        // The target refers to a car on the grid, so it can be set just after Grid has made the
        // cars, and it must be set before the race runs.
        if (c.target >= 0) target->TargetCar = Engine::Ref<CarBehaviour>(cars[static_cast<std::size_t>(c.target)].car);
        ASSERT_TRUE(StepsUntil([this] { return Running(); }));
        ASSERT_TRUE(StepsUntil([this] { return !screens->results.empty(); }, 4000));
        EXPECT_EQ(screens->results[0].first, c.result) << c.target << " " << c.me;
        if (c.target >= 0) {
            // The target icon follows the target car and turns 200 degrees a second.
            Engine::GameObject& icon = Engine::GameObject::Create("Icon");
            // The icon is attached after the result has appeared, so following and turning are
            // checked on a race that is already decided.
            target->targetIcon = Engine::Ref<Engine::GameObject>(icon);
            Steps(5);
            EXPECT_EQ(icon.Position(), target->TargetCar->GetGameObject().Position());
            EXPECT_NEAR(Engine::Quaternion::Angle(Engine::Quaternion::identity, icon.Rotation()),
                        PlayModeTarget::kIconTurnRate * 5 * Engine::Time::FixedDeltaTime(), 0.1f);
        }
        // Cars that did not finish carry a time of -1, so counting times from 0 up gives the
        // finishers. The cast matches the signed count that count_if returns.
        EXPECT_EQ(std::count_if(Mode().ResultDatasList.begin(), Mode().ResultDatasList.end(),
                                [](const ResultDataBase& r) { return r.Time >= 0; }),
                  static_cast<long>(c.finished));
    }
}

TEST_F(PlayModeTest, TheShadowRankingPlacesThePlayerAmongTheLeaderboardTimes) {
    // The cases put the winning limit at half of the players: place 2 of 4 wins and 3 loses, place
    // 3 of 6 wins and 4 loses. In the last case two ghosts tie with the player at 100 s, and the
    // player still gets place 1.
    struct Case {
        int players;
        std::vector<float> ghostTimes;
        int place;
        EndGameResult result;
    };
    // The player finishes at 100 s.
    const Case cases[] = {
        {4, {90, 110, 120}, 2, EndGameResult::Win},          {4, {80, 90, 120}, 3, EndGameResult::Lose},
        {6, {80, 90, 110, 120, 130}, 3, EndGameResult::Win}, {6, {70, 80, 90, 120, 130}, 4, EndGameResult::Lose},
        {4, {100, 100, 120}, 1, EndGameResult::Win},
    };
    for (const Case& c : cases) {
        ResetEngine();
        Game(EModePlay::Shadow);
        Build();
        Car me = AddCar("Me", 590, 0, true);
        session->players = c.players;
        session->shadows.clear();
        session->board.clear();
        for (std::size_t i = 0; i < c.ghostTimes.size(); ++i) {
            Car ghost = AddCar("Ghost " + std::to_string(i), 580, 0);
            // The same uid goes to the driver, the shadow entry and the leaderboard entry, since
            // the ranking has to join all three to place a ghost with its time.
            ghost.driver->uid = "g" + std::to_string(i);
            session->shadows.push_back({ghost.driver->uid});
            session->board.push_back({ghost.driver->uid, c.ghostTimes[i]});
        }
        // A shadow without a leaderboard entry, and one whose ghost has no driver, are left out.
        session->shadows.push_back({"absent"});
        session->shadows.push_back({"no driver"});
        // One second would be the best time of all. If this entry were kept, it would take place 1
        // and push the player down by one, so the place check below would notice it.
        session->board.push_back({"no driver", 1.0f});
        EndGameResult result = EndGameResult::None;
        Engine::LogCapture log;
        // The ranking is called directly with a finished time of 100 s, so no race has to be
        // driven. The place passed in is 0, and the ranking fills it in.
        const auto ranked = PlayModeNormal::RankShadows({0, Engine::Ref<PlayerBehaviour>(*me.driver), 100.0f}, result);
        // The extra record is the player's own; neither of the two incomplete shadows adds one.
        EXPECT_EQ(ranked.size(), c.ghostTimes.size() + 1);
        const auto mine = std::find_if(ranked.begin(), ranked.end(), [&](const ResultDataBase& r) { return r.Player.Get() == me.driver; });
        ASSERT_NE(mine, ranked.end());
        EXPECT_EQ(mine->Position, c.place) << c.players;
        EXPECT_EQ(result, c.result) << c.players << " place " << c.place;
        for (const ResultDataBase& r : ranked) EXPECT_TRUE(r.Player) << "no record without a driver";
        EXPECT_TRUE(log.Has(LogLevel::Warning, "no driver"));
    }
}

TEST_F(PlayModeTest, UnfinishedCarsWithoutADriverAreLeftOutOfTheResults) {
    Build();
    std::vector<Car> cars = Grid(0, 3);
    Steps(2);
    ASSERT_EQ(Mode().CarDataList.size(), 3u);
    // The second car's driver leaves the race list; its lap record stays.
    scene.controller->PlayerList.erase(scene.controller->PlayerList.begin() + 1);
    Steps(1);
    Engine::LogCapture log;
    // Nobody has finished here, so the whole list comes from this call. Places close up over the
    // car that is left out: Car 2 gets place 2, not 3.
    Mode().FillAllCarIntoResult();
    EXPECT_EQ(Places(Mode().ResultDatasList), (std::vector<std::pair<std::string, int>>{{"Car 0", 1}, {"Car 2", 2}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "without a driver"));
    // A record for a driver who has one is not added twice; the event is still raised.
    int raised = 0;
    Mode().OnPlayerFinish.Add([&](const ResultDataBase&) { ++raised; });
    // Place 9 and time 5 are dropped because Car 0 already has a record, but listeners still hear
    // of the finish.
    Mode().SetPlayerFinish({9, Engine::Ref<PlayerBehaviour>(*cars[0].driver), 5.0f});
    EXPECT_EQ(Mode().ResultDatasList.size(), 2u);
    EXPECT_EQ(raised, 1);
}

TEST_F(PlayModeTest, ALapOfACarWithoutADriverEntersNoRecord) {
    Game(EModePlay::Story);
    Build();
    std::vector<Car> cars = Grid(0, 2);
    ASSERT_TRUE(StepsUntil([this] { return Running(); }));
    scene.controller->PlayerList.pop_back();
    Engine::LogCapture log;
    // The handler is called directly with the final lap number, which for a car with a driver
    // would be its finish. Car 1 has just lost its driver to the pop_back above.
    static_cast<PlayModeNormal*>(scene.normal)->onCarFinishOneCicult(cars[1].car, PlaymodeBase::RaceLaps());
    EXPECT_TRUE(Mode().ResultDatasList.empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "without a driver"));
    EXPECT_TRUE(Running());
}
