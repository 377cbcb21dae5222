/*
 * Carries the balances, costs and item totals of backend replies into the profile and the
 * inventory. Cash and diamonds live in both places, so the code here writes the profile's balance
 * and the inventory count from the same number. Replies are read in full before anything is
 * applied, which keeps a malformed one from being half applied. Apart from ApplyItemTotals, these
 * functions raise no inventory event, so a caller that needs one pushes it afterwards.
 */
#include "backend/facades/WSCurrency.h"

#include <vector>

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/tracking/VexorTracking.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

WSSpend WSSpend::Read(const Engine::Json& reply, bool withBalances) {
    WSSpend spend;
    // Without balances, cash and diamond stay 0. Such a result must go to Apply with
    // updateInventory false, or the zeros would overwrite the profile.
    if (withBalances) {
        spend.cash = JsonFields::Long(reply, "cash");
        spend.diamond = JsonFields::Long(reply, "diamond");
    }
    spend.cashSpent = JsonFields::Long(reply, "cashSpent");
    spend.diamondSpent = JsonFields::Long(reply, "diamondSpent");
    return spend;
}

void WSSpend::Apply(const std::string& itemName, const std::string& position, bool updateInventory) const {
    UserProfile& profile = UserDataManager::Instance().Profile();
    if (updateInventory) {
        profile.cash = cash;
        profile.diamond = diamond;
    }
    // A count is touched when its currency was spent. With cash 900, cashSpent 100 and
    // diamondSpent 0, the profile takes both balances, the cash count becomes 900, the diamond
    // count stays and one spend of 100 is logged.
    if (cashSpent > 0) {
        if (updateInventory) ItemInventory::Instance().SetAmount(ItemIds::Cash, profile.cash, NotifyType::Nothing);
        VexorTracking::Instance().LogSpendVirtualCurrency(ItemIds::Cash, cashSpent, itemName, position);
    }
    if (diamondSpent > 0) {
        if (updateInventory) ItemInventory::Instance().SetAmount(ItemIds::Diamond, profile.diamond, NotifyType::Nothing);
        VexorTracking::Instance().LogSpendVirtualCurrency(ItemIds::Diamond, diamondSpent, itemName, position);
    }
}

void WSCostMats::Check(const Engine::Json& reply) {
    for (const Engine::Json& mat : JsonFields::Array(reply, "costMats")) {
        // The values are dropped; the reads are made for the exception they throw on a bad line.
        JsonFields::Int(mat, "id");
        JsonFields::Long(mat, "amount");
    }
}

void WSCostMats::Apply(const Engine::Json& reply) {
    // Checking the whole list first means that a bad third line throws before the first two counts
    // have been set.
    Check(reply);
    for (const Engine::Json& mat : JsonFields::Array(reply, "costMats"))
        ItemInventory::Instance().SetAmount(JsonFields::Int(mat, "id"), JsonFields::Long(mat, "amount"), NotifyType::Nothing);
}

// Unlike WSSpend::Apply, this sets both counts whether or not anything was spent, and logs nothing
// for tracking.
void MirrorBalances(std::int64_t cash, std::int64_t diamond) {
    UserProfile& profile = UserDataManager::Instance().Profile();
    profile.cash = cash;
    profile.diamond = diamond;
    ItemInventory::Instance().SetAmount(ItemIds::Cash, cash, NotifyType::Nothing);
    ItemInventory::Instance().SetAmount(ItemIds::Diamond, diamond, NotifyType::Nothing);
}

std::vector<ItemData> ReadItemTotals(const Engine::Json& lines) {
    std::vector<ItemData> totals;
    for (const Engine::Json& line : lines) totals.emplace_back(JsonFields::Int(line, "itemId"), JsonFields::Long(line, "amount"));
    return totals;
}

void ApplyItemTotals(const Engine::Json& lines) { ItemInventory::Instance().ApplyTotals(ReadItemTotals(lines)); }

}  // namespace Vexor::Drivora2
