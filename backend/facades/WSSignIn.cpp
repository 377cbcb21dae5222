/*
 * Opens a backend session with "signin" and ends it by restarting the connection, keeping the
 * connection's identity and session in step with both.
 */
#include "backend/facades/WSSignIn.h"

#include "app/common/JsonFields.h"
#include "backend/facades/WSUser.h"

namespace Vexor::Drivora2 {

bool WSSignIn::SignInServer(const std::string& qid, const std::string&, const std::string& serverName,
                            std::function<void(const JObject&)> success, WSFail failure) {
    WSConnection* connection = WSConnection::Instance();
    if (connection) {
        connection->SetQID(qid);
        connection->SetServerName(serverName);
    }
    const std::string session = connection ? connection->Session() : std::string();
    return WSFacade::Send<JObject>(
        "signin", SignInBody{qid, serverName, session}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            // The session is stored before the callback runs, since a follow-up such as
            // WSUser::LoadUserProfile puts it into its own request.
            if (WSConnection* c = WSConnection::Instance()) c->SetSession(JsonFields::Text(reply.value, "session"));
            if (success) success(reply);
        },
        std::move(failure));
}

void WSSignIn::SignOut() {
    // Kept saves carry no user ID of their own; left in place, they would be sent for the next
    // account that loads its profile.
    WSUser::DropKeptSaves();
    if (WSConnection* connection = WSConnection::Instance()) connection->Restart();
}

}  // namespace Vexor::Drivora2
