/*
 * Keeps one Socket.IO client open and matches replies to the requests sent through it. Send emits
 * an event and puts the request into lstRequests; the reply comes back through HandleAck, which
 * marks the request done and runs one of the handlers. Update ages the listed requests every frame
 * and is the place where finished ones leave the list. Sign-in state gates the heartbeat and is
 * cleared while the socket is down, so the player must be signed in again after a reconnect before
 * heartbeats resume.
 */
#include "backend/connection/WSConnection.h"

#include <exception>

#include "app/common/BackendCodes.h"
#include "app/tracking/VexorTracking.h"
#include "backend/connection/CommonErrorPopup.h"
#include "backend/connection/WSLog.h"
#include "engine/objects/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {
namespace {

/// What went wrong in a reply handler. A parse error names only its place: its own text quotes
/// the reply, which may carry room passwords and other secrets.
std::string Describe(const std::exception& e) {
    if (const auto* parse = dynamic_cast<const Engine::Json::parse_error*>(&e))
        return "the data is not JSON (at byte " + std::to_string(parse->byte) + ")";
    return e.what();
}

}  // namespace

WSConnection::WSConnection()
    : serverType(ServerTypeNamed(Engine::Settings::GetString("backend_server"), ServerType::Dev, "backend_server")),
      URL(BackendAddress(ServerType::Live)),
      DevURL(BackendAddress(ServerType::Dev)),
      LocalURL(BackendAddress(ServerType::LocalHost)) {
    socketOptions.limits = Engine::SocketIOLimits::FromSettings();
}

void WSConnection::Awake() { Singleton::Awake(); }

void WSConnection::Start() { StartConnection(); }

// The socket is closed while this object is still whole, because the reply callbacks given to the
// client hold a plain pointer to it.
void WSConnection::OnDestroy() {
    CloseManager();
    Singleton::OnDestroy();
}

// A client that exists but has no session id yet counts as not connected, so Send refuses requests
// until the handshake is through.
bool WSConnection::IsConnected() const { return manager && manager->IsConnected() && !manager->SessionId().empty(); }

std::string WSConnection::getURL() const {
    switch (serverType) {
        case ServerType::LocalHost: return LocalURL;
        case ServerType::Live: return URL;
        case ServerType::Dev: break;
    }
    return DevURL;
}

void WSConnection::StartConnection() {
    CloseManager();
    manager = std::make_unique<Engine::SocketIOClient>(getURL(), socketOptions);
    Engine::SocketIOClient* client = manager.get();
    // The handlers are set before Open so that no early event is missed. Capturing the plain
    // client pointer works because the client that runs the handler is the one it points to.
    client->On("connect", [client](const Engine::Json&) { Engine::Log::Info("WSConnection: {0}", client->SessionId()); });
    client->On("disconnect", [](const Engine::Json&) { Engine::Log::Info("WSConnection: disconnect"); });
    client->On("reconnect", [](const Engine::Json&) {});
    client->Open();
}

void WSConnection::CloseManager() {
    if (!manager) return;
    manager->Close();
    manager.reset();
}

// Sets the identity back to its starting values before the new socket opens, so nothing of the
// former player goes out on it. lstRequests isn't cleared: requests still waiting go on being aged
// by Update.
void WSConnection::Restart() {
    CloseManager();
    _qid = std::string("0");  // (a temporary: g++ 12 warns wrongly on assigning the literal)
    _qidUserName.clear();
    _qidPhone.clear();
    _userID.reset();
    _name = std::string("No Name");
    _serverName = std::string();
    _session.clear();
    isSignIn = false;
    StartConnection();
}

bool WSConnection::Send(const std::shared_ptr<WSBaseRequest>& req, std::optional<Engine::Json> args, ReplyHandler onSuccess,
                        std::function<void(int)> onFail, bool skipDuplicate) {
    if (!IsConnected()) {
        if (onFail) onFail(BackendCode::kNotConnected);
        return false;
    }
    // Checked before OnFailed is touched, so a refused second send leaves the handler of the
    // running one in place.
    if (!req->IsReady()) {
        if (onFail) onFail(BackendCode::kInFlight);
        return false;
    }
    if (skipDuplicate) {
        for (const auto& other : lstRequests)
            if (other->EventName() == req->EventName() && other->State() == WSBaseRequest::RequestState::Waiting) {
                // Sent all the same: the same event may well be in flight twice.
                Engine::Log::Warning("[WSConnection] {0} is already in flight", req->EventName());
                break;
            }
    }
    Engine::Log::Info("<b><color=green>WS request:</color></b> {0}", req->EventName());
    // Copied here, since onFail is moved into the reply callback below: the request needs its own
    // copy for the time-out, the callback for a failure reply.
    req->OnFailed = onFail;
    const bool hasBody = args.has_value();
    // The callback holds the request weakly, so a reply that never comes doesn't keep the request
    // alive.
    const std::weak_ptr<WSBaseRequest> weak = req;
    const std::uint64_t send = req->SendNumber() + 1;  // the number Start gives this send
    manager->Emit(req->EventName(), hasBody ? Engine::Json::array({std::move(*args)}) : Engine::Json::array(),
                  [this, weak, send, hasBody, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const Engine::Json& reply) {
                      HandleAck(weak, send, hasBody, reply, onSuccess, onFail);
                  });
    req->Start();
    lstRequests.push_back(req);
    return true;
}

void WSConnection::HandleAck(const std::weak_ptr<WSBaseRequest>& request, std::uint64_t send, bool hasBody, const Engine::Json& args,
                             const ReplyHandler& onSuccess, const std::function<void(int)>& onFail) {
    const std::shared_ptr<WSBaseRequest> req = request.lock();
    // A reply to a send that timed out (or to an earlier send of a reused object) changes nothing.
    if (!req || req->SendNumber() != send || req->State() != WSBaseRequest::RequestState::Waiting) return;
    Engine::Log::Info("<b><color=yellow>WS Callback:</color></b> {0}", req->EventName());
    // Marked before the handlers run, so an exception thrown by one of them can't leave the
    // request waiting for its time-out.
    req->Done();
    try {
        // The reply object is the first argument of the acknowledgement. Anything else becomes a
        // null value, which FromReply rejects and the next line turns into an exception.
        const std::optional<WSBaseResponse> reply = WSBaseResponse::FromReply(args.is_array() && !args.empty() ? args[0] : Engine::Json());
        if (!reply) throw WSParseError("the acknowledgement is not a {result, errorCode, data} object");
        if (reply->IsSuccess()) {
            onSuccess(*reply);
        } else {
            Engine::Log::Error("WS failed: {0} - Error {1}: {2}", req->EventName(), reply->GetErrorCode(),
                               Engine::Log::Excerpt(reply->GetErrorMessage()));
            if (onFail) onFail(reply->GetErrorCode());
        }
    } catch (const std::exception& e) {
        // Exceptions from parsing and from the caller's own handlers both end here: they are
        // logged and onFail isn't called for them.
        if (hasBody) {
            Engine::Log::Error("WS exception: {0}", Describe(e));
        } else {
            Engine::Log::Error("WS exception - {0}", req->EventName());
            Engine::Log::Error("WS exception detail:{0}", Describe(e));
        }
    } catch (...) {
        Engine::Log::Error("WS exception: unknown error in {0}", req->EventName());
    }
}

void WSConnection::Emit(std::string_view eventName, const std::optional<Engine::Json>& args) {
    // The body is wrapped in an array because the client takes a list of arguments; no body means
    // an empty list. Without a client the event is dropped silently.
    if (manager) manager->Emit(eventName, args ? Engine::Json::array({*args}) : Engine::Json::array());
}

void WSConnection::ShowCommonError(int errorCode, std::function<void(int)> OnClickConfirm) {
    CommonErrorPopup::Show("key_serverEvent_error", "key_116", [errorCode, onConfirm = std::move(OnClickConfirm)] {
        if (onConfirm) onConfirm(errorCode);
    });
}

void WSConnection::Update() {
    if (!IsConnected()) {
        // The timer starts at 0, so the first disconnected frame warns at once and later ones
        // about once a second.
        logDisconnected -= Engine::Time::DeltaTime();
        if (logDisconnected < 0.0f) {
            Engine::Log::Warning("WS lost disconnected!");
            logDisconnected = 1.0f;
        }
        isSignIn = false;
    }
    // Callbacks may append requests: those are aged from the next frame on.
    const std::size_t count = lstRequests.size();
    for (std::size_t i = 0; i < count && i < lstRequests.size(); ++i) {
        // A copy of the pointer, not a reference: a callback that sends a new request may make the
        // vector reallocate during UpdateRequest.
        const std::shared_ptr<WSBaseRequest> req = lstRequests[i];
        req->UpdateRequest();
    }
    // One pass that keeps the order of the rest.
    std::erase_if(lstRequests, [](const std::shared_ptr<WSBaseRequest>& req) {
        if (!req->IsDone()) return false;
        // The caller may still hold the object, so it is reset as it leaves the list.
        req->Reset();
        return true;
    });
    UpdateAliveRequest();
}

void WSConnection::UpdateAliveRequest() {
    // Returns before the countdown, so the timer stands still while signed out and goes on from
    // where it stopped.
    if (!IsConnected() || !isSignIn || _qid.empty() || !_userID || _userID->empty() || _session.empty()) return;
    aliveRequest -= Engine::Time::UnscaledDeltaTime();
    if (aliveRequest >= 0.0f) return;
    Engine::Log::Info("Update Alive");
    Emit("alive", AliveBody{_qid, _userID, _session}.ToJson());
    // Restarts from the full period and discards the overshoot: with 0.01 s left, a 0.016 s frame
    // gives -0.006, sends, and sets 30 again.
    aliveRequest = aliveRequestTime;
}

}  // namespace Vexor::Drivora2
