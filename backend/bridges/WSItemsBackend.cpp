#include "backend/bridges/WSItemsBackend.h"

#include "backend/connection/WSConnection.h"
#include "backend/facades/WSCar.h"
#include "backend/facades/WSDailyQuest.h"
#include "backend/facades/WSInventory.h"

namespace Vexor::Drivora2 {

void WSItemsBackend::AddItems(const std::vector<OtherModules::Inventory::ItemData>& items, Totals onSuccess, Fail onFail) {
    WSInventory::SendItems(items, std::move(onSuccess), std::move(onFail));
}

void WSItemsBackend::GetAllInventoryConfigs(Done onSuccess, Fail onFail) {
    WSInventory::GetAllInventoryConfigs(std::move(onSuccess), std::move(onFail));
}

void WSItemsBackend::GetAllItemsData(Done onSuccess, Fail onFail) { WSInventory::GetAllItemsData(std::move(onSuccess), std::move(onFail)); }

void WSItemsBackend::GrantCar(std::int64_t carId, Done onSuccess, Fail onFail) {
    WSCar::BuyCar(
        carId, 3,
        [onSuccess = std::move(onSuccess)](const JObject&) {
            if (onSuccess) onSuccess();
        },
        std::move(onFail), true);
}

void WSItemsBackend::UpdateCarXP(std::int64_t carId, std::int64_t level, std::int64_t xp, Done onSuccess, Fail onFail) {
    WSCar::UpdateCarXP(carId, level, xp, std::move(onSuccess), std::move(onFail));
}

void WSItemsBackend::SelectCar(std::int64_t carId, Done onSuccess, Fail onFail) {
    WSCar::SelectCar(carId, std::move(onSuccess), std::move(onFail));
}

void WSItemsBackend::WorkDailyQuest(const std::string& nameQuest, std::int32_t amount) {
    WSDailyQuest::workQuestDaily(nameQuest, amount, {});
}

void WSItemsBackend::ShowCommonError(int code, Fail onConfirm) { WSConnection::ShowCommonError(code, std::move(onConfirm)); }

}  // namespace Vexor::Drivora2
