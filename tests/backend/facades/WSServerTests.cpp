/*
 * Checks the facade that lists servers with their pings, compares versions, applies configuration
 * rows and reads the server time. For a list, the getServer reply is filtered by backend kind,
 * each remaining server with an ip is asked over HTTP for its external_ip, that address goes to
 * the fake pinger, and the sorted list reaches the callback. This runs on a host component over
 * many frames, so the tests run frames until the result is set. The version and configuration
 * tests write WSServer's shared fields, which outlive a test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "backend/facades/WSServer.h"
#include "engine/platform/Application.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

/// The login screen's stand-in: the component the measuring routine runs on.
class LoginHost : public Engine::Component {};

// Two servers are in play: the inherited one answers getServer, while `http` answers the address
// lookups that follow.
class ServerListTest : public FacadeTest {
protected:
    ServerListTest() { host = &Engine::GameObject::Create("Login").AddComponent<LoginHost>(); }

    // `ip` is where the external address is asked for, a host and port with an optional path, and
    // not the address that gets pinged.
    Json Server(const std::string& name, const std::string& ip, const std::string& env = "dev") {
        return {{"name", name}, {"status", "low"}, {"count", 3}, {"ip", ip}, {"env", env}};
    }
    /// Lists the servers of `reply` and runs frames until the measured list arrives.
    bool List(const Json& reply, double seconds = 10.0) {
        // Clearing the old result matters when a test lists twice; otherwise the second wait would
        // end at once on the first list. False means either that the call was refused or that no
        // list came in time.
        Answer("getServer", reply);
        result.reset();
        if (!WSServer::ListServer(*host, [this](const std::vector<DTOServerInfo>& s) { result = s; }, {})) return false;
        return Run([&] { return result.has_value(); }, seconds);
    }
    // Reads the result unchecked, so call it only once a list has arrived.
    std::vector<std::pair<std::string, int>> Pings() const {
        std::vector<std::pair<std::string, int>> out;
        for (const DTOServerInfo& s : *result) out.emplace_back(s.name, s.Ping);
        return out;
    }

    LoopbackHttpServer http;
    FakePinger pinger;
    Engine::Ref<LoginHost> host;
    // Empty optional means no list yet, which differs from a list with no servers in it.
    std::optional<std::vector<DTOServerInfo>> result;
};

}  // namespace

TEST_F(ServerListTest, KeepsTheServersOfTheBackendKind) {
    ASSERT_TRUE(List(Json::array({Server("L1", "", "live"), Server("L2", "", "live")})));
    EXPECT_TRUE(result->empty());  // a development backend shows no live server
    EXPECT_TRUE(log.Has(LogLevel::Log, "Begin get PING"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "Get ping success"));

    // A live backend keeps only "live" rows; both "dev" and "staging" are dropped. L1 has no ip to
    // ask, so it gets 2000.
    conn->serverType = ServerType::Live;
    ASSERT_TRUE(List(Json::array({Server("D1", "", "dev"), Server("L1", "", "live"), Server("S1", "", "staging")})));
    EXPECT_EQ(Pings(), (std::vector<std::pair<std::string, int>>{{"L1", 2000}}));
    EXPECT_EQ(result->front().status, "low");
    EXPECT_EQ(result->front().count, 3);
}

TEST_F(ServerListTest, UnreachableServersGet2000AndSortAfterMeasuredOnes) {
    http.Route("/fast", 200, R"({"external_ip":"10.0.0.8"})");
    http.Route("/bad", 200, "not json");
    pinger.answers["10.0.0.8"] = {80, 3};
    ASSERT_TRUE(List(Json::array({Server("NoIp", ""), Server("Missing", http.HostPort() + "/missing"),
                                  Server("Bad", http.HostPort() + "/bad"), Server("Fast", http.HostPort() + "/fast")})));
    // Servers that tie at 2000 keep their order from the reply: NoIp, Missing, Bad.
    EXPECT_EQ(Pings(), (std::vector<std::pair<std::string, int>>{{"Fast", 80}, {"NoIp", 2000}, {"Missing", 2000}, {"Bad", 2000}}));
    EXPECT_EQ(http.Asked(), (std::vector<std::string>{"/missing", "/bad", "/fast"}));  // none for the empty ip
    EXPECT_EQ(pinger.started, std::vector<std::string>{"10.0.0.8"});                   // nor a ping after the 404
}

TEST_F(ServerListTest, AZeroPingIsMeasuredAgainThreeTimesThenCounts2000) {
    http.Route("/here", 200, R"({"external_ip":"127.0.0.1"})");
    pinger.answers["127.0.0.1"] = {0, 1};
    ASSERT_TRUE(List(Json::array({Server("Local", http.HostPort() + "/here")})));
    EXPECT_EQ(Pings(), (std::vector<std::pair<std::string, int>>{{"Local", 2000}}));
    // One first measurement and three repeats make four pings and four lookups, but only the
    // repeats log this line.
    EXPECT_EQ(log.Count(LogLevel::Log, "ReGetPing"), 3);
    EXPECT_EQ(pinger.started.size(), 4u);
    EXPECT_EQ(http.Asked().size(), 4u);  // each repeat asks for the address again
}

TEST_F(ServerListTest, AServerAtTheFakeBackendsOwnAddressIsMeasured) {
    // The fake backend replaces {port} with its own port, as the ip check below confirms. The List
    // helper is not used because it would script getServer through Answer instead.
    server.Reply("getServer", {{"mode", "json"}, {"value", Json::array({Server("Dev", "127.0.0.1:{port}")})}});
    pinger.answers["127.0.0.1"] = {15, 1};
    ASSERT_TRUE(WSServer::ListServer(*host, [this](const std::vector<DTOServerInfo>& s) { result = s; }, {}));
    ASSERT_TRUE(Run([&] { return result.has_value(); }, 10.0));
    EXPECT_EQ(result->front().ip, "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(Pings(), (std::vector<std::pair<std::string, int>>{{"Dev", 15}}));
}

// The parameter is the length of one frame in seconds.
class PingWaitTest : public ServerListTest, public ::testing::WithParamInterface<double> {};

TEST_P(PingWaitTest, APingThatNeverEndsGives2000AfterAbout100Frames) {
    http.Route("/here", 200, R"({"external_ip":"10.1.1.1"})");
    Answer("getServer", Json::array({Server("Silent", http.HostPort() + "/here")}));
    ASSERT_TRUE(WSServer::ListServer(*host, [this](const std::vector<DTOServerInfo>& s) { result = s; }, {}));
    ASSERT_TRUE(Run([&] { return pinger.started.size() == 1; }));
    // Run may already have polled the ping in its last frames, so those polls are added to the
    // lower bound below.
    const int pollsBefore = *pinger.polls;
    int frames = 0;
    // The limit of 400 lets the test fail instead of looping forever if no list comes.
    while (!result && frames < 400) {
        Engine::Loop::Frame(GetParam());
        ++frames;
    }
    ASSERT_TRUE(result.has_value());
    // The same bounds hold for both frame lengths, so the wait is counted in frames and not in
    // time: 100 frames are 2 s at 0.02 but 50 s at 0.5.
    EXPECT_GE(frames + pollsBefore, 99);
    EXPECT_LE(frames, 102);
    EXPECT_EQ(Pings(), (std::vector<std::pair<std::string, int>>{{"Silent", 2000}}));
    EXPECT_TRUE(log.Has(LogLevel::Log, "Wait ping 2"));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, PingWaitTest, ::testing::Values(0.02, 0.5));

TEST_F(ServerListTest, ADestroyedHostStopsTheMeasuringAndCallsNothing) {
    http.Route("/here", 200, R"({"external_ip":"10.1.1.1"})");
    Answer("getServer", Json::array({Server("Silent", http.HostPort() + "/here")}));
    ASSERT_TRUE(WSServer::ListServer(*host, [this](const std::vector<DTOServerInfo>& s) { result = s; }, {}));
    ASSERT_TRUE(Run([&] { return pinger.started.size() == 1; }));
    // The ping has started by now, so the host disappears in the middle of the wait.
    Engine::DestroyNow(host->GetGameObject());
    // This is about twice the wait after which a silent ping counts as 2000, so a routine still
    // running would have delivered its list.
    Engine::Loop::Advance(200, 0.02);
    EXPECT_FALSE(result.has_value());
}

TEST_F(ServerListTest, FailuresReachTheCallerAndAMalformedListMeasuresNothing) {
    Refuse("getServer", 500);
    std::vector<int> failures;
    WSServer::ListServer(*host, {}, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{500});

    // A count given as text makes the whole list malformed: the callback does not run, and the
    // missing log line shows that measuring never began.
    Answer("getServer", Json::array({{{"name", "A"}, {"count", "three"}}}));
    WSServer::ListServer(*host, [this](const std::vector<DTOServerInfo>& s) { result = s; }, {});
    ASSERT_TRUE(Settle());
    Frames(10);
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(log.Has(LogLevel::Log, "Begin get PING"));
}

TEST(WSServerVersions, PartsCompareAsNumbersUpToTheThird) {
    struct Case {
        const char* app;
        const char* configured;
        bool below;
    };
    // Parts compare as numbers, so 1.9.5 is below 1.10.0 because 9 < 10, though as text it would
    // not be. A missing part counts as 0, making 1.2 and 1.2.0 equal; a fourth part is ignored;
    // 1.x.0 is below 1.1, as it is if x reads as 0. Nothing is below an empty configured version.
    const Case cases[] = {
        {"1.2.0", "1.2", false},   {"1.1.9", "1.2", true},  {"1.9.5", "1.10.0", true},     {"1.10.0", "1.9.5", false},
        {"2.0", "1.99.99", false}, {"1.2.3", "", false},    {"1.2.3.1", "1.2.3.9", false}, {"1.x.0", "1.1", true},
        {"1.2.0", "1.2.0", false}, {"1.2", "1.2.0", false}, {"1.2.3", "1.2.10", true},     {"1.3.0", "1.2.9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WSServer::IsBelow(c.app, c.configured), c.below) << c.app << " vs " << c.configured;

    Engine::Application::SetVersion("1.2.0");
    // App 1.2.0 equals the minimum 1.2, so no update is forced, but it is below the maximum 1.3,
    // so one is available.
    WSServer::MinVersion = "1.2";
    WSServer::MaxVersion = "1.3";
    EXPECT_FALSE(WSServer::CheckForceUpdate());
    EXPECT_TRUE(WSServer::HaveUpdateVersion());
    // Empty limits switch both checks off, and they also clear the shared fields for later tests.
    WSServer::MinVersion = WSServer::MaxVersion = "";
    EXPECT_FALSE(WSServer::CheckForceUpdate());
    EXPECT_FALSE(WSServer::HaveUpdateVersion());
    Engine::Application::ResetForTests();
}

TEST_F(FacadeTest, ConfigurationRowsApplyInOrderAndAMissingIdStopsTheReply) {
    // Both flags start as the opposite of what the reply holds, so the checks cannot pass on
    // leftover values.
    WSServer::EnableGC = true;
    WSServer::EnableMaintenance = false;
    const Json maintenance = {{"db_id", "maintenance"},
                              {"enable", true},
                              {"dev", true},
                              {"live", false},
                              {"message", "Back soon"},
                              {"time-begin", {{"_seconds", 100}, {"_nanoseconds", 5}}},
                              {"time-end", {{"_seconds", 200}, {"_nanoseconds", 0}}},
                              {"version", "1.2.0"}};
    // The unknown row is skipped without stopping the rest: the maintenance and version rows after
    // it must still apply.
    Answer("getConfigs", Json::array({{{"db_id", "gc"}, {"enable", false}},
                                      {{"db_id", "unknownRow"}, {"x", 1}},
                                      maintenance,
                                      {{"db_id", "version"}, {"min", "1.1"}, {"max", "1.4"}},
                                      {{"db_id", "appsflyerTracking"}, {"enable", false}}}));
    int done = 0, failed = 0;
    WSServer::GetConfigs([&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(Run([&] { return done > 0; }));
    EXPECT_FALSE(WSServer::EnableGC);
    EXPECT_TRUE(WSServer::EnableMaintenance);
    EXPECT_TRUE(WSServer::IsMaintenanceDev);
    EXPECT_FALSE(WSServer::IsMaintenanceLive);
    EXPECT_EQ(WSServer::MaintenanceMessage.value_or(""), "Back soon");
    EXPECT_EQ(WSServer::MaintenanceBegin->_seconds, 100);
    EXPECT_EQ(WSServer::MaintenanceBegin->_nanoseconds, 5);
    EXPECT_EQ(WSServer::MaintenanceEnd->_seconds, 200);
    EXPECT_EQ(WSServer::MainternanceVersion, "1.2.0");
    EXPECT_EQ(WSServer::MinVersion, "1.1");
    EXPECT_EQ(WSServer::MaxVersion, "1.4");
    EXPECT_FALSE(WSServer::EnableAppsflyerTracking);
    EXPECT_TRUE(log.Has(LogLevel::Log, "Get config done!"));

    // The middle row has no db_id. EnableGC goes from false to true before it, the tracking row
    // after it is not reached, and neither callback runs, hence Settle instead of a wait on a
    // counter.
    Answer("getConfigs",
           Json::array({{{"db_id", "gc"}, {"enable", true}}, {{"enable", false}}, {{"db_id", "pivraTracking"}, {"enable", false}}}));
    WSServer::EnablePivraTracking = true;
    WSServer::GetConfigs([&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WSServer::EnableGC);             // the row before the bad one was applied
    EXPECT_TRUE(WSServer::EnablePivraTracking);  // the one after it was not
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);

    Refuse("getConfigs", 77);
    WSServer::GetConfigs([&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(Run([&] { return failed > 0; }));
    EXPECT_EQ(done, 1);
}

TEST_F(FacadeTest, ServerTimeIsTheReplysSeconds) {
    // The number does not fit in 32 bits, so narrowing it anywhere on the way would change it.
    // Zero marks "not arrived yet" in the wait below.
    Answer("getTimeServer", {{"time", 1700000000123LL}});
    std::int64_t time = 0;
    WSServer::GetTimeServer([&](std::int64_t t) { time = t; }, {});
    ASSERT_TRUE(Run([&] { return time != 0; }));
    EXPECT_EQ(time, 1700000000123LL);
}
