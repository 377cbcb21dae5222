#pragma once
// Applying the balances and costs that purchase replies carry.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// A purchase reply's balances and what it cost, read before anything is applied.
struct WSSpend {
    std::int64_t cash = 0;
    std::int64_t diamond = 0;
    std::int64_t cashSpent = 0;
    std::int64_t diamondSpent = 0;

    /// Reads "cashSpent" and "diamondSpent", and "cash" and "diamond" when `withBalances`.
    /// Throws JsonFieldError when one is missing or not an integer.
    static WSSpend Read(const Engine::Json& reply, bool withBalances = true);
    /// With `updateInventory`: the profile takes the balances, and each currency spent (above
    /// 0) sets its inventory count to the profile's balance without notification. Every
    /// currency spent is logged for tracking under `itemName` and `position`.
    void Apply(const std::string& itemName, const std::string& position, bool updateInventory = true) const;
};

/// The cost items a reply lists.
class WSCostMats {
public:
    /// Checks the reply's "costMats" (an array of {"id": 32-bit, "amount": 64-bit}); throws
    /// JsonFieldError when it is missing or malformed.
    static void Check(const Engine::Json& reply);
    /// Sets the inventory count of each "id" to its "amount", in order, without notification.
    static void Apply(const Engine::Json& reply);
};

/// Sets the profile's cash and diamonds and mirrors both in the inventory, without notification.
void MirrorBalances(std::int64_t cash, std::int64_t diamond);

/// The new totals an item reply lists ({"itemId": 32-bit, "amount": 64-bit} lines); throws
/// JsonFieldError on a malformed line.
std::vector<OtherModules::Inventory::ItemData> ReadItemTotals(const Engine::Json& lines);

/// Applies the new totals an item reply lists ({"itemId": 32-bit, "amount": 64-bit} lines, all
/// read first): each count set, cash and diamonds also in the profile, then one
/// OnItemInventoryChanged. Throws JsonFieldError on a malformed line; nothing is then applied.
void ApplyItemTotals(const Engine::Json& lines);

}  // namespace Vexor::Drivora2
