#pragma once
// The room server as a real process, with scripted clients speaking the framing and the fake
// backend taking its HTTP reports.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "multiplayer/RoomRecords.h"
#include "netformat/NWArray.h"
#include "netformat/transport/ByteMessage.h"
#include "netformat/transport/GameNetProcess.h"
#include "netformat/transport/NWMessage.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/net/NetTestPeers.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/netformat/transport/ServerProcess.h"

namespace RoomTest {

using NetTest::RunUntil;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;
using TQNetwork::Entities::Data::NWArray;
using TQNetwork::Entities::Data::NWMessage;
using Vexor::Drivora2::DataGameNetwork;
using Vexor::Drivora2::TrackDataNetwork;
using Message = std::shared_ptr<NWObject>;

/// A player's game as the server sees it: one connection that sends room messages and keeps
/// every object message it gets.
class RoomClient {
public:
    explicit RoomClient(const std::string& name) : peer(name) {
        peer.net.SetUnnamedMessageHandler([this](std::uint64_t, Engine::NetworkReader& r) {
            const auto body = r.ReadToEnd();
            NWMessage m = NWMessage::Decode({body.data(), body.size()});
            got.emplace_back(m.Header().IDPacket, m.Content());
            times.push_back(std::chrono::steady_clock::now());
        });
        peer.net.RegisterNamedMessageHandler("dP", [this](std::uint64_t, Engine::NetworkReader& r) {
            const auto message = TQNetwork::Entities::Data::ByteMessage::Read(r.ReadByteArray());
            bytes.emplace_back(message.IDPacket, message.data.Bytes());
        });
    }
    bool Connect(int port) {
        peer.net.SetConnectionData("127.0.0.1", port);
        return peer.net.StartClient() && RunUntil([&] { return peer.net.IsConnectedClient(); }, 30);
    }
    std::uint64_t Id() const { return peer.net.LocalClientId(); }
    void Send(const std::string& name, const Message& data = NWObject::NewInstance()) {
        peer.net.SendUnnamedMessage(0, GameNetProcess::GetWriter(name, data).Data(), Engine::NetworkDelivery::ReliableFragmentedSequenced);
    }
    /// Connects, waits for "Prepare" and joins under `name`.
    bool Join(int port, const std::string& name) {
        if (!Connect(port) || !WaitFor("Prepare")) return false;
        Send("UserJoin", JoinRecord(name));
        return WaitFor("UserJoin");
    }
    std::vector<Message> Named(const std::string& name) const {
        std::vector<Message> out;
        for (const auto& [n, m] : got)
            if (n == name) out.push_back(m);
        return out;
    }
    bool WaitFor(const std::string& name, std::size_t count = 1, double seconds = 30) {
        return RunUntil([&] { return Named(name).size() >= count; }, seconds);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& entry : got) out.push_back(entry.first);
        return out;
    }
    /// Sends a byte message ("SyncInput", "SyncNodePos") of these bytes.
    void SendBytes(const std::string& name, const TQNetwork::ByteArray& data,
                   Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced) {
        peer.net.SendNamedMessage("dP", 0, GameNetProcess::GetWriter(name, data).Data(), delivery);
    }
    /// When the `index`-th message of that name came, or nothing.
    std::optional<std::chrono::steady_clock::time_point> When(const std::string& name, std::size_t index = 0) const {
        for (std::size_t i = 0; i < got.size(); ++i)
            if (got[i].first == name && index-- == 0) return times[i];
        return std::nullopt;
    }
    void Forget() {
        got.clear();
        times.clear();
        bytes.clear();
    }
    void Leave() { peer.net.Shutdown(); }

    static Message JoinRecord(const std::string& name, const std::string& decal = "") {
        auto data = NWObject::NewInstance();
        data->PutUtfString("uid", "uid-" + name);
        data->PutUtfString("username", name);
        data->PutLong("carID", 7);
        auto look = NWObject::NewInstance();
        look->PutLong("pid", 3);
        look->PutText("dc", decal);
        data->PutNWObject("dcc", look);
        auto driver = NWObject::NewInstance();
        driver->PutInt("gd", 1);
        driver->PutLongArray("lc", {5, 6});
        data->PutNWObject("cd", driver);
        data->PutLong("cup", 1);
        data->PutLong("top", 2);
        data->PutInt("mmr", 3);
        data->PutLong("avatarID", 4);
        return data;
    }

    NetTest::Peer peer;
    std::vector<std::pair<std::string, Message>> got;
    std::vector<std::chrono::steady_clock::time_point> times;              // when each of `got` came
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> bytes;  // byte messages got
};

/// A message of one whole number.
inline Message Object(const std::string& key, int value) {
    auto m = NWObject::NewInstance();
    m->PutInt(key, value);
    return m;
}

/// A message of one flag.
inline Message Flag(const std::string& key, bool value) {
    auto m = NWObject::NewInstance();
    m->PutBool(key, value);
    return m;
}

/// The row records of a "UserJoin", by client id.
inline std::vector<std::pair<std::uint64_t, DataGameNetwork>> Rows(const Message& join) {
    std::vector<std::pair<std::uint64_t, DataGameNetwork>> out;
    const auto list = join->GetNWArray("listCar");
    for (int i = 0; i < list->Size(); ++i) {
        const auto row = list->GetNWArray(i);
        out.emplace_back(row->GetULong(0), DataGameNetwork::DeserializeObject(*row->GetText(1)));
    }
    return out;
}

class RoomServerTest : public EngineTest {
protected:
    RoomServerTest() { Engine::Log::SetTerminalOutput(false); }
    ~RoomServerTest() override { Engine::Log::SetTerminalOutput(true); }

    /// Starts the server of room r1 on s1 reporting to the fake backend.
    void StartServer(std::vector<std::string> extra = {}, std::vector<std::pair<std::string, std::string>> env = {}) {
        port = TransportTest::FreeUdpPort();
        std::vector<std::string> args{"--port",       std::to_string(port),     "--server", "s1", "--room_id", "r1",
                                      "--total_user", std::to_string(totalUser)};
        args.insert(args.end(), extra.begin(), extra.end());
        env.emplace_back("DRIVORA_HOST_API", backend.HttpUrl());
        server = std::make_unique<TransportTest::ServerProcess>(args, env);
        ASSERT_TRUE(server->WaitForText("Server Started", 20)) << server->Output();
    }
    /// The room reports (PUT /room/s1/r1) the backend got so far.
    std::vector<Engine::Json> Reports() {
        std::vector<Engine::Json> out;
        for (const Engine::Json& r : backend.HttpRequests())
            if (r["method"] == "PUT" && r["path"] == "/room/s1/r1") out.push_back(r);
        return out;
    }
    std::size_t Requests(const std::string& method) {
        std::size_t n = 0;
        for (const Engine::Json& r : backend.HttpRequests()) n += r["method"] == method;
        return n;
    }
    bool ServerLogged(const std::string& text, double seconds = 10) {
        return RunUntil([&] { return server->Output().find(text) != std::string::npos; }, seconds);
    }
    /// Lets the server take what was sent, with the clients still talking.
    static void Settle(double seconds = 0.5) { NetTest::RunFor(seconds); }

    SocketIOTestServer backend;
    std::unique_ptr<TransportTest::ServerProcess> server;
    int port = 0;
    int totalUser = 3;  // the room's player places
};

}  // namespace RoomTest
