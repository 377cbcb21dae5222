// The room server program as a real process, with clients of our networking layer over loopback.
#include <gtest/gtest.h>

#include <random>

#include "netformat/transport/GameNetProcess.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/net/NetTestPeers.h"
#include "tests/netformat/transport/ServerProcess.h"

using Engine::NetworkDelivery;
using NetTest::Peer;
using NetTest::RunUntil;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;
using TransportTest::FreeUdpPort;
using TransportTest::RoomBackend;
using TransportTest::ServerProcess;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(random());
    return out;
}

class ServerProcessTest : public EngineTest {
protected:
    ServerProcessTest() { Engine::Log::SetTerminalOutput(false); }
    ~ServerProcessTest() override { Engine::Log::SetTerminalOutput(true); }
    /// A backend address where nothing answers, for tests that never reach the auto-quit.
    static std::pair<std::string, std::string> NoBackend() { return {"DRIVORA_HOST_API", "http://127.0.0.1:1"}; }
    static void Connect(Peer& peer, int port) {
        peer.net.SetConnectionData("127.0.0.1", port);
        ASSERT_TRUE(peer.net.StartClient());
        ASSERT_TRUE(RunUntil([&] { return peer.net.IsConnectedClient(); }));
    }
    /// Runs frames (so the clients keep talking) until the server has written `text`.
    static bool WaitForText(ServerProcess& server, const std::string& text, double seconds = 5) {
        return RunUntil([&] { return server.Output().find(text) != std::string::npos; }, seconds);
    }
    static bool SendObject(Peer& peer, const std::string& name, const std::shared_ptr<NWObject>& object) {
        return peer.net.SendUnnamedMessage(0, GameNetProcess::GetWriter(name, object).Data(), NetworkDelivery::ReliableFragmentedSequenced);
    }
};

}  // namespace

TEST_F(ServerProcessTest, ServesTwoClientsAndSurvivesFramesThatDoNotDecode) {
    const int port = FreeUdpPort();
    ServerProcess server({"--port", std::to_string(port), "--server", "srv", "--room_id", "r1"}, {NoBackend()});
    ASSERT_TRUE(WaitForText(server, "Server Started", 20)) << server.Output();
    EXPECT_NE(server.Output().find("SERVER START - InitParams"), std::string::npos);
    EXPECT_NE(server.Output().find("Param: port: " + std::to_string(port) + ", server: srv, room: r1, total_user: 2"), std::string::npos);
    EXPECT_NE(server.Output().find("Set host IP 0.0.0.0, port " + std::to_string(port)), std::string::npos);

    Peer a("A"), b("B");
    Connect(a, port);
    Connect(b, port);
    EXPECT_EQ(a.net.LocalClientId(), 1u);
    EXPECT_EQ(b.net.LocalClientId(), 2u);
    EXPECT_EQ(a.connected, std::vector<std::uint64_t>{1});
    EXPECT_EQ(b.connected, std::vector<std::uint64_t>{2});
    EXPECT_TRUE(WaitForText(server, "OnClientConnectedCallback: 2", 5));

    // An object of 256 KiB of mostly incompressible bytes, the largest the server inflates by
    // default, in one reliable object message arrives whole.
    auto big = NWObject::NewInstance();
    big->PutByte_Array("blob", RandomBytes(256 * 1024 - 14, 1));
    const Bytes binary = big->ToBinary().Bytes();
    ASSERT_EQ(binary.size(), 256u * 1024);
    ASSERT_TRUE(SendObject(a, "Big", big));
    EXPECT_TRUE(WaitForText(server, "Object message Big from 1: 1 keys", 10)) << server.Output();

    // Random bytes from A, on both channels, are dropped; B's messages and then A's still flow.
    a.net.SendUnnamedMessage(0, RandomBytes(300, 2), NetworkDelivery::ReliableFragmentedSequenced);
    a.net.SendNamedMessage("dP", 0, RandomBytes(300, 3), NetworkDelivery::ReliableFragmentedSequenced);
    ASSERT_TRUE(SendObject(b, "ChangeReady", NWObject::NewInstance()));
    EXPECT_TRUE(WaitForText(server, "HandleData: (clientID)2, (IDPacket)ChangeReady", 5)) << server.Output();
    EXPECT_TRUE(WaitForText(server, "Dropped an object message from client 1", 5)) << server.Output();
    EXPECT_TRUE(WaitForText(server, "Dropped a byte message from client 1", 5)) << server.Output();
    ASSERT_TRUE(SendObject(a, "ChangeReady", NWObject::NewInstance()));
    EXPECT_TRUE(WaitForText(server, "HandleData: (clientID)1, (IDPacket)ChangeReady", 5)) << server.Output();

    // The first client leaving is announced to the second.
    a.net.Shutdown();
    ASSERT_TRUE(RunUntil([&] { return !b.disconnected.empty(); }));
    EXPECT_EQ(b.disconnected, std::vector<std::uint64_t>{1});
    EXPECT_TRUE(WaitForText(server, "OnClientDisconnectCallback: 1", 5));

    server.Signal(SIGINT);
    EXPECT_EQ(server.WaitForExit(10), 0) << server.Output();
    EXPECT_NE(server.Output().find("drivora-server stopped"), std::string::npos);
    ASSERT_TRUE(RunUntil([&] { return !b.net.IsClient(); }));  // the stop reached B
    EXPECT_EQ(b.disconnected, (std::vector<std::uint64_t>{1, 0}));
}

TEST_F(ServerProcessTest, WithoutClientsDeletesItsRoomAtTheThirtiethCheckAndQuits) {
    RoomBackend backend(true);
    ServerProcess server({"--port", std::to_string(FreeUdpPort()), "--server", "srv one", "--room_id", "r1"},
                         {{"DRIVORA_HOST_API", backend.Url()}});
    // Counted from when it serves: a loaded machine may take seconds to start a sanitized program.
    ASSERT_TRUE(server.WaitForText("Server Started", 20)) << server.Output();
    const auto serving = TransportTest::SteadyClock::now();
    EXPECT_EQ(server.WaitForExit(45), 0) << server.Output();
    const std::string out = server.Output();
    const auto first = out.find("Auto Quit In: ");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.substr(first, out.find('\n', first) - first), "Auto Quit In: 29");
    EXPECT_NE(out.find("Auto Quit In: 0"), std::string::npos);
    const auto deletes = backend.Deletes();
    ASSERT_EQ(deletes.size(), 1u) << out;
    EXPECT_EQ(deletes[0].first, "/room/srv%20one/r1");
    // Through the REST client, which logs the request and the answer.
    const std::string address = backend.Url() + "/room/srv%20one/r1";
    EXPECT_NE(out.find("Request at: " + address + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Response at: " + address + " with args: {\"result\":1}"), std::string::npos) << out;
    const double sentAt = std::chrono::duration<double>(deletes[0].second - serving).count();
    EXPECT_GT(sentAt, 29.0);
    EXPECT_LT(sentAt, 33.0);
    const double quitAfter = std::chrono::duration<double>(server.Ended() - deletes[0].second).count();
    EXPECT_LT(quitAfter, 2.0);  // quits once answered
}

TEST_F(ServerProcessTest, QuitsTenSecondsAfterARoomDeleteThatIsNeverAnswered) {
    RoomBackend backend(false);
    // Two checks instead of thirty keep this test short; the rest is as in production.
    ServerProcess server({"--port", std::to_string(FreeUdpPort()), "--server", "srv", "--room_id", "r2"},
                         {{"DRIVORA_HOST_API", backend.Url()}, {"DRIVORA_AUTO_QUIT_TIME", "2"}});
    EXPECT_EQ(server.WaitForExit(25), 0) << server.Output();
    const auto deletes = backend.Deletes();
    ASSERT_EQ(deletes.size(), 1u) << server.Output();  // sent once, not again while waiting
    EXPECT_EQ(deletes[0].first, "/room/srv/r2");
    const double waited = server.Lifetime() - std::chrono::duration<double>(deletes[0].second - server.Started()).count();
    EXPECT_GT(waited, 9.5);
    EXPECT_LT(waited, 12.0);
}
