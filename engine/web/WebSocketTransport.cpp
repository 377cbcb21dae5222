/*
 * Carries WebSocket messages over plain TCP or TLS. A session moves through resolving, connecting,
 * the TLS handshake for wss and the WebSocket handshake, then runs a read loop and a write loop
 * side by side. Its handlers run on the shared I/O context and only queue events, which the owner
 * takes later. Outgoing frames pass through a layer that joins small writes into larger ones.
 * Failures and orderly closes both end in Fail, which queues one Closed event and shuts the
 * socket.
 */
#include "engine/web/WebSocketTransport.h"

#include <functional>
#include <type_traits>
#include <vector>

#include <openssl/x509v3.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/platform/Identity.h"
#include "engine/platform/Log.h"
#include "engine/web/IoContext.h"

namespace Engine::detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// A layer under the WebSocket that gathers what is written into one buffer and sends it with one
// write: at once when nothing holds it back, else when Release is called or the write before it
// ends. Each write completes to its caller as soon as its bytes are gathered; a failed send fails
// the writes after it and is reported to onFailure. Reads pass through.
template <class Next>
class GatheringStream {
public:
    using executor_type = typename Next::executor_type;
    using next_layer_type = Next;

    template <class... Args>
    explicit GatheringStream(Args&&... args) : next(std::forward<Args>(args)...) {}

    executor_type get_executor() noexcept { return next.get_executor(); }
    Next& next_layer() noexcept { return next; }
    const Next& next_layer() const noexcept { return next; }

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        return next.async_read_some(buffers, std::forward<Token>(token));
    }

    // Copies the caller's bytes into pending, so the caller may reuse its buffers without waiting
    // for the network. After a failed send nothing is gathered, and the write completes with that
    // error and zero bytes.
    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        return asio::async_initiate<Token, void(beast::error_code, std::size_t)>(
            [this](auto handler, const Buffers& b) {
                std::size_t n = 0;
                if (!failure) {
                    n = beast::buffer_bytes(b);
                    const std::size_t at = pending.size();
                    pending.resize(at + n);
                    asio::buffer_copy(asio::buffer(pending.data() + at, n), b);
                }
                // The handler is posted because an asynchronous operation must not complete inside
                // the call that starts it. It carries the failure known at this point; an error in
                // a send started by Flush below shows up in a later write.
                asio::post(next.get_executor(), beast::bind_front_handler(std::move(handler), failure, n));
                Flush();
            },
            token, buffers);
    }

    /// Keeps what is written from now on gathered until Release.
    void Hold() { held = true; }
    /// Sends what was gathered (after the write in progress, if any).
    void Release() {
        held = false;
        Flush();
    }

    std::weak_ptr<void> owner;                         // kept alive while a send is in progress
    std::function<void(beast::error_code)> onFailure;  // a send failed

private:
    void Flush() {
        // Only one send runs at a time. Once failure is set it is never cleared, so nothing more
        // leaves this stream.
        if (held || sending || failure || pending.empty()) return;
        sending = true;
        // The swap leaves inFlight untouched while the socket reads from it, and new writes go to
        // pending. If two 50-byte writes arrive during a send, the next Flush sends them as one
        // block of 100.
        std::swap(pending, inFlight);
        // The stream is a member of its owner, so keep holds the owner alive for as long as the
        // handler needs this.
        asio::async_write(next, asio::buffer(inFlight), [this, keep = owner.lock()](beast::error_code ec, std::size_t) {
            sending = false;
            inFlight.clear();
            if (inFlight.capacity() > kKeptBytes) inFlight.shrink_to_fit();  // a burst's room is not kept
            if (ec) {
                failure = ec;
                if (onFailure) onFailure(ec);
                return;
            }
            Flush();
        });
    }

    static constexpr std::size_t kKeptBytes = 64 * 1024;

    Next next;
    std::vector<std::uint8_t> pending;   // gathered, not yet sent
    std::vector<std::uint8_t> inFlight;  // being sent
    bool held = false;
    bool sending = false;
    beast::error_code failure;
};

// Beast finds these two overloads by argument type when it closes a connection. They pass the work
// to the layer below, which knows how to end a TCP or TLS stream.
template <class Next>
void teardown(beast::role_type role, GatheringStream<Next>& stream, beast::error_code& ec) {
    using beast::websocket::teardown;
    teardown(role, stream.next_layer(), ec);
}

template <class Next, class Handler>
void async_teardown(beast::role_type role, GatheringStream<Next>& stream, Handler&& handler) {
    using beast::websocket::async_teardown;
    async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

using PlainStream = GatheringStream<beast::tcp_stream>;
using TlsStream = GatheringStream<beast::ssl_stream<beast::tcp_stream>>;

// One connection, for either kind of stream. Every pending handler holds a shared pointer to the
// session, so an open connection outlives the owner's pointer and is ended by Close, Abort or a
// failure. The finished flag marks the end: handlers that arrive afterwards return without
// touching anything.
template <class Stream>
class Session final : public WebSocketTransport, public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    Session(Url url, std::size_t maxMessageBytes)
        : url(std::move(url)), maxMessageBytes(maxMessageBytes), resolver(IoContext()), ws(IoContext()) {}
    // The stream is built from *tls, which works because tls is declared, and so initialised,
    // before ws.
    Session(Url url, std::size_t maxMessageBytes, std::shared_ptr<ssl::context> context)
        : url(std::move(url)), maxMessageBytes(maxMessageBytes), tls(std::move(context)), resolver(IoContext()), ws(IoContext(), *tls) {}

    // Kept apart from the constructor because weak_from_this and shared_from_this work only once a
    // shared pointer owns the session.
    void Start() {
        Stream& gathering = ws.next_layer();
        gathering.owner = this->weak_from_this();
        // The stream belongs to the session, so a shared pointer here would form a cycle and
        // neither would be freed.
        gathering.onFailure = [weak = this->weak_from_this()](beast::error_code ec) {
            if (const auto self = weak.lock()) self->Fail("write failed: " + ec.message());
        };
        resolver.async_resolve(
            url.host, url.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) { self->OnResolve(ec, results); });
    }

    void Send(std::string data, bool binary) override {
        if (finished) return;
        outbox.push_back({std::move(data), binary});
        // Otherwise the message waits in the outbox: the handshake handler starts the first write,
        // and each finished write starts the next.
        if (open && !writing) DoWrite();
    }

    void Close() override {
        if (finished) return;
        // If a write is running, its handler reaches DoWrite with an empty outbox in the end and
        // starts the close there. Before the socket is open there is nobody to send a close frame
        // to, so the session fails at once.
        wantClose = true;
        if (!open)
            Fail("closed before it opened");
        else if (!writing)
            DoWrite();
    }

    void Abort() override {
        // Shut is called directly instead of Fail, so no Closed event is queued; events queued
        // earlier can still be taken.
        aborted = true;
        Shut();
    }

protected:
    void Resume() override {
        // TakeEvents calls this every time, but a read is started only after a pause, since a
        // WebSocket stream allows one read at a time.
        if (!readPaused || finished) return;
        readPaused = false;
        DoRead();
    }

private:
    struct Outgoing {
        std::string data;
        bool binary;
    };

    void Push(WebSocketEvent::Kind kind, std::string data) {
        if (!aborted) events.push_back({kind, std::move(data)});
    }

    void Shut() {
        // This is set before the socket is closed, so the handlers that the close cancels see it
        // and don't report an error of their own.
        finished = true;
        open = false;
        resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

    void Fail(std::string reason) {
        // Only the first reason is kept. One dropped connection can fail both the read and the
        // write, and the owner still gets a single Closed event.
        if (finished) return;
        Push(WebSocketEvent::Kind::Closed, std::move(reason));
        Shut();
    }

    void OnResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (finished) return;
        if (ec) return Fail("could not resolve " + url.host + ": " + ec.message());
        beast::get_lowest_layer(ws).async_connect(
            results, [self = this->shared_from_this()](beast::error_code e, const tcp::endpoint&) { self->OnConnect(e); });
    }

    void OnConnect(beast::error_code ec) {
        if (finished) return;
        if (ec) return Fail("could not connect: " + ec.message());
        beast::error_code ignored;
        // Nagle's algorithm would delay small messages, and the gathering layer already joins
        // writes. A failure costs only speed, so it is ignored.
        beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (kTls) {
            SSL* handle = ws.next_layer().next_layer().native_handle();
            X509_VERIFY_PARAM* param = SSL_get0_param(handle);
            beast::error_code notIp;
            asio::ip::make_address(url.host, notIp);
            if (notIp) {
                // This tells the server which name is wanted, so that one serving several hosts
                // can choose its certificate. The extension doesn't allow numeric addresses, so
                // the other branch leaves it out.
                SSL_set_tlsext_host_name(handle, url.host.c_str());
                X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
                X509_VERIFY_PARAM_set1_host(param, url.host.c_str(), 0);
            } else {
                X509_VERIFY_PARAM_set1_ip_asc(param, url.host.c_str());
            }
            ws.next_layer().next_layer().async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code e) {
                if (self->finished) return;
                if (e) return self->Fail("TLS handshake failed: " + e.message());
                self->Handshake();
            });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        // A longer message makes the read fail with message_too_big, which DoRead logs.
        ws.read_message_max(maxMessageBytes);
        // Beast's suggested client settings limit the opening and closing handshakes, but let an
        // open connection stay quiet.
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws.set_option(websocket::stream_base::decorator(
            [agent = Identity::Current().userAgent](websocket::request_type& req) { req.set(beast::http::field::user_agent, agent); }));
        ws.async_handshake(url.HostHeader(), url.target, [self = this->shared_from_this()](beast::error_code ec) {
            if (self->finished) return;
            if (ec) return self->Fail("WebSocket handshake failed: " + ec.message());
            // From here Send may write by itself; the DoWrite below sends what was queued while
            // connecting.
            self->open = true;
            self->Push(WebSocketEvent::Kind::Open, {});
            self->DoRead();
            if (!self->writing) self->DoWrite();
        });
    }

    void DoRead() {
        ws.async_read(buffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (self->finished) return;
            if (ec == websocket::error::closed) return self->Fail("closed by the server");
            if (ec == websocket::error::message_too_big)
                Log::Warning("[WebSocket] {0} sent a message of more than {1} bytes: connection dropped", self->url.host,
                             self->maxMessageBytes);
            if (ec) return self->Fail(ec.message());
            self->queuedBytes += self->buffer.size();
            self->Push(self->ws.got_text() ? WebSocketEvent::Kind::Text : WebSocketEvent::Kind::Binary,
                       beast::buffers_to_string(self->buffer.data()));
            // async_read appends to the buffer, so without this the next message would begin with
            // the bytes of this one.
            self->buffer.consume(self->buffer.size());
            // A server that sends faster than the owner takes events in is held back here.
            if (self->queuedBytes >= self->maxMessageBytes)
                self->readPaused = true;
            else
                self->DoRead();
        });
    }

    // A message sent while the socket is idle goes out at once; those queued behind it are gathered
    // and go out together in one write once it is done.
    void DoWrite() {
        if (outbox.empty()) {
            // Releasing comes before the close, so gathered messages leave ahead of the close
            // frame and the frame itself isn't held back.
            ws.next_layer().Release();
            if (wantClose) {
                // This stays set, so a later Send or Close can't start another write beside the
                // closing handshake.
                writing = true;
                ws.async_close(websocket::close_code::normal,
                               [self = this->shared_from_this()](beast::error_code) { self->Fail("closed"); });
            }
            return;
        }
        writing = true;
        // With A being written and B and C queued, A's handler finds two messages and holds the
        // stream. B and C are then gathered in turn, and the empty outbox releases them in one
        // send.
        if (outbox.size() > 1) ws.next_layer().Hold();
        ws.binary(outbox.front().binary);
        // The buffer refers to the string at the front of the outbox, so the message is removed
        // only in the handler. Adding to the back of a deque leaves that reference valid.
        ws.async_write(asio::buffer(outbox.front().data), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->writing = false;
            if (self->finished) return;
            if (ec) return self->Fail("write failed: " + ec.message());
            self->outbox.pop_front();
            self->DoWrite();
        });
    }

    Url url;
    std::size_t maxMessageBytes;
    std::shared_ptr<ssl::context> tls;  // outlives the stream that uses it
    tcp::resolver resolver;
    websocket::stream<Stream> ws;
    beast::flat_buffer buffer;
    std::deque<Outgoing> outbox;
    bool open = false;
    bool writing = false;
    bool wantClose = false;
    bool finished = false;
    bool aborted = false;
    bool readPaused = false;  // until the queued events are taken
};

// Certificates that can't be loaded are logged and don't stop the connection here. Peer
// verification stays on, so a server whose chain can't be checked fails later, in the TLS
// handshake.
std::shared_ptr<ssl::context> ClientTlsContext(const WebSocketSettings& settings) {
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    beast::error_code ec;
    context->set_default_verify_paths(ec);
    if (ec) Log::Warning("[WebSocket] system certificates unavailable: {0}", ec.message());
    if (!settings.caFile.empty()) {
        context->load_verify_file(settings.caFile, ec);
        if (ec) Log::Error("[WebSocket] could not load the certificates in {0}: {1}", settings.caFile, ec.message());
    }
    context->set_verify_mode(ssl::verify_peer);
    return context;
}

}  // namespace

// The scheme picks the stream type. The session is returned while its host is still being
// resolved, and the outcome reaches the owner as an Open or Closed event.
std::shared_ptr<WebSocketTransport> WebSocketTransport::Connect(const Url& url, const WebSocketSettings& settings) {
    if (url.Secure()) {
        auto session = std::make_shared<Session<TlsStream>>(url, settings.maxMessageBytes, ClientTlsContext(settings));
        session->Start();
        return session;
    }
    auto session = std::make_shared<Session<PlainStream>>(url, settings.maxMessageBytes);
    session->Start();
    return session;
}

}  // namespace Engine::detail
