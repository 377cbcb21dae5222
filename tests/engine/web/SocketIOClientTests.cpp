/*
 * Checks the Socket.IO client against a test server: connecting, events, acknowledgements,
 * reconnecting, time-outs and TLS. Client callbacks run while the test pumps WebPump or, in one
 * test, runs engine frames, so PumpUntil drives nearly every step. The server is told in advance
 * how to answer an event with Reply, is made to send one with Command, and lists what it received
 * in EventsNamed. Recorder keeps the connection events that happen after it is attached, and
 * several counts depend on that moment.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Loop.h"
#include "engine/web/SocketIOClient.h"
#include "engine/web/WebPump.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/support/TempDataFolder.h"

using Engine::Json;
using Engine::SocketIOClient;
using Engine::SocketIOOptions;
using Engine::SocketIOState;

namespace {

// Copies a binary JSON value into a string for comparison. The value has to be binary: get_binary
// throws on another type.
std::string Bytes(const Json& binary) { return std::string(binary.get_binary().begin(), binary.get_binary().end()); }

/// A client of the test server with its connection events recorded.
struct Recorder {
    // The handlers capture this, so a recorder must not be copied or moved while its client can
    // call them. Attached to a client that is already connected, it starts with connects at 0.
    explicit Recorder(SocketIOClient& client) {
        client.On("connect", [this](const Json&) { ++connects; });
        client.On("disconnect", [this](const Json& a) { disconnects.push_back(a[0].get<std::string>()); });
        client.On("reconnect", [this](const Json& a) { reconnects.push_back(a[0].get<int>()); });
        client.On("connect_error", [this](const Json& a) { errors.push_back(a[0].get<std::string>()); });
    }
    int connects = 0;
    // The first argument of each event is what is kept: the reason of a disconnect, the attempt
    // number of a reconnect and the text of an error.
    std::vector<std::string> disconnects;
    std::vector<int> reconnects;
    std::vector<std::string> errors;
};

// Each test gets a server of its own, so scripted replies and recorded events don't carry over.
class SocketIOClientTest : public ::testing::Test {
protected:
    explicit SocketIOClientTest(std::vector<std::string> serverArgs = {}) : server(std::move(serverArgs)) {}

    // WaitFor runs the given step while it waits. Called without a step, as some tests do on
    // purpose, it waits for the server and leaves the client unpumped.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 15.0) {
        return server.WaitFor(done, seconds, [] { Engine::WebPump::Pump(); });
    }

    // Returns a client on the heap, so that a test can destroy it at a chosen moment. A failed
    // connection marks the test as failed but still returns the client.
    std::unique_ptr<SocketIOClient> Connected(SocketIOOptions options = {}) {
        auto client = std::make_unique<SocketIOClient>(server.Url(), std::move(options));
        client->Open();
        EXPECT_TRUE(PumpUntil([&] { return client->IsConnected(); }));
        return client;
    }

    SocketIOTestServer server;
};

}  // namespace

TEST_F(SocketIOClientTest, ConnectsToTheNamespaceWithSessionIds) {
    SocketIOClient client(server.Url());
    Recorder events(client);
    EXPECT_EQ(client.State(), SocketIOState::Closed);
    client.Open();
    // Open only starts the attempt; the state changes at once, the connection needs pumps.
    EXPECT_EQ(client.State(), SocketIOState::Connecting);
    ASSERT_TRUE(PumpUntil([&] { return events.connects == 1; }));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.SessionId().empty());
    EXPECT_FALSE(client.SocketId().empty());
    // The connection and the namespace joined over it have ids of their own.
    EXPECT_NE(client.SessionId(), client.SocketId());
    // A first connection isn't reported as a reconnect.
    EXPECT_TRUE(events.reconnects.empty());
}

TEST_F(SocketIOClientTest, AcknowledgementsCarryBinaryAttachmentsAndPlainJson) {
    auto client = Connected();
    // Replies are scripted before the matching events are emitted, so the server knows its answer
    // when they arrive.
    server.Reply("bin", {{"mode", "binary"}, {"text", "{\"cash\":5}"}});
    server.Reply("plain", {{"mode", "json"}, {"value", {{"cash", 6}}}});
    server.Reply("many", {{"mode", "args"}, {"args", {1, "two", nullptr}}});
    Json bin, plain, many;
    ASSERT_TRUE(client->Emit("bin", Json::array({{{"q", 1}}}), [&](const Json& a) { bin = a; }));
    ASSERT_TRUE(client->Emit("plain", Json::array(), [&](const Json& a) { plain = a; }));
    ASSERT_TRUE(client->Emit("many", Json::array(), [&](const Json& a) { many = a; }));
    // All three are still open, since no answer can be delivered before the next pump.
    EXPECT_EQ(client->PendingAcks(), 3);
    ASSERT_TRUE(PumpUntil([&] { return client->PendingAcks() == 0; }));
    ASSERT_TRUE(bin[0]["data"].is_binary());
    EXPECT_EQ(Bytes(bin[0]["data"]), "{\"cash\":5}");
    EXPECT_EQ(bin[0]["result"], true);
    EXPECT_EQ(plain[0]["data"], Json({{"cash", 6}}));
    // The callback gets an array with one element per argument, and a null argument keeps its
    // place.
    EXPECT_EQ(many, Json::array({1, "two", nullptr}));
}

TEST_F(SocketIOClientTest, EventsWithoutAcknowledgementReachTheServerInKeyOrder) {
    auto client = Connected();
    // The number is 2^53 + 1, which a double can't hold: passing through one would turn it into
    // 9007199254740992. The keys aren't in alphabetical order, so a sorting container would show
    // as well.
    ASSERT_TRUE(client->Emit("alive", Json::array({{{"qid", "q"}, {"userId", nullptr}, {"session", "s"}, {"n", 9007199254740993LL}}})));
    ASSERT_TRUE(PumpUntil([&] { return !server.EventsNamed("alive").empty(); }));
    const Json alive = server.EventsNamed("alive")[0];
    EXPECT_FALSE(alive["ack"].get<bool>());
    // The leading 2 marks an event. An event that wants an answer would have its id between the 2
    // and the bracket.
    EXPECT_EQ(alive["raw"], R"(2["alive",{"qid":"q","userId":null,"session":"s","n":9007199254740993}])");
}

TEST_F(SocketIOClientTest, FramesQueuedBetweenPumpsArriveIntactAndInOrder) {
    auto client = Connected();
    // Emitted back to back, so they leave together: short and long texts (past one WebSocket
    // write buffer) and packets with binary attachments, each a frame of its own after its text.
    constexpr int kCount = 240;
    const auto body = [](int i) {
        // Every ninth body has a pad of 9000 characters or more, the others have i characters.
        // Every fifth also carries four bytes, among them 0 and 255. Body 45 has both: 9045
        // characters and an attachment.
        Json b = {{"i", i}, {"pad", std::string(i % 9 == 0 ? 9000 + i : i, static_cast<char>('a' + i % 26))}};
        if (i % 5 == 0) b["bin"] = Json::binary({static_cast<std::uint8_t>(i), 0, 255, 7});
        return b;
    };
    // Answers are stored by index and order by arrival, so an answer that comes too early shows in
    // order even though its content is right.
    std::vector<Json> answers(kCount);
    std::vector<int> order;
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(client->Emit("burst", Json::array({body(i)}), [&, i](const Json& a) {
            answers[i] = a;
            order.push_back(i);
        }));
    ASSERT_TRUE(PumpUntil([&] { return static_cast<int>(order.size()) == kCount; }));
    std::vector<Json> events;
    // The assignment inside the condition keeps the latest list for the checks below.
    ASSERT_TRUE(server.WaitFor([&] { return (events = server.EventsNamed("burst")).size() >= kCount; }, 10.0));
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        const Json expected = body(i);
        EXPECT_EQ(events[i]["body"]["i"], i);
        EXPECT_EQ(events[i]["body"]["pad"], expected["pad"]) << i;
        // The server lists an attachment as an object whose data is an array of byte values.
        if (i % 5 == 0) EXPECT_EQ(events[i]["body"]["bin"]["data"], Json::array({i, 0, 255, 7})) << i;
        EXPECT_EQ(order[i], i);
        // With no reply scripted, the server answers with the event it received, as JSON text in a
        // binary attachment.
        const Json echoed = Json::parse(Bytes(answers[i][0]["data"]));
        EXPECT_EQ(echoed["body"]["i"], i);
    }
}

TEST_F(SocketIOClientTest, EventsEmittedInACallbackLeaveInOrderWithinItsPump) {
    auto client = Connected();
    // An answer sends the next requests at once, as a sign-in sends the loads of its data: all
    // of them reach the server with no further pump, texts and binary frames in order.
    bool sent = false;
    ASSERT_TRUE(client->Emit("first", Json::array(), [&](const Json&) {
        for (int i = 0; i < 4; ++i) {
            Json body = {{"i", i}};
            // The attachment sits in the middle of the four, so its binary frame has to go out
            // before the text of the last event.
            if (i == 2) body["bin"] = Json::binary({2, 0, 255});
            ASSERT_TRUE(client->Emit("next", Json::array({body}), [](const Json&) {}));
        }
        sent = true;
    }));
    ASSERT_TRUE(PumpUntil([&] { return sent; }));
    std::vector<Json> events;
    // No pump step is passed here, so the only frames that can arrive are those written during the
    // pump that ran the callback.
    ASSERT_TRUE(server.WaitFor([&] { return (events = server.EventsNamed("next")).size() >= 4; }, 10.0));
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(events[i]["body"]["i"], i);
    EXPECT_EQ(events[2]["body"]["bin"]["data"], Json::array({2, 0, 255}));
}

TEST_F(SocketIOClientTest, ServerEventsArriveWithTheirBinaryArguments) {
    auto client = Connected();
    Json got;
    client->On("notice", [&](const Json& args) { got = args; });
    server.Command({{"cmd", "emit"}, {"event", "notice"}, {"args", {{{"text", "hi"}}}}, {"binary", "raw bytes"}});
    // A null value stands for "not yet arrived", which works because the handler always receives
    // an array.
    ASSERT_TRUE(PumpUntil([&] { return !got.is_null(); }));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["text"], "hi");
    // The binary argument follows the JSON ones as an argument of its own.
    EXPECT_EQ(Bytes(got[1]), "raw bytes");
}

TEST_F(SocketIOClientTest, EmitWhileNotConnectedSendsNothing) {
    SocketIOClient client(server.Url());
    bool called = false;
    // The refusal is final: the event isn't kept for a later connection, and its callback isn't
    // counted as pending.
    EXPECT_FALSE(client.Emit("early", Json::array(), [&](const Json&) { called = true; }));
    EXPECT_EQ(client.PendingAcks(), 0);
    client.Open();
    ASSERT_TRUE(PumpUntil([&] { return client.IsConnected(); }));
    // If the event had been queued, this extra pumping after the connection would give it time to
    // reach the server.
    PumpUntil([] { return false; }, 0.1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.EventsNamed("early").empty());
}

TEST_F(SocketIOClientTest, ReconnectsByItselfAfterTheServerRestarts) {
    auto client = Connected();
    Recorder events(*client);
    const std::string firstSession = client->SessionId();
    // Without an answer the acknowledgement is still open when the connection breaks, which is the
    // case to test.
    server.Reply("never", {{"mode", "never"}});
    bool lateAck = false;
    client->Emit("never", Json::array(), [&](const Json&) { lateAck = true; });

    server.Restart(200);
    ASSERT_TRUE(PumpUntil([&] { return !client->IsConnected(); }));
    EXPECT_EQ(events.disconnects, std::vector<std::string>{"transport close"});
    EXPECT_EQ(client->PendingAcks(), 0);  // a new connection never answers the old one's requests
    EXPECT_EQ(client->State(), SocketIOState::Reconnecting);

    // The first delay is 1 s moved by up to half either way; attempts during the down time fail and wait longer.
    ASSERT_TRUE(PumpUntil([&] { return client->IsConnected(); }, 8.0));
    ASSERT_EQ(events.reconnects.size(), 1u);
    // The number counts tries, so it is 1 if the first one succeeds and higher if some fell into
    // the down time. After success the client's own counter is back at 0, so a later loss starts
    // from the short delay again.
    EXPECT_GE(events.reconnects[0], 1);
    EXPECT_EQ(events.connects, 1);
    EXPECT_NE(client->SessionId(), firstSession);
    EXPECT_EQ(client->Attempts(), 0);
    // The open request was dropped without a call, so a caller isn't told through the callback
    // that no answer will come.
    EXPECT_FALSE(lateAck);
}

TEST_F(SocketIOClientTest, BackOffDoublesUpToItsMaximum) {
    // Nothing listens on this port, so every attempt fails at once.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes the system pick a free one. It is read back with getsockname and the
    // socket closed, which leaves a port that refuses connections.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    SocketIOOptions options;
    options.reconnectionDelay = 0.05;
    options.reconnectionDelayMax = 0.2;
    // No random part, so the delays can be compared with exact numbers.
    options.randomizationFactor = 0;
    SocketIOClient client("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), options);
    std::vector<std::chrono::steady_clock::time_point> failures;
    client.On("connect_error", [&](const Json&) { failures.push_back(std::chrono::steady_clock::now()); });
    client.Open();
    // The longest pause between two pumps here: a loaded machine makes each failure that much late.
    double slowestPump = 0;
    auto lastPump = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            // Counts the time between checks, sleep and pump included, as a failure can only be
            // noticed during a pump.
            slowestPump = std::max(slowestPump, std::chrono::duration<double>(now - lastPump).count());
            lastPump = now;
            return failures.size() == 5;
        },
        5.0));
    // Five failures have four gaps: 0.05 doubles to 0.1 and 0.2, and the next doubling to 0.4 is
    // cut to the maximum of 0.2.
    const double expected[] = {0.05, 0.1, 0.2, 0.2};
    for (int i = 0; i < 4; ++i) {
        const double gap = std::chrono::duration<double>(failures[i + 1] - failures[i]).count();
        // A retry may be late but not early, so the lower bound allows 5 ms for rounding and the
        // upper one adds the slowest pump.
        EXPECT_GE(gap, expected[i] - 0.005) << i;
        EXPECT_LT(gap, expected[i] + 0.1 + slowestPump) << i << ", the slowest pump took " << slowestPump << " s";
    }
    EXPECT_EQ(client.Attempts(), 5);
    EXPECT_EQ(client.State(), SocketIOState::Reconnecting);
}

TEST_F(SocketIOClientTest, AttemptThatGetsNoHandshakeTimesOut) {
    // A listener that never accepts: the TCP connection opens, the WebSocket handshake never answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    SocketIOOptions options;
    options.timeout = 0.3;
    // Without reconnection a failed attempt ends in Closed, not in Reconnecting. The listener
    // stays open until the end of the test, since closing it would turn the time-out into a
    // refusal.
    options.reconnection = false;
    SocketIOClient client("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), options);
    Recorder events(client);
    client.Open();
    ASSERT_TRUE(PumpUntil([&] { return !events.errors.empty(); }, 3.0));
    EXPECT_EQ(events.errors, std::vector<std::string>{"timeout"});
    EXPECT_EQ(client.State(), SocketIOState::Closed);
    ::close(fd);
}

class SocketIOClientPingTest : public SocketIOClientTest {
protected:
    // Engine.IO servers announce both times in the handshake, and by its protocol a client may
    // treat 100 + 150 = 250 ms without a ping as a lost connection.
    SocketIOClientPingTest() : SocketIOClientTest({"--ping-interval", "100", "--ping-timeout", "150"}) {}
};

TEST_F(SocketIOClientPingTest, AnswersPingsAndNoticesASilentServer) {
    auto client = Connected();
    Recorder events(*client);
    const std::string session = client->SessionId();
    // The server drops a client that misses a pong within 150 ms: still the same connection after 1 s.
    PumpUntil([] { return false; }, 1.0);
    EXPECT_TRUE(client->IsConnected());
    // The same id shows that the client didn't drop and reconnect unnoticed during the second.
    EXPECT_EQ(client->SessionId(), session);

    server.Pause();
    ASSERT_TRUE(PumpUntil([&] { return !client->IsConnected(); }, 3.0));
    // A paused server leaves the TCP connection open, so the missing pings are the only sign, and
    // the reason differs from the "transport close" of a restart.
    EXPECT_EQ(events.disconnects, std::vector<std::string>{"ping timeout"});
    server.Resume();
    ASSERT_TRUE(PumpUntil([&] { return client->IsConnected(); }, 8.0));
}

TEST_F(SocketIOClientTest, FrameLoopDrivesTheClientAlsoAfterAnEngineReset) {
    SocketIOClient client(server.Url());
    Engine::Loop::Reset();  // drops every frame hook
    client.Open();
    // This test doesn't call WebPump itself: the client has to be driven by the frame loop.
    const auto frame = [] { Engine::Loop::Frame(1.0 / 60.0); };
    ASSERT_TRUE(server.WaitFor([&] { return client.IsConnected(); }, 15.0, frame));
    Engine::Loop::Reset();  // again, with the client connected: its next emit wakes the pump
    server.Reply("r", {{"mode", "binary"}, {"text", "1"}});
    bool answered = false;
    client.Emit("r", Json::array(), [&](const Json&) { answered = true; });
    ASSERT_TRUE(server.WaitFor([&] { return answered; }, 5.0, frame));
}

TEST_F(SocketIOClientTest, CloseLeavesAndStaysClosed) {
    auto client = Connected();
    Recorder events(*client);
    client->Close();
    // Close reports the disconnect during the call, before another pump.
    EXPECT_EQ(events.disconnects, std::vector<std::string>{"io client disconnect"});
    EXPECT_EQ(client->State(), SocketIOState::Closed);
    EXPECT_TRUE(client->SessionId().empty());
    PumpUntil([] { return false; }, 1.3);
    // The recorder was attached after the first connection, so 0 means that no second one was
    // made.
    EXPECT_EQ(events.connects, 0);
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(SocketIOClientTest, CallbackMayDestroyItsClient) {
    auto client = Connected();
    server.Reply("a", {{"mode", "binary"}, {"text", "1"}});
    int calls = 0;
    client->Emit("a", Json::array(), [&](const Json&) {
        // Counted before the reset, since afterwards the callback must not rely on anything the
        // client owned. The pump that is delivering this answer has to cope with the client being
        // gone when the callback returns.
        ++calls;
        client.reset();
    });
    client->Emit("a", Json::array(), [&](const Json&) { ++calls; });
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    PumpUntil([] { return false; }, 0.2);
    // The second request was still open when the client went away; its callback is dropped, not
    // called.
    EXPECT_EQ(calls, 1);
}

namespace {

/// A self-signed certificate for "localhost" in a temporary folder.
struct TestCertificate {
    // Members are initialized in the order of their declaration, so temp and dir are ready when
    // this body runs; dir must stay below temp. The flag ok stays false if openssl is missing or
    // fails.
    TestCertificate() {
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext subjectAltName=DNS:localhost"
            " -keyout " +
            dir + "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
        ok = std::system(command.c_str()) == 0;
    }
    std::string Cert() const { return dir + "/cert.pem"; }
    std::string Key() const { return dir + "/key.pem"; }
    Engine::Testing::TempFolder temp;
    std::string dir = temp.path.string();
    bool ok = false;
};

}  // namespace

TEST(SocketIOClientSecure, ConnectsOverTlsOnlyToATrustedCertificate) {
    TestCertificate cert;
    ASSERT_TRUE(cert.ok) << "openssl could not make a test certificate";
    SocketIOTestServer server({"--tls", cert.Cert(), cert.Key()});
    // The URL names localhost because that is the name the certificate was issued for.
    const std::string url = "https://localhost:" + std::to_string(server.Port());
    const auto pump = [] { Engine::WebPump::Pump(); };

    SocketIOOptions untrusted;
    untrusted.reconnection = false;
    SocketIOClient refused(url, untrusted);
    Recorder refusedEvents(refused);
    refused.Open();
    ASSERT_TRUE(server.WaitFor([&] { return !refusedEvents.errors.empty(); }, 5.0, pump));
    // The text has to mention TLS, so that a server that simply can't be reached doesn't pass for
    // a refused certificate.
    EXPECT_NE(refusedEvents.errors[0].find("TLS"), std::string::npos) << refusedEvents.errors[0];
    EXPECT_EQ(refusedEvents.connects, 0);

    SocketIOOptions trusted;
    // A self-signed certificate is its own issuer, so the file itself serves as the list of
    // trusted authorities.
    trusted.caFile = cert.Cert();
    SocketIOClient client(url, trusted);
    client.Open();
    ASSERT_TRUE(server.WaitFor([&] { return client.IsConnected(); }, 5.0, pump));
    server.Reply("secure", {{"mode", "binary"}, {"text", "ok"}});
    std::string answer;
    client.Emit("secure", Json::array(), [&](const Json& a) { answer = Bytes(a[0]["data"]); });
    ASSERT_TRUE(server.WaitFor([&] { return !answer.empty(); }, 5.0, pump));
    EXPECT_EQ(answer, "ok");
}
