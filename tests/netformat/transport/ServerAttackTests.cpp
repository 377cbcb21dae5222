// Attacks on the room server program, each against the real process over loopback while two
// honest players of the room exchange their cars' transforms through it. The attackers are bare
// ENet clients and a UDP socket, on loopback addresses of their own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "netformat/transport/ByteMessage.h"
#include "netformat/transport/GameNetProcess.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ProcessStats.h"
#include "tests/engine/net/NetTestPeers.h"
#include "tests/netformat/CollidingKeys.h"
#include "tests/netformat/transport/ServerProcess.h"

using Engine::NetworkDelivery;
using NetTest::Peer;
using NetTest::RawClient;
using TQNetwork::ByteArray;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;
using TransportTest::FreeUdpPort;
using TransportTest::ServerProcess;
using Bytes = std::vector<std::uint8_t>;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr std::uint8_t UnnamedKind = 3;  // the first byte of a packet that carries an object message

/// What one player hears of the other since the window began.
struct Hearing {
    int count = 0;
    SteadyClock::time_point last;
    double longestGap = 0;  // s
    std::size_t readUpTo = 0;
};

/// The two players of the room. Each sends its car's transform 30 times a second and counts
/// the other's that the server relays back.
class HonestPlayers {
public:
    HonestPlayers() : a("A"), b("B") {
        a.Listen("dP");
        b.Listen("dP");
    }

    /// Connects both to the server.
    bool Join(int port) {
        for (Peer* p : {&a, &b}) {
            p->net.SetConnectionData("127.0.0.1", port);
            if (!p->net.StartClient()) return false;
        }
        return NetTest::RunUntil([&] { return a.net.IsConnectedClient() && b.net.IsConnectedClient(); }, 10);
    }
    /// Sends when due and counts what arrived; called every frame.
    void Tick() {
        const auto now = SteadyClock::now();
        if (a.net.IsConnectedClient() && b.net.IsConnectedClient() && now >= nextSend) {
            Send(a);
            Send(b);
            ++sent;
            nextSend = now + std::chrono::milliseconds(33);
        }
        Hear(a, b, heardByA);
        Hear(b, a, heardByB);
    }
    /// Starts counting afresh.
    void StartWindow() {
        windowStart = SteadyClock::now();
        sent = 0;
        for (Hearing* h : {&heardByA, &heardByB}) {
            h->count = 0;
            h->last = windowStart;
            h->longestGap = 0;
        }
    }
    /// Both still connected, and since the window began each heard at least `share` of what the
    /// other sent, without a silence longer than 1.5 s times `stretch` (what the machine's load
    /// stretched the run by).
    void ExpectFlowing(double share, double stretch) {
        const auto now = SteadyClock::now();
        for (Peer* p : {&a, &b}) {
            EXPECT_TRUE(p->net.IsConnectedClient()) << p->net.GetGameObject().Name();
            EXPECT_EQ(std::count(p->disconnected.begin(), p->disconnected.end(), 0u), 0) << "lost the server";
        }
        for (Hearing* h : {&heardByA, &heardByB}) {
            const double gap = std::max(h->longestGap, std::chrono::duration<double>(now - h->last).count());
            EXPECT_GE(h->count, share * sent) << "heard " << h->count << " of " << sent;
            EXPECT_LT(gap, 1.5 * stretch) << "silent for " << gap << " s, the load stretching the run " << stretch << " times";
        }
    }

    Peer a, b;

private:
    static void Send(Peer& p) {
        ByteArray data;
        data.WriteUTF("Car" + std::to_string(p.net.LocalClientId()));
        for (int i = 0; i < 6; ++i) data.WriteFloat(0.5f * i);
        p.net.SendNamedMessage("dP", 0, GameNetProcess::GetWriter("snt", data).Data(), NetworkDelivery::Unreliable);
    }
    static void Hear(Peer& listener, Peer& other, Hearing& h) {
        const std::string car = "Car" + std::to_string(other.net.LocalClientId());
        for (; h.readUpTo < listener.received.size(); ++h.readUpTo) {
            if (listener.received[h.readUpTo].channel != "dP") continue;  // the room's greeting and notices
            Engine::NetworkReader reader(listener.received[h.readUpTo].body);
            auto message = TQNetwork::Entities::Data::ByteMessage::Read(reader.ReadByteArray());
            if (message.data.ReadUTF() != car) continue;
            const auto now = SteadyClock::now();
            h.longestGap = std::max(h.longestGap, std::chrono::duration<double>(now - h.last).count());
            h.last = now;
            ++h.count;
        }
    }

    Hearing heardByA, heardByB;
    int sent = 0;
    SteadyClock::time_point nextSend, windowStart;
};

/// What an attack works with.
struct Battlefield {
    ServerProcess& server;
    int port;
    HonestPlayers& players;

    /// Runs frames, the players talking, until `done` holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return NetTest::RunUntil(
            [&] {
                players.Tick();
                return done();
            },
            seconds);
    }
    /// Runs frames for `seconds`, calling `step` in each.
    void Run(
        double seconds, const std::function<void()>& step = [] {}) {
        RunUntil(
            [&] {
                step();
                return false;
            },
            seconds);
    }
    /// Attackers from `address`, once the server has answered them (or not, after 3 s).
    std::vector<std::unique_ptr<RawClient>> Attackers(int count, const std::string& address) {
        std::vector<std::unique_ptr<RawClient>> out;
        for (int i = 0; i < count; ++i) out.push_back(std::make_unique<RawClient>(address, port));
        RunUntil([&] { return std::all_of(out.begin(), out.end(), [](auto& c) { return c->Service(); }); }, 3);
        return out;
    }
    /// How often `text` appears in the server's output.
    int CountInOutput(const std::string& text) {
        const std::string out = server.Output();
        int n = 0;
        for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
    /// The server's ids of the clients it logged as connected from `address`.
    std::set<std::string> IdsFrom(const std::string& address) {
        const std::string out = server.Output();
        const std::regex line("Client ([0-9]+) connected from " + std::regex_replace(address, std::regex("\\."), "\\.") + ":");
        std::set<std::string> ids;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) ids.insert((*it)[1]);
        return ids;
    }
};

Bytes AsObjectPacket(const Bytes& frame) {
    Bytes packet{UnnamedKind};
    packet.insert(packet.end(), frame.begin(), frame.end());
    return packet;
}

// One frame of 32767 keys crafted to share a bucket of a fixed-seed hash: its decode costs the
// server no more than three times that of the same frame with ordinary keys.
void CollidingKeys(Battlefield& field) {
    RawClient sender("127.0.0.20", field.port);
    ASSERT_TRUE(field.RunUntil([&] { return sender.Service(); }, 3));
    const Bytes colliding = AsObjectPacket(NetFormatTests::CollidingKeysFrame());
    const Bytes ordinary = AsObjectPacket(NetFormatTests::WithOrdinaryKeys(NetFormatTests::CollidingKeysFrame()));
    ASSERT_GT(colliding.size(), 600000u);
    // CPU seconds of the server from sending two frames until it has logged both.
    const auto cost = [&](const Bytes& packet) {
        const int before = field.CountInOutput("Object message Keys from");
        const double cpu = ProcessStats::CpuSeconds(field.server.Pid());
        sender.Send(packet, true);
        sender.Send(packet, true);
        EXPECT_TRUE(field.RunUntil(
            [&] {
                sender.Service();
                return field.CountInOutput("Object message Keys from") == before + 2;
            },
            60));
        return ProcessStats::CpuSeconds(field.server.Pid()) - cpu;
    };
    double ordinaryCost = 0, collidingCost = 0;
    for (int round = 0; round < 2; ++round) {
        ordinaryCost += cost(ordinary);
        collidingCost += cost(colliding);
    }
    EXPECT_LT(collidingCost, 3 * ordinaryCost) << "ordinary keys " << ordinaryCost << " s, colliding keys " << collidingCost << " s";
}

// 16 connections, each sending eight 1 MiB messages without their last fragment, add under 35 MB
// to the server's peak: about one unfinished message a connection, not eight. The sanitized room
// server's own pages, with the story tracks' runs it reads at start, take about 120 MB before the
// attack.
void WithheldFragments(Battlefield& field) {
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int i = 0; i < 16; ++i) {
        auto more = field.Attackers(1, "127.0.0." + std::to_string(40 + i));
        attackers.push_back(std::move(more[0]));
    }
    ASSERT_TRUE(std::all_of(attackers.begin(), attackers.end(), [](auto& c) { return c->Connected(); }));
    const double before = static_cast<double>(ProcessStats::PeakResidentBytes(field.server.Pid())) / 1e6;
    Bytes message(Engine::NetworkManager::MaxMessageSize, 0x5A);
    message[0] = UnnamedKind;
    for (auto& c : attackers)
        for (int i = 0; i < 8; ++i) c->SendWithoutLastFragment(message);
    field.Run(5, [&] {
        for (auto& c : attackers) c->Service();
    });
    const double peak = static_cast<double>(ProcessStats::PeakResidentBytes(field.server.Pid())) / 1e6;
    EXPECT_LT(before, 150.0) << "the server held " << before << " MB before the attack";
    // About one unfinished message a connection (the sanitizers' share included), not eight.
    EXPECT_LT(peak - before, 35.0) << "the attack added " << peak - before << " MB";
}

// One address opens 16 connections: it holds no more than its limit (4), and the players, who
// come after it, still join.
void OneAddressCrowd(Battlefield& field) {
    const auto crowd = field.Attackers(16, "127.0.0.2");
    field.Run(1);
    const auto held = std::count_if(crowd.begin(), crowd.end(), [](auto& c) { return c->Service(); });
    EXPECT_EQ(held, 4);
    EXPECT_EQ(field.IdsFrom("127.0.0.2").size(), 4u);
    ASSERT_TRUE(field.players.Join(field.port)) << field.server.Output();
    field.players.StartWindow();
    field.Run(2, [&] {
        for (auto& c : crowd) c->Service();
    });
}

// 200,000 datagrams of junk, 20,000 a second: 10 s where the sender keeps pace; a loaded machine
// that slows it stretches the same flood over a longer run.
void JunkFlood(Battlefield& field) {
    constexpr long kDatagrams = 200000;
    std::atomic<bool> stop = false;
    std::atomic<long> sent = 0;
    std::thread flood([&] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.5", &from.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(field.port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // The junk is drawn once; each datagram is a slice of it at a random offset, so that
        // what the sender spends is the sending.
        std::mt19937 random(5);
        Bytes junk(64 * 1024);
        for (auto& byte : junk) byte = static_cast<std::uint8_t>(random());
        const auto start = SteadyClock::now();
        while (!stop && sent < kDatagrams) {
            // As many as are due by now at 20,000 a second, so that a late wake-up catches up.
            const auto due =
                std::min(kDatagrams, static_cast<long>(std::chrono::duration<double>(SteadyClock::now() - start).count() * 20000));
            for (; sent < due; ++sent) {
                const std::size_t size = 16 + random() % (512 - 16);
                ::sendto(fd, junk.data() + random() % (junk.size() - size), size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(fd);
    });
    field.Run(10);
    field.RunUntil([&] { return sent >= kDatagrams; }, 50);
    stop = true;
    flood.join();
    EXPECT_EQ(sent, kDatagrams);
}

// Four senders of frames that inflate from 4 KB to 4 MiB: each frame is dropped with a warning
// naming its sender.
void InflateBombs(Battlefield& field) {
    auto bomb = NWObject::NewInstance();
    bomb->PutByte_Array("zeros", Bytes(4 * 1024 * 1024, 0));
    const Engine::NetworkWriter writer = GameNetProcess::GetWriter("Bomb", bomb);
    const Bytes frame(writer.Data().begin(), writer.Data().end());
    ASSERT_LT(frame.size(), 8000u);
    std::vector<std::unique_ptr<RawClient>> senders;
    for (int i = 0; i < 4; ++i) {
        auto one = field.Attackers(1, "127.0.0." + std::to_string(60 + i));
        senders.push_back(std::move(one[0]));
    }
    auto next = SteadyClock::now();
    field.Run(3, [&] {
        if (SteadyClock::now() >= next) {
            for (auto& s : senders) s->Send(AsObjectPacket(frame), true);
            next += std::chrono::milliseconds(50);
        }
        for (auto& s : senders) s->Service();
    });
    for (int i = 0; i < 4; ++i) {
        const auto ids = field.IdsFrom("127.0.0." + std::to_string(60 + i));
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_GT(field.CountInOutput("Dropped an object message from client " + *ids.begin() +
                                      " that does not decode: Can't inflate the data: it would exceed 262144 bytes"),
                  40);
    }
    EXPECT_EQ(field.CountInOutput("Object message Bomb"), 0);
}

struct Attack {
    const char* name;
    std::vector<std::string> roomArgs;  // besides the port and the room's name
    bool playersFirst;                  // the players are in the room before the attack begins
    // Share of the other's transforms each player must hear meanwhile. Unreliable messages are
    // thinned out by ENet while the server is busy; a flood that outruns the server's reads
    // loses about half.
    double heard;
    void (*run)(Battlefield&);
};

const Attack attacks[] = {
    {"CollidingKeys", {}, true, 0.5, CollidingKeys},      {"WithheldFragments", {"--total_user", "16"}, true, 0.5, WithheldFragments},
    {"OneAddressCrowd", {}, false, 0.5, OneAddressCrowd}, {"JunkFlood", {}, true, 0.8, JunkFlood},
    {"InflateBombs", {}, true, 0.5, InflateBombs},
};

void PrintTo(const Attack& attack, std::ostream* out) { *out << attack.name; }

class ServerAttackTest : public EngineTest, public ::testing::WithParamInterface<Attack> {
protected:
    ServerAttackTest() { Engine::Log::SetTerminalOutput(false); }
    ~ServerAttackTest() override { Engine::Log::SetTerminalOutput(true); }
};

}  // namespace

TEST_P(ServerAttackTest, LeavesTheServerServingItsPlayers) {
    const Attack& attack = GetParam();
    const int port = FreeUdpPort();
    std::vector<std::string> args{"--port", std::to_string(port), "--server", "srv", "--room_id", "r1"};
    args.insert(args.end(), attack.roomArgs.begin(), attack.roomArgs.end());
    ServerProcess server(args, {{"DRIVORA_HOST_API", "http://127.0.0.1:1"}});
    ASSERT_TRUE(NetTest::RunUntil([&] { return server.Output().find("Server Started") != std::string::npos; }, 20)) << server.Output();
    HonestPlayers players;
    Battlefield field{server, port, players};
    if (attack.playersFirst) {
        ASSERT_TRUE(players.Join(port)) << server.Output();
        field.Run(0.5);
        players.StartWindow();
    }
    // Waiting for a CPU on a loaded machine lengthens the silences: the server's own and this
    // process's (the players') waiting over the attack give the margin.
    const ProcessStats::Stretch serverStretch(server.Pid()), playersStretch(::getpid());
    attack.run(field);
    players.ExpectFlowing(attack.heard, std::max(serverStretch.Factor(), playersStretch.Factor()));
    server.Signal(SIGTERM);
    EXPECT_EQ(server.WaitForExit(10), 0) << server.Output();
}

INSTANTIATE_TEST_SUITE_P(Attacks, ServerAttackTest, ::testing::ValuesIn(attacks),
                         [](const auto& info) { return std::string(info.param.name); });
