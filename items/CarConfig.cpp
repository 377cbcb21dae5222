/*
 * Grants a car as an item, or a substitute item when the garage already holds the car. The
 * substitute is queued in the inventory at once, while a new car is recorded locally in the
 * backend's success callback.
 */
#include "items/CarConfig.h"

#include "app/account/UserDataManager.h"
#include "items/AssetFields.h"
#include "items/CarsSaveData.h"
#include "items/ItemInventory.h"
#include "items/ports/Backend.h"
#include "items/ports/Garage.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

std::vector<ItemData> CarConfig::Claim(std::int64_t amount, bool, const std::string&) {
    ItemInventory& inventory = ItemInventory::Instance();
    if (UserDataManager::Instance().CarGarage().IsOwnedCar(id)) {
        // The quantity comes from the caller, not from value's own amount: claiming 3 queues 3 of
        // value.i.
        inventory.AddWSCart(value.i, amount);
        return {ItemData(value.i, amount)};
    }
    // Copied so that the callbacks do not depend on this object still existing.
    const std::int32_t carId = id;
    IItemsBackend::Current().GrantCar(
        carId,
        [carId] {
            // Held only once granted: a refused grant leaves no car behind.
            ItemInventory::Instance().SetAmount(carId, 1, NotifyType::Nothing);
            CarsSaveData::Instance().GetCarDatabyID(carId).OwnedStatus = Vexor::Drivora::EOwnedStatus::Owned;
            IGarageLooks::Current().ShowReviewCar([] { IGarageLooks::Current().ShowGaragePanel(); });
        },
        [](int code) { IItemsBackend::Current().ShowCommonError(code, nullptr); });
    if (inventory.IsUsingCart()) inventory.AddCart(carId, 1);
    // Describes the car requested; a refusal is reported through the error callback, not here.
    return {ItemData(carId, 1)};
}

void CarConfig::ReadAsset(const Engine::Json& asset) {
    ItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "value", value);
}

}  // namespace Vexor::Drivora2
