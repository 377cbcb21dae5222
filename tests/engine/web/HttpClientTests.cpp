/*
 * Runs the HTTP client against a server on the loopback address and checks answers, failures,
 * limits and abandoned requests. Send returns a handle, and the answer arrives through a callback
 * while the test thread pumps WebPump, so a test must keep pumping to see anything. Fetch wraps
 * that into one blocking call; tests that need the handle itself use Send and PumpUntil. What the
 * server saw is read under its mutex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/web/HttpClient.h"
#include "engine/web/WebPump.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDataFolder.h"

using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;

namespace {

// The condition is checked before the first pump, so one that already holds returns at once. The
// limit is real time, and a condition that is always false turns the call into a fixed wait during
// which late callbacks can still arrive.
bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Engine::WebPump::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> got;
    // The handle has to live until the answer is in, because dropping it abandons the request. If
    // the wait fails, the test is marked as failed and an empty response is returned.
    auto transfer = HttpClient::Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(transfer->IsDone());
    return got.value_or(HttpResponse{});
}

HttpRequest Request(const std::string& method, const std::string& url, double timeoutSeconds = 0) {
    HttpRequest r;
    r.method = method;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

// The comparison is exact, so the lower-case name asked for below must be how the client delivers
// it. A missing header gives an empty string.
std::string Header(const HttpResponse& r, const std::string& name) {
    for (const auto& [n, v] : r.headers)
        if (n == name) return v;
    return "";
}

}  // namespace

TEST(HttpClient, TellsStatusesFromTransportErrors) {
    LoopbackHttpServer server;
    const HttpResponse ok = Fetch(Request("GET", server.Url("/status/200?body=hello&type=text/plain")));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_FALSE(ok.IsTransportError());
    EXPECT_EQ(Header(ok, "content-type"), "text/plain");

    // A 302 comes back as 302: the client reports the redirect and doesn't follow it.
    for (const long status : {204L, 302L, 404L, 500L, 503L}) {
        const HttpResponse r = Fetch(Request("GET", server.Url("/status/" + std::to_string(status))));
        EXPECT_EQ(r.status, status);
        EXPECT_FALSE(r.IsTransportError()) << status;  // a status is an answer, not a transport error
    }

    // Nothing listens on port 1 of the loopback address.
    const HttpResponse refused = Fetch(Request("GET", "http://127.0.0.1:1/"));
    EXPECT_TRUE(refused.IsTransportError());
    // Status 0 means no answer at all, and timedOut stays false so that a refusal can be told from
    // a time-out.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.timedOut);
}

TEST(HttpClient, SendsMethodsHeadersAndBodies) {
    LoopbackHttpServer server;
    for (const char* method : {"PUT", "POST", "DELETE"}) {
        HttpRequest request = Request(method, server.Url("/echo"));
        request.headers = {{"content-type", "application/json"}, {"x-extra", "1"}};
        request.body = "{\"a\":1}";
        const HttpResponse r = Fetch(request);
        EXPECT_EQ(r.status, 200) << method;
        // The handler writes these fields on another thread. The lock ends with each pass of the
        // loop, since holding it during the next Fetch would block the server's handler.
        std::lock_guard lock(server.mutex);
        EXPECT_EQ(server.lastMethod, method);
        EXPECT_EQ(server.lastBody, "{\"a\":1}") << method;
        EXPECT_EQ(server.lastHeaders.find("x-extra")->second, "1");
        EXPECT_EQ(server.lastHeaders.find("Content-Type")->second, "application/json");
        // An Expect header would ask the server for its consent before the body is sent, which can
        // cost a wait.
        EXPECT_EQ(server.lastHeaders.count("Expect"), 0u);
    }
    HttpRequest upload = Request("POST", server.Url("/echo"));
    // The length is given because the content begins with a zero byte; without it the string would
    // be empty.
    upload.form = Engine::HttpFormFile{"data", "run.bin", std::string("\0\1\2", 3)};
    const HttpResponse form = Fetch(upload);
    EXPECT_EQ(form.status, 200);
    std::lock_guard lock(server.mutex);
    ASSERT_EQ(server.lastFiles.count("data"), 1u);
    EXPECT_EQ(server.lastFiles.find("data")->second.filename, "run.bin");
    EXPECT_EQ(server.lastFiles.find("data")->second.content, std::string("\0\1\2", 3));
}

TEST(HttpClient, RequestTimeOutIsATransportError) {
    LoopbackHttpServer server;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = Fetch(Request("GET", server.Url("/hang"), 0.2));
    EXPECT_TRUE(r.IsTransportError());
    EXPECT_TRUE(r.timedOut);
    // The bound is far above the 0.2 s asked for, to allow for a slow machine, but below the 5 s
    // after which Fetch itself gives up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HttpClient, DroppingTheHandleAbandonsTheRequest) {
    LoopbackHttpServer server;
    bool called = false;
    auto transfer = HttpClient::Send(Request("GET", server.Url("/hang")), [&](const HttpResponse&) { called = true; });
    // Waiting for the server to hold the request makes sure that the drop hits one in flight.
    ASSERT_TRUE(PumpUntil([&] { return server.Hanging() == 1; }));
    EXPECT_EQ(HttpClient::ActiveCount(), 1);
    transfer.reset();
    // The count falls with the reset itself, with no pump in between.
    EXPECT_EQ(HttpClient::ActiveCount(), 0);
    // The held answer is now let go, and the short wait gives a wrong callback the chance to show
    // itself.
    server.Release();
    PumpUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called);
}

TEST(HttpClient, WritesABodyToAFileAndReportsItsProgress) {
    LoopbackHttpServer server;
    const std::string bytes(300000, 'x');
    server.PutFile("big.bin", bytes);
    // Slowed down, the body comes in several pieces; otherwise a single report could carry all of
    // it and the check for at least two would fail.
    server.Throttle(65536, 5);
    const Engine::Testing::TempFolder temp;
    const auto file = temp.path / "big.bin";
    HttpRequest request = Request("GET", server.Url("/files/big.bin"));
    request.bodyFile = file;
    std::vector<std::int64_t> received;
    std::string seen;
    std::int64_t expected = 0;
    request.onProgress = [&](std::string_view piece, std::int64_t got, std::int64_t total) {
        // The piece is only a view, so its bytes are copied here, during the call.
        seen.append(piece);
        received.push_back(got);
        expected = total;
    };
    const HttpResponse r = Fetch(request);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.empty());  // the body went to the file
    EXPECT_EQ(expected, 300000);
    ASSERT_GE(received.size(), 2u);
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
    EXPECT_EQ(received.back(), 300000);
    EXPECT_EQ(seen, bytes);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST(HttpClient, ABodyCutShortIsATransportErrorAndAnUnwritableFileFailsTheRequest) {
    LoopbackHttpServer server;
    server.PutFile("cut.bin", std::string(100000, 'y'), LoopbackHttpServer::FileFault::CutBody);
    const Engine::Testing::TempFolder temp;
    const auto file = temp.path / "cut.bin";
    HttpRequest request = Request("GET", server.Url("/files/cut.bin"));
    request.bodyFile = file;
    const HttpResponse cut = Fetch(request);
    EXPECT_TRUE(cut.IsTransportError());
    // The part that arrived stays in the file, so a caller can't take the file's existence as
    // success.
    EXPECT_LT(std::filesystem::file_size(file), 100000u);

    // Fetch took its own copy of the request, so only the path has to change. The failed open is
    // reported like other transport errors, with its reason in the text.
    request.bodyFile = "/nonexistent-folder/answer.bin";
    const HttpResponse unwritable = Fetch(request);
    EXPECT_TRUE(unwritable.IsTransportError());
    EXPECT_NE(unwritable.transportError.find("could not open"), std::string::npos);
}

TEST(HttpClient, AnAnswerPastTheBodyBoundIsRefusedWithALoggedError) {
    LoopbackHttpServer server;
    server.PutFile("at.bin", std::string(65536, 'a'));
    server.PutFile("past.bin", std::string(65537, 'b'));
    server.PutFile("large.bin", std::string(9 << 20, 'c'));  // past the shipped bound of 8 MiB
    const HttpResponse large = Fetch(Request("GET", server.Url("/files/large.bin")));
    EXPECT_TRUE(large.IsTransportError());
    EXPECT_TRUE(large.body.size() <= (8u << 20));

    // The bound is lowered between two requests of one process, so the client has to read the
    // setting anew and not just once. It is removed again before the checks, which keeps it from
    // reaching later tests.
    const std::string setting = Engine::Settings::EnvironmentName("http_max_body_bytes");
    ::setenv(setting.c_str(), "65536", 1);
    Engine::LogCapture log;
    const HttpResponse at = Fetch(Request("GET", server.Url("/files/at.bin")));
    const HttpResponse past = Fetch(Request("GET", server.Url("/files/past.bin")));
    ::unsetenv(setting.c_str());
    EXPECT_FALSE(at.IsTransportError());
    // The bound is inclusive: 65536 bytes pass, 65537 are refused.
    EXPECT_EQ(at.body.size(), 65536u);
    EXPECT_TRUE(past.IsTransportError());
    EXPECT_EQ(past.transportError, "the answer is larger than the client accepts");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "an answer of more than 65536 bytes (the setting http_max_body_bytes) was refused"), 1);
}
