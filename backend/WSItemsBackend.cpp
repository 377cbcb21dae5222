/*
 * Forwards item, car and error requests to the static WS classes, moving the callbacks along;
 * GrantCar alone has to adapt one.
 */
#include "backend/WSItemsBackend.h"

#include "backend/WSCar.h"
#include "backend/WSConnection.h"
#include "backend/WSInventory.h"

namespace Vexor::Drivora2 {

void WSItemsBackend::AddItems(const std::vector<OtherModules::Inventory::ItemData>& items, Done onSuccess, Fail onFail, bool showErrorPopup) {
    WSInventory::AddItems(items, std::move(onSuccess), std::move(onFail), showErrorPopup);
}

void WSItemsBackend::GetAllInventoryConfigs(Done onSuccess, Fail onFail) { WSInventory::GetAllInventoryConfigs(std::move(onSuccess), std::move(onFail)); }

void WSItemsBackend::GetAllItemsData(Done onSuccess, Fail onFail) { WSInventory::GetAllItemsData(std::move(onSuccess), std::move(onFail)); }

void WSItemsBackend::GrantCar(std::int64_t carId, Done onSuccess, Fail onFail) {
    // BuyCar passes its success handler a JObject, which Done does not take, so the lambda drops
    // it. The wrapper itself is never empty, hence the check for an empty onSuccess inside it.
    WSCar::BuyCar(carId, 3, [onSuccess = std::move(onSuccess)](const JObject&) {
        if (onSuccess) onSuccess();
    }, std::move(onFail), true);
}

void WSItemsBackend::ShowCommonError(int code, Fail onConfirm) { WSConnection::ShowCommonError(code, std::move(onConfirm)); }

}  // namespace Vexor::Drivora2
