#pragma once
// What the backend façades share: sending one fresh request, and the failure roads.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/common/BackendCodes.h"
#include "backend/connection/WSConnection.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// A façade's failure callback: the failure code.
using WSFail = std::function<void(int code)>;
/// A façade's success callback without a value.
using WSDone = std::function<void()>;

/// Helpers of the static façades.
class WSFacade {
public:
    /// Sends `req` through the connection with exactly one outcome (WSConnection::AddRequest);
    /// without a connection it fails at once with BackendCode::kNotConnected.
    template <typename T>
    static bool Send(const std::shared_ptr<WSBaseRequest>& req, std::optional<Engine::Json> body, std::function<void(const T&)> onSuccess,
                     WSFail onFail, bool skipDuplicate = false) {
        WSConnection* connection = WSConnection::Instance();
        if (!connection) {
            Engine::Log::Error("[WS] no backend connection for {0}", req->EventName());
            if (onFail) onFail(BackendCode::kNotConnected);
            return false;
        }
        return connection->AddRequest<T>(req, std::move(body), std::move(onSuccess), std::move(onFail), skipDuplicate);
    }
    /// Sends a fresh request of `eventName`.
    template <typename T>
    static bool Send(const std::string& eventName, std::optional<Engine::Json> body, std::function<void(const T&)> onSuccess,
                     WSFail onFail) {
        return Send<T>(std::make_shared<WSBaseRequest>(eventName), std::move(body), std::move(onSuccess), std::move(onFail));
    }

    /// The failure road through the common backend-error popup: confirming it hands the code
    /// to onFail (when given).
    static WSFail ThroughPopup(WSFail onFail);
    /// The signed-in user id sent as `userId` (unset without a connection).
    static Text UserID();
    /// The account id sent as `qid` ("0" without a connection).
    static std::string QID();
    /// The game server chosen at sign-in, sent as `server` (unset without a connection).
    static Text ServerName();
};

}  // namespace Vexor::Drivora2
