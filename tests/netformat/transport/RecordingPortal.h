#pragma once
// A session for the tests: records what the network process hands it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "netformat/transport/GameNetBehavior.h"

namespace TransportTest {

/// One message as the session received it.
struct Arrival {
    std::uint64_t sender;
    std::string IDPacket;
    bool object;                      // object message, else byte message
    std::vector<std::uint8_t> bytes;  // the object's binary form, or the byte message's data from its position
};

/// A session that records every hook. N tells instances apart, so that a test can hold a server
/// and a client session in one process (each type is its own singleton).
template <int N>
class RecordingPortal final : public TQNetwork::GameNetBehavior<RecordingPortal<N>> {
public:
    void OnServerStarted() override { ++serverStarts; }
    void OnClientDisconnectCallback(std::uint64_t id) override { disconnected.push_back(id); }
    void OnClientConnectedCallback(std::uint64_t id) override { connected.push_back(id); }
    void ConnectionApprovalCallback(const TQNetwork::ConnectionApprovalRequest&, TQNetwork::ConnectionApprovalResponse& r) override {
        r.approved = true;
    }
    void OnHandleDataPacket(std::uint64_t id, const std::string& name, TQNetwork::ByteArray& data) override {
        const auto& all = data.Bytes();
        arrivals.push_back({id, name, false, {all.begin() + data.Position(), all.end()}});
    }
    void OnHandleDataPacket(std::uint64_t id, const std::string& name, const std::shared_ptr<TQNetwork::NWObject>& data) override {
        arrivals.push_back({id, name, true, data->ToBinary().Bytes()});
    }
    void CallCloseRoomOnBackend(std::function<void()> end) override { closeRequests.push_back(std::move(end)); }

    int serverStarts = 0;
    std::vector<std::uint64_t> connected, disconnected;
    std::vector<Arrival> arrivals;
    std::vector<std::function<void()>> closeRequests;
};

/// A session object made a server (or a client) before it wakes, as the server program does.
template <int N>
RecordingPortal<N>& MakePortal(bool server, const std::string& name = "NetworkManager") {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.SetActive(false);
    auto& portal = object.AddComponent<RecordingPortal<N>>();
    portal.isServer = server;
    object.SetActive(true);
    return portal;
}

}  // namespace TransportTest
