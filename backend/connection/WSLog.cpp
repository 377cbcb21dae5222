/*
 * Sends log lines as unacknowledged events, checking the connection itself because
 * WSConnection::Emit doesn't.
 */
#include "backend/connection/WSLog.h"

#include "app/account/UserDataManager.h"
#include "backend/connection/WSConnection.h"

namespace Vexor::Drivora2 {

void WSLog::WriteLog(const std::string& log) {
    WSConnection* connection = WSConnection::Instance();
    if (!connection || !connection->IsConnected()) return;
    const UserProfile& profile = UserDataManager::Instance().Profile();
    connection->Emit("writeLog", WriteLogBody{connection->QID(), log, profile.cash, profile.diamond}.ToJson());
}

// Only the existence of the instance decides the road. While it exists but is offline, WriteLog
// drops the line and the engine log doesn't get it either.
void WSTrackingLines::Write(const std::string& line) {
    if (WSConnection::Instance())
        WSLog::WriteLog(line);
    else
        ITrackingLines::Write(line);
}

void WSLog::WriteLogChat(const std::string& log) {
    WSConnection* connection = WSConnection::Instance();
    if (!connection || !connection->IsConnected()) return;
    connection->Emit("writeLogChat", WriteLogChatBody{connection->QID(), log}.ToJson());
}

}  // namespace Vexor::Drivora2
