#pragma once
// A TCP client that connects, optionally sends, and reads the peer's answer to its end.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

/// One exchange: where to connect, what to send and how long to wait.
struct TcpRequest {
    std::string host;                // a name or a numeric address
    int port = 0;                    // 1 to 65535
    std::string send;                // written once connected; nothing when empty
    double timeoutSeconds = 10.0;    // whole exchange, from the call to the end of the answer (s); 0 means none
    std::size_t maxBytes = 1 << 20;  // a longer answer ends the exchange with an error
};

/// The outcome of an exchange: the bytes read, and an error unless the peer closed after its answer.
struct TcpResponse {
    std::string bytes;      // what arrived (part of the answer when it failed)
    std::string error;      // empty when the answer was read to its end
    bool timedOut = false;  // the error is the exchange's own time-out
    /// True when the answer was not read to its end.
    bool Failed() const { return !error.empty(); }
};

namespace detail {
class TcpSession;
}

/// An exchange in flight. Dropping the last handle abandons it: the connection closes and no
/// callback follows.
class TcpTransfer {
public:
    ~TcpTransfer();
    TcpTransfer(const TcpTransfer&) = delete;
    TcpTransfer& operator=(const TcpTransfer&) = delete;
    /// True once the outcome is known.
    bool IsDone() const { return done; }
    /// The outcome; meaningful once IsDone.
    const TcpResponse& Response() const { return response; }

private:
    friend class TcpClient;
    TcpTransfer() = default;
    std::shared_ptr<detail::TcpSession> session;
    std::function<void(const TcpResponse&)> onDone;
    TcpResponse response;
    bool done = false;
};

/// Runs TCP exchanges on the web area's I/O context without blocking; they advance in
/// WebPump::Pump, where their callbacks run (main thread only).
class TcpClient {
public:
    /// Connects to the request's host and port, writes its bytes, then reads until the peer
    /// closes; `onDone`, when given, is called once with the outcome, never inside this call.
    static std::shared_ptr<TcpTransfer> ReadToEnd(TcpRequest request, std::function<void(const TcpResponse&)> onDone = {});
    /// Exchanges in flight.
    static int ActiveCount();

private:
    /// Hands finished exchanges their outcome; the pump step leaves once none is in flight.
    static void Step();
};

}  // namespace Engine
