// Multiplayer transport over loopback: the round trip of a small object message through our
// networking layer and framing, beside bare ENet in the same run; and the room server's CPU
// time while it relays transform messages from 8 clients at 60 Hz each, beside a bare ENet
// relay of the same load. The round trips are sensitive to other load on the machine; compare them with
//   --benchmark_filter=RoundTrip --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/netformat/BareEnetPeer.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "netformat/transport/GameNetProcess.h"
#include "netformat/transport/NWMessage.h"
#include "tests/engine/ProcessStats.h"
#include "tests/netformat/transport/FreeUdpPort.h"

namespace {

using Engine::NetworkDelivery;
using Engine::NetworkManager;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;

std::shared_ptr<NWObject> SmallObject() {
    auto object = NWObject::NewInstance();
    object->PutBool("ready", true);
    object->PutULong("cid", 3);
    return object;
}

struct LayerPair {
    LayerPair() {
        Engine::Log::SetTerminalOutput(false);
        Engine::Loop::Reset();
        server = &Engine::GameObject::Create("Server").AddComponent<NetworkManager>();
        client = &Engine::GameObject::Create("Client").AddComponent<NetworkManager>();
        server->SetConnectionData("127.0.0.1", 0, "127.0.0.1");
        server->StartServer();
        client->SetConnectionData("127.0.0.1", server->BoundPort());
        client->StartClient();
        while (!client->IsConnectedClient()) Pump();
    }
    ~LayerPair() { Engine::Loop::Reset(); }
    void Pump() {
        server->Pump();
        client->Pump();
    }
    NetworkManager* server;
    NetworkManager* client;
};

// Client to server and back, each side decoding the object and framing it again.
void BM_RoundTripOurLayer(benchmark::State& state) {
    LayerPair pair;
    bool back = false;
    // Each side reads into kept storage, as the session's receive path does.
    TQNetwork::Entities::Data::NWMessageReader serverReader, clientReader;
    pair.server->SetUnnamedMessageHandler([&](std::uint64_t sender, Engine::NetworkReader& r) {
        serverReader.Decode(r.ReadToEnd());
        pair.server->SendUnnamedMessage(sender, GameNetProcess::GetWriter(serverReader.Header().IDPacket, serverReader.Content()).Data(),
                                        NetworkDelivery::ReliableFragmentedSequenced);
    });
    pair.client->SetUnnamedMessageHandler([&](std::uint64_t, Engine::NetworkReader& r) {
        clientReader.Decode(r.ReadToEnd());
        benchmark::DoNotOptimize(clientReader.Content().get());
        back = true;
    });
    const auto object = SmallObject();
    for (auto _ : state) {
        back = false;
        pair.client->SendUnnamedMessage(0, GameNetProcess::GetWriter("ChangeReady", object).Data(),
                                        NetworkDelivery::ReliableFragmentedSequenced);
        while (!back) pair.Pump();
    }
}
BENCHMARK(BM_RoundTripOurLayer)->UseRealTime();

// The same bytes as the framed object, through two bare ENet hosts serviced the same way.
void BM_RoundTripBareEnet(benchmark::State& state) {
    enet_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ENetHost* server = enet_host_create(&address, 64, 2, 0, 0);  // as many peers as our server has
    enet_socket_get_address(server->socket, &address);
    ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetPeer* peer = enet_host_connect(client, &address, 2, 0);
    const auto frame = GameNetProcess::GetWriter("ChangeReady", SmallObject());
    const std::vector<std::uint8_t> bytes(frame.Data().begin(), frame.Data().end());
    bool connected = false, back = false;
    const auto service = [&] {
        ENetEvent ev;
        while (enet_host_service(server, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_peer_send(ev.peer, 0, enet_packet_create(ev.packet->data, ev.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
                enet_packet_destroy(ev.packet);
            }
        }
        enet_host_flush(server);
        while (enet_host_service(client, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                back = true;
                enet_packet_destroy(ev.packet);
            }
        }
        enet_host_flush(client);
    };
    while (!connected) service();
    for (auto _ : state) {
        back = false;
        enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        while (!back) service();
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
}
BENCHMARK(BM_RoundTripBareEnet)->UseRealTime();

// 8 clients of the relay at `port` (process `pid`), each sending "snt" at 60 Hz when range(0) is
// not 0 (else connected but silent), over a few seconds of wall time: the relay's CPU time as a
// share of one core, and the messages the clients get back.
void MeasureRelay(benchmark::State& state, pid_t pid, int port) {
    constexpr int Clients = 8;
    constexpr double Seconds = 5;
    const bool sending = state.range(0) != 0;
    Engine::Log::SetTerminalOutput(false);
    Engine::Loop::Reset();
    std::vector<NetworkManager*> clients;
    for (int i = 0; i < Clients; ++i) {
        auto* c = &Engine::GameObject::Create("Client").AddComponent<NetworkManager>();
        c->SetConnectionData("127.0.0.1", port);
        c->RegisterNamedMessageHandler("dP", [](std::uint64_t, Engine::NetworkReader&) {});
        clients.push_back(c);
    }
    const auto now = [] { return std::chrono::steady_clock::now(); };
    // The relay needs a moment to start listening; clients retry until all are in.
    for (auto deadline = now() + std::chrono::seconds(20); now() < deadline;) {
        int in = 0;
        for (auto* c : clients) {
            if (!c->IsClient()) c->StartClient();
            c->Pump();
            in += c->IsConnectedClient();
        }
        if (in == Clients) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::uint64_t relayed = 0;
    for (auto* c : clients) c->RegisterNamedMessageHandler("dP", [&](std::uint64_t, Engine::NetworkReader&) { ++relayed; });
    for (auto _ : state) {
        const double cpuBefore = ProcessStats::CpuSeconds(pid);
        const auto start = now();
        auto next = start;
        while (now() - start < std::chrono::duration<double>(Seconds)) {
            for (auto* c : clients) {
                if (sending) {
                    TQNetwork::ByteArray data;
                    data.WriteUTF("Car" + std::to_string(c->LocalClientId()));
                    data.WriteDouble(c->LocalTime());
                    data.WriteUShort(0x7E);
                    for (int f = 0; f < 6; ++f) data.WriteFloat(1.5f * f);
                    c->SendNamedMessage("dP", 0, GameNetProcess::GetWriter("snt", data).Data(), NetworkDelivery::Unreliable);
                }
                c->Pump();
            }
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        const double wall = std::chrono::duration<double>(now() - start).count();
        state.SetIterationTime(wall);
        state.counters["server_cpu_percent_of_one_core"] = 100.0 * (ProcessStats::CpuSeconds(pid) - cpuBefore) / wall;
        state.counters["relayed_per_second"] = static_cast<double>(relayed) / wall;
    }
    Engine::Loop::Reset();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// The room server program relaying "snt" from 8 clients at 60 Hz each to all 8.
void BM_ServerRelayCpu(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DRIVORA_HOST_API", "http://127.0.0.1:1", 1);
        setenv("DRIVORA_DATA_DIR", "/tmp/drivora-transport-bench", 1);
        setenv("DRIVORA_NET_MAX_CONNECTIONS_PER_ADDRESS", "8", 1);  // every client comes from 127.0.0.1
        const std::string portText = std::to_string(port);
        execl(DRIVORA_SERVER_BIN, DRIVORA_SERVER_BIN, "--port", portText.c_str(), "--server", "bench", "--room_id", "r", "--total_user",
              "8", static_cast<char*>(nullptr));
        _exit(127);
    }
    MeasureRelay(state, pid, port);
}
BENCHMARK(BM_ServerRelayCpu)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The same relay on bare ENet, in a process of its own, paced as the room server is: 60 frames
// a second with the socket read as datagrams arrive in between, every message received sent on
// to every client in the next frame, one flush a frame. It answers just enough of our layer's
// packets (the welcome and the time requests) for its clients to count as connected.
[[noreturn]] void RunBareRelay(int port) {
    std::vector<ENetPacket*> relay;
    BareEnetPeer::ServePaced(
        port, [&](ENetHost*, const ENetEvent& ev) { relay.push_back(ev.packet); },
        [&](ENetHost* host) {
            for (ENetPacket* packet : relay) enet_host_broadcast(host, 1, packet);
            relay.clear();
        });
}

void BM_BareEnetRelayCpu(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = fork();
    if (pid == 0) RunBareRelay(port);
    MeasureRelay(state, pid, port);
}
BENCHMARK(BM_BareEnetRelayCpu)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
