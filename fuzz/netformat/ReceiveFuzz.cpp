// Feeds arbitrary bytes to the receive paths of the network process, as the room server and as
// a player's client: object messages of the unnamed channel, and byte messages (transform
// messages among them) of the named message "dP". The first input byte picks the role (bit 0)
// and the path (bit 1); the rest is the message body. What decodes is dumped and encoded again,
// and must decode to the same. A crash, a hang or an escaping exception is a finding.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "fuzz/netformat/FuzzRecord.h"
#include "netformat/NetFormat.h"
#include "netformat/transport/ByteMessage.h"
#include "netformat/transport/GameNetProcess.h"
#include "netformat/transport/NWMessage.h"
#include "netformat/transport/TransformReplicator.h"

using namespace TQNetwork;
using namespace TQNetwork::Entities::Data;

namespace {

// A transform replicator that reads a state the way one of a car is laid out, and stops where
// a state cut short ends.
class FuzzReplicator final : public TransformReplicator {
public:
    void OnHandleSync(ByteArray& data) override {
        try {
            (void)data.ReadDouble();
            (void)data.ReadUShort();
            while (data.BytesAvailable() >= 4) (void)data.ReadFloat();
        } catch (const Exceptions::IndexOutOfRangeError&) {}
    }
};

// The network process without a network: the receive paths only.
class FuzzSession final : public GameNetProcess {
public:
    void OnServerStarted() override {}
    void OnClientDisconnectCallback(std::uint64_t) override {}
    void OnClientConnectedCallback(std::uint64_t) override {}
    void ConnectionApprovalCallback(const ConnectionApprovalRequest&, ConnectionApprovalResponse&) override {}
    void CallCloseRoomOnBackend(std::function<void()>) override {}

    void OnHandleDataPacket(std::uint64_t, const std::string& IDPacket, ByteArray& dataPacket) override {
        const std::vector<std::uint8_t> rest(dataPacket.Bytes().begin() + dataPacket.Position(), dataPacket.Bytes().end());
        ByteArray encoded;
        try {
            encoded = ByteMessage::Write(IDPacket, ByteArray(rest));
        } catch (const Exceptions::FormatError&) {
            return;  // replacement characters can grow the id past 65535 bytes
        }
        const ByteMessage again = ByteMessage::Read(encoded.Bytes());
        if (again.IDPacket != IDPacket || again.data.Bytes() != rest) std::abort();
    }

    void OnHandleDataPacket(std::uint64_t, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket) override {
        (void)dataPacket->GetDump(false);
        try {
            (void)dataPacket->GetDump(true);
        } catch (const Exceptions::NWError&) {
            // braces in keys or texts unbalance the indented dump
        }
        (void)dataPacket->ToJson();
        std::optional<NWMessage> framed;
        try {
            framed.emplace(IDPacket, dataPacket);
        } catch (const Exceptions::FormatError&) {
            return;  // replacement characters can grow a key, a string or the name past 65535 bytes
        }
        const ByteArray binary = dataPacket->ToBinary();
        const NWMessage back = NWMessage::Decode(framed->BytesData().Bytes(), 64 * 1024 * 1024);
        if (back.Header().IDPacket != IDPacket || back.Content()->ToBinary().Bytes() != binary.Bytes()) std::abort();
    }

protected:
    Engine::Component& Owner() override { std::abort(); }  // the receive paths never ask for it
};

struct Sessions {
    Sessions() {
        Engine::Log::SetTerminalOutput(false);
        server.isServer = true;
        client.AddClientNetworkTransform("Car1", Engine::GameObject::Create("Car1").AddComponent<FuzzReplicator>());
    }
    FuzzSession server, client;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Sessions sessions;
    if (size == 0) return 0;
    FuzzSession& session = (data[0] & 1) != 0 ? sessions.server : sessions.client;
    Engine::NetworkReader reader(std::span<const std::uint8_t>(data + 1, size - 1));
    if ((data[0] & 2) == 0)
        session.OnHandleData(7, reader);
    else
        session.handleDataPacket(7, reader);
    return 0;
}
