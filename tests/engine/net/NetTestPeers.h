#pragma once
// Helpers for tests over loopback: real-time frames, and a network component that records
// what it is told.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Net.h"
#include "engine/objects/Objects.h"

namespace NetTest {

/// Runs engine frames of real duration until `done` holds or `seconds` have passed; false on a time-out.
inline bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = Clock::now();
        Engine::Loop::Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return true;
}

/// Runs engine frames of real duration for `seconds`.
inline void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
}

/// A bound UDP socket on loopback that never answers: a dead server.
struct SilentServer {
    SilentServer() {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        enet_socket_bind(socket, &address);
        enet_socket_get_address(socket, &address);
        port = address.port;
    }
    ~SilentServer() { enet_socket_destroy(socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ENetSocket socket;
    int port = 0;
};

/// A bare ENet client as an attacker runs one: it binds a loopback address of its choice, keeps
/// its connection up for a minute without answers, sends raw packets, and can hold back the last
/// fragment of a message so that the server keeps the rest waiting.
class RawClient {
public:
    RawClient(const std::string& bindAddress, int serverPort) {
        enet_initialize();
        ENetAddress local{};
        enet_address_set_host_ip(&local, bindAddress.c_str());
        host = enet_host_create(&local, 1, 2, 0, 0);
        ENetAddress server{};
        enet_address_set_host_ip(&server, "127.0.0.1");
        server.port = static_cast<enet_uint16>(serverPort);
        peer = host ? enet_host_connect(host, &server, 2, 0) : nullptr;
        if (peer) enet_peer_timeout(peer, 0, 60000, 60000);
    }
    ~RawClient() {
        if (host) enet_host_destroy(host);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    /// Sends and receives what is ready; true while the server has accepted the connection.
    bool Service() {
        ENetEvent ev;
        while (host && enet_host_service(host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (ev.type == ENET_EVENT_TYPE_DISCONNECT) connected = false;
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        }
        return connected;
    }
    /// Queues one packet on the reliable channel (0) or the unreliable one (1).
    void Send(const std::vector<std::uint8_t>& bytes, bool reliable) {
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        if (enet_peer_send(peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }
    /// Queues a reliable packet larger than one datagram, all but its last fragment.
    void SendWithoutLastFragment(const std::vector<std::uint8_t>& bytes) {
        Send(bytes, true);
        for (ENetListIterator it = enet_list_begin(&peer->outgoingCommands); it != enet_list_end(&peer->outgoingCommands);
             it = enet_list_next(it)) {
            auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
            if ((command->command.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_SEND_FRAGMENT) continue;
            const ENetProtocolSendFragment& fragment = command->command.sendFragment;
            if (ENET_NET_TO_HOST_32(fragment.fragmentNumber) + 1 != ENET_NET_TO_HOST_32(fragment.fragmentCount)) continue;
            enet_list_remove(it);
            --command->packet->referenceCount;
            enet_free(command);
            return;
        }
    }
    /// Whether the server accepted the connection (as of the last Service).
    bool Connected() const { return connected; }

private:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
};

/// One received message.
struct Received {
    std::uint64_t sender;
    std::string channel;  // "" for unnamed messages, else the name
    std::vector<std::uint8_t> body;
};

/// A network component on its own object with everything it reports recorded.
struct Peer {
    explicit Peer(const std::string& name) : net(Engine::GameObject::Create(name).AddComponent<Engine::NetworkManager>()) {
        net.onServerStarted.Add([this] { ++serverStarts; });
        net.onClientConnected.Add([this](std::uint64_t id) { connected.push_back(id); });
        net.onClientDisconnected.Add([this](std::uint64_t id) { disconnected.push_back(id); });
        net.SetUnnamedMessageHandler([this](std::uint64_t sender, Engine::NetworkReader& r) { Record(sender, "", r); });
    }
    /// Records named messages of `name` too.
    void Listen(const std::string& name) {
        net.RegisterNamedMessageHandler(name, [this, name](std::uint64_t sender, Engine::NetworkReader& r) { Record(sender, name, r); });
    }
    void Record(std::uint64_t sender, const std::string& channel, Engine::NetworkReader& r) {
        const auto rest = r.ReadToEnd();
        received.push_back({sender, channel, {rest.begin(), rest.end()}});
    }

    Engine::NetworkManager& net;
    int serverStarts = 0;
    std::vector<std::uint64_t> connected, disconnected;
    std::vector<Received> received;
};

}  // namespace NetTest
