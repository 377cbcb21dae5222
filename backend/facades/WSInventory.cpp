/*
 * Loads item configurations and counts, and carries out selling, building, claiming and shortening
 * builds. The build handlers read the fields they need first, then change counts and the build
 * record, then call success, so a malformed reply throws before anything changes. Counts, balances
 * and times come from the reply and replace the local ones. Build records live in the inventory's
 * BlueprintBuildData: BuildItem creates them, and the claim and reduce calls expect to find one.
 * Selling and the build actions route failures through WSFacade::ThroughPopup; the loading calls
 * and SendItems pass them on directly.
 */
#include "backend/facades/WSInventory.h"

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/time/GlobalTime.h"
#include "backend/facades/WSCurrency.h"
#include "items/ItemConfig.h"
#include "items/ItemDatabase.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {
namespace {

using OtherModules::Inventory::IItemConfig;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemDatabase;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

ItemInventory& Inventory() { return ItemInventory::Instance(); }

/// The build record of a reply's item, or nullptr with the error logged (the factory offers
/// these actions only for an item being built).
BlueprintProgress* BuildRecord(const char* event, std::int32_t itemId) {
    BlueprintProgress* progress = Inventory().BlueprintBuildData().GetBlueprintBuildProgress(itemId);
    if (!progress) Engine::Log::Error("[WS-Inventory] {0}: item {1} has no build record; none is made", event, itemId);
    return progress;
}

/// The build timer of a reply: "startTime", "claimTime", "skipTime" and "countUseReduce".
struct BuildTimer {
    std::int64_t startTime, claimTime, skipTime;
    std::int32_t countUseReduce;
    // The four fields are read together into a value of their own, so a missing one throws before
    // a build record is touched.
    static BuildTimer Read(const Engine::Json& r) {
        return {JsonFields::Long(r, "startTime"), JsonFields::Long(r, "claimTime"), JsonFields::Long(r, "skipTime"),
                JsonFields::Int(r, "countUseReduce")};
    }
    void ApplyTo(BlueprintProgress& progress) const {
        // The current game time goes in too, so the timer is worked out for the moment the reply
        // is applied, not the moment the request was sent.
        progress.ApplyBuildTimer(startTime, claimTime, skipTime, countUseReduce, GlobalTime::GetTime());
    }
};

void ApplyCategory(const char* key, const Engine::Json& category) {
    if (!category.is_object()) throw JsonFieldError("\"" + std::string(key) + "\" is not an object");
    // The type belongs to the whole category and is passed to each of its items. A category
    // without one uses 0.
    const std::int32_t type = JsonFields::Has(category, "type") ? JsonFields::Int(category, "type") : 0;
    if (JsonFields::Has(category, "items")) {
        // An id that the item database does not know is skipped, so the backend may list items
        // this build lacks.
        for (const Engine::Json& entry : JsonFields::Array(category, "items"))
            if (IItemConfig* config = ItemDatabase::TryGetItem(JsonFields::Int(entry, "id"))) config->GetConfig(entry, type);
    }
    Engine::Log::Info("[WS-Inventory]: {0} loaded", key);
}

}  // namespace

WSItemData WSInventory::ToWire(const ItemData& item) {
    const IItemConfig* config = item.ItemConfig();
    // An item without a configuration is still sent, so the request keeps one line for each item
    // given.
    if (!config) Engine::Log::Warning("[WS-Inventory] item {0} has no configuration; it is sent with type 0", item.i);
    return {item.i, config ? config->GetItemType() : 0, item.a};
}

void WSInventory::GetAllInventoryConfigs(WSDone success, WSFail failure) {
    WSFacade::Send<JObject>(
        "getInventoryConfig", std::nullopt,
        [success = std::move(success)](const JObject& reply) {
            // The loop follows kCategories, so the order of keys in the reply does not matter and
            // other keys are ignored. A null category counts as absent; without that test
            // ApplyCategory would throw on it.
            for (const char* key : kCategories) {
                const auto it = reply.value.find(key);
                if (it == reply.value.end() || it->is_null()) continue;
                ApplyCategory(key, *it);
            }
            if (success) success();
        },
        std::move(failure));
}

void WSInventory::GetAllItemsData(WSDone success, WSFail failure) {
    WSFacade::Send<JArray>(
        "getAllItems", UserIdBody{WSFacade::UserID()}.ToJson(),
        [success = std::move(success)](const JArray& items) {
            Inventory().InitData(items.value);
            if (success) success();
        },
        std::move(failure));
}

void WSInventory::SellItems(std::int64_t itemId, std::int64_t amount, WSDone success, WSFail failure) {
    WSFacade::Send<JObject>(
        "sellItem", SellItemBody{WSFacade::UserID(), itemId, amount}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            const Engine::Json& r = reply.value;
            // All four values are read before the first write, so a malformed reply leaves the
            // balances and the item count as they were.
            const std::int64_t cash = JsonFields::Long(r, "cash");
            const std::int64_t diamond = JsonFields::Long(r, "diamond");
            const std::int32_t sold = JsonFields::Int(r, "itemId");
            const std::int32_t left = JsonFields::Int(r, "amount");  // the count left, in 32 bits
            UserProfile& profile = UserDataManager::Instance().Profile();
            profile.cash = cash;
            profile.diamond = diamond;
            Inventory().SetAmount(sold, left, NotifyType::Nothing);
            MirrorBalances(cash, diamond);
            // The writes above are silent, and this one event covers them all, so listeners do not
            // see the item gone while the balances are still old.
            Inventory().PushEvent(NotifyType::InventoryChanged);
            if (success) success();
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSInventory::SendItems(const std::vector<ItemData>& items, std::function<void(const std::vector<ItemData>&)> success, WSFail failure) {
    ItemsBody body{WSFacade::UserID(), {}};
    for (const ItemData& item : items) body.items.push_back(ToWire(item));
    WSFacade::Send<JArray>(
        "addItem", body.ToJson(),
        [success = std::move(success)](const JArray& reply) {
            // The totals are handed over but not applied: the inventory stays as it is until the
            // caller applies them. WSEvents::buyEventItem, by contrast, applies its totals itself.
            const std::vector<ItemData> totals = ReadItemTotals(reply.value);
            if (success) success(totals);
        },
        std::move(failure));
}

void WSInventory::BuildItem(std::int64_t itemId, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "buildItem", ItemIdBody{WSFacade::UserID(), itemId}.ToJson(),
        [itemId, success = std::move(success)](const JObject& reply) {
            const Engine::Json& r = reply.value;
            const std::int32_t built = JsonFields::Int(r, "itemId");
            const BuildTimer timer = BuildTimer::Read(r);
            // The two spent amounts are read for the check alone; the balances below already
            // include the cost.
            JsonFields::Long(r, "cashSpent");
            JsonFields::Long(r, "diamondSpent");
            const std::int64_t cash = JsonFields::Long(r, "cash");
            const std::int64_t diamond = JsonFields::Long(r, "diamond");
            // WSCostMats::Apply checks the list again, but by then the timer and balances have
            // changed. Checking here makes a bad list throw while nothing has been touched.
            WSCostMats::Check(r);

            BlueprintBuildData& builds = Inventory().BlueprintBuildData();
            // An item that already has a record keeps it and just gets the new timer, so building
            // it again adds no second entry.
            if (BlueprintProgress* progress = builds.GetBlueprintBuildProgress(built)) {
                timer.ApplyTo(*progress);
            } else {
                BlueprintProgress created;
                created.Id = static_cast<std::int32_t>(itemId);
                // The timer is applied before push_back, which copies the record; a later change
                // to `created` would not reach the list.
                timer.ApplyTo(created);
                builds.ListBlueprintProgress.push_back(created);
            }
            MirrorBalances(cash, diamond);
            // The amounts are the counts left, not the cost: a line with id 7 and amount 3 sets
            // the count of item 7 to 3.
            WSCostMats::Apply(r);
            Inventory().PushEvent(NotifyType::InventoryChanged);
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSInventory::ClaimBuildItem(std::int64_t itemId, bool isTutorial, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "claimBuildItem", ClaimBuildItemBody{WSFacade::UserID(), itemId, isTutorial}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            const Engine::Json& r = reply.value;
            const std::int32_t claimed = JsonFields::Int(r, "itemId");
            // amountSpent is checked and dropped; `amount` is the item's new total after the
            // claim.
            JsonFields::Long(r, "amountSpent");
            const std::int64_t amount = JsonFields::Long(r, "amount");
            // The count is set before the record is looked up, so the claimed item arrives even
            // when no build record exists. No inventory event is pushed here, which leaves success
            // as the caller's signal.
            Inventory().SetAmount(claimed, amount, NotifyType::Nothing);
            if (BlueprintProgress* progress = BuildRecord("claimBuildItem", claimed)) {
                // Both flags change together: the item is no longer being built and counts as
                // completed.
                progress->IsBuilding = false;
                progress->IsCompleted = true;
            }
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSInventory::ReduceByAds(std::int64_t itemId, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "reduceByAds", ItemIdBody{WSFacade::UserID(), itemId}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            const std::int32_t reduced = JsonFields::Int(reply.value, "itemId");
            const BuildTimer timer = BuildTimer::Read(reply.value);
            // Just the timer changes, with no count or balance, so no inventory event is needed.
            // Without a record the error is logged and success still runs.
            if (BlueprintProgress* progress = BuildRecord("reduceByAds", reduced)) {
                timer.ApplyTo(*progress);
                Engine::Log::Info("ReduceByAds: {0}", progress->SkipTime.TotalSeconds());
            }
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSInventory::ReduceNow(std::int64_t itemId, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "reduceNow", ItemIdBody{WSFacade::UserID(), itemId}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            const Engine::Json& r = reply.value;
            const std::int32_t reduced = JsonFields::Int(r, "itemId");
            JsonFields::Long(r, "diamondSpent");
            const std::int64_t skipTime = JsonFields::Long(r, "skipTime");
            const std::int64_t diamond = JsonFields::Long(r, "diamond");
            // The reply is read for diamonds alone, so the profile's cash is left as it is and
            // MirrorBalances, which sets both, does not fit.
            UserDataManager::Instance().Profile().diamond = diamond;
            // A single count changes, so the event is raised by SetAmount itself instead of a
            // separate PushEvent. The profile is set first, so listeners find the new balance
            // there.
            Inventory().SetAmount(ItemIds::Diamond, diamond, NotifyType::InventoryChanged);
            if (BlueprintProgress* progress = BuildRecord("reduceNow", reduced)) {
                // The reply's skipTime, in seconds, replaces the old value and is not added to it:
                // 600 gives ten minutes. The start and claim times stay as they were.
                progress->SkipTime = Engine::TimeSpan::FromSeconds(static_cast<double>(skipTime));
                // Paying to shorten the build does not claim it: the record stays in the building
                // state until ClaimBuildItem flips both flags.
                progress->IsBuilding = true;
                progress->IsCompleted = false;
            }
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

}  // namespace Vexor::Drivora2
