/*
 * Runs a Socket.IO client as a state machine that WebPump drives through Step. Step takes the
 * transport's events, HandleText reads the Engine.IO digit in front of a text frame, HandlePacket
 * sorts the Socket.IO packet inside and Deliver passes events and answers to callbacks. Connecting
 * goes through StartAttempt, HandleEngineOpen and Connected; Lost and AttemptFailed drop the
 * transport and may schedule another attempt. A callback may close or destroy the client, so the
 * state is settled before one runs, and code that goes on afterwards checks `alive` first.
 */
#include "engine/web/SocketIOClient.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/web/Url.h"
#include "engine/web/WebPump.h"
#include "engine/web/WebSocketTransport.h"

namespace Engine {
namespace {

// The cast is needed because a duration in double seconds does not convert implicitly to the
// clock's integer ticks; what is left below one tick is cut off.
std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// The Engine.IO endpoint of a client address: ws(s)://host:port<path>?EIO=4&transport=websocket.
std::optional<Url> EndpointOf(const std::string& address, const std::string& path) {
    std::optional<Url> url = Url::Parse(address);
    if (!url) return std::nullopt;
    if (url->scheme == "http") url->scheme = "ws";
    if (url->scheme == "https") url->scheme = "wss";
    // Only the query of the address survives, its path gives way to `path`: the target "/x?a=1"
    // becomes "/socket.io/?EIO=4&transport=websocket&a=1" with the default path.
    const std::size_t q = url->target.find('?');
    const std::string query = q == std::string::npos ? "" : "&" + url->target.substr(q + 1);
    url->target = path + "?EIO=4&transport=websocket" + query;
    return url;
}

// The defaults of Engine.IO servers (ms).
constexpr double DefaultPingInterval = 25000;
// Together with the interval above this gives 45 s, the value pingWindow also starts with.
constexpr double DefaultPingTimeout = 20000;

}  // namespace

SocketIOLimits SocketIOLimits::FromSettings() {
    SocketIOLimits limits;
    limits.maxDepth = static_cast<int>(Settings::GetInt("socketio_max_depth", limits.maxDepth, 2, 10000));
    // The ceiling of 999999 matches the six digits SocketIOPacket::Decode accepts for an
    // attachment count.
    limits.maxAttachments = static_cast<int>(Settings::GetInt("socketio_max_attachments", limits.maxAttachments, 0, 999999));
    limits.maxPacketBytes = static_cast<std::size_t>(
        Settings::GetInt("socketio_max_packet_bytes", static_cast<long long>(limits.maxPacketBytes), 1024, 1 << 30));
    limits.maxPingMs =
        static_cast<double>(Settings::GetInt("socketio_max_ping_ms", static_cast<long long>(limits.maxPingMs), 1000, 86400000));
    return limits;
}

SocketIOClient::SocketIOClient(std::string url, SocketIOOptions options) : url(std::move(url)), options(std::move(options)) {
    // The pump holds `this`, so the client must stay at its address until the destructor removes
    // the entry.
    pumpId = WebPump::Add([this] { Step(); });
}

// `alive` turns false first: a Step or Connected still on the stack below a callback holds its own
// pointer to the flag and returns without touching the dead members.
SocketIOClient::~SocketIOClient() {
    *alive = false;
    WebPump::Remove(pumpId);
    if (transport) transport->Abort();
}

void SocketIOClient::Open() {
    // While Reconnecting this returns too, so calling Open does not shorten a running delay.
    if (state != SocketIOState::Closed) return;
    WebPump::Wake();
    attempts = 0;
    StartAttempt();
}

void SocketIOClient::Close() {
    const bool wasOpen = state == SocketIOState::Open;
    // Taking the transport out first keeps DropTransport from aborting it, so that the goodbye
    // below can still be sent.
    if (auto closing = std::exchange(transport, nullptr)) {
        // "4" is an Engine.IO message, "1" the Socket.IO disconnect packet inside it.
        if (wasOpen) closing->Send("41", false);
        closing->Close();  // finishes on later pumps; nothing reads its events any more
    }
    DropTransport();
    // Set before the handler runs, so a handler that calls Open starts a new connection.
    state = SocketIOState::Closed;
    if (wasOpen) Fire("disconnect", Json::array({"io client disconnect"}));
}

void SocketIOClient::On(std::string event, Handler handler) { handlers[std::move(event)] = std::move(handler); }

void SocketIOClient::Off(std::string_view event) {
    if (const auto it = handlers.find(event); it != handlers.end()) handlers.erase(it);
}

// An array is spread into arguments, another value becomes the only argument, and null means none.
// Emit("move", [1,2]) sends 42["move",1,2], and with a first `ack` 420["move",1,2]. To pass an
// array as one argument, wrap it in another.
bool SocketIOClient::Emit(std::string_view event, const Json& args, Handler ack) {
    if (!IsConnected()) return false;
    WebPump::Wake();
    SocketIOPacket packet;
    packet.type = SocketIOPacketType::Event;
    packet.data = Json::array({event});
    if (args.is_array())
        for (const Json& a : args) packet.data.push_back(a);
    else if (!args.is_null())
        packet.data.push_back(args);
    if (ack) {
        // The counter runs on across connections, so an answer cannot meet a callback registered
        // under the same number earlier.
        packet.id = nextAckId++;
        acks.emplace(*packet.id, std::move(ack));
    }
    SendPacket(packet);
    return true;
}

void SocketIOClient::Step() {
    const std::shared_ptr<bool> guard = alive;  // a callback may destroy this client
    if (transport && transport->HasEvents()) {  // most frames: nothing came
        // Keeps the transport alive through the loop even when a callback drops it.
        const auto current = transport;
        for (detail::WebSocketEvent& e : current->TakeEvents()) {
            // Once a callback has closed or replaced the connection, the remaining events belong
            // to the old one and are left unread.
            if (!*guard || transport != current) return;
            switch (e.kind) {
                case detail::WebSocketEvent::Kind::Open: break;  // the Engine.IO handshake follows
                case detail::WebSocketEvent::Kind::Text: HandleText(e.data); break;
                case detail::WebSocketEvent::Kind::Binary:
                    // Binary frames count as a sign of life just as text does in HandleText.
                    pingDeadline = Clock::now() + pingWindow;
                    if (!binaryPacket) {
                        Log::Warning("[SocketIO] binary frame without a packet dropped");
                        break;
                    }
                    binaryBytes += e.data.size();
                    // The count began with the size of the text: under a limit of 1024, a text of
                    // 24 bytes and two frames of 500 just pass, and one byte more drops the
                    // connection.
                    if (binaryBytes > options.limits.maxPacketBytes) {
                        Violation("a packet of more than " + std::to_string(options.limits.maxPacketBytes) + " bytes");
                        break;
                    }
                    frames.push_back(std::move(e.data));
                    if (static_cast<int>(frames.size()) == binaryPacket->attachments) {
                        // The packet is moved out and the waiting state cleared before Deliver,
                        // whose callback may close or destroy the client.
                        SocketIOPacket packet = std::move(*binaryPacket);
                        binaryPacket.reset();
                        const bool filled = packet.FillAttachments(frames);
                        frames.clear();
                        if (filled)
                            Deliver(packet);
                        else
                            Log::Error("[SocketIO] packet with a bad attachment placeholder dropped");
                    }
                    break;
                case detail::WebSocketEvent::Kind::Closed:
                    if (state == SocketIOState::Open)
                        Lost("transport close");
                    else
                        AttemptFailed(e.data);
                    // Skips the timers below, so a reconnection just scheduled waits for a later
                    // Step.
                    return;
            }
        }
    }
    if (!*guard) return;
    const Clock::time_point now = WebPump::Now();
    // Each of these states watches its own deadline, and at most one of them acts per Step. The
    // connect deadline covers the handshake and the namespace, not just the socket.
    if (state == SocketIOState::Connecting && now >= connectDeadline)
        AttemptFailed("timeout");
    else if (state == SocketIOState::Open && now >= pingDeadline)
        Lost("ping timeout");
    else if (state == SocketIOState::Reconnecting && now >= reconnectAt)
        StartAttempt();
}

void SocketIOClient::StartAttempt() {
    const std::optional<Url> endpoint = EndpointOf(url, options.path);
    if (!endpoint) {
        // The address itself stays out of the log: it may carry credentials.
        Log::Error("[SocketIO] cannot connect: the address is not an http, https, ws or wss address");
        // Retrying could not mend the address, so no reconnection is scheduled and no handler is
        // called.
        state = SocketIOState::Closed;
        return;
    }
    DropTransport();
    state = SocketIOState::Connecting;
    connectDeadline = Clock::now() + Seconds(options.timeout);
    transport = detail::WebSocketTransport::Connect(*endpoint, {options.caFile, options.limits.maxPacketBytes});
}

void SocketIOClient::HandleText(const std::string& text) {
    pingDeadline = Clock::now() + pingWindow;
    if (text.empty()) return;
    const std::string_view payload = std::string_view(text).substr(1);
    switch (text[0]) {
        case '0':
            if (engineOpen)
                Violation("a second handshake");
            else
                HandleEngineOpen(payload);
            break;
        case '1':
            if (state == SocketIOState::Open)
                Lost("transport close");
            else
                AttemptFailed("transport close");
            break;
        // The pong repeats what the ping carried: "2probe" is answered with "3probe".
        case '2': transport->Send("3" + std::string(payload), false); break;
        case '4': {
            // The bound on nesting keeps every later walk of the data shallow.
            std::optional<SocketIOPacket> packet = SocketIOPacket::Decode(payload, options.limits.maxDepth);
            if (!packet) {
                Log::Error("[SocketIO] malformed packet dropped (not JSON, or nested more than {0} levels deep)", options.limits.maxDepth);
                break;
            }
            // Only logged here: the packet goes on, so that Deliver can still call and remove the
            // waiting callback.
            if (packet->data.is_discarded() && packet->id)
                Log::Error("[SocketIO] acknowledgement {0} unreadable (not JSON, or nested more than {1} levels deep)", *packet->id,
                           options.limits.maxDepth);
            if (packet->attachments > options.limits.maxAttachments) {
                Violation("a packet of " + std::to_string(packet->attachments) + " attachments, more than " +
                          std::to_string(options.limits.maxAttachments));
            } else if (packet->attachments > 0) {
                binaryPacket = std::move(packet);
                frames.clear();
                // The text counts towards maxPacketBytes; Step adds each frame to it.
                binaryBytes = text.size();
            } else {
                HandlePacket(std::move(*packet));
            }
            break;
        }
        default: break;  // pong, noop and upgrade packets need nothing
    }
}

// Checks the handshake, sets the ping window and asks for the namespace. The state stays
// Connecting until the server's Connect packet reaches Connected.
void SocketIOClient::HandleEngineOpen(std::string_view payload) {
    Json open;
    try {
        open = ReadJson(payload, options.limits.maxDepth);
    } catch (const JsonReadError&) {
        return AttemptFailed("bad handshake");
    }
    const std::string sid = JsonGet(open, "sid", "");
    if (sid.empty()) return AttemptFailed("bad handshake");
    const auto ping = [&](const char* name, double fallback) {
        // The default of -1 lies below the accepted range, so a missing value takes the fallback
        // as well.
        const double ms = JsonGet<double>(open, name, -1.0);
        if (ms >= 1 && ms <= options.limits.maxPingMs) return ms;
        const auto given = open.is_object() ? open.find(name) : open.end();
        Log::Warning("[SocketIO] handshake {0} of {1} ms is outside 1 to {2} ms; using {3} ms", name,
                     given == open.end() ? std::string("none") : DumpJson(*given), options.limits.maxPingMs, fallback);
        return fallback;
    };
    const double interval = ping("pingInterval", DefaultPingInterval);
    const double timeout = ping("pingTimeout", DefaultPingTimeout);
    sessionId = sid;
    engineOpen = true;
    // The longest silence allowed: 25000 and 20000 ms give 45 s, started anew by each frame.
    pingWindow = Seconds((interval + timeout) / 1000.0);
    pingDeadline = Clock::now() + pingWindow;
    // "4" wraps the Connect packet "0"; an auth object follows directly, as in 40{"a":1}.
    transport->Send(options.auth.is_null() ? "40" : "40" + DumpJson(options.auth), false);
}

void SocketIOClient::HandlePacket(SocketIOPacket packet) {
    if (packet.nsp != "/") return;
    switch (packet.type) {
        case SocketIOPacketType::Connect: Connected(packet.data); break;
        case SocketIOPacketType::Disconnect: {
            const bool wasOpen = state == SocketIOState::Open;
            DropTransport();
            state = SocketIOState::Closed;  // the server sent us away: no reconnection
            if (wasOpen) Fire("disconnect", Json::array({"io server disconnect"}));
            break;
        }
        // A refused namespace counts as a failed attempt, so it is tried again when the options
        // allow.
        case SocketIOPacketType::ConnectError: AttemptFailed(JsonGet(packet.data, "message", "connect error")); break;
        default: Deliver(packet); break;
    }
}

void SocketIOClient::Deliver(SocketIOPacket& packet) {
    if (packet.type == SocketIOPacketType::Ack || packet.type == SocketIOPacketType::BinaryAck) {
        if (!packet.id) return;
        const auto it = acks.find(*packet.id);
        if (it == acks.end()) return;  // unknown, or of a dropped connection
        // Taken out of the map before the call: the callback runs once, and may itself Emit or
        // Close, which change `acks`.
        const Handler ack = std::move(it->second);
        acks.erase(it);
        ack(packet.data);
        return;
    }
    if (state != SocketIOState::Open) return;
    // Decode accepts an event only with a string in front, and filling attachments replaces only
    // objects, so this read finds its string.
    const std::string name = packet.data[0].get<std::string>();
    const auto it = handlers.find(name);
    if (it == handlers.end()) return;
    Json args = Json::array();
    for (std::size_t i = 1; i < packet.data.size(); ++i) args.push_back(std::move(packet.data[i]));
    // A copy, because the handler may replace or remove itself through On or Off while it runs.
    const Handler handler = it->second;
    handler(args);
}

void SocketIOClient::Connected(const Json& data) {
    if (!engineOpen || state != SocketIOState::Connecting) return;
    socketId = JsonGet(data, "sid", "");
    state = SocketIOState::Open;
    // Zeroed so that the next loss begins again with the shortest delay. A connection regained at
    // the first retry reports 1.
    const int tried = std::exchange(attempts, 0);
    if (tried > 0) {
        const std::shared_ptr<bool> guard = alive;
        Fire("reconnect", Json::array({tried}));
        if (!*guard) return;
    }
    Fire("connect", Json::array());
}

void SocketIOClient::Lost(const std::string& reason) {
    DropTransport();
    state = SocketIOState::Closed;
    // Scheduled before the handler runs, so that a Close in the handler cancels it. Nothing
    // follows Fire, as the client may be gone by then.
    if (options.reconnection) ScheduleReconnect();
    Fire("disconnect", Json::array({reason}));
}

void SocketIOClient::AttemptFailed(const std::string& reason) {
    DropTransport();
    state = SocketIOState::Closed;
    if (options.reconnection) ScheduleReconnect();
    Fire("connect_error", Json::array({reason}));
}

// A server past a bound: the connection is dropped and made again, as after any loss.
void SocketIOClient::Violation(const std::string& what) {
    Log::Warning("[SocketIO] connection dropped: the server sent {0}", what);
    if (state == SocketIOState::Open)
        Lost("parse error");
    else
        AttemptFailed("parse error");
}

void SocketIOClient::ScheduleReconnect() {
    // Giving up leaves the state Closed, as the callers set it; a limit of 0 means no retry at
    // all.
    if (options.reconnectionAttempts >= 0 && attempts >= options.reconnectionAttempts) return;
    reconnectAt = Clock::now() + Seconds(NextDelay());
    state = SocketIOState::Reconnecting;
}

double SocketIOClient::NextDelay() {
    // Doubles per attempt: 1 s gives 1000, 2000, 4000 ms. The exponent stops at 30 to keep the
    // number bounded.
    double ms = options.reconnectionDelay * 1000.0 * std::pow(2.0, std::min(attempts, 30));
    ++attempts;
    if (options.randomizationFactor > 0) {
        const double r = std::uniform_real_distribution<double>(0.0, 1.0)(jitter);
        const double deviation = std::floor(r * options.randomizationFactor * ms);
        // One random number gives both size and direction, the latter by its first decimal. For
        // 1000 ms and a factor of 0.5, 0.25 gives 1000 - 125 = 875 ms and 0.75 gives 1000 + 375 =
        // 1375 ms.
        ms = (static_cast<int>(std::floor(r * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    // The cap comes after the spread: 8000 ms moved down to 4500 stays 4.5 s, while 11000 becomes
    // 5 s at the default maximum.
    return std::min(ms, options.reconnectionDelayMax * 1000.0) / 1000.0;
}

void SocketIOClient::SendPacket(const SocketIOPacket& packet) {
    std::vector<std::string> attachments;
    // Encode fills `attachments` while it builds the text. The frames must follow the text in that
    // order, since placeholders name them by position.
    transport->Send("4" + packet.Encode(attachments), false);
    for (std::string& a : attachments) transport->Send(std::move(a), true);
}

void SocketIOClient::Fire(const std::string& event, const Json& args) {
    const auto it = handlers.find(event);
    if (it == handlers.end()) return;
    const Handler handler = it->second;
    handler(args);
}

// Clears all that belongs to one connection; awaited acknowledgements are forgotten without a
// call. State, attempts and deadlines are left to the caller.
void SocketIOClient::DropTransport() {
    if (transport) transport->Abort();
    transport.reset();
    engineOpen = false;
    binaryPacket.reset();
    frames.clear();
    binaryBytes = 0;
    acks.clear();
    sessionId.clear();
    socketId.clear();
}

}  // namespace Engine
