#pragma once
// Opening and ending the backend session of the player's account.
#include <functional>
#include <string>

#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// The sign-in façade.
class WSSignIn {
public:
    /// "signin" {user, room, session}: the connection's QID and ServerName become qid and
    /// serverName before sending; the stored Session goes along. On success the reply's
    /// "session" becomes the Session, then success(reply). `name` is not sent.
    static bool SignInServer(const std::string& qid, const std::string& name, const std::string& serverName,
                             std::function<void(const JObject&)> success, WSFail failure);
    /// Ends the session at once: the connection restarts with a cleared identity, and the
    /// account saves kept for resending are dropped.
    static void SignOut();
};

}  // namespace Vexor::Drivora2
