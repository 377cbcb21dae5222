// The networking component over loopback: a server and clients in this process, real sockets.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/net/NetTestPeers.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::NetworkDelivery;
using NetTest::Peer;
using NetTest::RunUntil;

namespace {

class NetworkTest : public EngineTest {
protected:
    NetworkTest() { Engine::Log::SetTerminalOutput(false); }
    ~NetworkTest() override { Engine::Log::SetTerminalOutput(true); }

    /// Starts `server` on a free loopback port.
    static void Listen(Peer& server) {
        server.net.SetConnectionData("127.0.0.1", 0, "127.0.0.1");
        ASSERT_TRUE(server.net.StartServer());
    }
    /// Connects `client` to `server` and waits for its id.
    static void Connect(Peer& client, const Peer& server) {
        client.net.SetConnectionData("127.0.0.1", server.net.BoundPort());
        ASSERT_TRUE(client.net.StartClient());
        ASSERT_TRUE(RunUntil([&] { return client.net.IsConnectedClient(); }));
    }
    static std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
        std::vector<std::uint8_t> out(size);
        for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 8));
        return out;
    }
};

// Time for a lost peer to be noticed, measured from the moment it falls silent.
double SecondsUntilLost(Engine::NetworkManager& watcher, const std::vector<std::uint64_t>& disconnected) {
    const auto start = std::chrono::steady_clock::now();
    while (disconnected.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
        watcher.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST_F(NetworkTest, ServerGivesEachConnectionANewIdAndEachClientLearnsItsOwn) {
    Peer server("Server"), a("A"), b("B"), c("C");
    Listen(server);
    EXPECT_EQ(server.serverStarts, 1);
    EXPECT_GT(server.net.BoundPort(), 0);
    EXPECT_EQ(server.net.LocalClientId(), 0u);
    Connect(a, server);
    Connect(b, server);
    const std::uint64_t idA = a.net.LocalClientId(), idB = b.net.LocalClientId();
    EXPECT_NE(idA, 0u);
    EXPECT_EQ(idB, idA + 1);
    EXPECT_EQ(a.connected, std::vector<std::uint64_t>{idA});
    EXPECT_EQ(b.connected, std::vector<std::uint64_t>{idB});
    EXPECT_EQ(server.connected, (std::vector<std::uint64_t>{idA, idB}));
    EXPECT_EQ(server.net.ConnectedClientIds(), (std::vector<std::uint64_t>{idA, idB}));

    // A leaves: the server and B hear of it, A hears nothing of its own stop.
    a.net.Shutdown();
    EXPECT_FALSE(a.net.IsClient());
    ASSERT_TRUE(RunUntil([&] { return !b.disconnected.empty(); }));
    EXPECT_EQ(server.disconnected, std::vector<std::uint64_t>{idA});
    EXPECT_EQ(b.disconnected, std::vector<std::uint64_t>{idA});
    EXPECT_TRUE(a.disconnected.empty());

    // Ids are never reused, across reconnections and server restarts.
    Connect(a, server);
    EXPECT_EQ(a.net.LocalClientId(), idB + 1);
    server.net.Shutdown();
    ASSERT_TRUE(RunUntil([&] { return !a.net.IsClient() && !b.net.IsClient(); }));
    EXPECT_EQ(a.disconnected, std::vector<std::uint64_t>{0});  // the server is gone
    EXPECT_EQ(b.disconnected, (std::vector<std::uint64_t>{idA, 0}));
    Listen(server);
    EXPECT_EQ(server.serverStarts, 2);
    Connect(c, server);
    EXPECT_EQ(c.net.LocalClientId(), idB + 2);
}

TEST_F(NetworkTest, MessagesReachTheirHandlersWithTheSendersId) {
    Peer server("Server"), a("A"), b("B");
    server.Listen("dP");
    a.Listen("dP");
    b.Listen("other");
    Listen(server);
    Connect(a, server);
    Connect(b, server);
    const std::uint64_t idA = a.net.LocalClientId(), idB = b.net.LocalClientId();

    const auto big = Pattern(256 * 1024, 7);
    ASSERT_TRUE(a.net.SendUnnamedMessage(0, big, NetworkDelivery::ReliableFragmentedSequenced));
    ASSERT_TRUE(b.net.SendNamedMessage("dP", 0, Pattern(10, 1), NetworkDelivery::Unreliable));
    ASSERT_TRUE(RunUntil([&] { return server.received.size() == 2; }));
    for (const auto& r : server.received) {
        if (r.sender == idA) {
            EXPECT_EQ(r.channel, "");
            EXPECT_EQ(r.body, big);  // whole, in one message
        } else {
            EXPECT_EQ(r.sender, idB);
            EXPECT_EQ(r.channel, "dP");
            EXPECT_EQ(r.body, Pattern(10, 1));
        }
    }

    // To one client, to all; a client without a handler for the name drops it with a warning.
    LogCapture log;
    ASSERT_TRUE(server.net.SendNamedMessage("dP", idA, Pattern(3, 2), NetworkDelivery::ReliableFragmentedSequenced));
    ASSERT_TRUE(server.net.SendNamedMessageToAll("dP", Pattern(4, 3), NetworkDelivery::ReliableFragmentedSequenced));
    ASSERT_TRUE(server.net.SendUnnamedMessageToAll(Pattern(5, 4), NetworkDelivery::ReliableFragmentedSequenced));
    ASSERT_TRUE(RunUntil([&] { return a.received.size() == 3 && b.received.size() == 1; }));
    EXPECT_EQ(a.received[0].body, Pattern(3, 2));
    EXPECT_EQ(a.received[1].body, Pattern(4, 3));
    EXPECT_EQ(a.received[2].channel, "");
    EXPECT_EQ(a.received[2].sender, 0u);
    EXPECT_EQ(b.received[0].body, Pattern(5, 4));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "has no handler"));

    // Clients send only to the server; unknown targets and oversized bodies are refused.
    EXPECT_FALSE(a.net.SendUnnamedMessage(idB, Pattern(1, 0), NetworkDelivery::Unreliable));
    EXPECT_FALSE(a.net.SendUnnamedMessageToAll(Pattern(1, 0), NetworkDelivery::Unreliable));
    EXPECT_FALSE(server.net.SendUnnamedMessage(999, Pattern(1, 0), NetworkDelivery::Unreliable));
    EXPECT_FALSE(server.net.SendUnnamedMessage(idA, std::vector<std::uint8_t>(Engine::NetworkManager::MaxMessageSize + 1),
                                               NetworkDelivery::ReliableFragmentedSequenced));

    // To several clients at once: each connected one gets it, an unknown one makes it false.
    const std::vector<std::uint64_t> several{idA, 999};
    EXPECT_FALSE(server.net.SendNamedMessageToMany("dP", several, Pattern(6, 5), NetworkDelivery::ReliableFragmentedSequenced));
    ASSERT_TRUE(RunUntil([&] { return a.received.size() == 4; }));
    EXPECT_EQ(a.received[3].body, Pattern(6, 5));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Message to client 999 not sent"));
    EXPECT_FALSE(a.net.SendNamedMessageToMany("dP", std::vector<std::uint64_t>{0}, Pattern(1, 0), NetworkDelivery::Unreliable));
}

TEST_F(NetworkTest, ReliableMessagesKeepTheirOrderAndAHandlerThatThrowsIsContained) {
    Peer server("Server"), a("A");
    Listen(server);
    Connect(a, server);
    int calls = 0;
    server.net.SetUnnamedMessageHandler([&](std::uint64_t, Engine::NetworkReader& r) {
        const auto b = r.ReadBytes(1);
        EXPECT_EQ(b[0], calls);
        ++calls;
        r.ReadBytes(100);  // throws: the bodies are one byte long
    });
    LogCapture log;
    for (std::uint8_t i = 0; i < 50; ++i)
        a.net.SendUnnamedMessage(0, std::vector<std::uint8_t>{i}, NetworkDelivery::ReliableFragmentedSequenced);
    ASSERT_TRUE(RunUntil([&] { return calls == 50; }));
    EXPECT_EQ(log.Count(LogLevel::Error, "failed"), 50);
    EXPECT_TRUE(a.net.IsConnectedClient());
}

TEST_F(NetworkTest, AStopStillSendsWhatWasQueuedAndTheClientCanStartAgain) {
    Peer server("Server"), a("A");
    Listen(server);
    Connect(a, server);
    const auto big = Pattern(256 * 1024, 9);
    a.net.SendUnnamedMessage(0, big, NetworkDelivery::ReliableFragmentedSequenced);
    a.net.SendUnnamedMessage(0, Pattern(2, 1), NetworkDelivery::ReliableFragmentedSequenced);
    a.net.Shutdown();
    ASSERT_TRUE(RunUntil([&] { return server.disconnected.size() == 1; }));
    ASSERT_EQ(server.received.size(), 2u);
    EXPECT_EQ(server.received[0].body, big);
    EXPECT_EQ(server.received[1].body, Pattern(2, 1));

    Connect(a, server);
    EXPECT_EQ(a.connected.size(), 2u);
}

TEST_F(NetworkTest, StartsAreRefusedWhileRunningAndForBadAddresses) {
    Peer server("Server"), a("A");
    LogCapture log;
    a.net.SetConnectionData("no.such.host.invalid", 7777);
    EXPECT_FALSE(a.net.StartClient());
    a.net.SetConnectionData("127.0.0.1", 70000);
    EXPECT_FALSE(a.net.StartClient());
    server.net.SetConnectionData("127.0.0.1", -1, "127.0.0.1");
    EXPECT_FALSE(server.net.StartServer());
    server.net.SetConnectionData("127.0.0.1", 0, "not-an-address");
    EXPECT_FALSE(server.net.StartServer());
    EXPECT_EQ(server.serverStarts, 0);

    Listen(server);
    EXPECT_FALSE(server.net.StartServer());
    EXPECT_FALSE(server.net.StartClient());
    // A second server on a port in use fails.
    Peer other("Other");
    other.net.SetConnectionData("127.0.0.1", server.net.BoundPort(), "127.0.0.1");
    EXPECT_FALSE(other.net.StartServer());
    Connect(a, server);
    EXPECT_FALSE(a.net.StartClient());
    EXPECT_FALSE(a.net.StartServer());
}

TEST_F(NetworkTest, AnAttemptWithoutAnswerEndsQuietlyAfterTheConnectTimeout) {
    const NetTest::SilentServer dead;
    Peer a("A");
    a.net.SetConnectTimeout(0.3);
    a.net.SetConnectionData("127.0.0.1", dead.port);
    ASSERT_TRUE(a.net.StartClient());
    EXPECT_TRUE(a.net.IsClient());
    EXPECT_FALSE(a.net.IsConnectedClient());
    ASSERT_TRUE(RunUntil([&] { return !a.net.IsClient(); }));
    EXPECT_TRUE(a.connected.empty());
    EXPECT_TRUE(a.disconnected.empty());
    EXPECT_TRUE(a.net.StartClient());  // idle again, so a retry starts afresh
}

TEST_F(NetworkTest, ClientsKeepAnEstimateOfTheServerClock) {
    Peer server("Server"), a("A");
    server.net.SetTickRate(30);
    Listen(server);
    Connect(a, server);
    NetTest::RunFor(1.2);  // past the first periodic sync
    // Both share this process's clock, so the estimate must come out at the server's own time.
    EXPECT_NEAR(a.net.ServerTime(), server.net.ServerTime(), 0.05);
    EXPECT_DOUBLE_EQ(server.net.ServerTime(), server.net.LocalTime());
    EXPECT_EQ(server.net.LocalTick(), static_cast<std::int64_t>(std::floor(server.net.LocalTime() * 30)));
    EXPECT_EQ(a.net.TickRate(), 60);
    EXPECT_EQ(a.net.LocalTick(), static_cast<std::int64_t>(std::floor(a.net.LocalTime() * 60)));
    EXPECT_NEAR(static_cast<double>(a.net.ServerTick()), static_cast<double>(server.net.ServerTick()) * 2, 4);
    // The client's own network time counts on the server's base too, half a round trip ahead
    // (loopback: well under a frame).
    EXPECT_GE(a.net.LocalTime(), a.net.ServerTime());
    EXPECT_NEAR(a.net.LocalTime(), server.net.LocalTime(), 0.005);
}

TEST_F(NetworkTest, MalformedPacketsAreDroppedAndTheConnectionGoesOn) {
    Peer server("Server"), a("A");
    Listen(server);
    Connect(a, server);

    // A bare ENet peer sends packets of no kind we know, and cut short ones.
    ENetHost* raw = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(server.net.BoundPort());
    ENetPeer* peer = enet_host_connect(raw, &address, 2, 0);
    const auto pumpRaw = [&] {
        ENetEvent ev;
        while (enet_host_service(raw, &ev, 0) > 0)
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    };
    ASSERT_TRUE(RunUntil([&] {
        pumpRaw();
        return server.connected.size() == 2;
    }));
    LogCapture log;
    const std::vector<std::vector<std::uint8_t>> junk = {{}, {99, 1, 2}, {4, 1, 2, 3}, {5, 1}};
    for (const auto& bytes : junk) enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(raw);
    a.net.SendUnnamedMessage(0, Pattern(3, 3), NetworkDelivery::ReliableFragmentedSequenced);
    ASSERT_TRUE(RunUntil([&] {
        pumpRaw();
        return !server.received.empty() && log.Count(LogLevel::Warning, "[Net] Dropped") == 4;
    }));
    EXPECT_EQ(server.received[0].sender, a.net.LocalClientId());
    EXPECT_EQ(server.net.ConnectedClientIds().size(), 2u);
    enet_host_destroy(raw);
}

TEST_F(NetworkTest, AClientNoticesASilentServerWithinFiveSeconds) {
    Peer server("Server"), a("A");
    Listen(server);
    Connect(a, server);
    const double seconds = SecondsUntilLost(a.net, a.disconnected);  // the server is no longer pumped
    EXPECT_EQ(a.disconnected, std::vector<std::uint64_t>{0});
    EXPECT_LT(seconds, 5.0);
    EXPECT_FALSE(a.net.IsClient());
}

TEST_F(NetworkTest, AServerNoticesASilentClientWithinFiveSeconds) {
    Peer server("Server"), a("A");
    Listen(server);
    Connect(a, server);
    const double seconds = SecondsUntilLost(server.net, server.disconnected);
    EXPECT_EQ(server.disconnected, std::vector<std::uint64_t>{a.net.LocalClientId()});
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(server.net.ConnectedClientIds().empty());
}

TEST_F(NetworkTest, AServerHoldsNoMoreConnectionsThanItsTableAndNoMoreFromOneAddressThanItsLimit) {
    Peer server("Server"), a("A");
    Engine::NetworkManager::PeerLimits limits = server.net.Limits();
    limits.maxConnections = 3;
    limits.maxConnectionsPerAddress = 2;
    server.net.SetLimits(limits);
    Listen(server);
    std::vector<std::unique_ptr<NetTest::RawClient>> crowd;
    for (int i = 0; i < 3; ++i) crowd.push_back(std::make_unique<NetTest::RawClient>("127.0.0.2", server.net.BoundPort()));
    const auto serviceCrowd = [&] {
        int in = 0;
        for (auto& c : crowd) in += c->Service();
        return in;
    };
    EXPECT_FALSE(RunUntil([&] { return serviceCrowd() > 2; }, 1.0));
    EXPECT_EQ(serviceCrowd(), 2);
    Connect(a, server);  // the last place, from another address
    NetTest::RawClient late("127.0.0.3", server.net.BoundPort());
    EXPECT_FALSE(RunUntil([&] { return late.Service(); }, 1.0));
    EXPECT_EQ(server.net.ConnectedClientIds().size(), 3u);
}

TEST_F(NetworkTest, WhatArrivesWhileTheClockWaitsIsDeliveredInTheNextPumpInOrder) {
    Peer server("Server"), a("A");
    Listen(server);
    Connect(a, server);
    a.net.SendUnnamedMessage(0, Pattern(3, 1), NetworkDelivery::ReliableFragmentedSequenced);
    a.net.SendUnnamedMessage(0, Pattern(2000, 2), NetworkDelivery::ReliableFragmentedSequenced);
    a.net.Pump();
    // The real clock's wait reads the server's socket but delivers nothing.
    Engine::FrameWait::Until(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
    EXPECT_TRUE(server.received.empty());
    a.net.SendUnnamedMessage(0, Pattern(5, 3), NetworkDelivery::ReliableFragmentedSequenced);
    a.net.Pump();
    ASSERT_TRUE(RunUntil([&] { return server.received.size() == 3; }));
    EXPECT_EQ(server.received[0].body, Pattern(3, 1));
    EXPECT_EQ(server.received[1].body, Pattern(2000, 2));
    EXPECT_EQ(server.received[2].body, Pattern(5, 3));
}

TEST_F(NetworkTest, WhileTheClockWaitsTheSocketIsReadAsDatagramsComeSoASmallBufferDoesNotOverflow) {
    Peer server("Server");
    Engine::NetworkManager::PeerLimits limits = server.net.Limits();
    limits.receiveBufferBytes = 64 * 1024;  // room for a few dozen datagrams of 1000 bytes
    server.net.SetLimits(limits);
    Listen(server);
    NetTest::RawClient sender("127.0.0.1", server.net.BoundPort());
    ASSERT_TRUE(RunUntil([&] { return sender.Service(); }));
    // 300 unreliable datagrams, one a millisecond, while this thread waits as the real clock does.
    std::vector<std::uint8_t> packet = Pattern(1000, 4);
    packet[0] = 3;  // an unnamed message
    std::thread flood([&] {
        for (int i = 0; i < 300; ++i) {
            sender.Send(packet, false);
            sender.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    Engine::FrameWait::Until(std::chrono::steady_clock::now() + std::chrono::milliseconds(600));
    flood.join();
    server.net.Pump();
    EXPECT_GT(server.received.size(), 150u);  // without reading as they come, about 56 fit
}
