#pragma once
// The backend as the item code reaches it: the inventory and car façades behind the interface
// the item code declares.
#include "items/ports/Backend.h"

namespace Vexor::Drivora2 {

/// IItemsBackend on WSInventory, WSCar, WSDailyQuest and the connection's common error notice.
class WSItemsBackend final : public IItemsBackend {
public:
    void AddItems(const std::vector<OtherModules::Inventory::ItemData>& items, Totals onSuccess, Fail onFail) override;
    void GetAllInventoryConfigs(Done onSuccess, Fail onFail) override;
    void GetAllItemsData(Done onSuccess, Fail onFail) override;
    void GrantCar(std::int64_t carId, Done onSuccess, Fail onFail) override;
    void UpdateCarXP(std::int64_t carId, std::int64_t level, std::int64_t xp, Done onSuccess, Fail onFail) override;
    void SelectCar(std::int64_t carId, Done onSuccess, Fail onFail) override;
    void WorkDailyQuest(const std::string& nameQuest, std::int32_t amount) override;
    void ShowCommonError(int code, Fail onConfirm) override;
};

}  // namespace Vexor::Drivora2
