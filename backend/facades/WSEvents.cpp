/*
 * Asks the backend about the live event and buys from its shop. GetUpcomingEvent writes to the
 * event record in SaveDataManager, while the catalogue goes to the caller without being stored
 * here. Purchases change the inventory with the counts the reply states, not with a price worked
 * out on this side. The two wardrobe purchases share TakeEventPurchase, which wraps the caller's
 * callback so that the inventory is up to date before it runs.
 */
#include "backend/facades/WSEvents.h"

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/common/RecordReader.h"
#include "backend/facades/WSCurrency.h"
#include "backend/facades/WSInventory.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;
using Vexor::Utilities::JsonForm::ReadInto;
using Vexor::Utilities::JsonForm::ReadPolicy;
using Vexor::Utilities::JsonForm::ReadValue;
namespace {

/// A wardrobe purchase paid in event currency: the paying item's new count, one notification.
std::function<void(const JObject&)> TakeEventPurchase(std::function<void(const JObject&)> onSuccess) {
    // The three fields are read before the count is set, so a malformed reply changes nothing.
    // itemSpent is read for that check alone; itemAmount is the count left. With itemSpent 30 and
    // itemAmount 70, the count becomes 70 and nothing is subtracted.
    return [onSuccess = std::move(onSuccess)](const JObject& reply) {
        const std::int32_t costId = JsonFields::Int(reply.value, "itemCostId");
        JsonFields::Long(reply.value, "itemSpent");
        const std::int64_t amount = JsonFields::Long(reply.value, "itemAmount");
        ItemInventory::Instance().SetAmount(costId, amount, NotifyType::Nothing);
        ItemInventory::Instance().PushEvent(NotifyType::InventoryChanged);
        if (onSuccess) onSuccess(reply);
    };
}

// The gender is read when the request is built, so a purchase is made for the character selected
// at the call, even if the selection changes before the reply.
Text SelectedGenderName() { return GenderName(UserDataManager::Instance().Character().selectGender); }

}  // namespace

void from_json(const Engine::Json& j, EventPrice& price) { ReadInto(j, price, ReadPolicy::Strict, "an event price"); }

void from_json(const Engine::Json& j, EventItemData& item) { ReadInto(j, item, ReadPolicy::Strict, "an event item"); }

void from_json(const Engine::Json& j, EventItemsData& data) { ReadInto(j, data, ReadPolicy::Strict, "the event items"); }

bool WSEvents::GetUpcomingEvent(WSDone onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>(
        "getUpcomingEvent", std::nullopt,
        [record = &SaveDataManager::Instance().eventData, onSuccess = std::move(onSuccess)](const JObject& reply) {
            const bool hasEvent = JsonFields::Bool(reply.value, "hasEvent");
            // The event is built before the flag changes, so if ReadValue throws, the record keeps
            // its old state. When hasEvent is false the previous Event stays in the record, so
            // readers must test the flag first.
            if (hasEvent) record->Event = ReadValue<EventInfo>(JsonFields::Object(reply.value, "event"), ReadPolicy::Strict, "the event");
            record->hasEvent = hasEvent;
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

void WSEvents::buyEventItem(const std::vector<ItemData>& items, WSDone OnSuccess, WSFail OnFail) {
    // One line is sent per item, in the given order. An empty list is not filtered out: the
    // request still goes, with no lines.
    ItemsBody body{WSFacade::UserID(), {}};
    for (const ItemData& item : items) body.items.push_back(WSInventory::ToWire(item));
    WSFacade::Send<JArray>(
        "buyEventItem", body.ToJson(),
        [OnSuccess = std::move(OnSuccess)](const JArray& reply) {
            // The reply lists totals, not increases: a line with amount 5 makes the count 5,
            // whatever it was.
            ApplyItemTotals(reply.value);
            if (OnSuccess) OnSuccess();
        },
        std::move(OnFail));
}

bool WSEvents::GetAllItems_LunarNewYear(std::function<void(const EventItemsData&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<EventItemsData>("getEventCarItems", UserIDBody{WSFacade::UserID()}.ToJson(), std::move(onSuccess),
                                          std::move(onFailed));
}

bool WSEvents::CharBuyEventPack(std::int64_t packId, std::function<void(const JObject&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>("charBuyEventPack", CharPackBody{WSFacade::UserID(), SelectedGenderName(), packId}.ToJson(),
                                   TakeEventPurchase(std::move(onSuccess)), std::move(onFailed));
}

bool WSEvents::CharBuyEventModel(std::int64_t modelId, std::function<void(const JObject&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>("charBuyEventModel", CharModelBody{WSFacade::UserID(), SelectedGenderName(), modelId}.ToJson(),
                                   TakeEventPurchase(std::move(onSuccess)), std::move(onFailed));
}

}  // namespace Vexor::Drivora2
