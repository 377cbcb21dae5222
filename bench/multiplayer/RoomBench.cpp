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

constexpr int kClients = 8;
constexpr std::uint8_t kUnnamedKind = 3;  // the first byte of a packet that carries an object message

std::shared_ptr<NWObject> JoinRecord(int i) {
    auto data = NWObject::NewInstance();
    data->PutUtfString("uid", "u" + std::to_string(i));
    data->PutUtfString("username", "P" + std::to_string(i));
    data->PutLong("carID", 1);
    data->PutNWObject("dcc", NWObject::NewInstance());
    data->PutNWObject("cd", NWObject::NewInstance());
    data->PutLong("cup", 0);
    data->PutLong("top", 0);
    data->PutInt("mmr", 0);
    data->PutLong("avatarID", 0);
    return data;
}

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
struct Room {
    explicit Room(int port) {
        Engine::Log::SetTerminalOutput(false);
        Engine::Loop::Reset();
        for (int i = 0; i < kClients; ++i) {
            NetworkManager& net = Engine::GameObject::Create("Client" + std::to_string(i)).AddComponent<NetworkManager>();
            clients[i] = &net;
            net.SetUnnamedMessageHandler([this, i](std::uint64_t, Engine::NetworkReader& r) {
                readers[i].Decode(r.ReadToEnd());
                const std::string& name = readers[i].Header().IDPacket;
                if (name == "ChangeReady") ++ready[i];
                if (name == "Prepare") ++prepared[i];
                if (name == "UserJoin") ++joined[i];
            });
            net.SetConnectionData("127.0.0.1", port);
            net.StartClient();
        }
    }
    ~Room() { Engine::Loop::Reset(); }
    void Pump() {
        for (NetworkManager* net : clients) net->Pump();
    }
    /// Pumps until `done` or `seconds` pass; false on a time-out.
    template <typename Done>
    bool PumpUntil(Done done, double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > end) return false;
            Pump();
        }
        return true;
    }
    bool AllConnected() const {
        return std::all_of(clients.begin(), clients.end(), [](NetworkManager* n) { return n->IsConnectedClient(); });
    }
    /// Joins the room one client after another, as players do.
    bool JoinAll() {
        for (int i = 0; i < kClients; ++i) {
            if (!PumpUntil([&] { return prepared[i] > 0; }, 10)) return false;
            clients[i]->SendUnnamedMessage(0, GameNetProcess::GetWriter("UserJoin", JoinRecord(i)).Data(),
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

    std::array<NetworkManager*, kClients> clients{};
    std::array<TQNetwork::Entities::Data::NWMessageReader, kClients> readers;
    std::array<int, kClients> ready{}, prepared{}, joined{};
};

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void BM_ChangeReadyToEightThroughRoomServer(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DRIVORA_HOST_API", "http://127.0.0.1:1", 1);
        setenv("DRIVORA_DATA_DIR", "/tmp/drivora-room-bench", 1);
        setenv("DRIVORA_NET_MAX_CONNECTIONS_PER_ADDRESS", "8", 1);  // every client comes from 127.0.0.1
        const std::string portText = std::to_string(port);
        execl(DRIVORA_SERVER_BIN, DRIVORA_SERVER_BIN, "--port", portText.c_str(), "--server", "bench", "--room_id", "r", "--total_user",
              "8", static_cast<char*>(nullptr));
        _exit(127);
    }
    {
        Room room(port);
        if (!room.PumpUntil([&] { return room.AllConnected(); }, 20) || !room.JoinAll()) {
            state.SkipWithError("the room did not fill");
        } else {
            for (auto _ : state) room.PressAndWait(state);
        }
    }
    Stop(pid);
}
BENCHMARK(BM_ChangeReadyToEightThroughRoomServer)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// A bare ENet program paced as the room server is (60 frames a second, the socket read as
// datagrams arrive in between, one flush a frame): every object message it gets is answered
// with the server's answer to every client in the next frame. It answers just enough of our
// layer's own packets (the welcome and the time requests) for its clients to count as connected.
[[noreturn]] void RunBareEcho(int port) {
    enet_initialize();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    ENetHost* host = enet_host_create(&address, 16, 2, 0, 0);
    if (!host) _exit(1);
    const std::vector<std::uint8_t> answer = AnswerPacket();
    const auto start = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::uint64_t nextId = 1;
    int pending = 0;
    auto frame = Clock::now();
    for (;;) {
        frame += std::chrono::microseconds(16667);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(frame - Clock::now()).count();
            ENetEvent ev;
            if (enet_host_service(host, &ev, static_cast<enet_uint32>(std::max<long long>(left, 0))) <= 0) break;
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                BareEnetPeer::SendWelcome(ev.peer, nextId++, seconds());
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                const bool timeSync = BareEnetPeer::AnswerTimeSync(ev, seconds());
                if (!timeSync && ev.packet->dataLength > 0 && ev.packet->data[0] == kUnnamedKind) ++pending;
                enet_packet_destroy(ev.packet);
            }
        }
        for (; pending > 0; --pending)
            enet_host_broadcast(host, 0, enet_packet_create(answer.data(), answer.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host);
    }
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
    Stop(pid);
}
BENCHMARK(BM_ChangeReadyToEightThroughBareEnet)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
