/*
 * Checks the game clock, GlobalTime, and the sources behind it: the backend (TimeManager2), an
 * HTTP world-time service (WorldTimeAPI) and a TCP daytime server (TimeManager), with the device
 * clock as the fallback. The fixture names loopback servers in a settings file, while TestBackend
 * stands in for the backend port and holds the callbacks until a test answers. A typical test sets
 * the replies, calls Init, settles the network sources and then reads the clock. Much of the
 * clock's state is static, so it is reset between tests and between table rows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/time/GlobalTime.h"
#include "app/time/TimeManager.h"
#include "app/time/TimeManager2.h"
#include "app/time/WorldTimeAPI.h"
#include "app/time/ports/TimeServer.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "engine/web/HttpClient.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/web/TcpTestServer.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDataFolder.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::TimeSpan;
using Vexor::Drivora2::GlobalTime;

namespace {

// Each constant time is paired with the reply that carries it. The sources lie days apart or more,
// so a reading shows which one the clock used.
const DateTime kDaytime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc);
const std::string kDaytimeReply = "\n60262 23-11-14 22:13:20 00 0 0 123.4 UTC(NIST) * \n";
const DateTime kWorldTime(2024, 1, 1, 8, 30, 0, DateTimeKind::Utc);
// Both fields name the same instant, but the local one reads 15:30, so taking the wrong field
// would be seven hours off. The half second is absent from kWorldTime because the reader drops it.
const std::string kWorldTimeReply = R"({"utc_datetime":"2024-01-01T08:30:00.5+00:00","datetime":"2024-01-01T15:30:00.5+07:00"})";

/// Percent-encodes every byte but letters and digits.
std::string UrlEncoded(const std::string& text) {
    std::string out;
    // The byte is unsigned because isalnum is undefined for negative values, which a plain char
    // may hold above 127.
    for (const unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator: '{' becomes "%7B".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

/// A backend that keeps the requests it is asked and answers them when told; it can also fail
/// every request inside the call, as a connection that is down does.
class TestBackend {
    /// The time server port, handing every request to the backend.
    struct Asker : Vexor::Drivora2::ITimeServer {
        // Keeps a plain reference, so the backend must stay alive as long as this port is
        // installed.
        explicit Asker(TestBackend& backend) : backend(backend) {}
        void Ask(OnSeconds onSuccess, OnError onFail) override {
            // The flag stays set while onFail runs below, so a caller that asks again from inside
            // its failure callback is caught here.
            if (backend.inside) backend.reentered = true;
            backend.inside = true;
            // Recorded before the failure is reported, so the count includes requests that fail at
            // once, and the kept callbacks can be called later or twice.
            backend.asked.push_back({onSuccess, onFail});
            if (backend.down) onFail(7);
            backend.inside = false;
        }
        TestBackend& backend;
    };

public:
    struct Request {
        TimeManager2::OnSeconds onSuccess;
        TimeManager2::OnError onFail;
    };
    TestBackend() { Vexor::Drivora2::ITimeServer::Install(std::make_shared<Asker>(*this)); }
    // Takes the port out again before the object it refers to is gone.
    ~TestBackend() { Vexor::Drivora2::ITimeServer::Install({}); }
    std::vector<Request> asked;
    bool down = false;
    bool inside = false;
    bool reentered = false;
};

/// The game clock with its world-time object, a loopback HTTP server and a loopback TCP server
/// named by the settings, and a device clock that stands still unless moved.
class GlobalTimeTest : public EngineTest {
protected:
    GlobalTimeTest() {
        // The device time is fixed before the WorldTimeAPI object is created, because that object
        // takes its starting time from it.
        DateTime::SetUtcNowForTests(kDevice);
        UseWorldTime("/status/200?body=" + UrlEncoded(kWorldTimeReply));
        daytime.Answer(kDaytimeReply);
        world = &Engine::GameObject::Create("WorldTimeAPI").AddComponent<WorldTimeAPI>();
    }
    ~GlobalTimeTest() override {
        // The body runs before the members are destroyed, so the loop and the clock are reset
        // while the two servers and the settings file still exist.
        Engine::Loop::Reset();
        GlobalTime::ResetForTests();
        DateTime::SetUtcNowForTests(std::nullopt);
        DateTime::SetClockOffsetForTests({});
    }
    /// Names `path` of the HTTP server as the world-time service (and the TCP server as the daytime one).
    void UseWorldTime(const std::string& path, int daytimePort = -1) {
        // A negative port stands for the fixture's own TCP server; tests pass another port to make
        // the daytime source fail.
        const std::string settings = Engine::Format(R"({"world_time_url":"{0}","daytime_host":"127.0.0.1","daytime_port":{1}})",
                                                    http.Url(path), daytimePort < 0 ? daytime.port : daytimePort);
        settingsFile.Write(settings);
    }
    /// Runs frames until no source is asking any more.
    void Settle(double seconds = 5.0) {
        // The backend is not waited for: it answers only when the test calls its callback. If the
        // limit is reached, the frames just stop and the checks that follow decide.
        FramesUntil([&] { return !TimeManager::IsRequesting() && !world->IsRequesting(); }, seconds);
    }

    const DateTime kDevice{2020, 5, 5, 5, 5, 5, DateTimeKind::Utc};
    Engine::Testing::TempSettingsFile settingsFile;
    LoopbackHttpServer http;
    TcpTestServer daytime;
    WorldTimeAPI* world = nullptr;
};

TEST_F(GlobalTimeTest, WithNothingAnsweredTheClockIsTheDeviceTimeAtCreationAdvancedByTheCounter) {
    EXPECT_EQ(GlobalTime::GetTime(), kDevice);
    EXPECT_EQ(GlobalTime::GetTime().kind, DateTimeKind::Utc);
    Engine::Loop::AdvanceSeconds(10.0, 0.25);
    // The base was taken at creation and only the counter is added, so three days on the device
    // clock change nothing: the result is kDevice plus 10 s.
    DateTime::SetClockOffsetForTests(TimeSpan::FromDays(3));  // the player moves the phone's clock
    EXPECT_EQ(GlobalTime::GetTime(), kDevice + TimeSpan::FromSeconds(10));
    EXPECT_FALSE(GlobalTime::HasNetworkTime());
}

TEST_F(GlobalTimeTest, EachSourceIsTrustedInTurnBackendThenWorldTimeThenDaytime) {
    const DateTime kBackend = DateTime::UnixEpoch() + TimeSpan::FromDays(1);
    struct Case {
        const char* what;
        bool daytimeAnswers, worldAnswers, backendAnswers;
        DateTime expected;
    };
    const Case cases[] = {
        {"nothing answered", false, false, false, kDevice},
        {"daytime only", true, false, false, kDaytime},
        {"world time beats daytime", true, true, false, kWorldTime},
        {"a backend answer after the world time wins", true, true, true, kBackend},
        {"the backend alone", false, false, true, kBackend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so an answer from the row before would still be in force
        // without this reset.
        GlobalTime::ResetForTests();
        // The world-time object is also shared between rows. Its loaded flag, its time and its
        // counter start are set back by hand, so it counts from kDevice from this moment on.
        world->IsTimeLodaed = false;
        world->_currentDateTime = kDevice;
        world->realtimeSinceStartupDelta = Engine::Time::RealtimeSinceStartup();
        // Lives for one row, so the count of requests starts at zero and the port is removed at
        // the end of the row.
        TestBackend backend;
        // A source that should stay silent gets a 503 status or port 1, so it fails quickly and
        // Settle need not wait for a timeout.
        UseWorldTime(c.worldAnswers ? "/status/200?body=" + UrlEncoded(kWorldTimeReply) : "/status/503",
                     c.daytimeAnswers ? daytime.port : 1);
        LogCapture log;
        GlobalTime::Init();
        Settle();
        ASSERT_EQ(backend.asked.size(), 1u);
        // Answered after the other two have settled, so the backend has to win even as the last to
        // arrive. 86400 s is one day after the epoch, which is kBackend.
        if (c.backendAnswers) backend.asked[0].onSuccess(86400);
        // Each source has run on by the frames since it answered: under a few seconds here,
        // while the sources lie days apart.
        const TimeSpan ahead = GlobalTime::GetTime() - c.expected;
        EXPECT_GE(ahead.TotalSeconds(), 0.0);
        EXPECT_LT(ahead.TotalSeconds(), 5.0);
        Engine::Loop::AdvanceSeconds(2.0, 0.25);
        EXPECT_EQ(GlobalTime::GetTime(), c.expected + ahead + TimeSpan::FromSeconds(2.0));
        EXPECT_EQ(GlobalTime::HasNetworkTime(), c.daytimeAnswers || c.worldAnswers || c.backendAnswers);
    }
}

TEST_F(GlobalTimeTest, TheWorldTimeAnswerGivesItsDateAndTimeWithoutFractionOrOffset) {
    UseWorldTime("/status/200?body=" + UrlEncoded(R"({"utc_datetime":"2023-11-14T22:13:20.123456+00:00"})"));
    LogCapture log;
    world->Init();
    Settle();
    ASSERT_TRUE(world->IsTimeLodaed);
    EXPECT_EQ(world->_currentDateTime, DateTime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc));
    EXPECT_EQ(GlobalTime::GetTime(), world->_currentDateTime);
    ASSERT_EQ(log.Count(LogLevel::Log, "[Global][WorldTimeAPI]Get Time Success."), 1);
    for (const auto& e : log.Entries()) {
        if (e.text.starts_with("[Global][WorldTimeAPI]")) {
            // The log writes the hour on a twelve-hour clock: 22:13:20 ends the line as 10:13:20.
            EXPECT_TRUE(e.text.ends_with("-------10:13:20")) << e.text;
        }
    }
}

TEST_F(GlobalTimeTest, AWorldTimeFailureIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        std::string path;
        const char* line;
    };
    // Only the first case is refused by its status; the others arrive with 200 and fail when read.
    // A valid "datetime" does not replace a missing "utc_datetime", month 13 is no date, and
    // "22:13" lacks its seconds.
    const Case cases[] = {
        {"a refused status", "/status/404", "Error: HTTP/1.1 404\n Result: ProtocolError"},
        {"no JSON", "/status/200?body=" + UrlEncoded("<html>"), "no date and time in the answer"},
        {"no utc_datetime", "/status/200?body=" + UrlEncoded(R"({"datetime":"2023-11-14T22:13:20"})"), "no date and time in the answer"},
        {"a date that is none", "/status/200?body=" + UrlEncoded(R"({"utc_datetime":"2023-13-45T22:13:20"})"),
         "no date and time in the answer"},
        {"a cut time", "/status/200?body=" + UrlEncoded(R"({"utc_datetime":"2023-11-14T22:13"})"), "no date and time in the answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseWorldTime(c.path);
        LogCapture log;
        world->Init();
        Settle();
        EXPECT_FALSE(world->IsTimeLodaed);
        // The object still holds the device time from its creation, so a bad answer leaves no
        // half-read value behind.
        EXPECT_EQ(world->_currentDateTime, kDevice);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.line));
    }
    // Nobody listening: a connection error.
    Engine::Settings::ResetForTests();
    settingsFile.Write(R"({"world_time_url":"http://127.0.0.1:1/api/ip"})");
    LogCapture log;
    world->Init();
    Settle();
    EXPECT_TRUE(log.Has(LogLevel::Error, "\n Result: ConnectionError"));
}

TEST_F(GlobalTimeTest, TheDaytimeReplyIsReadToItsEndAndAShortOneLogsTheErrorAndLoadsNothing) {
    LogCapture log;
    TimeManager::InitializeTime();
    Settle();
    ASSERT_TRUE(TimeManager::IsLoaded);
    EXPECT_EQ(TimeManager::_utcStartTime, kDaytime);
    EXPECT_EQ(log.Count(LogLevel::Log, "[Global][TimeManager]Get Time Success."), 1);
    for (const auto& e : log.Entries()) {
        if (e.text.starts_with("[Global][TimeManager]")) {
            EXPECT_TRUE(e.text.ends_with("-------10:13:20")) << e.text;
        }
    }

    // The first 23 characters end in "22:13:2": the newline, the day number and the date with
    // their spaces take 16, so the last digit of the seconds is cut off. The others are long
    // enough but hold no valid date, or are empty.
    const std::pair<const char*, std::string> bad[] = {
        {"23 characters", kDaytimeReply.substr(0, 23)},
        {"no date", "\n60262 the time is unknown to us\n"},
        {"a month 13", "\n60262 23-13-14 22:13:20 00 0 0 123.4 UTC(NIST) * \n"},
        {"nothing", ""},
    };
    for (const auto& [what, reply] : bad) {
        SCOPED_TRACE(what);
        // The good reply above left IsLoaded set, and each round has to show that its own reply
        // does not set it.
        TimeManager::ResetForTests();
        daytime.Answer(reply);
        // Drops the error of the round before, which would otherwise satisfy the check below.
        log.Clear();
        TimeManager::InitializeTime();
        Settle();
        EXPECT_FALSE(TimeManager::IsLoaded);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Get Utc Time Async Error: "));
    }
}

TEST_F(GlobalTimeTest, TwoDigitYearsAreOfThisCenturyUpTo49) {
    const std::pair<const char*, int> years[] = {{"00", 2000}, {"49", 2049}, {"50", 1950}, {"99", 1999}};
    for (const auto& [yy, year] : years) {
        // Calls the parser directly, so no server or frames are involved.
        const auto time = TimeManager::ParseReply(std::string("\n60262 ") + yy + "-02-03 04:05:06 00 0 0 0.0 UTC(NIST) *\n");
        ASSERT_TRUE(time) << yy;
        EXPECT_EQ(*time, DateTime(year, 2, 3, 4, 5, 6, DateTimeKind::Utc));
    }
}

TEST_F(GlobalTimeTest, WithTheBackendDownTheClockAsksAboutOnceASecondAndNeverInsideAFailure) {
    TestBackend backend;
    backend.down = true;
    GlobalTime::Init();
    // Init asks at once; the retries come from later frames.
    EXPECT_EQ(backend.asked.size(), 1u);
    Engine::Loop::AdvanceSeconds(5.0, 0.25);
    // One request at the start and about one a second for 5 s gives 5 or 6, depending on how the
    // pauses fall on the 0.25 s frames.
    EXPECT_GE(backend.asked.size(), 5u);
    EXPECT_LE(backend.asked.size(), 6u);
    // The failure arrives inside Ask, so a retry made straight from the callback would nest again
    // and again while the connection is down. It has to wait for a later frame.
    EXPECT_FALSE(backend.reentered);
    // The pause between two tries still counts as requesting.
    EXPECT_TRUE(TimeManager2::IsRequesting());

    backend.down = false;  // the connection is back: the next request is answered
    FramesUntil([&] { return backend.asked.size() >= 7; });
    // The newest request is the one to answer, since the earlier ones have already failed.
    backend.asked.back().onSuccess(86400);
    EXPECT_TRUE(TimeManager2::IsLoaded);
    const std::size_t asked = backend.asked.size();
    Engine::Loop::AdvanceSeconds(5.0, 0.25);
    EXPECT_EQ(backend.asked.size(), asked);  // loaded: the chain ended
    EXPECT_FALSE(TimeManager2::IsRequesting());
}

TEST_F(GlobalTimeTest, ASecondInitStartsNoSecondRequestWhileOneRuns) {
    TestBackend backend;
    // Both network sources are kept waiting, so the second Init finds all three requests still
    // open.
    daytime.Hold();
    UseWorldTime("/hang");
    GlobalTime::Init();
    // Waits until both connections have really arrived; before that, the counts below would say
    // nothing about a second request.
    FramesUntil([&] { return daytime.Accepted() == 1 && http.Hanging() == 1; });
    GlobalTime::Init();
    // Gives a wrongly started second request time to reach the servers.
    Frames(30);
    EXPECT_EQ(backend.asked.size(), 1u);
    EXPECT_EQ(daytime.Accepted(), 1);
    EXPECT_EQ(http.Hanging(), 1);
    EXPECT_TRUE(TimeManager::IsRequesting());
    EXPECT_TRUE(world->IsRequesting());

    // Once answered, a later Init asks afresh and a new answer replaces the base.
    backend.asked[0].onSuccess(100);
    backend.asked[0].onSuccess(999);  // a second answer of one request changes nothing
    EXPECT_EQ(TimeManager2::_utcStartTime, DateTime::FromUnixSeconds(100));
    // Only the backend has finished, so it alone is asked again while the network sources are
    // still waiting.
    GlobalTime::Init();
    ASSERT_EQ(backend.asked.size(), 2u);
    backend.asked[1].onSuccess(200);
    EXPECT_EQ(TimeManager2::_utcStartTime, DateTime::FromUnixSeconds(200));
    // Lets the hanging request go before the fixture destroys the server.
    http.Release();
}

TEST_F(GlobalTimeTest, ABackendThatNeverAnswersIsAskedAgainAndItsLateAnswerIsIgnored) {
    TestBackend backend;
    LogCapture log;
    TimeManager2::InitializeTime();
    // Passes the answer limit and the retry pause; the extra 0.5 s is two frames of slack, so the
    // second request has gone out but has not timed out.
    Engine::Loop::AdvanceSeconds(TimeManager2::kAnswerLimit + TimeManager2::kRetryPause + 0.5, 0.25);
    ASSERT_EQ(backend.asked.size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Global][TimeManager2] no answer within 15 s"));
    // The first request was given up, yet its callback can still be called. It must neither load
    // the clock nor spoil the second request, whose 200 becomes the base.
    backend.asked[0].onSuccess(100);
    EXPECT_FALSE(TimeManager2::IsLoaded);
    backend.asked[1].onSuccess(200);
    EXPECT_TRUE(TimeManager2::IsLoaded);
    EXPECT_EQ(TimeManager2::_utcStartTime, DateTime::FromUnixSeconds(200));
}

TEST_F(GlobalTimeTest, TheDaytimeAndWorldTimeReadsGiveUpAfterTenSeconds) {
    daytime.Hold();
    UseWorldTime("/hang");
    LogCapture log;
    // Measured on the system's steady clock, as the reads time out in real time; this test
    // therefore takes about ten seconds to run.
    const auto started = std::chrono::steady_clock::now();
    TimeManager::InitializeTime();
    world->Init();
    // Settle's usual 5 s would end before the reads give up, so the wait is allowed 20 s here.
    ASSERT_TRUE(FramesUntil([&] { return !TimeManager::IsRequesting() && !world->IsRequesting(); }, 20.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Bounds around ten seconds: an early failure, such as a refused connection, falls below 9.
    EXPECT_GT(took, 9.0);
    EXPECT_LT(took, 15.0);
    EXPECT_FALSE(TimeManager::IsLoaded);
    EXPECT_FALSE(world->IsTimeLodaed);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Get Utc Time Async Error: "));
    // A timeout is reported with the same result as a connection that was refused.
    EXPECT_TRUE(log.Has(LogLevel::Error, "\n Result: ConnectionError"));
    http.Release();
}

TEST_F(GlobalTimeTest, OneWorldTimeClockLivesAndItIsKeptAcrossScenes) {
    // The newcomer has to remove itself within a frame, so this reference must not be used after
    // the next line.
    WorldTimeAPI& second = Engine::GameObject::Create("Second").AddComponent<WorldTimeAPI>();
    (void)second;
    Frames(1);
    EXPECT_EQ(WorldTimeAPI::Instance(), world);
    EXPECT_EQ(Engine::FindObjectsOfType<WorldTimeAPI>().size(), 1u);
    Engine::Scenes::Register("Other", [](Engine::Scene&) {});
    Engine::Scenes::Load("Other");
    // The original object must outlive the change of scene, so the same pointer is expected after
    // the old scene is gone.
    Frames(2);
    EXPECT_EQ(WorldTimeAPI::Instance(), world);
}

// Uses no fixture, so no WorldTimeAPI object exists after the loop is reset and the device clock
// runs normally. The answer must lie between a reading taken just before and 5 s later.
TEST(GlobalTimeWithoutClockObject, TheDeviceClockAnswers) {
    Engine::Loop::Reset();
    const DateTime before = DateTime::UtcNow();
    const DateTime now = GlobalTime::GetTime();
    EXPECT_GE(now, before);
    EXPECT_LT((now - before).TotalSeconds(), 5.0);
    EXPECT_FALSE(GlobalTime::HasNetworkTime());
}

}  // namespace
