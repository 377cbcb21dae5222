/*
 * Gives the façades identity values that hold even without a connection instance, and wraps
 * failure callbacks so that the popup comes first.
 */
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

// An empty onFail may be passed: ShowCommonError tests it before calling.
WSFail WSFacade::ThroughPopup(WSFail onFail) {
    return [onFail = std::move(onFail)](int code) { WSConnection::ShowCommonError(code, onFail); };
}

Text WSFacade::UserID() {
    const WSConnection* connection = WSConnection::Instance();
    return connection ? connection->UserID() : Text();
}

std::string WSFacade::QID() {
    const WSConnection* connection = WSConnection::Instance();
    return connection ? connection->QID() : std::string("0");
}

Text WSFacade::ServerName() {
    const WSConnection* connection = WSConnection::Instance();
    return connection ? connection->ServerName() : Text();
}

}  // namespace Vexor::Drivora2
