#pragma once
// The item that grants a whole car; its item id is the car id.
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

/// A car as an item: granting it gives the car, or `value`'s item when the car is owned.
class CarConfig : public OtherModules::Inventory::ItemConfig {
public:
    OtherModules::Inventory::ItemData value;  // what an owned car is granted as instead (its id)

    using ItemConfig::ItemConfig;
    /// Owned: queues +amount of `value`'s item and returns (that id, amount). Otherwise asks
    /// the backend for the car ("buyCar" type 3), shows (car id, 1) in the display cart when it
    /// records, and returns (car id, 1); once granted, the inventory holds the car, its local
    /// record is owned and the garage presents it; a refusal shows the common error notice.
    std::vector<OtherModules::Inventory::ItemData> Claim(std::int64_t amount, bool withNotify, const std::string& position) override;
    void ReadAsset(const Engine::Json& asset) override;
};

}  // namespace Vexor::Drivora2
