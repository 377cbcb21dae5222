#include "backend/bridges/WSBackendServices.h"

#include "backend/connection/WSConnection.h"
#include "backend/facades/WSCar.h"
#include "backend/facades/WSCharacter.h"
#include "backend/facades/WSCheckpointLeaderboard.h"
#include "backend/facades/WSEvents.h"
#include "backend/facades/WSGameLevel.h"
#include "backend/facades/WSServer.h"
#include "backend/facades/WSUser.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {

bool WSBackendServices::IsConnected() {
    const WSConnection* connection = WSConnection::Instance();
    return connection && connection->IsConnected();
}

bool WSBackendServices::IsDevServer() {
    const WSConnection* connection = WSConnection::Instance();
    return !connection || connection->IsDevServer();
}

void WSBackendServices::GetConfigs(Done onSuccess, std::function<void()> onFail) {
    WSServer::GetConfigs(std::move(onSuccess), std::move(onFail));
}

ServerStatus WSBackendServices::Status() {
    ServerStatus status;
    status.enableMaintenance = WSServer::EnableMaintenance;
    status.isMaintenanceDev = WSServer::IsMaintenanceDev;
    status.isMaintenanceLive = WSServer::IsMaintenanceLive;
    if (WSServer::MaintenanceBegin) status.maintenanceBegin = WSServer::MaintenanceBegin->_seconds;
    if (WSServer::MaintenanceEnd) status.maintenanceEnd = WSServer::MaintenanceEnd->_seconds;
    status.maintenanceMessage = WSServer::MaintenanceMessage.value_or("");
    status.maintenanceVersion = WSServer::MainternanceVersion;
    status.minVersion = WSServer::MinVersion;
    return status;
}

bool WSBackendServices::CheckForceUpdate() { return WSServer::CheckForceUpdate(); }

void WSBackendServices::GetUserProfile(Done onDone, Fail onFail) { WSUser::GetUserProfile(std::move(onDone), std::move(onFail)); }

void WSBackendServices::GetCharacter(Done onDone, Fail onFail) { WSCharacter::GetCurrentGender(std::move(onDone), std::move(onFail)); }

void WSBackendServices::GetCarsConfig(Done onDone, Fail onFail) { WSCar::GetCarsConfig(std::move(onDone), std::move(onFail)); }

void WSBackendServices::GetOwnedCars(Done onDone, Fail onFail) { WSCar::GetOwnedCars(std::move(onDone), std::move(onFail)); }

void WSBackendServices::LoadItemInventory(Done onDone, Fail onFail) {
    OtherModules::Inventory::ItemInventory::Instance().LoadData(std::move(onDone), std::move(onFail));
}

void WSBackendServices::LoadStory(Done onDone, Fail onFail) { WSGameLevel::GetUnlockGameLevel(std::move(onDone), std::move(onFail)); }

void WSBackendServices::LoadEvent(Done onDone) { WSEvents::GetUpcomingEvent(std::move(onDone), {}); }

void WSBackendServices::GetEventCheckpointLBInfo() { WSCheckpointLeaderboard::GetEventCheckpointLBInfo({}, {}); }

void WSBackendServices::UpdateCheckPoint() { WSCheckpointLeaderboard::UpdateCheckPoint({}, {}); }

void WSBackendServices::SaveTutorial(const std::string& json) { WSUser::SaveTutorial(json); }

}  // namespace Vexor::Drivora2
