// A room message answered to the whole room: one of 8 clients presses ready and every client
// waits for the server's "ChangeReady", through the room server, beside a bare ENet program that
// answers the same frame with the same answer to all 8, paced at 60 frames a second as the room
// server is. Compare the two with
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/multiplayer/BenchRoom.h"
#include "bench/netformat/BareEnetPeer.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "netformat/transport/GameNetProcess.h"
#include "netformat/transport/NWMessage.h"
#include "tests/netformat/transport/FreeUdpPort.h"

namespace {

using Engine::NetworkDelivery;
using Engine::NetworkManager;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;
using Clock = std::chrono::steady_clock;

using BenchRoom::kClients;
constexpr std::uint8_t kUnnamedKind = 3;  // the first byte of a packet that carries an object message

/// The answer every client waits for: what the room server sends for client 2's press.
std::vector<std::uint8_t> AnswerPacket() {
    auto answer = NWObject::NewInstance();
    answer->PutULong("cid", 2);
    answer->PutBool("rdy", true);
    const auto frame = GameNetProcess::GetWriter("ChangeReady", answer);
    std::vector<std::uint8_t> packet{kUnnamedKind};
    packet.insert(packet.end(), frame.Data().begin(), frame.Data().end());
    return packet;
}

/// The 8 clients in this process, each counting the "ChangeReady" and "UserJoin" it decoded.
struct Room : BenchRoom::Clients {
    explicit Room(int port) : Clients(port) {
        for (int i = 0; i < kClients; ++i)
            clients[i]->SetUnnamedMessageHandler([this, i](std::uint64_t, Engine::NetworkReader& r) {
                readers[i].Decode(r.ReadToEnd());
                const std::string& name = readers[i].Header().IDPacket;
                if (name == "ChangeReady") ++ready[i];
                if (name == "Prepare") ++prepared[i];
                if (name == "UserJoin") ++joined[i];
            });
        Connect();
    }
    /// Joins the room one client after another, as players do.
    bool JoinAll() {
        for (int i = 0; i < kClients; ++i) {
            if (!PumpUntil([&] { return prepared[i] > 0; }, 10)) return false;
            clients[i]->SendUnnamedMessage(0, GameNetProcess::GetWriter("UserJoin", BenchRoom::JoinRecord(i)).Data(),
                                           NetworkDelivery::ReliableFragmentedSequenced);
            if (!PumpUntil([&] { return joined[i] > 0; }, 10)) return false;
        }
        return true;
    }
    /// One press by the second client, until every client has the answer.
    void PressAndWait(benchmark::State& state) {
        ready.fill(0);
        clients[1]->SendUnnamedMessage(0, GameNetProcess::GetWriter("ChangeReady", NWObject::NewInstance()).Data(),
                                       NetworkDelivery::ReliableFragmentedSequenced);
        if (!PumpUntil([&] { return std::all_of(ready.begin(), ready.end(), [](int n) { return n > 0; }); }, 5))
            state.SkipWithError("an answer did not arrive");
    }

    std::array<TQNetwork::Entities::Data::NWMessageReader, kClients> readers;
    std::array<int, kClients> ready{}, prepared{}, joined{};
};

void BM_ChangeReadyToEightThroughRoomServer(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = BenchRoom::StartRoomServer(port, "/tmp/drivora-room-bench");
    {
        Room room(port);
        if (!room.PumpUntil([&] { return room.AllConnected(); }, 20) || !room.JoinAll()) {
            state.SkipWithError("the room did not fill");
        } else {
            for (auto _ : state) room.PressAndWait(state);
        }
    }
    BenchRoom::Stop(pid);
}
BENCHMARK(BM_ChangeReadyToEightThroughRoomServer)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// A bare ENet program paced as the room server is (60 frames a second, the socket read as
// datagrams arrive in between, one flush a frame): every object message it gets is answered
// with the server's answer to every client in the next frame. It answers just enough of our
// layer's own packets (the welcome and the time requests) for its clients to count as connected.
[[noreturn]] void RunBareEcho(int port) {
    const std::vector<std::uint8_t> answer = AnswerPacket();
    int pending = 0;
    BareEnetPeer::ServePaced(
        port,
        [&](ENetHost*, const ENetEvent& ev) {
            if (ev.packet->dataLength > 0 && ev.packet->data[0] == kUnnamedKind) ++pending;
            enet_packet_destroy(ev.packet);
        },
        [&](ENetHost* host) {
            for (; pending > 0; --pending)
                enet_host_broadcast(host, 0, enet_packet_create(answer.data(), answer.size(), ENET_PACKET_FLAG_RELIABLE));
        });
}

void BM_ChangeReadyToEightThroughBareEnet(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = fork();
    if (pid == 0) RunBareEcho(port);
    {
        Room room(port);
        if (!room.PumpUntil([&] { return room.AllConnected(); }, 20)) {
            state.SkipWithError("the clients did not connect");
        } else {
            for (auto _ : state) room.PressAndWait(state);
        }
    }
    BenchRoom::Stop(pid);
}
BENCHMARK(BM_ChangeReadyToEightThroughBareEnet)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
