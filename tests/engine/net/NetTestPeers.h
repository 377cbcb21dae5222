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
