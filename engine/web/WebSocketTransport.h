#pragma once
// A message-level WebSocket client (ws and wss) that queues what happens for its owner;
// private to the web area.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/web/Url.h"

namespace Engine::detail {

/// One thing that happened on a WebSocket, in arrival order.
struct WebSocketEvent {
    enum class Kind { Open, Text, Binary, Closed };
    Kind kind;
    std::string data;  // the message, or the reason of a close
};

/// Connection settings of a WebSocket.
struct WebSocketSettings {
    std::string caFile;  // extra trusted certificates (PEM) for wss, besides the system's
    // A longer message fails the connection; reading also pauses while this many bytes of
    // events wait to be taken.
    std::size_t maxMessageBytes = 8 * 1024 * 1024;
};

/// A WebSocket connection. I/O handlers only queue events; the owner takes them in its step,
/// so no callback of the owner ever runs inside the I/O work.
class WebSocketTransport {
public:
    virtual ~WebSocketTransport() = default;
    /// Starts connecting to `url` (ws or wss; path and query taken from it).
    static std::shared_ptr<WebSocketTransport> Connect(const Url& url, const WebSocketSettings& settings);
    /// Queues a message; messages go out in order once the socket is open.
    virtual void Send(std::string data, bool binary) = 0;
    /// Sends what is queued, then a close frame; a Closed event follows.
    virtual void Close() = 0;
    /// Drops the connection at once; no further events.
    virtual void Abort() = 0;
    /// True while events wait to be taken (reading pauses only with events queued).
    bool HasEvents() const { return !events.empty(); }
    /// The events queued since the last call, oldest first; reading goes on if it paused.
    std::deque<WebSocketEvent> TakeEvents() {
        std::deque<WebSocketEvent> taken = std::exchange(events, {});
        queuedBytes = 0;
        Resume();
        return taken;
    }

protected:
    /// Reads on after a pause for the queued events to be taken.
    virtual void Resume() = 0;

    std::deque<WebSocketEvent> events;
    std::size_t queuedBytes = 0;  // of the messages in `events`
};

}  // namespace Engine::detail
