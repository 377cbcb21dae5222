#pragma once
// A Socket.IO client (protocol 5 over Engine.IO 4, WebSocket transport) pumped on the main thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/Signal.h"
#include "engine/web/SocketIOPacket.h"

namespace Engine {

namespace detail {
class WebSocketTransport;
}

/// Bounds on what a server may send a client.
struct SocketIOLimits {
    int maxDepth = 64;                             // nesting of a text packet's JSON, its outermost level included
    int maxAttachments = 32;                       // binary attachments one packet may announce
    std::size_t maxPacketBytes = 8 * 1024 * 1024;  // the text and attachments of one packet, and one WebSocket message
    double maxPingMs = 300000;                     // the handshake's pingInterval and pingTimeout (ms), each
    /// These defaults, or the settings "socketio_max_depth", "socketio_max_attachments",
    /// "socketio_max_packet_bytes" and "socketio_max_ping_ms"; a program reads them once, into
    /// the options of its clients.
    static SocketIOLimits FromSettings();
};

/// How a Socket.IO client connects and reconnects.
struct SocketIOOptions {
    /// Reconnect by itself after a lost connection or a failed attempt.
    bool reconnection = true;
    /// Attempts before giving up; negative means without limit.
    int reconnectionAttempts = -1;
    /// First delay between attempts (s); it doubles per attempt up to the maximum.
    double reconnectionDelay = 1.0;
    /// Longest delay between attempts (s).
    double reconnectionDelayMax = 5.0;
    /// Spread of each delay: it is moved by up to this fraction either way.
    double randomizationFactor = 0.5;
    /// Time an attempt may take until the namespace is connected (s).
    double timeout = 20.0;
    /// Payload of the namespace connect packet; none when null.
    Json auth;
    /// Path of the Engine.IO endpoint.
    std::string path = "/socket.io/";
    /// Extra trusted certificates (PEM file) for wss, besides the system's.
    std::string caFile;
    /// What the server may send. A text packet nested deeper than maxDepth is dropped with an
    /// error (an acknowledgement reaches its callback as unreadable); a packet past its attachments or bytes drops the connection, which reconnects
    /// as after any loss; a ping value out of range falls back to its default, logged.
    SocketIOLimits limits;
};

/// Where a client stands.
enum class SocketIOState { Closed, Connecting, Open, Reconnecting };

/// A Socket.IO client of the namespace "/". Connection events ("connect", "disconnect" with a
/// reason, "reconnect" with the attempt count, "connect_error" with a message) and server events
/// reach handlers registered with On; acknowledgements reach the callback given to Emit. Every
/// callback runs inside WebPump::Pump, on the main thread. Binary values travel as JSON binary.
class SocketIOClient {
public:
    /// Handler of an event: its arguments as a JSON array.
    using Handler = std::function<void(const Json& args)>;

    /// A client of `url` (http, https, ws or wss); nothing happens before Open.
    explicit SocketIOClient(std::string url, SocketIOOptions options = {});
    /// Drops the connection at once; no callback follows.
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    /// Starts connecting (and reconnecting, as the options say).
    void Open();
    /// Leaves the namespace and closes the connection; no reconnection follows. "disconnect"
    /// is called with "io client disconnect" when it was connected.
    void Close();

    /// Registers the handler of an event, replacing an earlier one.
    void On(std::string event, Handler handler);
    /// Removes the handler of an event.
    void Off(std::string_view event);
    /// Sends an event with its arguments (a JSON array); with `ack`, the server's answer comes
    /// to it once, as a discarded value when it cannot be read (not JSON, or nested deeper than
    /// the limits allow; logged). Returns false (nothing sent, nothing called) when not connected.
    bool Emit(std::string_view event, const Json& args, Handler ack = {});

    /// True while connected to the namespace.
    bool IsConnected() const { return state == SocketIOState::Open; }
    /// Where the client stands.
    SocketIOState State() const { return state; }
    /// The Engine.IO handshake's session id; empty while not connected.
    const std::string& SessionId() const { return sessionId; }
    /// The socket's id in the namespace; empty while not connected.
    const std::string& SocketId() const { return socketId; }
    /// Acknowledgements still awaited.
    int PendingAcks() const { return static_cast<int>(acks.size()); }
    /// Reconnection attempts since the last connection.
    int Attempts() const { return attempts; }

    /// Handles what arrived and the timers; WebPump::Pump calls it.
    void Step();

private:
    using Clock = std::chrono::steady_clock;

    void StartAttempt();
    void HandleText(const std::string& text);
    void HandleEngineOpen(std::string_view payload);
    void HandlePacket(SocketIOPacket packet);
    void Deliver(SocketIOPacket& packet);
    void Connected(const Json& data);
    void Lost(const std::string& reason);
    void AttemptFailed(const std::string& reason);
    void Violation(const std::string& reason);
    void ScheduleReconnect();
    void SendPacket(const SocketIOPacket& packet);
    void Fire(const std::string& event, const Json& args);
    void DropTransport();
    double NextDelay();

    std::string url;
    SocketIOOptions options;
    std::shared_ptr<detail::WebSocketTransport> transport;
    std::map<std::string, Handler, std::less<>> handlers;
    std::unordered_map<std::int64_t, Handler> acks;
    std::int64_t nextAckId = 0;
    SocketIOState state = SocketIOState::Closed;
    std::string sessionId;
    std::string socketId;
    bool engineOpen = false;                     // the Engine.IO handshake arrived on this transport
    std::optional<SocketIOPacket> binaryPacket;  // a packet waiting for its attachments
    std::vector<std::string> frames;
    std::size_t binaryBytes = 0;  // the waiting packet's text and the frames so far
    int attempts = 0;
    Clock::time_point connectDeadline;
    Clock::time_point pingDeadline;
    Clock::time_point reconnectAt;
    Clock::duration pingWindow = std::chrono::seconds(45);
    std::mt19937 jitter{std::random_device{}()};  // its own source: the game's random stream stays untouched
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    SignalKey pumpId = 0;
};

}  // namespace Engine
