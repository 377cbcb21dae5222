// The game clock's backend source on the backend façade, against the socket.io peer.
#include <gtest/gtest.h>

#include "app/time/GlobalTime.h"
#include "app/time/TimeManager2.h"
#include "backend/facades/WSServer.h"
#include "engine/time/Time.h"
#include "engine/web/WebPump.h"
#include "tests/backend/FacadeFixture.h"

using Engine::DateTime;
using Engine::LogLevel;
using Vexor::Drivora2::GlobalTime;
using Vexor::Drivora2::ITimeServer;
using Vexor::Drivora2::WSServer;
using Vexor::Drivora2::WSTimeServer;

namespace {

// Registers the backend time source for each test. The clock's state is static and would carry
// over into the next test, so the destructor resets it.
class GameClockTest : public FacadeTest {
protected:
    GameClockTest() { ports.Use<ITimeServer>(std::make_shared<WSTimeServer>()); }
    ~GameClockTest() override { GlobalTime::ResetForTests(); }
    /// Pumps the network without running a frame, so the real-time counter stands still.
    bool PumpUntil(const std::function<bool()>& done) {
        return server.WaitFor(done, 5.0, [] { Engine::WebPump::Pump(); });
    }
    /// Runs frames of `frameSeconds` until `done` holds.
    bool FramesOf(double frameSeconds, const std::function<bool()>& done, double seconds = 10.0) {
        return server.WaitFor(done, seconds, [frameSeconds] { Engine::Loop::Frame(frameSeconds); });
    }
};

// The backend's 86400 s are tied to the counter reading of 30 s at which they arrive. At 90 s the
// clock therefore shows 86400 + (90 - 30) = 86460 s, one minute past midnight on 2 January 1970.
TEST_F(GameClockTest, TheBackendsSecondsAt30SecondsGiveItsTimeAdvancedByTheCounter) {
    Answer("getTimeServer", {{"time", 86400}});
    // Set-up may already have moved the counter, so this frame lasts just as long as is left to
    // reach 30 s.
    Engine::Loop::Frame(30.0 - Engine::Time::RealtimeSinceStartup());
    ASSERT_DOUBLE_EQ(Engine::Time::RealtimeSinceStartup(), 30.0);
    TimeManager2::InitializeTime();
    // Running frames here would move the counter past 30 s before the reply is taken in, and the
    // sum below would no longer hold.
    ASSERT_TRUE(PumpUntil([] { return TimeManager2::IsLoaded; }));
    EXPECT_EQ(Sent("getTimeServer"), R"(["getTimeServer"])");
    EXPECT_TRUE(log.Has(LogLevel::Log, "[Global][TimeManager2]Get Time Success.00:00:00-------00:00:00"));

    Engine::Loop::Frame(60.0);  // to 90 s since start-up
    const DateTime at90 = GlobalTime::GetTime();
    EXPECT_EQ(at90.ToRoundTripString(), "1970-01-02T00:01:00Z");
}

TEST_F(GameClockTest, WithoutAConnectionTheClockKeepsAskingOnceASecondUntilOneAnswers) {
    Answer("getTimeServer", {{"time", 1700000000}});
    // With its object destroyed, conn must not be used until it is assigned again below.
    Engine::DestroyNow(conn->GetGameObject());
    TimeManager2::InitializeTime();
    // Twenty frames of 0.25 s: the bounds of 5 and 6 attempts tell one request a second from one
    // per frame, and leave room for an attempt at either end.
    Engine::Loop::AdvanceSeconds(5.0, 0.25);
    const int attempts = log.Count(LogLevel::Error, "[WS] no backend connection for getTimeServer");
    EXPECT_GE(attempts, 5);
    EXPECT_LE(attempts, 6);
    EXPECT_FALSE(TimeManager2::IsLoaded);
    EXPECT_TRUE(server.EventsNamed("getTimeServer").empty());

    // The connection comes back; a later attempt is answered.
    Engine::GameObject& go = Engine::GameObject::Create("Backend");
    conn = &go.AddComponent<Vexor::Drivora2::WSConnection>();
    conn->serverType = Vexor::Drivora2::ServerType::Dev;
    conn->DevURL = server.Url();
    ASSERT_TRUE(FramesOf(1.0 / 60.0, [] { return TimeManager2::IsLoaded; }));
    EXPECT_EQ(TimeManager2::_utcStartTime, DateTime::FromUnixSeconds(1700000000));
}

TEST_F(GameClockTest, AMalformedTimeReplyIsLoggedAndTheClockAsksAgain) {
    // The replies are handed out in order: the first has text where a number belongs, the second
    // is valid.
    server.Reply("getTimeServer", {{"answers", Json::array({{{"mode", "binary"}, {"text", R"({"time":"soon"})"}},
                                                            {{"mode", "binary"}, {"text", R"({"time":86400})"}}})}});
    TimeManager2::InitializeTime();
    // Short frames let the test stop soon after the error, before the retry can load the clock and
    // spoil the next check.
    ASSERT_TRUE(FramesOf(1.0 / 60.0, [&] { return log.Has(LogLevel::Error, "WS exception"); }));
    EXPECT_FALSE(TimeManager2::IsLoaded);
    ASSERT_TRUE(FramesOf(
        0.25, [] { return TimeManager2::IsLoaded; }, 20.0));
    // One request for the bad reply and one for the good one, so loading ended the retries.
    EXPECT_EQ(server.EventsNamed("getTimeServer").size(), 2u);
    EXPECT_EQ(TimeManager2::_utcStartTime, DateTime::FromUnixSeconds(86400));
}

}  // namespace
