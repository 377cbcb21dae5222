/*
 * Runs RestClient's calls against a loopback HTTP server and checks which callback gets the
 * outcome, what goes over the wire and what is logged. Each call yields a routine that is handed
 * to Engine::Routines::Start, and a Calls object records the callbacks it makes. Run advances
 * frames and so game time as well, while PumpUntil moves only the network; the time-out tests need
 * that difference to have the request at the server before the clock starts. Hooks set through
 * RestClient::Init are shared, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "backend/rest/RestClient.h"
#include "engine/time/Time.h"
#include "engine/web/HttpClient.h"
#include "engine/web/WebPump.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace Services::HTTP;
using Engine::Json;

namespace {

/// Every callback a call made.
struct Calls {
    std::vector<std::string> successes;
    std::vector<std::pair<std::string, std::int64_t>> server;
    std::vector<std::pair<std::string, std::int64_t>> internet;
    // Counts all three lists, so a wait on the total also ends when the wrong callback runs, and
    // the checks after it can say which one did.
    int Total() const { return static_cast<int>(successes.size() + server.size() + internet.size()); }
    // The callbacks made here and below keep a pointer to this object, so it must stay in place
    // until its requests have ended.
    RequestSuccess Success() {
        return [this](const std::string& body) { successes.push_back(body); };
    }
    RequestError Server() {
        return [this](const std::string& body, std::int64_t code) { server.emplace_back(body, code); };
    }
    RequestError Internet() {
        return [this](const std::string& body, std::int64_t code) { internet.emplace_back(body, code); };
    }
};

class RestClientTest : public EngineTest {
protected:
    // The hooks a test installs refer to its local variables, so they must not outlast it.
    ~RestClientTest() override { RestClient::Reset(); }

    /// Runs frames of 1/60 s until `done` holds or 5 s of real time pass.
    static bool Run(const std::function<bool()>& done, double seconds = 5.0) {
        // The limit is in real time because the server answers in real time, however fast the
        // frames run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            // Each pass is 1/60 s of game time but may take little more than 1 ms of real time. A
            // request left hanging can thus reach its ten-second game-time limit after some 600
            // passes, well inside the five real seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Pumps the network only (no frame, so no game time passes) until `done` holds.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::WebPump::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    LoopbackHttpServer server;
};

}  // namespace

TEST_F(RestClientTest, RoutesEveryReplyToExactlyOneCallback) {
    enum class To { Success, Server, Internet };
    // `code` is compared only for the server and internet callbacks; the 0 in success rows is not
    // checked.
    struct Case {
        const char* path;
        bool withInternet;
        To to;
        std::int64_t code;
    };
    // A 200 reply goes to the server callback when its errorCode is a negative integer, which then
    // replaces the HTTP status as the code. Text, fractions and values past the signed range do
    // not count: 18446744073709551615 would turn into -1 if cast to 64 signed bits, yet must be a
    // success. A 200 with plain text goes to the server callback with 200. Among the failures, 404
    // and 503 go to the internet callback, or to the server one if none was given, as the second
    // 503 row shows.
    const Case cases[] = {
        {"/status/200", true, To::Success, 0},
        {"/status/200?body={\"errorCode\":-3}", true, To::Server, -3},
        {"/status/200?body={\"errorCode\":0}", true, To::Success, 0},
        {"/status/200?body={\"errorCode\":9223372036854775808}", true, To::Success, 0},  // past the signed 64-bit range
        {"/status/200?body={\"errorCode\":18446744073709551615}", true, To::Success, 0},
        {"/status/200?body={\"errorCode\":-9223372036854775808}", true, To::Server, INT64_MIN},
        {"/status/200?body={\"errorCode\":-2.5}", true, To::Success, 0},
        {"/status/201?body={\"errorCode\":\"-1\"}", true, To::Success, 0},
        {"/status/200?body=[]", true, To::Success, 0},
        {"/status/200?body=plain%20text&type=text/plain", true, To::Server, 200},
        {"/status/500?body=oops", true, To::Server, 500},
        {"/status/503?body=busy", true, To::Internet, 503},
        {"/status/503?body=busy", false, To::Server, 503},
        {"/status/404", true, To::Internet, 404},
        {"/status/302", true, To::Server, 302},
        {"/status/304", true, To::Server, 304},
    };
    for (const Case& c : cases) {
        Calls calls;
        Engine::Routines::Start(RestClient::PUT(server.Url(c.path), Json{{"room", 1}}, calls.Success(), calls.Server(),
                                                c.withInternet ? calls.Internet() : RequestError{}));
        ASSERT_TRUE(Run([&] { return calls.Total() > 0; })) << c.path;
        // Further frames after the first callback give a second one the chance to appear and fail
        // the count.
        Frames(3);
        ASSERT_EQ(calls.Total(), 1) << c.path;
        switch (c.to) {
            case To::Success: EXPECT_EQ(calls.successes.size(), 1u) << c.path; break;
            case To::Server:
                ASSERT_EQ(calls.server.size(), 1u) << c.path;
                EXPECT_EQ(calls.server[0].second, c.code) << c.path;
                break;
            case To::Internet:
                ASSERT_EQ(calls.internet.size(), 1u) << c.path;
                EXPECT_EQ(calls.internet[0].second, c.code) << c.path;
                break;
        }
    }
}

TEST_F(RestClientTest, RepliesKeepTheirBodies) {
    Calls calls;
    Engine::Routines::Start(RestClient::PUT(server.Url("/status/200"), Json::object(), calls.Success(), calls.Server(), calls.Internet()));
    Engine::Routines::Start(RestClient::PUT(server.Url("/status/200?body={\"errorCode\":-3}"), Json::object(), calls.Success(),
                                            calls.Server(), calls.Internet()));
    Engine::Routines::Start(
        RestClient::PUT(server.Url("/status/503?body=busy"), Json::object(), calls.Success(), calls.Server(), calls.Internet()));
    // The three requests run at once and may finish in any order; each one lands in a different
    // list, so the checks do not depend on it.
    ASSERT_TRUE(Run([&] { return calls.Total() == 3; }));
    EXPECT_EQ(calls.successes, std::vector<std::string>{""});
    EXPECT_EQ(calls.server[0], (std::pair<std::string, std::int64_t>{"{\"errorCode\":-3}", -3}));
    EXPECT_EQ(calls.internet[0], (std::pair<std::string, std::int64_t>{"busy", 503}));
}

TEST_F(RestClientTest, LogLinesShowABoundedPrefixOfLongBodies) {
    const std::string body(200000, 'x');
    server.PutFile("long.txt", body);
    Engine::LogCapture log;
    Calls calls;
    // The long text travels out in this request and back in the next one, so both directions of
    // logging are covered.
    Engine::Routines::Start(
        RestClient::PUT(server.Url("/status/200"), Json{{"pad", body}}, calls.Success(), calls.Server(), calls.Internet()));
    Engine::Routines::Start(RestClient::GET(server.Url("/files/long.txt"), calls.Success(), calls.Server()));
    ASSERT_TRUE(Run([&] { return calls.Total() == 2; }));
    EXPECT_EQ(calls.successes.size(), 1u);
    ASSERT_EQ(calls.server.size(), 1u);  // not JSON: the server callback, with the whole body
    EXPECT_EQ(calls.server[0].first, body);
    // This size belongs to the GET reply: the PUT body is longer than 200000 bytes, since it wraps
    // the text in {"pad": ...}.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Log, "... (200000 bytes)"));
    // The 512 extra bytes leave room for the words and the address around the excerpt.
    for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.text.size(), Engine::Log::kExcerptBytes + 512) << e.text.substr(0, 80);
}

TEST_F(RestClientTest, NoAnswerAtAllGoesToTheInternetCallback) {
    Calls calls;
    // Counts on nothing listening at port 1 of this machine. With no HTTP status to pass on, the
    // code is 0.
    Engine::Routines::Start(RestClient::DELETE("http://127.0.0.1:1/room/s1/r1", calls.Success(), calls.Server(), calls.Internet()));
    ASSERT_TRUE(Run([&] { return calls.Total() > 0; }));
    ASSERT_EQ(calls.internet.size(), 1u);
    EXPECT_EQ(calls.internet[0].second, 0);
}

TEST_F(RestClientTest, PutSendsIndentedJsonWithJsonHeaders) {
    Calls calls;
    const Json args = {{"roomId", "r1"}, {"players", {1, 2}}, {"state", {{"open", true}}}};
    Engine::LogCapture log;
    Engine::Routines::Start(RestClient::PUT(server.Url("/echo"), args, calls.Success(), calls.Server(), calls.Internet()));
    ASSERT_TRUE(Run([&] { return calls.Total() > 0; }));
    EXPECT_EQ(calls.successes, std::vector<std::string>{R"({"ok":true})"});
    // The server's thread writes these fields, so they are read under its lock.
    std::lock_guard lock(server.mutex);
    EXPECT_EQ(server.lastMethod, "PUT");
    // Members keep the order in which they were given: roomId comes before players, which sorting
    // by name would reverse.
    EXPECT_EQ(server.lastBody,
              "{\n  \"roomId\": \"r1\",\n  \"players\": [\n    1,\n    2\n  ],\n  \"state\": {\n    \"open\": true\n  }\n}");
    EXPECT_EQ(server.lastHeaders.find("content-type")->second, "application/json");
    EXPECT_EQ(server.lastHeaders.find("accept")->second, "application/json");
    // The arguments are logged in two forms: compact on this line, and indented as sent on the PUT
    // line.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Log, "Request at: " + server.Url("/echo") + " with args: {\"roomId\":\"r1\""));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Log, "PUT {\n  \"roomId\""));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Log, "Response at: " + server.Url("/echo") + " with args: {\"ok\":true}"));
}

TEST_F(RestClientTest, GetBuildsItsQueryAndHeadersFromArgumentsAndLogsTheArguments) {
    Engine::LogCapture log;
    Calls calls;
    // Numbers in the query and the headers are turned into text: n arrives as 3 and x-count as
    // "2".
    Engine::Routines::Start(RestClient::GET(server.Url("/echo"), Json{{"id", "a%20b"}, {"n", 3}}, calls.Success(), calls.Server(),
                                            calls.Internet(), Json{{"x-token-name", "v1"}, {"x-count", 2}}));
    ASSERT_TRUE(Run([&] { return calls.Total() > 0; }));
    ASSERT_EQ(calls.successes.size(), 1u);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Log, "Request at: " + server.Url("/echo?id=a%20b&n=3") + " with args: {\"id\":\"a%20b\",\"n\":3}"));
    std::lock_guard lock(server.mutex);
    EXPECT_EQ(server.lastTarget, "/echo?id=a%20b&n=3");  // the caller's text, not escaped again
    EXPECT_EQ(server.lastHeaders.find("x-token-name")->second, "v1");
    EXPECT_EQ(server.lastHeaders.find("x-count")->second, "2");
}

class RestClientWatchTest : public RestClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestClientWatchTest, AnswerMissingForTenSecondsOfGameTimeTimesOutOnce) {
    Calls calls;
    const std::string method = GetParam();
    if (method == "PUT")
        Engine::Routines::Start(RestClient::PUT(server.Url("/hang"), Json::object(), calls.Success(), calls.Server(), calls.Internet()));
    else
        Engine::Routines::Start(RestClient::DELETE(server.Url("/hang"), calls.Success(), calls.Server(), calls.Internet()));
    // No frame may run before the request is at the server, or the time-out would have started
    // counting too early for the limits below.
    ASSERT_TRUE(PumpUntil([&] { return server.Hanging() == 1; }));
    // 9.8 s stay under the limit of ten; 0.4 s more make 10.2 s and pass it.
    Engine::Loop::AdvanceSeconds(9.8, 0.1);
    EXPECT_EQ(calls.Total(), 0);
    Engine::Loop::AdvanceSeconds(0.4, 0.1);
    ASSERT_EQ(calls.Total(), 1);
    // A time-out reports 404 with this text although the server never answered, so the code alone
    // does not tell it from a real 404.
    EXPECT_EQ(calls.internet[0], (std::pair<std::string, std::int64_t>{"Request time out", 404}));
    EXPECT_EQ(Engine::HttpClient::ActiveCount(), 0);
    // Lets the held request answer late, when nobody should be told of it any more.
    server.Release();
    // The condition is never true, so this just runs frames for 0.3 s; its false result is
    // expected.
    Run([] { return false; }, 0.3);
    EXPECT_EQ(calls.Total(), 1);
}

INSTANTIATE_TEST_SUITE_P(Methods, RestClientWatchTest, ::testing::Values("PUT", "DELETE"));

TEST_F(RestClientTest, TimeOutPrefersTheInternetCallbackThenTheServerOne) {
    Calls calls;
    // With an empty internet callback the time-out falls to the server callback, still with code
    // 404.
    Engine::Routines::Start(RestClient::PUT(server.Url("/hang"), Json::object(), calls.Success(), calls.Server(), RequestError{}));
    ASSERT_TRUE(PumpUntil([&] { return server.Hanging() == 1; }));
    Engine::Loop::AdvanceSeconds(10.5, 0.1);
    ASSERT_EQ(calls.server.size(), 1u);
    EXPECT_EQ(calls.server[0].second, 404);
}

TEST_F(RestClientTest, StoppedRoutineAbandonsItsRequest) {
    Calls calls;
    const Engine::RoutineHandle handle =
        Engine::Routines::Start(RestClient::PUT(server.Url("/hang"), Json::object(), calls.Success(), calls.Server(), calls.Internet()));
    ASSERT_TRUE(Run([&] { return server.Hanging() == 1; }));
    handle.Stop();
    // No frame has run since Stop, so the request must be dropped within that call.
    EXPECT_EQ(Engine::HttpClient::ActiveCount(), 0);
    server.Release();
    Run([] { return false; }, 0.3);
    // Stopping is silent: neither an error nor the late answer reaches a callback.
    EXPECT_EQ(calls.Total(), 0);
}

TEST_F(RestClientTest, ThrowingSuccessCallbackEndsInTheServerCallback) {
    Calls calls;
    // The exception must not escape into the frame loop. It ends in the server callback, which
    // gets the reply's own body and status, "{}" and 200, and not the exception's text.
    Engine::Routines::Start(RestClient::PUT(
        server.Url("/status/200?body={}"), Json::object(), [](const std::string&) { throw std::runtime_error("bad reply"); },
        calls.Server(), calls.Internet()));
    ASSERT_TRUE(Run([&] { return calls.Total() > 0; }));
    ASSERT_EQ(calls.server.size(), 1u);
    EXPECT_EQ(calls.server[0], (std::pair<std::string, std::int64_t>{"{}", 200}));
}

TEST_F(RestClientTest, HooksShowLoadingAndErrorsWhenAsked) {
    int shown = 0, hidden = 0;
    std::vector<std::int64_t> popups;
    RestClient::Init([&] { ++shown; }, [&] { ++hidden; }, [&](std::int64_t code) { popups.push_back(code); });
    Calls calls;
    // Neither error callback is given here; the default options send the 503 to the error hook and
    // show and hide the loading display once each.
    Engine::Routines::Start(RestClient::DELETE(server.Url("/status/503"), calls.Success(), RequestOptionalArguments::Default()));
    ASSERT_TRUE(Run([&] { return !popups.empty(); }));
    EXPECT_EQ(popups, std::vector<std::int64_t>{503});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    Engine::Routines::Start(RestClient::DELETE(server.Url("/status/200"), calls.Success()));  // no options: no loading hooks
    ASSERT_TRUE(Run([&] { return calls.Total() == 1; }));
    EXPECT_EQ(shown, 1);
}

TEST_F(RestClientTest, FileCallsCarryBytes) {
    std::string bytes;
    Calls calls;
    // Plain bytes are a success for this call, whereas a PUT answered 200 with plain text ends in
    // the server callback. The bytes go to a local variable, so only the upload below adds to the
    // total of `calls`.
    Engine::Routines::Start(RestClient::GETFILE(
        server.Url("/status/200?body=abc&type=application/octet-stream"), [&](const std::string& d) { bytes = d; }, calls.Server(),
        calls.Internet()));
    Engine::Routines::Start(
        RestClient::POSTBINARY(server.Url("/echo"), std::string("\0\1", 2), "run.gz", calls.Success(), calls.Server(), calls.Internet()));
    ASSERT_TRUE(Run([&] { return !bytes.empty() && calls.Total() == 1; }));
    EXPECT_EQ(bytes, "abc");
    std::lock_guard lock(server.mutex);
    // The upload arrives as a form file under the name "data", and the given name becomes its
    // filename.
    ASSERT_EQ(server.lastFiles.count("data"), 1u);
    EXPECT_EQ(server.lastFiles.find("data")->second.filename, "run.gz");
    EXPECT_EQ(server.lastFiles.find("data")->second.content, std::string("\0\1", 2));
}
