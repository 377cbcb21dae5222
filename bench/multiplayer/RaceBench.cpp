// A full 8-player race's traffic: after a real start, each of 8 clients sends "SyncInput",
// "SyncNodePos" and a transform message ("snt") 60 times a second, through the room server,
// beside a bare ENet program that relays the same traffic by byte-message id (input to every
// other client, transforms to every client, node reports kept). One iteration is one second of
// racing; the counters are the relaying process's CPU time per second of racing and its resident
// memory. The side-by-side case races through both in turn and gives their ratio. Run with
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/multiplayer/BenchRoom.h"
#include "bench/netformat/BareEnetPeer.h"
#include "netformat/ByteArray.h"
#include "netformat/transport/GameNetProcess.h"
#include "netformat/transport/NWMessage.h"
#include "tests/engine/ProcessStats.h"
#include "tests/netformat/transport/FreeUdpPort.h"

namespace {

using BenchRoom::Clock;
using BenchRoom::kClients;
using Engine::NetworkDelivery;
using Engine::NetworkManager;
using TQNetwork::ByteArray;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;

constexpr std::uint8_t kNamedKind = 4;  // the first byte of a packet that carries a named message
constexpr auto kFrame = std::chrono::microseconds(16667);

/// The 8 racers in this process.
struct Race : BenchRoom::Clients {
    explicit Race(int port, bool fresh = true) : Clients(port, fresh) {
        for (int i = 0; i < kClients; ++i) {
            clients[i]->SetUnnamedMessageHandler([this, i](std::uint64_t, Engine::NetworkReader& r) {
                readers[i].Decode(r.ReadToEnd());
                ++got[i][readers[i].Header().IDPacket];
                const auto content = readers[i].Content();
                if (readers[i].Header().IDPacket == "SyncStartRace" && content->ContainsKey("countdown") &&
                    content->GetInt("countdown") == 0)
                    ++started[i];
            });
            clients[i]->RegisterNamedMessageHandler("dP", [this, i](std::uint64_t, Engine::NetworkReader&) { ++relayed[i]; });
        }
        Connect();
    }
    bool AllGot(const std::string& name, int count, double seconds = 15) {
        return PumpUntil([&] { return std::all_of(got.begin(), got.end(), [&](auto& g) { return g[name] >= count; }); }, seconds);
    }
    void Send(int i, const std::string& name, const std::shared_ptr<NWObject>& data = NWObject::NewInstance()) {
        clients[i]->SendUnnamedMessage(0, GameNetProcess::GetWriter(name, data).Data(), NetworkDelivery::ReliableFragmentedSequenced);
    }
    /// Joins, readies, starts and passes the barriers, as the room's players do.
    bool StartRace() {
        for (int i = 0; i < kClients; ++i) {
            if (!AllGotOne(i, "Prepare")) return false;
            Send(i, "UserJoin", BenchRoom::JoinRecord(i));
            if (!AllGotOne(i, "UserJoin")) return false;
        }
        for (int i = 1; i < kClients; ++i) Send(i, "ChangeReady");
        if (!PumpUntil([&] { return got[0]["ChangeReady"] >= kClients - 1; }, 10)) return false;
        Send(0, "ChangeReady");
        if (!AllGot("ChangeScene", 1)) return false;
        auto scene = NWObject::NewInstance();
        scene->PutInt("scene", 1);
        for (int i = 0; i < kClients; ++i) Send(i, "ChangeScene", scene);
        if (!AllGot("StartGame", kClients)) return false;
        for (int i = 0; i < kClients; ++i) Send(i, "ReadyToRace");
        if (!AllGot("ReadyToRace", 1)) return false;
        for (const bool phase : {true, false}) {
            auto intro = NWObject::NewInstance();
            intro->PutBool("phaseIntroMap", phase);
            for (int i = 0; i < kClients; ++i) Send(i, "SyncStartRace", intro);
        }
        return PumpUntil([&] { return std::all_of(started.begin(), started.end(), [](int n) { return n > 0; }); }, 20);
    }
    bool AllGotOne(int i, const std::string& name) {
        return PumpUntil([&] { return got[i][name] > 0; }, 10);
    }
    /// One second of racing: each racer's three messages every frame.
    void RaceOneSecond() {
        auto frame = Clock::now();
        for (int f = 0; f < 60; ++f) {
            for (int i = 0; i < kClients; ++i) {
                NetworkManager& net = *clients[i];
                const std::uint64_t id = net.LocalClientId();
                ByteArray input;
                input.WriteULong(id);
                input.WriteFloat(0.1f);
                input.WriteFloat(0.1f);
                input.WriteFloat(1.0f);
                input.WriteBool(false);
                input.WriteBool(false);
                net.SendNamedMessage("dP", 0, GameNetProcess::GetWriter("SyncInput", input).Data(), NetworkDelivery::Unreliable);
                ByteArray node;
                node.WriteInt(++step[i] / 20);
                net.SendNamedMessage("dP", 0, GameNetProcess::GetWriter("SyncNodePos", node).Data(),
                                     NetworkDelivery::ReliableFragmentedSequenced);
                ByteArray transform;
                transform.WriteUTF("Car" + std::to_string(id));
                for (int k = 0; k < 10; ++k) transform.WriteFloat(static_cast<float>(k + f));
                net.SendNamedMessage("dP", 0, GameNetProcess::GetWriter("snt", transform).Data(), NetworkDelivery::Unreliable);
            }
            frame += kFrame;
            while (Clock::now() < frame) Pump();
        }
    }

    std::array<TQNetwork::Entities::Data::NWMessageReader, kClients> readers;
    std::array<std::unordered_map<std::string, int>, kClients> got;
    std::array<int, kClients> started{}, relayed{}, step{};
};

/// Runs the racing seconds and reports the relaying process's CPU and memory.
void Measure(benchmark::State& state, Race& race, pid_t pid) {
    const double cpuBefore = ProcessStats::CpuSeconds(pid);
    std::int64_t seconds = 0;
    for (auto _ : state) {
        race.RaceOneSecond();
        ++seconds;
    }
    state.counters["server_cpu_ms_per_s"] =
        (ProcessStats::CpuSeconds(pid) - cpuBefore) * 1000.0 / static_cast<double>(std::max<std::int64_t>(seconds, 1));
    state.counters["server_peak_rss_mb"] = static_cast<double>(ProcessStats::PeakResidentBytes(pid)) / 1e6;
    int relayed = 0;
    for (const int n : race.relayed) relayed += n;
    state.counters["relayed_per_s"] = relayed / static_cast<double>(std::max<std::int64_t>(seconds, 1));
}

void BM_RaceTrafficThroughRoomServer(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = BenchRoom::StartRoomServer(port, "/tmp/drivora-race-bench");
    {
        Race race(port);
        if (!race.PumpUntil([&] { return race.AllConnected(); }, 20) || !race.StartRace())
            state.SkipWithError("the race did not start");
        else
            Measure(state, race, pid);
    }
    BenchRoom::Stop(pid);
}
BENCHMARK(BM_RaceTrafficThroughRoomServer)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A bare ENet relay paced as the room server is: a byte message "SyncInput" goes on unchanged to
// every other client, an "snt" to every client (its sender too, as the room server sends it), a
// "SyncNodePos" is kept.
[[noreturn]] void RunBareRelay(int port) {
    std::unordered_map<ENetPeer*, std::int32_t> nodes;
    BareEnetPeer::ServePaced(
        port,
        [&](ENetHost* host, const ENetEvent& ev) {
            const std::uint8_t* data = ev.packet->data;
            const std::size_t size = ev.packet->dataLength;
            // [kind][name hash 8][byte array length 4][id length 2, big-endian][id][data length 4][data]
            if (size > 15 && data[0] == kNamedKind) {
                const std::size_t idLength = (static_cast<std::size_t>(data[13]) << 8) | data[14];
                const std::string id(reinterpret_cast<const char*>(data + 15), std::min(idLength, size - 15));
                if (id == "SyncNodePos" && size >= 15 + idLength + 8) {
                    std::int32_t node = 0;
                    std::memcpy(&node, data + 15 + idLength + 4, 4);
                    nodes[ev.peer] = node;
                } else if (id == "SyncInput" || id == "snt") {
                    // One packet, shared by every target.
                    const bool toSender = id == "snt";
                    ENetPacket* packet = enet_packet_create(data, size, ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
                    for (std::size_t i = 0; i < host->peerCount; ++i) {
                        ENetPeer* peer = &host->peers[i];
                        if ((peer == ev.peer && !toSender) || peer->state != ENET_PEER_STATE_CONNECTED) continue;
                        enet_peer_send(peer, ev.channelID, packet);
                    }
                    if (packet->referenceCount == 0) enet_packet_destroy(packet);
                }
            }
            enet_packet_destroy(ev.packet);
        },
        [](ENetHost*) {});
}

void BM_RaceTrafficThroughBareEnet(benchmark::State& state) {
    const int port = TransportTest::FreeUdpPort();
    const pid_t pid = fork();
    if (pid == 0) RunBareRelay(port);
    {
        Race race(port);
        if (!race.PumpUntil([&] { return race.AllConnected(); }, 20))
            state.SkipWithError("the clients did not connect");
        else
            Measure(state, race, pid);
    }
    BenchRoom::Stop(pid);
}
BENCHMARK(BM_RaceTrafficThroughBareEnet)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The room server and the bare relay side by side, each with its 8 racers: one iteration races a
// second through each in turn, the first of the pair alternating, so that whatever else loads the
// machine falls on both alike. The counters are the medians of their CPU times per second of
// racing and the ratio of those medians.
void BM_RaceTrafficRoomServerBesideBareEnet(benchmark::State& state) {
    const int serverPort = TransportTest::FreeUdpPort();
    const pid_t server = BenchRoom::StartRoomServer(serverPort, "/tmp/drivora-race-bench");
    int relayPort = TransportTest::FreeUdpPort();
    while (relayPort == serverPort) relayPort = TransportTest::FreeUdpPort();
    const pid_t relay = fork();
    if (relay == 0) RunBareRelay(relayPort);
    {
        Race ours(serverPort);
        const bool started = ours.PumpUntil([&] { return ours.AllConnected(); }, 20) && ours.StartRace();
        Race peer(relayPort, false);
        if (!started || !peer.PumpUntil([&] { return peer.AllConnected(); }, 20)) {
            state.SkipWithError(started ? "the relay's clients did not connect" : "the race did not start");
        } else {
            std::vector<double> oursMs, peerMs;
            bool oursFirst = true;
            for (auto _ : state) {
                for (const bool runOurs : {oursFirst, !oursFirst}) {
                    const pid_t pid = runOurs ? server : relay;
                    const double before = ProcessStats::CpuSeconds(pid);
                    (runOurs ? ours : peer).RaceOneSecond();
                    (runOurs ? oursMs : peerMs).push_back((ProcessStats::CpuSeconds(pid) - before) * 1000.0);
                }
                oursFirst = !oursFirst;
            }
            const double oursMedian = Median(oursMs), peerMedian = Median(peerMs);
            state.counters["server_cpu_ms_per_s"] = oursMedian;
            state.counters["relay_cpu_ms_per_s"] = peerMedian;
            state.counters["cpu_ratio"] = peerMedian > 0 ? oursMedian / peerMedian : 0;
            state.counters["server_peak_rss_mb"] = static_cast<double>(ProcessStats::PeakResidentBytes(server)) / 1e6;
        }
    }
    BenchRoom::Stop(server);
    BenchRoom::Stop(relay);
}
BENCHMARK(BM_RaceTrafficRoomServerBesideBareEnet)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
