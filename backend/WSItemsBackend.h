#pragma once
// The backend as the item code reaches it: the inventory and car façades behind the interface
// the item code declares.
#include "items/ItemsBackend.h"

namespace Vexor::Drivora2 {

/// IItemsBackend on WSInventory, WSCar and the connection's common error notice.
class WSItemsBackend final : public IItemsBackend {
public:
    void AddItems(const std::vector<OtherModules::Inventory::ItemData>& items, Done onSuccess, Fail onFail, bool showErrorPopup) override;
    void GetAllInventoryConfigs(Done onSuccess, Fail onFail) override;
    void GetAllItemsData(Done onSuccess, Fail onFail) override;
    void GrantCar(std::int64_t carId, Done onSuccess, Fail onFail) override;
    void ShowCommonError(int code, Fail onConfirm) override;
};

}  // namespace Vexor::Drivora2
