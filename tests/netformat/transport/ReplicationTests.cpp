// Transform replication: the wire form of a state, what an owner sends over loopback (to a
// second client in this process), and what a receiver does with the states it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "multiplayer/TransformReplication.h"
#include "netformat/transport/ClientNetworkTransform.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/net/NetTestPeers.h"
#include "tests/netformat/transport/RecordingPortal.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Quaternion;
using Engine::Vector3;
using NetTest::RunUntil;
using TQNetwork::ByteArray;
using TQNetwork::ClientNetworkTransform;
using TQNetwork::GameNetProcess;
using TransportTest::MakePortal;
using State = ClientNetworkTransform::NetworkTransformState;
using Bytes = std::vector<std::uint8_t>;

namespace {

/// A replicator that keeps the data of every state it is given, from the position after the id.
class SpyReplicator final : public TQNetwork::TransformReplicator {
public:
    void OnHandleSync(ByteArray& data) override {
        const Bytes& all = data.Bytes();
        states.emplace_back(all.begin() + data.Position(), all.end());
    }
    std::vector<Bytes> states;
};

/// One state's data as the reader sees it.
State Read(const Bytes& data) {
    ByteArray buffer;
    buffer.WriteBytes(data);
    buffer.ResetRead();
    State state;
    state.NetworkSerialize(buffer);
    return state;
}

/// The data of a state after its id: time, bitset and the given floats.
ByteArray Data(double time, std::uint16_t bitset, std::initializer_list<float> values) {
    ByteArray data;
    data.WriteDouble(time);
    data.WriteUShort(bitset);
    for (float v : values) data.WriteFloat(v);
    data.ResetRead();
    return data;
}

class ReplicationTest : public EngineTest {
protected:
    ReplicationTest() {
        Engine::Log::SetTerminalOutput(false);
        Engine::Application::ResetForTests();
    }
    ~ReplicationTest() override {
        GameNetProcess::SetCommandLine({});
        Engine::Application::ResetForTests();
        Engine::Log::SetTerminalOutput(true);
    }

    /// A car object with its replicator bound to `process`.
    static ClientNetworkTransform& Car(GameNetProcess& process, const std::string& id, bool owner, const Vector3& position = {},
                                       const Quaternion& rotation = Quaternion::identity) {
        Engine::GameObject& car = Engine::GameObject::Create(id);
        car.SetPosition(position);
        car.SetRotation(rotation);
        auto& replicator = car.AddComponent<ClientNetworkTransform>();
        replicator.session = &process;
        replicator.Init(id, owner, true);
        return replicator;
    }
    static TransportTest::RecordingPortal<0>& Server() {
        GameNetProcess::SetCommandLine({"server", "--port", "0"});
        return MakePortal<0>(true);
    }
    template <int N>
    static TransportTest::RecordingPortal<N>& Client(const GameNetProcess& server) {
        auto& client = MakePortal<N>(false, "Client" + std::to_string(N));
        client.StartClient("127.0.0.1", server.networkManager->BoundPort());
        return client;
    }
};

TEST(NetworkTransformState, WritesAndReadsTheWireForm) {
    State state;
    state.SentTime = 1.5;
    state.PositionX = 1.0f;
    state.PositionY = 7.0f;  // not flagged: not sent
    state.SetFlag(State::k_PositionXBit, true);
    ByteArray data;
    data.WriteUTF("Car7");
    EXPECT_EQ(&state.NetworkDeserialize(data), &data);
    EXPECT_EQ(data.Bytes(), (Bytes{0x00, 0x04, 0x43, 0x61, 0x72, 0x37, 0x3F, 0xF8, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x3F, 0x80, 0x00, 0x00}));

    // Every flagged value comes back in flag order; values whose flags are clear keep theirs.
    State all;
    all.m_Bitset = 0x07FF;
    float v = 1;
    for (float* f : {&all.PositionX, &all.PositionY, &all.PositionZ, &all.RotAngleX, &all.RotAngleY, &all.RotAngleZ, &all.ScaleX,
                     &all.ScaleY, &all.ScaleZ})
        *f = v++;
    ByteArray wire;
    all.NetworkDeserialize(wire);
    EXPECT_EQ(wire.Length(), 8 + 2 + 9 * 4);
    State back;
    back.ScaleZ = -3;
    wire.ResetRead();
    back.NetworkSerialize(wire);
    EXPECT_EQ(back.m_Bitset, 0x07FF);
    EXPECT_EQ(back.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(back.Rotation(), Vector3(4, 5, 6));
    EXPECT_EQ(back.Scale(), Vector3(7, 8, 9));
    EXPECT_TRUE(back.InLocalSpace());
    EXPECT_TRUE(back.IsTeleportingNextFrame());
}

TEST_F(ReplicationTest, TheOwnerSendsChangesBeyondItsThresholdsAndTheSettledStateOnceMore) {
    auto& server = Server();
    auto& owner = Client<1>(server);
    auto& watcher = Client<2>(server);
    ASSERT_TRUE(RunUntil([&] { return owner.IsConnect() && watcher.IsConnect(); }));
    const std::string id = "Car" + std::to_string(owner.networkManager->LocalClientId());
    SpyReplicator spy;
    watcher.AddClientNetworkTransform(id, spy);

    Engine::GameObject* carObject = nullptr;
    {
        ClientNetworkTransform& car = Car(owner, id, true);
        carObject = &car.GetGameObject();
    }
    auto& car = *carObject->GetComponent<ClientNetworkTransform>();
    const auto framesThen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::Loop::Frame(1.0 / 60);
            NetTest::RunFor(0.001);
        }
    };

    // Unmoved: the empty last-sent state goes out once at the first step, then nothing.
    ASSERT_TRUE(RunUntil([&] { return spy.states.size() == 1; }));
    EXPECT_EQ(spy.states[0].size(), 10u);
    const State first = Read(spy.states[0]);
    EXPECT_EQ(first.m_Bitset, 0);
    EXPECT_NEAR(first.SentTime, owner.networkManager->LocalTime(), 0.5);
    framesThen(60);
    EXPECT_EQ(spy.states.size(), 1u);

    // Within the threshold: nothing.
    carObject->SetPosition({0.0005f, 0, 0});
    framesThen(60);
    EXPECT_EQ(spy.states.size(), 1u);

    // Beyond it: one float for X, then the settled state once more one tick later.
    carObject->SetPosition({0.002f, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return spy.states.size() == 3; }));
    framesThen(60);
    ASSERT_EQ(spy.states.size(), 3u);
    EXPECT_EQ(car.m_LocalAuthoritativeNetworkState.PositionX, 0.002f);
    const State moved = Read(spy.states[1]), settled = Read(spy.states[2]);
    EXPECT_EQ(spy.states[1].size(), 14u);
    EXPECT_EQ(moved.m_Bitset, 0x0002);
    EXPECT_EQ(moved.PositionX, 0.002f);
    EXPECT_EQ(Bytes(spy.states[2].begin() + 8, spy.states[2].end()), Bytes(spy.states[1].begin() + 8, spy.states[1].end()));
    EXPECT_EQ(settled.m_Bitset, moved.m_Bitset);
    EXPECT_EQ(settled.PositionX, moved.PositionX);
    EXPECT_GT(settled.SentTime, moved.SentTime);
}

TEST_F(ReplicationTest, WithoutAConnectionTheOwnerSendsNothing) {
    auto& client = MakePortal<1>(false);
    LogCapture log;
    auto& car = Car(client, "Car1", true);
    car.GetGameObject().SetPosition({5, 0, 0});
    Frames(3);
    EXPECT_EQ(car.m_ReplicatedNetworkState.PositionX, 5.0f);  // committed locally
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ReplicationTest, AnglesAreComparedAsPlainNumbers) {
    auto& client = MakePortal<1>(false);
    auto& car = Car(client, "Car1", true);
    car.GetGameObject().SetEulerAngles({0, 0.01f, 0});
    State state;
    state.RotAngleY = 359.99f;
    const auto [dirty, position, rotation, scale] = car.ApplyTransformToNetworkStateWithInfo(state, 4.0, car.GetGameObject());
    EXPECT_TRUE(dirty);
    EXPECT_FALSE(position);
    EXPECT_TRUE(rotation);
    EXPECT_NEAR(state.RotAngleY, 0.01f, 1e-3f);
    EXPECT_TRUE(state.GetFlag(State::k_RotAngleYBit));
    EXPECT_EQ(state.SentTime, 4.0);
}

TEST_F(ReplicationTest, AnEmptyStateAddsOnlyARotationFromTheAnglesHeld) {
    auto& client = MakePortal<1>(false);
    auto& car = Car(client, "Car1", false, {1, 2, 3}, Quaternion::Euler(0, 30, 0));
    ByteArray data = Data(5.0, 0, {});
    car.OnHandleSync(data);
    for (auto* f : car.m_AllFloatInterpolators) EXPECT_EQ(f->BufferedCount(), 0);
    EXPECT_EQ(car.m_RotationInterpolator.BufferedCount(), 1);
    EXPECT_NEAR(car.m_RotationInterpolator.Update(0.1f, 5.0, 5.0).eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(ReplicationTest, ScaleOffKeepsTheScaleAndNoInterpolationJumps) {
    auto& client = MakePortal<1>(false);
    auto& car = Car(client, "Car1", false);
    car.EnableSyncScale(false);
    car.Interpolate = false;
    for (float x : {3.0f, -8.0f}) {
        ByteArray data = Data(5.0, 0x0382 | 0x0020, {x, 90.0f, 2.0f, 2.0f, 2.0f});
        car.OnHandleSync(data);
        car.ApplyInterpolatedNetworkStateToTransform(car.m_ReplicatedNetworkState, car.GetGameObject());
        EXPECT_EQ(car.GetGameObject().Position().x, x);
        EXPECT_NEAR(car.GetGameObject().EulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(car.GetGameObject().LocalScale(), Vector3::one);
        EXPECT_EQ(car.PrevNetworkState().PositionX, x);
        EXPECT_NEAR(car.PrevNetworkState().RotAngleY, 90.0f, 1e-3f);
    }
}

TEST_F(ReplicationTest, StatesThatAreCutShortOrNotFiniteAreDroppedNamingTheSender) {
    auto& client = MakePortal<1>(false);
    auto& car = Car(client, "Car9", false, {1, 2, 3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        ByteArray data;
    };
    Case cases[] = {{"nine floats announced, two carried", Data(5.0, 0x03FE, {4, 5})},
                    {"NaN position", Data(5.0, 0x0002, {nan})},
                    {"infinite time", Data(std::numeric_limits<double>::infinity(), 0x0002, {4})},
                    {"no bitset", Data(5.0, 0, {})}};
    cases[3].data.SetBytes({0x40, 0x14, 0, 0, 0, 0, 0, 0});
    for (Case& c : cases) {
        LogCapture log;
        const State before = car.m_ReplicatedNetworkState;
        car.OnHandleSync(c.data);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Dropped a transform state sent for Car9")) << c.name;
        EXPECT_EQ(car.m_ReplicatedNetworkState.Position(), before.Position()) << c.name;
        EXPECT_EQ(car.m_ReplicatedNetworkState.m_Bitset, before.m_Bitset) << c.name;
        EXPECT_EQ(car.m_PositionXInterpolator.BufferedCount(), 0) << c.name;
        EXPECT_EQ(car.m_RotationInterpolator.BufferedCount(), 0) << c.name;
    }
}

TEST_F(ReplicationTest, AnInterpolatorErrorIsLoggedAndTheTransformStillWritten) {
    auto& server = Server();
    auto& car = Car(server, "Car1", false, {1, 2, 3});
    // A span that starts after the render time of the next frame.
    const double now = server.networkManager->ServerTime();
    car.m_PositionXInterpolator.AddMeasurement(4, now + 100);
    car.m_PositionXInterpolator.Update(0, now + 100, now + 100);
    car.m_PositionXInterpolator.AddMeasurement(5, now + 200);
    car.m_PositionXInterpolator.Update(0, now + 200, now + 200);
    car.m_PositionYInterpolator.AddMeasurement(9, now + 0.001);  // due at the next frame
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "but must be >= 0"));
    EXPECT_EQ(car.GetGameObject().Position().x, car.m_PositionXInterpolator.GetInterpolatedValue());
    EXPECT_EQ(car.m_PositionYInterpolator.BufferedCount(), 1);  // skipped for the frame
    EXPECT_EQ(car.GetGameObject().Position().y, 2.0f);
    // The rotation is written as interpolated; the angles it was written with are there when read.
    EXPECT_EQ(car.GetGameObject().Rotation(), car.m_RotationInterpolator.GetInterpolatedValue());
    EXPECT_EQ(car.PrevNetworkState().Position(), car.GetGameObject().Position());
    EXPECT_NEAR(car.PrevNetworkState().RotAngleY, 0.0f, 1e-3f);
}

TEST_F(ReplicationTest, TheRacePortAddsAReplicatorWithRotationAndWithoutScale) {
    auto& client = MakePortal<1>(false);
    Engine::GameObject& mine = Engine::GameObject::Create("Mine");
    Engine::GameObject& theirs = Engine::GameObject::Create("Theirs");
    TQNetwork::NetTransformReplication port;
    port.AddReplicator(mine, "Car3", true);
    port.AddReplicator(theirs, "Car4", false);
    for (auto* car : {&mine, &theirs}) {
        const auto* replicator = car->GetComponent<ClientNetworkTransform>();
        ASSERT_NE(replicator, nullptr);
        EXPECT_TRUE(replicator->isInit);
        EXPECT_FALSE(replicator->isSync);
        EXPECT_TRUE(replicator->SyncRotAngleX && replicator->SyncRotAngleY && replicator->SyncRotAngleZ);
        EXPECT_FALSE(replicator->SyncScaleX || replicator->SyncScaleY || replicator->SyncScaleZ);
        EXPECT_EQ(replicator->session, &client);
    }
    EXPECT_TRUE(mine.GetComponent<ClientNetworkTransform>()->CanCommitToTransform);
    EXPECT_FALSE(theirs.GetComponent<ClientNetworkTransform>()->CanCommitToTransform);
    EXPECT_EQ(client.dicTransform.size(), 2u);
    EXPECT_TRUE(client.dicTransform.contains("Car3"));
    port.StartSync(mine);
    EXPECT_TRUE(mine.GetComponent<ClientNetworkTransform>()->isSync);
}

}  // namespace
