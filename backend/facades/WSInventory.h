#pragma once
// The item inventory on the backend: catalogue values, owned items, changes, selling, builds.
#include <cstdint>
#include <functional>
#include <vector>

#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// The inventory façade.
class WSInventory {
public:
    /// The category keys of "getInventoryConfig", in the order they are applied.
    static constexpr const char* kCategories[] = {"carBlueprint", "decal",          "material", "pattern",
                                                  "wheel",        "wheelBlueprint", "wing",     "wingBlueprint"};

    /// One item change line on the wire; `type` from the item's configuration.
    static WSItemData ToWire(const OtherModules::Inventory::ItemData& item);

    /// "getInventoryConfig": each category's items read into their catalogue configurations
    /// (ids without one skipped; a category without "items" is empty), "[WS-Inventory]: <key>
    /// loaded" logged per category present, then success().
    static void GetAllInventoryConfigs(WSDone success, WSFail failure);
    /// "getAllItems": the owned items go to the inventory (amounts and build records).
    static void GetAllItemsData(WSDone success, WSFail failure);
    /// "sellItem": the balances and the sold item's new count (64-bit) applied, one notification.
    static void SellItems(std::int64_t itemId, std::int64_t amount, WSDone success, WSFail failure);
    /// "addItem": success gets the reply's new totals, read whole and not applied (the inventory
    /// applies them); failures go straight to failure.
    static void SendItems(const std::vector<OtherModules::Inventory::ItemData>& items,
                          std::function<void(const std::vector<OtherModules::Inventory::ItemData>&)> success, WSFail failure);
    /// "buildItem": the build record (made when missing) takes the build timer; balances and
    /// costs applied; one notification; success(reply).
    static void BuildItem(std::int64_t itemId, std::function<void(const JObject&)> success, WSFail failure);
    /// "claimBuildItem": the item's count and its build record (completed); no notification.
    static void ClaimBuildItem(std::int64_t itemId, bool isTutorial, std::function<void(const JObject&)> success, WSFail failure);
    /// "reduceByAds": the build record takes the new timer.
    static void ReduceByAds(std::int64_t itemId, std::function<void(const JObject&)> success, WSFail failure);
    /// "reduceNow": the diamonds (notifying), then the build record runs with the new skip time.
    static void ReduceNow(std::int64_t itemId, std::function<void(const JObject&)> success, WSFail failure);
};

}  // namespace Vexor::Drivora2
