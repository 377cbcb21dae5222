// The network process in both roles over loopback, in this process: connect state machine,
// message channels, the transform relay rule and the auto-quit count.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "netformat/transport/ByteMessage.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/net/NetTestPeers.h"
#include "tests/netformat/transport/RecordingPortal.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::NetworkDelivery;
using NetTest::Peer;
using NetTest::RunUntil;
using TQNetwork::ByteArray;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;
using TQNetwork::Entities::Data::ByteMessage;
using TransportTest::MakePortal;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Runs the server and client roles side by side in one test process and checks what each side's
// hooks, log lines and raw channel messages show. A test usually starts a listening portal with
// Server(), joins it with a second portal or a bare Peer, and then waits in the engine loop until
// the recorded lists reach the expected length. The command line, the quit request and the log's
// terminal output belong to the whole process, so the fixture sets them before a test and puts
// them back after it.
class ChannelTest : public EngineTest {
protected:
    ChannelTest() {
        Engine::Log::SetTerminalOutput(false);
        Engine::Application::ResetForTests();
    }
    ~ChannelTest() override {
        // A test may end with a quit requested and the server's arguments still set; both are
        // cleared so that the next test does not start from them.
        GameNetProcess::SetCommandLine({});
        Engine::Application::ResetForTests();
        Engine::Log::SetTerminalOutput(true);
    }

    /// A server session listening on a free loopback port.
    static TransportTest::RecordingPortal<0>& Server() {
        // Port 0 lets the system pick a free port, so tests do not fight over a fixed number;
        // PortOf reads back the one chosen. The command line has to be set before MakePortal,
        // because the server has already started by the time that call returns.
        GameNetProcess::SetCommandLine({"server", "--port", "0"});
        auto& server = MakePortal<0>(true);
        EXPECT_EQ(server.serverStarts, 1);
        EXPECT_TRUE(server.IsConnect());
        return server;
    }
    static int PortOf(const TQNetwork::GameNetProcess& process) { return process.networkManager->BoundPort(); }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper only, so
    // the calling test is marked as failed but goes on with its next line.
    static void Connect(Peer& peer, int port) {
        peer.net.SetConnectionData("127.0.0.1", port);
        ASSERT_TRUE(peer.net.StartClient());
        ASSERT_TRUE(RunUntil([&] { return peer.net.IsConnectedClient(); }));
    }
};

// One frame per step of simulated time; returns the simulated second at which `text` was first logged.
double SecondWhenLogged(LogCapture& log, const std::string& text, double limit) {
    // Time counts from this call, so call it straight after the action being timed. If the text
    // never comes, the loop ends at the limit and the result is about the limit itself; pass a
    // limit clearly above the expected second, such as 12 for an expected 10, so that the two
    // cannot be confused.
    const double start = Engine::Time::RealtimeSinceStartup();
    while (!log.Has(LogLevel::Warning, text) && Engine::Time::RealtimeSinceStartup() - start < limit) Engine::Loop::Frame(1.0 / 60);
    return Engine::Time::RealtimeSinceStartup() - start;
}

}  // namespace

TEST_F(ChannelTest, AClientWithoutAServerTriesThreeTimesAndGivesUpAtTenSeconds) {
    const NetTest::SilentServer dead;
    auto& client = MakePortal<1>(false);
    LogCapture log;
    client.StartClient("127.0.0.1", dead.port);
    EXPECT_EQ(client.connectingState, 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Start Client"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "Set host IP 127.0.0.1, port " + std::to_string(dead.port)));
    const double failedAt = SecondWhenLogged(log, "Start Client: Failed Connecting 0", 12);
    // Four waits that each run over by up to one frame add at most 4/60 s, about 0.067, which the
    // tolerance of 0.1 covers.
    EXPECT_NEAR(failedAt, 10.0, 0.1);  // each of the four waits ends in the frame after it runs out
    // Three starts are the first attempt and the two retries, logged with 2 and then 1 left; the
    // failure line carries the 0.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Start Client: True"), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Start Client: Wait connecting"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Start Client: Retry Connecting 2"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Start Client: Retry Connecting 1"), 1);
    EXPECT_EQ(client.connectingState, 0);
    EXPECT_TRUE(client.connected.empty());
}

TEST_F(ChannelTest, ASecondProcessObjectRemovesItselfWithoutListening) {
    auto& first = Server();
    // The capture begins after the first server has started, so an InitParams line found in it
    // could come only from the copy.
    LogCapture log;
    auto& second = MakePortal<0>(true, "Copy");
    EXPECT_EQ(second.serverStarts, 0);
    EXPECT_FALSE(second.networkManager);
    EXPECT_FALSE(log.Has(LogLevel::Log, "SERVER START - InitParams"));
    Engine::Loop::Frame(1.0 / 60);  // the copy goes at the end of the frame
    EXPECT_EQ(Engine::FindObjectsOfType<TransportTest::RecordingPortal<0>>().size(), 1u);
    EXPECT_TRUE(first.IsConnect());
}

TEST_F(ChannelTest, InLocalTestModeTheClientUsesTheFakeAddress) {
    auto& client = MakePortal<1>(false);
    client.isLocal = true;
    client.fakeIP = "127.0.0.1";
    client.fakePort = 5555;
    // The address passed in comes from a block reserved for documentation and differs from the
    // fake one in both host and port, so the checks show which pair was used. The local fields
    // must be set before this call, which fills the connection data.
    client.StartClient("192.0.2.1", 1);
    EXPECT_EQ(client.networkManager->ConnectionData().address, "127.0.0.1");
    EXPECT_EQ(client.networkManager->ConnectionData().port, 5555);
    client.ShutDown();
    // No frame has run since StartClient, so the 0 comes from ShutDown itself and not from the
    // retries running out.
    EXPECT_EQ(client.connectingState, 0);
}

TEST_F(ChannelTest, ObjectAndByteMessagesTravelBothWays) {
    auto& server = Server();
    auto& client = MakePortal<1>(false);
    LogCapture log;
    client.StartClient("127.0.0.1", PortOf(server));
    // State 0 follows a success and a failure alike, so the wait alone proves nothing; the success
    // line and the connected list tell the two apart.
    ASSERT_TRUE(RunUntil([&] { return client.connectingState == 0; }));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Start Client: Success"));
    ASSERT_EQ(client.connected.size(), 1u);
    // Both sides report the same number: the client's hook gets its own id, and the server's hook
    // gets the id of the client that joined.
    const std::uint64_t id = client.connected[0];
    EXPECT_EQ(server.connected, std::vector<std::uint64_t>{id});
    EXPECT_TRUE(client.IsConnect());
    EXPECT_TRUE(server.IsHaveClientConnected());
    EXPECT_FALSE(client.IsHaveClientConnected());

    auto ready = NWObject::NewInstance();
    ready->PutBool("ready", true);
    ByteArray input, node;
    input.WriteFloat(0.5f);
    for (float v : {1.0f, 2.0f, 3.0f}) node.WriteFloat(v);
    EXPECT_TRUE(client.SendToHost("ChangeReady", ready));
    // A longer byte message and then a shorter one: each arrives as it was, nothing of the first
    // left in the second.
    EXPECT_TRUE(client.SendToHost("SyncNodePos", node, NetworkDelivery::Unreliable));
    EXPECT_TRUE(client.SendToHost("SyncInput", input, NetworkDelivery::Unreliable));
    ASSERT_TRUE(RunUntil([&] { return server.arrivals.size() == 3; }));
    EXPECT_EQ(server.arrivals[0].sender, id);
    EXPECT_EQ(server.arrivals[0].IDPacket, "ChangeReady");
    // The object flag tells which kind of message brought the arrival. The recorded bytes are the
    // payload alone, without the name or the size fields.
    EXPECT_TRUE(server.arrivals[0].object);
    EXPECT_EQ(server.arrivals[0].bytes, ready->ToBinary().Bytes());
    EXPECT_EQ(server.arrivals[1].IDPacket, "SyncNodePos");
    EXPECT_EQ(server.arrivals[1].bytes, node.Bytes());
    EXPECT_EQ(server.arrivals[2].IDPacket, "SyncInput");
    EXPECT_FALSE(server.arrivals[2].object);
    EXPECT_EQ(server.arrivals[2].bytes, input.Bytes());

    EXPECT_TRUE(server.SendToClient(id, "Prepare", ready));
    EXPECT_TRUE(server.SendToAll("Message", ready));
    EXPECT_TRUE(server.SendToClient(id, "SyncInput", input));
    EXPECT_TRUE(server.SendToAll("SyncInput", input));
    // With one client connected, SendToClient and SendToAll each bring it one message, so four
    // calls make four arrivals.
    ASSERT_TRUE(RunUntil([&] { return client.arrivals.size() == 4; }));
    EXPECT_EQ(client.arrivals[0].IDPacket, "Prepare");
    EXPECT_EQ(client.arrivals[1].IDPacket, "Message");
    // The server is 0 as a sender, just as it is 0 as a target in SendNamedMessage.
    EXPECT_EQ(client.arrivals[0].sender, 0u);
    EXPECT_FALSE(client.arrivals[3].object);

    // The server going away reaches the client's hook as 0.
    server.ShutDown();
    ASSERT_TRUE(RunUntil([&] { return !client.disconnected.empty(); }));
    EXPECT_EQ(client.disconnected, std::vector<std::uint64_t>{0});
    EXPECT_FALSE(client.IsConnect());
}

TEST_F(ChannelTest, TransformMessagesAreRelayedToEveryClientOnlyForTheSendersOwnCar) {
    auto& server = Server();
    Peer a("A"), b("B");
    a.Listen("dP");
    b.Listen("dP");
    Connect(a, PortOf(server));
    Connect(b, PortOf(server));
    const std::uint64_t idA = a.net.LocalClientId(), idB = b.net.LocalClientId();

    // Sends a transform state from A to the server, the id first and one value after it, and
    // returns the state so that the expected relay can be built from the same bytes.
    const auto send = [&](const std::string& transformId) {
        ByteArray state;
        state.WriteUTF(transformId);
        state.WriteDouble(1.25);
        a.net.SendNamedMessage("dP", 0, GameNetProcess::GetWriter("snt", state).Data(), NetworkDelivery::Unreliable);
        return state;
    };
    // Ownership goes by the id in the message: "Car" followed by the sender's client id. If A were
    // client 1 and B client 2, A's "Car1" would be relayed, while "Car2" and the bare "Car" would
    // not.
    const ByteArray own = send("Car" + std::to_string(idA));
    send("Car" + std::to_string(idB));  // someone else's car: dropped
    send("Car");
    // Bytes past the data, inside the byte message's array and after it, are not relayed.
    Bytes padded = ByteMessage::Write("snt", own).Bytes();
    padded.insert(padded.end(), {0xEE, 0xEE});
    // The array's count includes the two 0xEE bytes, so only the data length inside the byte
    // message marks them as extra. The 0xDD byte lies after the array altogether.
    Engine::NetworkWriter trailing;
    trailing.WriteByteArray(padded);
    trailing.WriteBytes(Bytes{0xDD});
    a.net.SendNamedMessage("dP", 0, trailing.Data(), NetworkDelivery::Unreliable);
    // Two of the four sends pass, the plain one and the padded one. The sender gets its own state
    // back as well, so both peers end at 2.
    ASSERT_TRUE(RunUntil([&] { return a.received.size() == 2 && b.received.size() == 2; }));
    NetTest::RunFor(0.2);  // nothing more comes
    ASSERT_EQ(a.received.size(), 2u);
    ASSERT_EQ(b.received.size(), 2u);
    // One expected frame serves all four arrivals: the relay of the padded message has to equal
    // that of the plain one byte for byte.
    const Engine::NetworkWriter expected = GameNetProcess::GetWriter("snt", own);
    for (const auto& r : {a.received[0], a.received[1], b.received[0], b.received[1]}) {
        EXPECT_EQ(r.sender, 0u);
        EXPECT_EQ(r.channel, "dP");
        EXPECT_EQ(r.body, Bytes(expected.Data().begin(), expected.Data().end()));
    }
    EXPECT_TRUE(server.arrivals.empty());
}

TEST_F(ChannelTest, TheAutoQuitDeletesTheRoomOnceAndQuitsWhenTheBackendAnswers) {
    auto& server = Server();
    server.autoQuitTime = 3;
    LogCapture log;
    // The checks are made by hand, one count a call: with a limit of 3, the first leaves 2 and the
    // second leaves 1, one short of the close request.
    server.UpdateQuitServer();
    server.UpdateQuitServer();
    EXPECT_TRUE(log.Has(LogLevel::Log, "Auto Quit In: 2"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "Auto Quit In: 1"));

    // A client connecting resets the count.
    Peer a("A");
    Connect(a, PortOf(server));
    // Without the reset, this third check would take the count from 2 to the limit and ask for the
    // room to be closed while a client is connected.
    server.UpdateQuitServer();
    EXPECT_EQ(server.tCheckQuit, 0);
    a.net.Shutdown();
    // The server has to notice the departure first; as long as it sees a client, a check puts the
    // count back to 0.
    ASSERT_TRUE(RunUntil([&] { return !server.IsHaveClientConnected(); }));

    // Five checks deliberately run past the limit of 3, since those after the one that reaches it
    // must not add a second request.
    for (int i = 0; i < 5; ++i) server.UpdateQuitServer();
    EXPECT_GE(server.tCheckQuit, 3);
    ASSERT_EQ(server.closeRequests.size(), 1u);  // once, not once a check
    EXPECT_FALSE(Engine::Application::QuitRequested());
    // The recorded request is the callback for the backend's answer. Calling it plays that answer,
    // and only then may the quit be requested.
    server.closeRequests[0]();
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_EQ(Engine::Application::ExitCode(), 0);
}

TEST_F(ChannelTest, TheAutoQuitQuitsTenSecondsAfterADeleteThatIsNeverAnswered) {
    auto& server = Server();
    server.autoQuitTime = 1;
    server.UpdateQuitServer();
    // The callback is left uncalled for the rest of the test, so the quit below can come only from
    // the wait.
    ASSERT_EQ(server.closeRequests.size(), 1u);
    // The two steps, 9.9 s and then 0.2 s more, end on either side of the ten second mark, which
    // bounds the wait from below and above.
    Engine::Loop::AdvanceSeconds(9.9);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    EXPECT_EQ(server.closeRequests.size(), 1u);
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_TRUE(Engine::Application::QuitRequested());
}
