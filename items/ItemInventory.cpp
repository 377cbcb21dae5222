#include "items/ItemInventory.h"

#include <algorithm>
#include <cstdint>

#include "app/GlobalTime.h"
#include "app/JsonFields.h"
#include "app/UserDataManager.h"
#include "core/base/EventDispatcher.h"
#include "items/ItemDatabase.h"
#include "items/ItemIds.h"

namespace Vexor::Drivora2 {

void ItemInventory::InitData(const Engine::Json& data) {
    if (!data.is_array()) throw JsonFieldError("the items are not an array");
    std::map<std::int32_t, std::int64_t> read = amounts;
    Vexor::Drivora2::BlueprintBuildData builds;
    const Engine::DateTime now = GlobalTime::GetTime();
    for (const Engine::Json& element : data) {
        const std::int32_t id = JsonFields::Int(element, "itemId");
        const std::int64_t amount = JsonFields::Long(element, "amount");
        if (!ItemDatabase::TryGetItem(id)) continue;
        std::int64_t& held = read[id];
        // A total beyond 64 bits from a faulty reply stays at the largest amount.
        if (__builtin_add_overflow(held, amount, &held)) held = amount > 0 ? INT64_MAX : INT64_MIN;
        if (!JsonFields::Has(element, "startTime")) continue;
        BlueprintProgress& progress = builds.ListBlueprintProgress.emplace_back();
        progress.Id = id;
        progress.ApplyBuildTimer(JsonFields::Long(element, "startTime"), JsonFields::Long(element, "claimTime"), JsonFields::Long(element, "skipTime"),
                                 JsonFields::Int(element, "countUseReduce"), now);
    }
    amounts = std::move(read);
    buildData = std::move(builds);
    dirty = true;
}

void ItemInventory::SetAmount(std::int32_t id, std::int64_t amount, NotifyType notifyType) {
    if (!ItemDatabase::TryGetItem(id)) return;
    amounts[id] = amount;
    dirty = true;
    PushEvent(notifyType);
}

void ItemInventory::PushEvent(NotifyType notifyType) {
    if (notifyType == NotifyType::InventoryChanged)
        Vexor::Lib::Common::EventDispatcher::Instance().Dispatch<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>();
}

std::vector<ItemData> ItemInventory::GetCart(bool isStackCart) const {
    if (!isStackCart) return cart;
    std::vector<ItemData> stacked;
    for (const ItemData& entry : cart) {
        const auto it = std::find_if(stacked.begin(), stacked.end(), [&](const ItemData& s) { return s.i == entry.i; });
        if (it == stacked.end()) stacked.push_back(entry);
        else it->a += entry.a;
    }
    return stacked;
}

ItemData ItemInventory::GetItem(std::int32_t id) const {
    if (const auto it = amounts.find(id); it != amounts.end()) return {id, it->second};
    const UserProfile& profile = UserDataManager::Instance().Profile();
    if (id == ItemIds::Diamond) return {id, profile.diamond};
    if (id == ItemIds::Cash) return {id, profile.cash};
    return {id, 0};
}

}  // namespace Vexor::Drivora2
