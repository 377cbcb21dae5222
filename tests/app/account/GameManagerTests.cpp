/*
 * Drives the game manager through simulated frames and checks how racing time is gathered and
 * reported. While the racing flag is set, frames add to a counter; a 60 s tick or a forced
 * countdown passes the counter to the update callback and sets it back to zero. The fixture's
 * callback collects these reports in a list that the tests compare. In multiplayer the installed
 * room session decides whether the time counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/ports/RoomSession.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

namespace {

/// One report of the racing time.
struct Report {
    bool isRacing;
    float timeUpdate;
    float timeRacing;
    bool operator==(const Report&) const = default;
};

/// A session that says whether the local player races.
class TestSession : public Vexor::Drivora2::IRoomSession {
public:
    // Lets a case switch between spectating and racing without a real session.
    bool racer = false;
    bool CountsRacingTime() override { return racer; }
};

class GameManagerTest : public EngineTest {
protected:
    GameManagerTest() {
        game = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game->OnUpdateTime = [this](bool racing, float update, float raced) { reports.push_back({racing, update, raced}); };
    }
    // Installing an empty pointer brings the default session back, so a session from one test does
    // not decide the next one's counting.
    ~GameManagerTest() override { Vexor::Drivora2::IRoomSession::Install({}); }
    /// Runs `seconds` of game time in frames of a quarter second (sums stay exact).
    static void Run(double seconds) { Engine::Loop::AdvanceSeconds(seconds, 0.25); }

    GameManager* game = nullptr;
    std::vector<Report> reports;
};

TEST_F(GameManagerTest, ANewManagerHasNoChapterAndResetDataLeavesTheReportAlone) {
    EXPECT_EQ(game->ChapterIndex, -1);
    // A new manager starts the car, track and tier at 0, while ResetData below sets them to -1, so
    // the two states are not interchangeable.
    EXPECT_EQ(game->CarId, 0);
    EXPECT_EQ(game->RaceTrackIndex, 0);
    EXPECT_EQ(game->CarTier, 0);
    EXPECT_FALSE(game->BotCarConfigs.has_value());
    EXPECT_EQ(game->timeUpdate, 60.0f);
    EXPECT_EQ(game->rewardCarId, -1);

    game->ModePlay = EModePlay::Story;
    game->ChapterIndex = 2;
    game->IsWin = true;
    game->endGameTime = 81.5f;
    game->isRacing = true;
    game->timeRacing = 12.0f;
    game->List_TopPlayerData.push_back({});
    game->rewardWingId = 30001;
    game->ResetData();
    EXPECT_EQ(game->ModePlay, EModePlay::None);
    EXPECT_EQ(game->ChapterIndex, -1);
    EXPECT_EQ(game->CarId, -1);
    EXPECT_EQ(game->RaceTrackIndex, -1);
    EXPECT_EQ(game->CarTier, -1);
    EXPECT_EQ(game->startTime, -1.0f);
    EXPECT_FALSE(game->IsWin);
    EXPECT_TRUE(game->List_TopPlayerData.empty());
    // ResetData turns the absent bot list into a present but empty one; code that tests
    // has_value() sees a difference between a new manager and a reset one.
    ASSERT_TRUE(game->BotCarConfigs.has_value());
    EXPECT_TRUE(game->BotCarConfigs->empty());
    EXPECT_EQ(game->rewardWingId, -1);
    // The report and the finish time carry on.
    EXPECT_EQ(game->endGameTime, 81.5f);
    EXPECT_TRUE(game->isRacing);
    EXPECT_EQ(game->timeRacing, 12.0f);
    EXPECT_TRUE(game->OnUpdateTime);
}

TEST_F(GameManagerTest, SecondsRacedInAMinuteAreReportedAtTheNextTickThenCountFromZero) {
    game->UpdateCountdownTime();
    game->isRacing = true;
    Run(45.0);
    game->isRacing = false;
    // 45 s of racing and 14.5 s without make 59.5 s, just short of the 60 s tick. The next second
    // crosses it and reports the 45 s raced.
    Run(14.5);
    EXPECT_TRUE(reports.empty());
    Run(1.0);
    EXPECT_EQ(reports, (std::vector<Report>{{false, 60.0f, 45.0f}}));
    EXPECT_EQ(game->timeRacing, 0.0f);
    Run(60.0);
    // The second report shows that the counter started again from zero: no racing took place in
    // that minute.
    EXPECT_EQ(reports, (std::vector<Report>{{false, 60.0f, 45.0f}, {false, 60.0f, 0.0f}}));
}

TEST_F(GameManagerTest, ForceCountdownReportsAPeriodOfZeroAndCountsFromZero) {
    game->isRacing = true;
    // UpdateCountdownTime was not called here, so racing time is gathered even while no tick runs.
    Run(10.0);
    game->isRacing = false;
    game->ForceCountdown();
    // The period of 0 sets a forced report apart from a regular one, which passes 60.
    EXPECT_EQ(reports, (std::vector<Report>{{false, 0.0f, 10.0f}}));
    EXPECT_EQ(game->timeRacing, 0.0f);

    game->OnUpdateTime = {};
    game->timeRacing = 3.0f;
    game->ForceCountdown();  // no receiver: nothing reported, still counts from zero
    game->Countdown();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(game->timeRacing, 0.0f);
}

TEST_F(GameManagerTest, ASecondUpdateCountdownTimeReplacesTheRunningTick) {
    game->UpdateCountdownTime();
    Run(30.0);
    game->UpdateCountdownTime();  // a second sign-in: the tick starts over, still one
    game->UpdateCountdownTime();
    // Counted from the last restart. The first tick, had it kept running, would have fired 30 s
    // into this stretch.
    Run(59.5);
    EXPECT_TRUE(reports.empty());
    Run(1.0);
    EXPECT_EQ(reports.size(), 1u);
    Run(180.0);
    // 59.5 + 1 + 180 s is 240.5 s since the restart, so four ticks are due; a second tick running
    // alongside would double them.
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(GameManagerTest, RacingTimeIsScaledGameTimeAndInAMultiplayerRaceOnlyWhatTheSessionAllows) {
    struct Case {
        const char* what;
        EModePlay mode;
        std::shared_ptr<TestSession> session;  // none: the default
        bool racer;
        float scale;
        float counted;  // of 20 s
    };
    const Case cases[] = {
        {"story, full speed", EModePlay::Story, nullptr, false, 1.0f, 20.0f},
        {"story, half speed", EModePlay::Story, nullptr, false, 0.5f, 10.0f},
        {"story, paused", EModePlay::Story, nullptr, false, 0.0f, 0.0f},
        {"multiplayer without a session", EModePlay::Multiplay, nullptr, false, 1.0f, 0.0f},
        {"multiplayer, spectating", EModePlay::Multiplay, std::make_shared<TestSession>(), false, 1.0f, 0.0f},
        {"multiplayer, racing", EModePlay::Multiplay, std::make_shared<TestSession>(), true, 1.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.session) c.session->racer = c.racer;
        // A null session selects the default one, which counts no multiplayer time.
        Vexor::Drivora2::IRoomSession::Install(c.session);
        // Run's seconds are not scaled themselves: at half speed, 20 s give 10 s of racing time. A
        // quarter-second frame then adds 0.125, which a float holds exactly, so the comparison
        // below can be exact.
        Engine::Time::SetTimeScale(c.scale);
        game->ModePlay = c.mode;
        game->timeRacing = 0.0f;
        game->isRacing = true;
        Run(20.0);
        game->isRacing = false;
        // Time after the race must add nothing, so the total still has to equal what the 20 s
        // gave.
        Run(5.0);
        EXPECT_EQ(game->timeRacing, c.counted);
    }
}

}  // namespace
