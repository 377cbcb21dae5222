#include "engine/net/NetworkManager.h"

#include <enet/enet.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/objects/Loop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// The first byte of every packet says what it carries. Numbers after it are little-endian.
enum Kind : std::uint8_t {
    Welcome = 1,      // server to client: [u64 the client's id][f64 server time]
    ClientLeft = 2,   // server to clients: [u64 id of the player who left]
    Unnamed = 3,      // [body]
    Named = 4,        // [u64 hash of the name][body]
    TimeRequest = 5,  // client to server: [f64 client time when sent]
    TimeReply = 6,    // server to client: [f64 the request's client time][f64 server time]
};

constexpr std::uint8_t ReliableChannel = 0;
constexpr std::uint8_t UnreliableChannel = 1;
constexpr std::size_t ChannelCount = 2;
constexpr std::size_t MaxHeader = NetworkManager::MaxPacketSize - NetworkManager::MaxMessageSize;
// A peer whose reliable traffic (ENet pings every 500 ms) goes unanswered is dropped after 2 s
// at the earliest and 4 s at the latest, so a lost peer is noticed within 5 s.
constexpr enet_uint32 PeerTimeoutMinimumMs = 2000;
constexpr enet_uint32 PeerTimeoutMaximumMs = 4000;
constexpr double TimeSyncInterval = 1.0;  // s
// Bounds on how long a stopped host keeps sending what was queued (s): over later frames, and
// blocking when the component is destroyed.
constexpr double DrainSeconds = 2.0;
constexpr double DrainOnDestroySeconds = 1.0;

std::uint64_t nextClientId = 1;  // process-wide, so that ids are never reused

void InitializeEnet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) Log::Error("[Net] ENet could not be initialised");
        std::atexit(enet_deinitialize);
    });
}

std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutF64(std::vector<std::uint8_t>& out, double v) { PutU64(out, std::bit_cast<std::uint64_t>(v)); }
std::uint64_t GetU64(NetworkReader& r) {
    const auto b = r.ReadBytes(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
}
double GetF64(NetworkReader& r) { return std::bit_cast<double>(GetU64(r)); }

std::string AddressText(const ENetAddress& a) {
    char host[64] = {};
    enet_address_get_host_ip(&a, host, sizeof host);
    return std::string(host) + ":" + std::to_string(a.port);
}

double SteadySeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Queues one packet of `bytes` to `peer`; the packet is freed when ENet refuses it.
void SendBytes(ENetPeer* peer, std::uint8_t channel, const std::vector<std::uint8_t>& bytes, enet_uint32 flags) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet && enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

bool StillSending(const ENetPeer& p) { return p.state == ENET_PEER_STATE_CONNECTED || p.state == ENET_PEER_STATE_DISCONNECT_LATER; }

// Applies the bounds on peers to a new host.
void Configure(ENetHost* host, const NetworkManager::PeerLimits& limits) {
    host->maximumPacketSize = NetworkManager::MaxPacketSize;
    // ENet refuses a peer's next message once the peer holds this much, and one more may be
    // of the largest size.
    host->maximumWaitingData =
        std::max<std::size_t>(limits.maxWaitingData, NetworkManager::MaxPacketSize + 1) - NetworkManager::MaxPacketSize;
    host->duplicatePeers = std::max<std::size_t>(limits.maxConnectionsPerAddress, 1);
    int granted = 0;
    socklen_t size = sizeof granted;
    if (enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, limits.receiveBufferBytes) != 0 ||
        ::getsockopt(host->socket, SOL_SOCKET, SO_RCVBUF, &granted, &size) != 0 || granted < limits.receiveBufferBytes)
        Log::Warning("[Net] The receive buffer holds {0} bytes of the {1} asked: the system caps it (net.core.rmem_max)", granted,
                     limits.receiveBufferBytes);
}

}  // namespace

NetworkManager::PeerLimits NetworkManager::PeerLimits::FromSettings() {
    PeerLimits limits;
    limits.maxConnectionsPerAddress = static_cast<std::size_t>(Settings::GetInt(
        "net_max_connections_per_address", static_cast<long long>(limits.maxConnectionsPerAddress), 1, ENET_PROTOCOL_MAXIMUM_PEER_ID));
    limits.maxWaitingData = static_cast<std::size_t>(
        Settings::GetInt("net_max_waiting_data", static_cast<long long>(limits.maxWaitingData), MaxPacketSize + 1, 1 << 30));
    limits.receiveBufferBytes = static_cast<int>(Settings::GetInt("net_receive_buffer", limits.receiveBufferBytes, 64 * 1024, 1 << 30));
    return limits;
}

struct NetworkManager::Transport {
    using Steady = WallTime::Steady;

    Transport() {
        static const bool waitInstalled = [] {
            FrameWait::Install(&Transport::WaitServing);
            return true;
        }();
        (void)waitInstalled;
        Hosts().live.push_back(this);
    }
    ~Transport() {
        DropArrived();
        std::erase(Hosts().live, this);
    }
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    ENetHost* host = nullptr;
    int generation = 0;  // changes whenever `host` is replaced or dropped

    // Events taken in while the clock waited, for the next Pump.
    std::deque<ENetEvent> arrived;
    std::deque<double> arrivedAt;  // steady seconds at which each of `arrived` was taken in
    // The own clock as the current Pump began, the steady seconds then, and the steady seconds
    // at which the event being handled arrived: time stamps of the time sync are taken at the
    // moment a packet arrives or leaves, not at the frame that handles it.
    double pumpClock = 0;
    double pumpSteady = 0;
    double eventSteady = 0;
    std::size_t arrivedBytes = 0;
    std::size_t holdBytes = 0;  // arrivedBytes at which taking in stops until the next Pump
    bool holding = false;       // nothing more is taken in before the next Pump

    // Server.
    std::map<std::uint64_t, ENetPeer*> clients;  // by id, so the oldest comes first
    std::unordered_map<ENetPeer*, std::uint64_t> ids;

    // Client.
    ENetPeer* server = nullptr;
    std::uint64_t localId = 0;
    bool connected = false;
    double connectDeadline = 0;
    double serverOffset = 0;  // server time minus the own clock (s)
    double roundTrip = 0;     // measured round trip to the server (s)
    bool haveOffset = false;
    bool synced = false;  // a time sync has answered since the welcome
    double nextTimeSync = 0;

    // Stopped hosts still sending what was queued, with their steady-clock deadlines.
    std::vector<std::pair<ENetHost*, double>> draining;

    void Drop() {
        DropArrived();
        host = nullptr;
        ++generation;
        clients.clear();
        ids.clear();
        server = nullptr;
        localId = 0;
        connected = false;
        haveOffset = false;
        synced = false;
    }

    void StartDraining(ENetHost* h) {
        bool sending = false;
        for (std::size_t i = 0; i < h->peerCount; ++i) {
            ENetPeer& p = h->peers[i];
            if (p.state == ENET_PEER_STATE_CONNECTED) {
                enet_peer_disconnect_later(&p, 0);
                sending = true;
            } else if (p.state != ENET_PEER_STATE_DISCONNECTED) {
                enet_peer_reset(&p);
            }
        }
        enet_host_flush(h);
        if (sending)
            draining.emplace_back(h, SteadySeconds() + DrainSeconds);
        else
            enet_host_destroy(h);
    }

    // Services the draining hosts once; destroys those done or past their deadline (all, when `force`).
    void StepDraining(double now, bool force) {
        std::erase_if(draining, [&](auto& entry) {
            ENetEvent ev;
            while (enet_host_service(entry.first, &ev, 0) > 0)
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            bool sending = false;
            for (std::size_t i = 0; i < entry.first->peerCount; ++i) sending = sending || StillSending(entry.first->peers[i]);
            if (sending && !force && now < entry.second) return false;
            enet_host_flush(entry.first);
            enet_host_destroy(entry.first);
            return true;
        });
    }

    void DropArrived() {
        for (const ENetEvent& ev : arrived)
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        arrived.clear();
        arrivedAt.clear();
        ResumeTakingIn();
    }

    void ResumeTakingIn() {
        arrivedBytes = 0;
        holding = false;
    }

    // Services the host without delivering anything: acknowledgements go out at once and the
    // events wait in `arrived`. A disconnection ends the taking in until the next Pump (the peer
    // it frees may be taken by the next connection before the Pump forgets the old one), and so
    // does a frame's worth of waiting data.
    void TakeIn() {
        ENetEvent ev;
        while (!holding) {
            const int got = enet_host_service(host, &ev, 0);
            if (got <= 0) {
                holding = got < 0;
                return;
            }
            arrived.push_back(ev);
            arrivedAt.push_back(SteadySeconds());
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) arrivedBytes += ev.packet->dataLength;
            holding = ev.type == ENET_EVENT_TYPE_DISCONNECT || arrivedBytes >= holdBytes;
        }
    }

    // The wait of the real clock: until `due`, every running host's socket is read as datagrams
    // arrive, so that the system's buffer does not overflow between frames.
    static void WaitServing(Steady::time_point due) {
        std::vector<pollfd>& sockets = Hosts().sockets;
        std::vector<Transport*>& served = Hosts().served;
        for (;;) {
            sockets.clear();
            served.clear();
            for (Transport* t : Hosts().live) {
                if (!t->host || t->holding) continue;
                sockets.push_back({t->host->socket, POLLIN, 0});
                served.push_back(t);
            }
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(due - Steady::now()).count();
            if (left <= 0) return;
            if (sockets.empty()) {
                std::this_thread::sleep_until(due);
                return;
            }
            const timespec timeout{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
            if (::ppoll(sockets.data(), sockets.size(), &timeout, nullptr) <= 0) continue;  // time-out or signal: look again
            for (std::size_t i = 0; i < sockets.size(); ++i)
                if (sockets[i].revents != 0) served[i]->TakeIn();
        }
    }

    // Every manager's transport, and the clock wait's lists, kept from frame to frame. TakeIn calls
    // nothing outside ENet, so no wait begins inside another.
    struct Registry {
        std::vector<Transport*> live;
        std::vector<pollfd> sockets;
        std::vector<Transport*> served;
    };
    static Registry& Hosts() {
        static Registry registry;
        return registry;
    }

    void FinishDraining() {
        const double end = SteadySeconds() + DrainOnDestroySeconds;
        while (!draining.empty() && SteadySeconds() < end) {
            StepDraining(SteadySeconds(), false);
            if (!draining.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StepDraining(SteadySeconds(), true);
    }
};

NetworkManager::NetworkManager() : transport(std::make_unique<Transport>()) {}

NetworkManager::~NetworkManager() { OnDestroy(); }

void NetworkManager::OnDestroy() {
    Shutdown();
    transport->FinishDraining();
    UpdateFrameHook();
}

void NetworkManager::SetConnectionData(std::string address, int port, std::string listenAddress) {
    connection.address = std::move(address);
    connection.port = port;
    connection.listenAddress = std::move(listenAddress);
}

void NetworkManager::SetTickRate(int ticksPerSecond) {
    if (ticksPerSecond < 1) {
        Log::Warning("[Net] Tick rate {0} refused", ticksPerSecond);
        return;
    }
    tickRate = ticksPerSecond;
}

bool NetworkManager::StartServer() {
    if (role != Role::Idle) {
        Log::Warning("[Net] Cannot start a server: the network already runs");
        return false;
    }
    if (connection.port < 0 || connection.port > 65535) {
        Log::Error("[Net] Cannot listen on port {0}", connection.port);
        return false;
    }
    InitializeEnet();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, connection.listenAddress.c_str()) != 0) {
        Log::Error("[Net] Cannot listen on address '{0}'", connection.listenAddress);
        return false;
    }
    address.port = static_cast<enet_uint16>(connection.port);
    transport->StepDraining(SteadySeconds(), true);  // a stopped server may still hold the port
    const std::size_t peers = std::clamp<std::size_t>(limits.maxConnections, 1, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    ENetHost* host = enet_host_create(&address, peers, ChannelCount, 0, 0);
    if (!host) {
        Log::Error("[Net] Cannot listen on {0}:{1}", connection.listenAddress, connection.port);
        return false;
    }
    Configure(host, limits);
    transport->Drop();
    transport->host = host;
    transport->holdBytes = limits.maxWaitingData;
    role = Role::Server;
    UpdateFrameHook();
    Log::Info("[Net] Server listening on {0}:{1} for {2} connections, {3} from one address", connection.listenAddress, BoundPort(), peers,
              host->duplicatePeers);
    onServerStarted.Raise();
    return true;
}

bool NetworkManager::StartClient() {
    if (role != Role::Idle) {
        Log::Warning("[Net] Cannot start a client: the network already runs");
        return false;
    }
    if (connection.port < 1 || connection.port > 65535) {
        Log::Error("[Net] Cannot connect to port {0}", connection.port);
        return false;
    }
    InitializeEnet();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, connection.address.c_str()) != 0 &&
        enet_address_set_host(&address, connection.address.c_str()) != 0) {
        Log::Error("[Net] Unknown server address '{0}'", connection.address);
        return false;
    }
    address.port = static_cast<enet_uint16>(connection.port);
    ENetHost* host = enet_host_create(nullptr, 1, ChannelCount, 0, 0);
    if (!host) {
        Log::Error("[Net] Cannot open a client socket");
        return false;
    }
    Configure(host, limits);
    ENetPeer* server = enet_host_connect(host, &address, ChannelCount, 0);
    if (!server) {
        enet_host_destroy(host);
        Log::Error("[Net] Cannot connect to {0}:{1}", connection.address, connection.port);
        return false;
    }
    enet_peer_timeout(server, 0, PeerTimeoutMinimumMs, PeerTimeoutMaximumMs);
    enet_host_flush(host);
    transport->Drop();
    transport->host = host;
    transport->holdBytes = limits.maxWaitingData;
    transport->server = server;
    transport->connectDeadline = OwnTime() + connectTimeout;
    role = Role::Client;
    UpdateFrameHook();
    return true;
}

void NetworkManager::Shutdown() {
    if (role == Role::Idle) return;
    ENetHost* host = transport->host;
    transport->Drop();
    role = Role::Idle;
    transport->StartDraining(host);
    UpdateFrameHook();
}

bool NetworkManager::IsServer() const { return role == Role::Server; }
bool NetworkManager::IsClient() const { return role == Role::Client; }
bool NetworkManager::IsConnectedClient() const { return role == Role::Client && transport->connected; }
std::uint64_t NetworkManager::LocalClientId() const { return IsConnectedClient() ? transport->localId : ServerClientId; }

std::vector<std::uint64_t> NetworkManager::ConnectedClientIds() const {
    std::vector<std::uint64_t> out;
    for (const auto& entry : transport->clients) out.push_back(entry.first);
    return out;
}

void NetworkManager::DisconnectClient(std::uint64_t clientId) {
    if (role != Role::Server) return;
    const auto found = transport->clients.find(clientId);
    if (found == transport->clients.end()) return;
    ENetPeer* peer = found->second;
    enet_peer_disconnect_later(peer, 0);
    HandleDisconnect(peer);
}

int NetworkManager::BoundPort() const {
    if (role != Role::Server) return 0;
    ENetAddress address{};
    if (enet_socket_get_address(transport->host->socket, &address) != 0) return 0;
    return address.port;
}

void NetworkManager::SetUnnamedMessageHandler(MessageHandler handler) { unnamedHandler = std::move(handler); }
void NetworkManager::ClearUnnamedMessageHandler() { unnamedHandler = nullptr; }

void NetworkManager::RegisterNamedMessageHandler(std::string name, MessageHandler handler) {
    UnregisterNamedMessageHandler(name);
    namedHandlers.emplace_back(std::move(name), std::move(handler));
}

void NetworkManager::UnregisterNamedMessageHandler(std::string_view name) {
    std::erase_if(namedHandlers, [&](const auto& h) { return h.first == name; });
}

bool NetworkManager::SendUnnamedMessage(std::uint64_t clientId, std::span<const std::uint8_t> body, NetworkDelivery delivery) {
    return Send(Unnamed, 0, {&clientId, 1}, false, body, delivery);
}
bool NetworkManager::SendUnnamedMessageToAll(std::span<const std::uint8_t> body, NetworkDelivery delivery) {
    return Send(Unnamed, 0, {}, true, body, delivery);
}
bool NetworkManager::SendNamedMessage(std::string_view name, std::uint64_t clientId, std::span<const std::uint8_t> body,
                                      NetworkDelivery delivery) {
    return Send(Named, NameHash(name), {&clientId, 1}, false, body, delivery);
}
bool NetworkManager::SendNamedMessageToAll(std::string_view name, std::span<const std::uint8_t> body, NetworkDelivery delivery) {
    return Send(Named, NameHash(name), {}, true, body, delivery);
}
bool NetworkManager::SendNamedMessageToMany(std::string_view name, std::span<const std::uint64_t> clientIds,
                                            std::span<const std::uint8_t> body, NetworkDelivery delivery) {
    if (role != Role::Server) {
        Log::Warning("[Net] Message not sent: only a server sends to several clients");
        return false;
    }
    return Send(Named, NameHash(name), clientIds, false, body, delivery);
}

bool NetworkManager::Send(std::uint8_t kind, std::uint64_t hash, std::span<const std::uint64_t> clientIds, bool toAll,
                          std::span<const std::uint8_t> body, NetworkDelivery delivery) {
    if (body.size() > MaxMessageSize) {
        Log::Error("[Net] Message of {0} bytes not sent: the limit is {1}", body.size(), MaxMessageSize);
        return false;
    }
    if (role != Role::Server && !(IsConnectedClient() && !toAll && clientIds.size() == 1 && clientIds[0] == ServerClientId)) {
        Log::Warning("[Net] Message not sent: {0}", IsConnectedClient() ? "a client sends only to the server" : "not connected");
        return false;
    }
    const bool reliable = delivery == NetworkDelivery::ReliableFragmentedSequenced;
    const std::uint8_t channel = reliable ? ReliableChannel : UnreliableChannel;
    const std::size_t header = kind == Named ? 9 : 1;
    // One packet, shared by every target.
    ENetPacket* packet =
        enet_packet_create(nullptr, header + body.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
    if (!packet) return false;
    packet->data[0] = kind;
    for (std::size_t i = 1; i < header; ++i) packet->data[i] = static_cast<std::uint8_t>(hash >> (8 * (i - 1)));
    std::copy(body.begin(), body.end(), packet->data + header);
    bool sent = true;
    if (toAll) {
        for (const auto& entry : transport->clients) sent = enet_peer_send(entry.second, channel, packet) == 0 && sent;
    } else if (role != Role::Server) {
        sent = enet_peer_send(transport->server, channel, packet) == 0;
    } else {
        for (const std::uint64_t clientId : clientIds) {
            const auto found = transport->clients.find(clientId);
            if (found == transport->clients.end()) {
                Log::Warning("[Net] Message to client {0} not sent: no such client", clientId);
                sent = false;
                continue;
            }
            sent = enet_peer_send(found->second, channel, packet) == 0 && sent;
        }
    }
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
    return sent;
}

double NetworkManager::OwnTime() { return Time::RealtimeSinceStartup(); }

double NetworkManager::OwnTimeAt(double steadySeconds) const { return transport->pumpClock + (steadySeconds - transport->pumpSteady); }

double NetworkManager::LocalTime() const {
    if (role == Role::Client && transport->haveOffset) return ServerTime() + transport->roundTrip / 2;
    return OwnTime();
}
std::int64_t NetworkManager::LocalTick() const { return static_cast<std::int64_t>(std::floor(LocalTime() * tickRate)); }

double NetworkManager::ServerTime() const {
    if (role == Role::Client && transport->haveOffset) return OwnTime() + transport->serverOffset;
    return OwnTime();
}
std::int64_t NetworkManager::ServerTick() const { return static_cast<std::int64_t>(std::floor(ServerTime() * tickRate)); }

void NetworkManager::Pump() {
    transport->pumpClock = OwnTime();
    transport->pumpSteady = SteadySeconds();
    transport->StepDraining(transport->pumpSteady, false);
    if (role == Role::Client && !transport->connected && OwnTime() > transport->connectDeadline) {
        Log::Warning("[Net] No answer from {0}:{1}", connection.address, connection.port);
        EndClient();
    }
    if (transport->host) {
        const int generation = transport->generation;
        // What was taken in while the clock waited comes first, in arrival order.
        while (!transport->arrived.empty() && transport->generation == generation) {
            ENetEvent ev = transport->arrived.front();
            transport->arrived.pop_front();
            transport->eventSteady = transport->arrivedAt.front();
            transport->arrivedAt.pop_front();
            Dispatch(&ev);
        }
        transport->ResumeTakingIn();
        // One service reads every waiting datagram; the events after the first are taken
        // without further socket work, so that what the handlers send leaves in one flush
        // (one datagram per peer and frame rather than one per message).
        if (transport->generation == generation) {
            ENetEvent ev;
            int got = enet_host_service(transport->host, &ev, 0);
            while (got > 0) {
                transport->eventSteady = SteadySeconds();
                Dispatch(&ev);
                if (transport->generation != generation) break;  // a handler stopped or restarted the network
                got = enet_host_check_events(transport->host, &ev);
            }
            if (got < 0 && transport->generation == generation) Log::Error("[Net] Socket error while receiving");
        }
        if (transport->host) {
            SyncTime();
            enet_host_flush(transport->host);
        }
    }
    UpdateFrameHook();
}

void NetworkManager::Dispatch(void* event) {
    ENetEvent& ev = *static_cast<ENetEvent*>(event);
    switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: HandleConnect(ev.peer); break;
        case ENET_EVENT_TYPE_DISCONNECT: HandleDisconnect(ev.peer); break;
        case ENET_EVENT_TYPE_RECEIVE:
            HandleReceive(ev.peer, std::span<const std::uint8_t>(ev.packet->data, ev.packet->dataLength), ev.channelID);
            enet_packet_destroy(ev.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
    }
}

void NetworkManager::HandleConnect(void* peerHandle) {
    auto* peer = static_cast<ENetPeer*>(peerHandle);
    if (role != Role::Server) return;  // a client waits for its welcome
    enet_peer_timeout(peer, 0, PeerTimeoutMinimumMs, PeerTimeoutMaximumMs);
    const std::uint64_t id = nextClientId++;
    transport->clients[id] = peer;
    transport->ids[peer] = id;
    std::vector<std::uint8_t> welcome{Welcome};
    PutU64(welcome, id);
    PutF64(welcome, OwnTimeAt(SteadySeconds()));
    SendBytes(peer, ReliableChannel, welcome, ENET_PACKET_FLAG_RELIABLE);
    Log::Info("[Net] Client {0} connected from {1}", id, AddressText(peer->address));
    onClientConnected.Raise(id);
}

void NetworkManager::HandleDisconnect(void* peerHandle) {
    auto* peer = static_cast<ENetPeer*>(peerHandle);
    if (role == Role::Client) {
        const bool wasConnected = transport->connected;
        if (wasConnected)
            Log::Info("[Net] Lost the server");
        else
            Log::Warning("[Net] No answer from {0}:{1}", connection.address, connection.port);
        EndClient();
        if (wasConnected) onClientDisconnected.Raise(ServerClientId);
        return;
    }
    const auto found = transport->ids.find(peer);
    if (found == transport->ids.end()) return;
    const std::uint64_t id = found->second;
    transport->ids.erase(found);
    transport->clients.erase(id);
    Log::Info("[Net] Client {0} disconnected", id);
    std::vector<std::uint8_t> left{ClientLeft};
    PutU64(left, id);
    for (const auto& entry : transport->clients) SendBytes(entry.second, ReliableChannel, left, ENET_PACKET_FLAG_RELIABLE);
    onClientDisconnected.Raise(id);
}

void NetworkManager::HandleReceive(void* peerHandle, std::span<const std::uint8_t> packet, std::uint8_t channel) {
    auto* peer = static_cast<ENetPeer*>(peerHandle);
    std::uint64_t sender = ServerClientId;
    if (role == Role::Server) {
        const auto found = transport->ids.find(peer);
        if (found == transport->ids.end()) return;
        sender = found->second;
    }
    NetworkReader reader(packet);
    try {
        const std::uint8_t kind = reader.ReadBytes(1)[0];
        if (role == Role::Server && kind == TimeRequest) {
            // The request's time moves on by the time it waited here, so that the client's round
            // trip is the network's alone.
            const double now = OwnTimeAt(SteadySeconds());
            std::vector<std::uint8_t> reply{TimeReply};
            PutF64(reply, GetF64(reader) + (now - OwnTimeAt(transport->eventSteady)));
            PutF64(reply, now);
            SendBytes(peer, UnreliableChannel, reply, 0);
        } else if (role == Role::Client && kind == Welcome && !transport->connected) {
            transport->localId = GetU64(reader);
            const double serverTime = GetF64(reader);
            transport->roundTrip = peer->roundTripTime / 1000.0;
            transport->serverOffset = serverTime + transport->roundTrip / 2 - OwnTimeAt(transport->eventSteady);
            transport->haveOffset = true;
            transport->connected = true;
            transport->nextTimeSync = OwnTime();
            Log::Info("[Net] Connected to {0}:{1} as client {2}", connection.address, connection.port, transport->localId);
            onClientConnected.Raise(transport->localId);
        } else if (role == Role::Client && kind == TimeReply && transport->connected) {
            const double sent = GetF64(reader);
            const double serverTime = GetF64(reader);
            const double now = OwnTimeAt(transport->eventSteady);
            const double roundTrip = std::max(0.0, now - sent);
            const double sample = serverTime + roundTrip / 2 - now;
            // The first answer replaces the welcome's guess (its round trip is the transport's
            // first estimate); later small corrections are eased in so that the clock does not jump.
            if (!transport->synced || std::abs(sample - transport->serverOffset) > 0.5) {
                transport->synced = true;
                transport->serverOffset = sample;
                transport->roundTrip = roundTrip;
            } else {
                transport->serverOffset += (sample - transport->serverOffset) * 0.25;
                transport->roundTrip += (roundTrip - transport->roundTrip) * 0.25;
            }
        } else if (role == Role::Client && kind == ClientLeft && transport->connected) {
            onClientDisconnected.Raise(GetU64(reader));
        } else if ((kind == Unnamed || kind == Named) && (role == Role::Server || transport->connected)) {
            Deliver(kind, sender, reader);
        } else {
            Log::Warning("[Net] Dropped a packet of kind {0} from client {1} on channel {2}", kind, sender, channel);
        }
    } catch (const NetworkReadError& e) {
        Log::Warning("[Net] Dropped a malformed packet from client {0}: {1}", sender, e.what());
    }
}

void NetworkManager::Deliver(std::uint8_t kind, std::uint64_t sender, NetworkReader& reader) {
    MessageHandler handler;
    if (kind == Unnamed) {
        handler = unnamedHandler;
    } else {
        const std::uint64_t hash = GetU64(reader);
        const auto found =
            std::find_if(namedHandlers.begin(), namedHandlers.end(), [&](const auto& h) { return NameHash(h.first) == hash; });
        if (found == namedHandlers.end()) {
            Log::Warning("[Net] Named message {0} from client {1} has no handler", hash, sender);
            return;
        }
        handler = found->second;
    }
    if (!handler) return;
    try {
        handler(sender, reader);
    } catch (const std::exception& e) {
        Log::Error("[Net] The handler of a message from client {0} failed: {1}", sender, e.what());
    }
}

void NetworkManager::SyncTime() {
    if (role != Role::Client || !transport->connected || OwnTime() < transport->nextTimeSync) return;
    transport->nextTimeSync = OwnTime() + TimeSyncInterval;
    std::vector<std::uint8_t> request{TimeRequest};
    PutF64(request, OwnTimeAt(SteadySeconds()));
    SendBytes(transport->server, UnreliableChannel, request, 0);
}

void NetworkManager::EndClient() {
    ENetHost* host = transport->host;
    transport->Drop();
    role = Role::Idle;
    if (host) enet_host_destroy(host);
}

void NetworkManager::UpdateFrameHook() {
    const bool needed = transport->host || !transport->draining.empty();
    if (needed && frameHook == 0) {
        frameHook = Loop::AddFrameHook([this] { Pump(); });
    } else if (!needed && frameHook != 0) {
        Loop::RemoveFrameHook(frameHook);
        frameHook = 0;
    }
}

}  // namespace Engine
