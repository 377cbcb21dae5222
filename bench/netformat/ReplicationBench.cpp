// Car transform replication per frame: a receiver's frame step for 7 remote cars fed at 60 Hz
// (the state read, six float interpolators and one rotation advanced, the transform written)
// beside a bare two-sample interpolation of the same stream (the same state read, three lerps and
// one slerp written to the same transform); and an owner's change detection and commit for a
// moving car, sent over loopback. Times are per car and frame (items are cars).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "netformat/transport/ClientNetworkTransform.h"
#include "tests/netformat/transport/RecordingPortal.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using TQNetwork::ByteArray;
using TQNetwork::ClientNetworkTransform;
using State = ClientNetworkTransform::NetworkTransformState;

constexpr int Cars = 7;
constexpr double Frame = 1.0 / 60;  // s

/// The "snt" data after the id of car `car` at time `t` (s): position and rotation flagged.
ByteArray StateData(int car, double t) {
    State state;
    state.m_Bitset = 0x007E;
    state.SentTime = t;
    state.SetPosition({static_cast<float>(20 * t), 0.5f, static_cast<float>(car * 4)});
    state.SetRotation({0, static_cast<float>(std::fmod(30 * t, 360.0)), 0});
    ByteArray data;
    state.NetworkDeserialize(data);
    return data;
}

/// The states of every car for the coming frames, made in batches outside the timing; a frame's
/// states are stamped with the frame's time.
struct Stream {
    static constexpr int Batch = 600;
    std::vector<std::array<ByteArray, Cars>> frames;
    int next = Batch;
    std::array<ByteArray, Cars>& Next(benchmark::State& bench) {
        if (next == Batch) {
            bench.PauseTiming();
            frames.assign(Batch, {});
            const double now = Engine::Time::RealtimeSinceStartup();
            for (int k = 0; k < Batch; ++k)
                for (int i = 0; i < Cars; ++i) frames[k][i] = StateData(i, now + k * Frame);
            next = 0;
            bench.ResumeTiming();
        }
        return frames[next++];
    }
};

/// A fresh engine with a listening server process, so that receivers follow every frame.
struct Room {
    Room() {
        Engine::Log::SetTerminalOutput(false);
        Engine::Loop::Reset();
        TQNetwork::GameNetProcess::SetCommandLine({"bench", "--port", "0"});
        server = &TransportTest::MakePortal<0>(true);
    }
    ~Room() {
        Engine::Loop::Reset();
        TQNetwork::GameNetProcess::SetCommandLine({});
    }
    TransportTest::RecordingPortal<0>* server;
};

void BM_ReceiverFrameStep(benchmark::State& bench) {
    Room room;
    std::vector<ClientNetworkTransform*> cars;
    for (int i = 0; i < Cars; ++i) {
        auto& car = Engine::GameObject::Create("Car").AddComponent<ClientNetworkTransform>();
        car.session = room.server;
        car.Init("Car" + std::to_string(i + 1), false, true);
        cars.push_back(&car);
    }
    Stream stream;
    for (auto _ : bench) {
        Engine::Time::BeginFrame(Frame);
        auto& data = stream.Next(bench);
        for (int i = 0; i < Cars; ++i) {
            cars[i]->OnHandleSync(data[i]);
            cars[i]->Update();
        }
    }
    bench.SetItemsProcessed(bench.iterations() * Cars);
}

/// The bare interpolation: the last two samples of each car, lerped and slerped by the render time.
void BM_BareTwoSampleInterpolation(benchmark::State& bench) {
    Room room;
    struct Sample {
        Vector3 position;
        Quaternion rotation;
        double time = 0;
    };
    struct Follower {
        Engine::GameObject* object;
        Sample previous, last;
    };
    std::vector<Follower> cars;
    for (int i = 0; i < Cars; ++i) cars.push_back({&Engine::GameObject::Create("Car"), {}, {}});
    Stream stream;
    for (auto _ : bench) {
        Engine::Time::BeginFrame(Frame);
        auto& data = stream.Next(bench);
        const double render = Engine::Time::RealtimeSinceStartup() - Frame;
        for (int i = 0; i < Cars; ++i) {
            Follower& car = cars[i];
            ByteArray& in = data[i];
            Sample s;
            s.time = in.ReadDouble();
            in.ReadUShort();
            s.position.x = in.ReadFloat();
            s.position.y = in.ReadFloat();
            s.position.z = in.ReadFloat();
            const float ax = in.ReadFloat(), ay = in.ReadFloat(), az = in.ReadFloat();
            s.rotation = Quaternion::Euler(ax, ay, az);
            car.previous = car.last;
            car.last = s;
            const double span = car.last.time - car.previous.time;
            const float k = span > 0 ? static_cast<float>((render - car.previous.time) / span) : 1.0f;
            const Vector3 p(Engine::Mathf::LerpUnclamped(car.previous.position.x, car.last.position.x, k),
                            Engine::Mathf::LerpUnclamped(car.previous.position.y, car.last.position.y, k),
                            Engine::Mathf::LerpUnclamped(car.previous.position.z, car.last.position.z, k));
            car.object->SetPositionAndRotation(p, Quaternion::SlerpUnclamped(car.previous.rotation, car.last.rotation, k));
        }
    }
    bench.SetItemsProcessed(bench.iterations() * Cars);
}

/// The owner's change detection and commit for a car moving every frame, connected over loopback.
void BM_OwnerDetectAndCommit(benchmark::State& bench) {
    Room room;
    auto& client = TransportTest::MakePortal<1>(false, "Client");
    client.StartClient("127.0.0.1", room.server->networkManager->BoundPort());
    while (!client.networkManager->IsConnectedClient()) {
        Engine::Loop::Frame(Frame);
    }
    Engine::GameObject& object = Engine::GameObject::Create("Car");
    auto& car = object.AddComponent<ClientNetworkTransform>();
    car.session = &client;
    car.EnableSyncScale(false);
    car.Init("Car" + std::to_string(client.networkManager->LocalClientId()), true, false);
    double t = 0;
    int frames = 0;
    for (auto _ : bench) {
        t += Frame;
        object.SetPositionAndRotation({static_cast<float>(20 * t), 0, 0},
                                      Quaternion::Euler(0, static_cast<float>(std::fmod(30 * t, 360.0)), 0));
        car.TryCommitTransformToServer(object, t);
        if (++frames % 64 == 0) {
            bench.PauseTiming();
            Engine::Loop::Frame(Frame);  // the network layer sends what was queued
            bench.ResumeTiming();
        }
    }
    bench.SetItemsProcessed(bench.iterations());
}

}  // namespace

BENCHMARK(BM_ReceiverFrameStep);
BENCHMARK(BM_BareTwoSampleInterpolation);
BENCHMARK(BM_OwnerDetectAndCommit);
