#pragma once
// The multiplayer networking component: runs the process as a UDP server or as a client of one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/NetworkBuffers.h"
#include "engine/objects/Component.h"
#include "engine/platform/Signal.h"

namespace Engine {

/// How a custom message travels.
enum class NetworkDelivery {
    Unreliable,                   // may be lost; one that arrives after a later one is dropped
    ReliableFragmentedSequenced,  // arrives once, whole and in sending order, up to MaxMessageSize
};

/// Where a process listens or connects.
struct NetworkConnectionData {
    std::string address = "127.0.0.1";      // the server a client connects to (IPv4 address or host name)
    std::string listenAddress = "0.0.0.0";  // the interface a server listens on
    int port = 7777;                        // 0 lets a server take any free port
};

/// Runs the process as a server that clients connect to, or as a client of one server, over
/// UDP. The server's client id is 0; it gives each connection a unique id (1, 2, ...) that is
/// never reused while the process lives, and the client learns its own. Messages are custom:
/// one unnamed channel with one handler, and named channels with one handler per name. A peer
/// that stops answering is dropped within 5 s. Everything, notifications and handlers
/// included, runs on the main thread in Pump, which a frame hook calls once per frame. While a
/// real clock waits for the next frame (FrameWait), the sockets go on being read: what arrives
/// is acknowledged at once and delivered in the next Pump.
class NetworkManager final : public Component {
public:
    /// The server's client id.
    static constexpr std::uint64_t ServerClientId = 0;
    /// Largest custom message body, in bytes.
    static constexpr std::size_t MaxMessageSize = 1024 * 1024;
    /// Largest packet, in bytes: a message body with its header (its kind and a name's hash).
    static constexpr std::size_t MaxPacketSize = MaxMessageSize + 9;
    /// Handles one received message body, given its sender's client id.
    using MessageHandler = std::function<void(std::uint64_t senderClientId, NetworkReader& reader)>;

    /// Bounds on what peers may take of a host; they apply from the next start.
    struct PeerLimits {
        std::size_t maxConnections = 64;           // server: connections at once (the size of its peer table)
        std::size_t maxConnectionsPerAddress = 4;  // server: of those, how many one IP address may hold
        // Bytes a peer may hold received but not yet delivered, such as the fragments of an
        // unfinished message: a little more than the largest packet, so that one unfinished
        // message is about all a peer can keep waiting.
        std::size_t maxWaitingData = MaxPacketSize + 64 * 1024;
        int receiveBufferBytes = 4 * 1024 * 1024;  // the socket's receive buffer; the system may cap it
        /// These defaults, or the settings "net_max_connections_per_address", "net_max_waiting_data"
        /// and "net_receive_buffer".
        static PeerLimits FromSettings();
    };

    NetworkManager();
    ~NetworkManager() override;
    void OnDestroy() override;

    /// Sets where a client connects, where a server listens, and the port of both.
    void SetConnectionData(std::string address, int port, std::string listenAddress = "0.0.0.0");
    /// Where a client connects and a server listens.
    const NetworkConnectionData& ConnectionData() const { return connection; }
    /// Ticks per second of the network time (60 unless set); values below 1 are refused.
    int TickRate() const { return tickRate; }
    void SetTickRate(int ticksPerSecond);
    /// Seconds a client waits for the server to accept it before the attempt fails (2.5 s unless
    /// set), so that a retry 3 s after the start begins anew.
    double ConnectTimeout() const { return connectTimeout; }
    void SetConnectTimeout(double seconds) { connectTimeout = seconds; }
    /// The bounds on peers (PeerLimits::FromSettings unless set); a new set applies from the next start.
    const PeerLimits& Limits() const { return limits; }
    void SetLimits(const PeerLimits& value) { limits = value; }

    /// Listens on the listen address and port; false (logged) when the address or port cannot
    /// be used or the process already runs. Sends the server-started notification.
    bool StartServer();
    /// Starts connecting to the address and port; false (logged) when the address is unknown
    /// or the process already runs. The client-connected notification follows once the server
    /// has given the client its id; an attempt without answer ends quietly after ConnectTimeout.
    bool StartClient();
    /// Stops the server or client without notifications here; messages already queued are
    /// still sent while later frames (or the destruction of the component) drain them.
    void Shutdown();

    /// True while running as a server.
    bool IsServer() const;
    /// True while running as a client, connecting or connected.
    bool IsClient() const;
    /// True while a client holds its id from the server.
    bool IsConnectedClient() const;
    /// This process's client id: 0 on a server (and before a client is connected).
    std::uint64_t LocalClientId() const;
    /// Server: the ids of the connected clients, oldest first. Empty elsewhere.
    std::vector<std::uint64_t> ConnectedClientIds() const;
    /// Server: ends a client's connection (what is queued for it is still sent) and reports it
    /// as disconnected at once; nothing for an id that is not connected.
    void DisconnectClient(std::uint64_t clientId);
    /// Server: the UDP port it listens on (the one taken when port 0 was asked); 0 elsewhere.
    int BoundPort() const;

    /// Server: the server is listening. Client: never.
    Signal<> onServerStarted;
    /// Server: a client connected, with its id. Client: this client was accepted, with its own id.
    Signal<std::uint64_t> onClientConnected;
    /// Server: a client left or was lost, with its id. Client: 0 when the server is lost, or the
    /// id of another player who left, which the server announces.
    Signal<std::uint64_t> onClientDisconnected;

    /// Installs the one handler of unnamed messages, replacing any earlier one.
    void SetUnnamedMessageHandler(MessageHandler handler);
    /// Removes the handler of unnamed messages; they are dropped from then on.
    void ClearUnnamedMessageHandler();
    /// Installs the handler of the named message `name`, replacing any earlier one.
    void RegisterNamedMessageHandler(std::string name, MessageHandler handler);
    /// Removes the handler of `name`.
    void UnregisterNamedMessageHandler(std::string_view name);

    /// Sends an unnamed message to one client (a server) or to the server, id 0 (a client).
    /// False (logged) when the target is not connected or the body is too large.
    bool SendUnnamedMessage(std::uint64_t clientId, std::span<const std::uint8_t> body, NetworkDelivery delivery);
    /// Server: sends an unnamed message to every connected client.
    bool SendUnnamedMessageToAll(std::span<const std::uint8_t> body, NetworkDelivery delivery);
    /// Sends a named message to one client (a server) or to the server, id 0 (a client).
    bool SendNamedMessage(std::string_view name, std::uint64_t clientId, std::span<const std::uint8_t> body, NetworkDelivery delivery);
    /// Server: sends a named message to every connected client.
    bool SendNamedMessageToAll(std::string_view name, std::span<const std::uint8_t> body, NetworkDelivery delivery);
    /// Server: sends a named message to each of these clients, as one packet they share; false
    /// (logged) when one of them is not connected (the others still get it).
    bool SendNamedMessageToMany(std::string_view name, std::span<const std::uint64_t> clientIds, std::span<const std::uint8_t> body,
                                NetworkDelivery delivery);

    /// This process's network time (s), on the server's time base: a connected client runs
    /// ahead of its estimate of the server's clock by half the measured round trip (so that what
    /// it stamps now reaches the server at about that server time); a server, and a client
    /// before it is connected, count the engine's real time since start-up.
    double LocalTime() const;
    /// LocalTime in ticks of TickRate.
    std::int64_t LocalTick() const;
    /// The server's network time (s): its own on a server, a client's estimate kept by a time
    /// sync every second; the engine's real time since start-up before a client is connected.
    double ServerTime() const;
    /// ServerTime in ticks of TickRate.
    std::int64_t ServerTick() const;

    /// Receives and sends what is ready, delivering notifications and messages (first those
    /// taken in while the clock waited), without waiting. The frame hook calls it; tools and
    /// benchmarks may call it directly.
    void Pump();

private:
    struct Transport;
    enum class Role { Idle, Server, Client };

    bool Send(std::uint8_t kind, std::uint64_t hash, std::span<const std::uint64_t> clientIds, bool toAll,
              std::span<const std::uint8_t> body, NetworkDelivery delivery);
    void HandleConnect(void* peer);
    void HandleDisconnect(void* peer);
    void HandleReceive(void* peer, std::span<const std::uint8_t> packet, std::uint8_t channel);
    void Dispatch(void* event);
    void Deliver(std::uint8_t kind, std::uint64_t sender, NetworkReader& reader);
    void SyncTime();
    /// The engine's real time since start-up (s): the clock every process counts on its own.
    static double OwnTime();
    /// The own clock at a steady-clock instant of the current frame (s).
    double OwnTimeAt(double steadySeconds) const;
    void EndClient();
    void UpdateFrameHook();

    std::unique_ptr<Transport> transport;
    NetworkConnectionData connection;
    Role role = Role::Idle;
    int tickRate = 60;
    double connectTimeout = 2.5;
    PeerLimits limits = PeerLimits::FromSettings();
    SignalKey frameHook = 0;

    MessageHandler unnamedHandler;
    std::vector<std::pair<std::string, MessageHandler>> namedHandlers;
};

}  // namespace Engine
