#pragma once
// A car's repair costs, per wearing part; the backend's car list fills them.
#include <cstdint>
#include <vector>

#include "items/ItemData.h"

namespace Vexor::Drivora {

/// The three wearing parts of a car.
enum class ECarRepair : std::int32_t { Oil = 0, Engine = 1, Chassis = 2 };

/// What a full repair of one part costs and what experience it gives.
struct CarRepairItem {
    ECarRepair Type = ECarRepair::Oil;
    std::int64_t XPBonus = 0;                                        // experience for a paid repair
    OtherModules::Inventory::ItemData cost;                          // currency of a full repair
    std::vector<OtherModules::Inventory::ItemData> Array_Materials;  // materials of a full repair

    CarRepairItem() = default;
    /// An item of that part costing nothing.
    explicit CarRepairItem(ECarRepair type) : Type(type) {}
};

/// A car's repair table: a new one holds Oil, Engine and Chassis, in that order.
struct CarRepairConfig {
    std::int64_t XPBonusWatchAds = 0;  // experience for watching the repair advert
    std::vector<CarRepairItem> Array_Items{CarRepairItem(ECarRepair::Oil), CarRepairItem(ECarRepair::Engine),
                                           CarRepairItem(ECarRepair::Chassis)};

    /// The first item of that part, or nullptr.
    CarRepairItem* GetItem(ECarRepair type);
    const CarRepairItem* GetItem(ECarRepair type) const;
};

}  // namespace Vexor::Drivora
