/*
 * Runs TcpClient::ReadToEnd over real loopback sockets. A test sets how the server behaves, starts
 * an exchange, then runs frames until the callback has come, as the result is delivered from the
 * frames and not from inside the call. The returned handle owns the exchange, so it is held in a
 * local until the callback has run; dropping it earlier cancels.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/web/TcpClient.h"
#include "engine/web/WebPump.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/web/TcpTestServer.h"

using Engine::TcpClient;
using Engine::TcpRequest;
using Engine::TcpResponse;

namespace {

class TcpClientTest : public EngineTest {
protected:
    TcpRequest To(int port, double timeout = 5.0) {
        TcpRequest r;
        r.host = "127.0.0.1";
        r.port = port;
        r.timeoutSeconds = timeout;
        return r;
    }

    TcpTestServer server;
};

TEST_F(TcpClientTest, TheAnswerIsReadToItsEndAndHandedOverOnceOnTheMainThread) {
    // The newlines at both ends must survive, so an answer that was trimmed would fail the
    // comparison.
    const std::string daytime = "\n60262 23-11-14 22:13:20 00 0 0 123.4 UTC(NIST) * \n";
    server.Answer(daytime);
    int calls = 0;
    std::optional<TcpResponse> got;
    std::thread::id thread;
    TcpRequest request = To(server.port);
    request.send = "hello";
    const auto transfer = TcpClient::ReadToEnd(request, [&](const TcpResponse& r) {
        ++calls;
        got = r;
        thread = std::this_thread::get_id();
    });
    EXPECT_EQ(calls, 0);  // never inside the call
    ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
    // Three more frames give a second callback the chance to show up in the count.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_FALSE(got->Failed()) << got->error;
    EXPECT_EQ(got->bytes, daytime);
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_EQ(transfer->Response().bytes, daytime);
    EXPECT_EQ(server.Received(), std::vector<std::string>{"hello"});
    EXPECT_EQ(TcpClient::ActiveCount(), 0);
}

TEST_F(TcpClientTest, FailuresEndTheExchangeWithAnError) {
    struct Case {
        const char* what;
        // A function, so that a case sets up the shared server only when its turn comes; built
        // with the table, the Hold and Answer calls would all run before the first exchange.
        std::function<TcpRequest()> request;
        bool timedOut;
        std::string bytes;
    };
    const Case cases[] = {
        {"a peer that never closes, past the time-out",
         [&] {
             server.Hold();
             return To(server.port, 0.3);
         },
         true, ""},
        {"nobody listening",
         [&] {
             TcpRequest r = To(server.port);
             r.port = 1;  // a privileged port nothing listens on here
             return r;
         },
         false, ""},
        {"an answer longer than allowed",
         [&] {
             server.Answer(std::string(5000, 'x'));
             TcpRequest r = To(server.port);
             r.maxBytes = 100;
             return r;
         },
         false, ""},
        {"no host",
         [&] {
             TcpRequest r = To(server.port);
             r.host.clear();
             return r;
         },
         false, ""},
        {"a port out of range",
         [&] {
             TcpRequest r = To(server.port);
             // Port numbers have 16 bits, so 70000 must be refused and not cut down to 4464.
             r.port = 70000;
             return r;
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        TcpResponse got;
        const auto transfer = TcpClient::ReadToEnd(c.request(), [&](const TcpResponse& r) {
            ++calls;
            got = r;
        });
        // Holds for the missing host and the bad port too: even a request that cannot be started
        // reports its error later, from a frame.
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
        EXPECT_TRUE(got.Failed());
        EXPECT_EQ(got.timedOut, c.timedOut) << got.error;
    }
}

TEST_F(TcpClientTest, ADroppedHandleClosesTheConnectionAndCallsNobody) {
    server.Hold();
    int calls = 0;
    auto transfer = TcpClient::ReadToEnd(To(server.port), [&](const TcpResponse&) { ++calls; });
    // Waits for the server to accept, so that the reset below hits an open connection and not one
    // still being made.
    ASSERT_TRUE(FramesUntil([&] { return server.Accepted() > 0; }));
    transfer.reset();
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TcpClient::ActiveCount(), 0);

    // The client goes on serving later exchanges.
    server.Answer("later");
    std::string got;
    const auto next = TcpClient::ReadToEnd(To(server.port), [&](const TcpResponse& r) { got = r.bytes; });
    // The text becomes non-empty only when bytes arrive, so an exchange that failed without any
    // would not end this wait.
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "later");
}

}  // namespace
