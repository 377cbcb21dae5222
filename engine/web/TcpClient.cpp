/*
 * Runs one-shot TCP exchanges as a chain of asynchronous handlers: resolve, connect, write, then
 * read until the peer closes. The handlers run when the shared I/O context is polled and only
 * record an outcome in the session. The pump step later moves that outcome into the caller's
 * transfer and runs its callback, so callbacks stay out of the I/O work. The session is kept alive
 * by its own handlers, while the list of active exchanges holds weak pointers, so dropping the
 * last handle is what cancels an exchange.
 */
#include "engine/web/TcpClient.h"

#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "engine/platform/Format.h"
#include "engine/web/IoContext.h"
#include "engine/web/WebPump.h"

namespace Engine {

namespace detail {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

/// The sockets of one exchange; kept alive by its pending handlers, finished once.
class TcpSession : public std::enable_shared_from_this<TcpSession> {
public:
    explicit TcpSession(TcpRequest request) : request(std::move(request)), resolver(IoContext()), socket(IoContext()), timer(IoContext()) {}

    void Start() {
        // A bad address finishes the session here, yet the caller still learns of it from a later
        // Step, as with other outcomes.
        if (request.host.empty() || request.port < 1 || request.port > 65535) {
            Finish(Format("no such address: '{0}' port {1}", request.host, request.port));
            return;
        }
        // The timer starts before resolving, so it covers the whole exchange; zero or a negative
        // value leaves it unarmed.
        if (request.timeoutSeconds > 0) {
            timer.expires_after(
                std::chrono::duration_cast<asio::steady_timer::duration>(std::chrono::duration<double>(request.timeoutSeconds)));
            timer.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
                if (!ec) self->Finish(Format("no answer within {0} s", self->request.timeoutSeconds), true);
            });
        }
        resolver.async_resolve(
            request.host, std::to_string(request.port),
            [self = shared_from_this()](const boost::system::error_code& ec, const tcp::resolver::results_type& results) {
                // Cancelling can't recall a handler that is already queued, so each stage checks
                // whether the session ended before it goes on.
                if (self->finished) return;
                if (ec) return self->Finish("resolve: " + ec.message());
                asio::async_connect(self->socket, results, [self](const boost::system::error_code& e, const tcp::endpoint&) {
                    if (self->finished) return;
                    if (e) return self->Finish("connect: " + e.message());
                    self->Write();
                });
            });
    }

    /// Closes everything; the outcome, if not yet known, is dropped.
    void Abandon() {
        abandoned = true;
        Finish("abandoned");
    }

    bool finished = false;
    bool abandoned = false;
    TcpResponse response;

private:
    void Write() {
        if (request.send.empty()) return Read();
        // The buffer only refers to request.send; the captured self keeps that string alive until
        // the write ends.
        asio::async_write(socket, asio::buffer(request.send),
                          [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                              if (self->finished) return;
                              if (ec) return self->Finish("write: " + ec.message());
                              self->Read();
                          });
    }

    void Read() {
        socket.async_read_some(asio::buffer(chunk), [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
            if (self->finished) return;
            // Bytes are taken before the error is looked at, so a failed answer keeps what had
            // arrived.
            self->response.bytes.append(self->chunk.data(), n);
            // Exactly maxBytes is accepted: with a limit of 10, ten bytes and a close succeed,
            // while an eleventh fails.
            if (self->response.bytes.size() > self->request.maxBytes)
                return self->Finish(Format("answer longer than {0} bytes", self->request.maxBytes));
            if (ec == asio::error::eof) return self->Finish({});
            if (ec) return self->Finish("read: " + ec.message());
            self->Read();
        });
    }

    void Finish(std::string error, bool timedOut = false) {
        // The first outcome wins, for instance when the time-out and the last read become ready in
        // the same poll.
        if (finished) return;
        finished = true;
        response.error = std::move(error);
        response.timedOut = timedOut;
        boost::system::error_code ignored;
        resolver.cancel();
        timer.cancel();
        // Shutting down a socket that never connected reports an error, which doesn't matter here.
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    TcpRequest request;
    tcp::resolver resolver;
    tcp::socket socket;
    asio::steady_timer timer;
    std::array<char, 4096> chunk{};
};

}  // namespace detail

namespace {

struct TcpState {
    std::vector<std::weak_ptr<TcpTransfer>> active;
    // Zero means that no pump step is installed.
    SignalKey pumpId = 0;
};

TcpState& State() {
    static TcpState state;
    return state;
}

}  // namespace

TcpTransfer::~TcpTransfer() {
    // The session is still set only if Step hasn't delivered the outcome; its pending handlers
    // then find it finished and return.
    if (session) session->Abandon();
}

std::shared_ptr<TcpTransfer> TcpClient::ReadToEnd(TcpRequest request, std::function<void(const TcpResponse&)> onDone) {
    // The constructor is private, so make_shared can't be used.
    std::shared_ptr<TcpTransfer> transfer(new TcpTransfer());
    transfer->onDone = std::move(onDone);
    transfer->session = std::make_shared<detail::TcpSession>(std::move(request));
    transfer->session->Start();
    TcpState& s = State();
    s.active.push_back(transfer);
    if (s.pumpId == 0)
        s.pumpId = WebPump::Add([] { Step(); });  // Add wakes the pump
    else
        WebPump::Wake();
    return transfer;
}

int TcpClient::ActiveCount() {
    int count = 0;
    for (const auto& weak : State().active)
        if (const auto transfer = weak.lock(); transfer && !transfer->done) ++count;
    return count;
}

void TcpClient::Step() {
    TcpState& s = State();
    std::vector<std::shared_ptr<TcpTransfer>> finished;
    std::erase_if(s.active, [&](const std::weak_ptr<TcpTransfer>& weak) {
        std::shared_ptr<TcpTransfer> transfer = weak.lock();
        if (!transfer) return true;
        if (!transfer->session->finished) return false;
        finished.push_back(std::move(transfer));
        return true;
    });
    // This comes before the callbacks, so one that starts a new exchange finds pumpId at zero and
    // installs a fresh step.
    if (s.active.empty() && s.pumpId != 0) {
        WebPump::Remove(s.pumpId);
        s.pumpId = 0;
    }
    // The handles are held here, so a callback that drops the caller's copy stays safe.
    for (const auto& transfer : finished) {
        transfer->response = std::move(transfer->session->response);
        transfer->session.reset();
        transfer->done = true;
        // Emptying onDone first ensures a single call, and frees a callback that captured its own
        // handle once it returns.
        if (auto onDone = std::exchange(transfer->onDone, {})) onDone(transfer->response);
    }
}

}  // namespace Engine
