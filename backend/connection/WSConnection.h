#pragma once
// The game's one Socket.IO connection to its backend.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/connection/WSBaseRequest.h"
#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSRequestBodies.h"
#include "backend/rest/BackendAddress.h"
#include "core/base/DrivoraSingleton.h"
#include "engine/objects/Component.h"
#include "engine/platform/Json.h"
#include "engine/web/SocketIOClient.h"

namespace Vexor::Drivora2 {

/// The connection to the backend: the socket, the signed-in player's identity, the requests in
/// flight (aged and timed out once per frame) and the "alive" heartbeat. One persistent
/// instance lives in the boot scene; every façade reaches it through Instance().
class WSConnection : public Vexor::Drivora::Singleton<WSConnection> {
public:
    /// Heartbeat period (s, unscaled).
    static constexpr float aliveRequestTime = 30.0f;

    /// Reads the backend choice and addresses from the settings "backend_server" ("live", "dev"
    /// or "localhost"), "host_api", "host_api_dev" and "host_api_local", and the socket's limits
    /// (SocketIOLimits::FromSettings).
    WSConnection();

    /// Which backend to use; Dev unless the settings say otherwise.
    ServerType serverType = ServerType::Dev;
    /// Address of the live backend.
    std::string URL;
    /// Address of the development backend.
    std::string DevURL;
    /// Address of a backend on this machine.
    std::string LocalURL;
    /// How the socket connects: the client's defaults (WebSocket only; reconnection on, without
    /// limit, 1 s to 5 s with randomisation 0.5, 20 s time-out) with the limits of the settings.
    Engine::SocketIOOptions socketOptions;

    /// The account id from the sign-in provider ("0" until "signin").
    const std::string& QID() const { return _qid; }
    void SetQID(std::string value) { _qid = std::move(value); }
    /// The display name ("No Name" until "loadUserProfile").
    const std::string& UserName() const { return _name; }
    void SetUserName(std::string value) { _name = std::move(value); }
    /// The chosen game server's name (unset until "signin").
    const Text& ServerName() const { return _serverName; }
    void SetServerName(Text value) { _serverName = std::move(value); }
    /// The backend user id (unset until "loadUserProfile" answers).
    const Text& UserID() const { return _userID; }
    void SetUserID(Text value) { _userID = std::move(value); }
    /// The session token answered to "signin" ("" until then). Never logged.
    const std::string& Session() const { return _session; }
    void SetSession(std::string value) { _session = std::move(value); }
    /// The account service's user name ("" until "loadUserProfile").
    const std::string& QIDUserName() const { return _qidUserName; }
    void SetQIDUserName(std::string value) { _qidUserName = std::move(value); }
    /// The account service's phone number ("" until "loadUserProfile").
    const std::string& QIDPhone() const { return _qidPhone; }
    void SetQIDPhone(std::string value) { _qidPhone = std::move(value); }
    /// True once "loadUserProfile" answered; false on every disconnected frame.
    bool IsSignIn() const { return isSignIn; }
    void SetIsSignIn(bool value) { isSignIn = value; }

    /// True when the socket is connected with a non-empty handshake session id.
    bool IsConnected() const;
    /// The Socket.IO client (nullptr before StartConnection).
    Engine::SocketIOClient* Manager() const { return manager.get(); }
    /// The requests in flight, oldest first.
    const std::vector<std::shared_ptr<WSBaseRequest>>& Requests() const { return lstRequests; }

    /// Sends `req` with its body (or none) and arranges exactly one outcome: OnSuccess with the
    /// reply data as a T, OnFail with the backend's code or BackendCode::kTimedOut (no answer within 10 s), or
    /// nothing for a malformed reply. Returns false when it failed at once: OnFail already got
    /// BackendCode::kNotConnected or kInFlight (this request object is still in flight).
    template <typename T>
    bool AddRequest(const std::shared_ptr<WSBaseRequest>& req, std::optional<Engine::Json> args, std::function<void(const T&)> OnSuccess,
                    std::function<void(int)> OnFail, bool skipDuplicate = false) {
        return Send(
            req, std::move(args),
            [onSuccess = std::move(OnSuccess)](const WSBaseResponse& reply) {
                const T value = reply.ParseData<T>();
                if (onSuccess) onSuccess(value);
            },
            std::move(OnFail), skipDuplicate);
    }
    /// Sends an event with a body (or none) and no acknowledgement; nothing is tracked. The
    /// caller checks IsConnected first.
    void Emit(std::string_view eventName, const std::optional<Engine::Json>& args);

    /// Shows the common backend-error notice; its confirm calls OnClickConfirm(errorCode).
    static void ShowCommonError(int errorCode, std::function<void(int)> OnClickConfirm);

    /// True unless the live backend is used.
    bool IsDevServer() const { return serverType != ServerType::Live; }
    /// The backend base address for serverType.
    std::string getURL() const;
    /// Opens a new connection (replacing the old one).
    void StartConnection();
    /// Closes the connection, clears the identity and opens a new connection.
    void Restart();

    /// Becomes the instance (a second connection stays out and says so).
    void Awake() override;
    /// Opens the connection.
    void Start() override;
    /// The per-frame step: the disconnection warning, ageing and dropping requests, the heartbeat.
    void Update() override;
    /// Closes the connection.
    void OnDestroy() override;

private:
    using ReplyHandler = std::function<void(const WSBaseResponse&)>;

    bool Send(const std::shared_ptr<WSBaseRequest>& req, std::optional<Engine::Json> args, ReplyHandler onSuccess,
              std::function<void(int)> onFail, bool skipDuplicate);
    void HandleAck(const std::weak_ptr<WSBaseRequest>& request, std::uint64_t send, bool hasBody, const Engine::Json& args,
                   const ReplyHandler& onSuccess, const std::function<void(int)>& onFail);
    void UpdateAliveRequest();
    void CloseManager();

    std::string _qid = "0";
    std::string _name = "No Name";
    Text _serverName;
    Text _userID;
    std::string _session;
    std::string _qidUserName;
    std::string _qidPhone;
    std::unique_ptr<Engine::SocketIOClient> manager;
    bool isSignIn = false;
    std::vector<std::shared_ptr<WSBaseRequest>> lstRequests;
    float aliveRequest = aliveRequestTime;  // s until the next heartbeat
    float logDisconnected = 0.0f;           // s until the next disconnection warning
};

}  // namespace Vexor::Drivora2
