#include "backend/facades/WSEvents.h"

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "backend/facades/WSCurrency.h"
#include "backend/facades/WSInventory.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;
namespace {

/// The event of a "getUpcomingEvent" reply.
EventInfo ReadEvent(const Engine::Json& event) {
    EventInfo info;
    info.Name = JsonFields::Text(event, "db_id");
    info.Key = JsonFields::Text(event, "name");
    info.Description = JsonFields::Text(event, "description");
    info.Enable = JsonFields::Bool(event, "enable");
    info.Item = JsonFields::Int(event, "itemId");
    info.InfoUrl = JsonFields::Text(event, "infoURL");
    info.Start = JsonFields::At(event, "start").get<DTOTimestamp>();
    info.End = JsonFields::At(event, "end").get<DTOTimestamp>();
    const std::optional<EEventType> type = JsonFields::AsEnum<EEventType>(JsonFields::At(event, "type"));
    if (!type) throw JsonFieldError("\"type\" names no event type");
    info.Type = *type;
    return info;
}

/// A wardrobe purchase paid in event currency: the paying item's new count, one notification.
std::function<void(const JObject&)> TakeEventPurchase(std::function<void(const JObject&)> onSuccess) {
    return [onSuccess = std::move(onSuccess)](const JObject& reply) {
        const std::int32_t costId = JsonFields::Int(reply.value, "itemCostId");
        JsonFields::Long(reply.value, "itemSpent");
        const std::int64_t amount = JsonFields::Long(reply.value, "itemAmount");
        ItemInventory::Instance().SetAmount(costId, amount, NotifyType::Nothing);
        ItemInventory::Instance().PushEvent(NotifyType::InventoryChanged);
        if (onSuccess) onSuccess(reply);
    };
}

Text SelectedGenderName() { return GenderName(UserDataManager::Instance().Character().selectGender); }

}  // namespace

void from_json(const Engine::Json& j, EventPrice& price) {
    JsonFields::ReadIfPresent(j, "id", price.id);
    JsonFields::ReadIfPresent(j, "value", price.value);
}

void from_json(const Engine::Json& j, EventItemData& item) {
    if (!j.is_object()) throw JsonFieldError("an event item is not an object");
    JsonFields::ReadIfPresent(j, "itemId", item.itemId);
    JsonFields::ReadIfPresent(j, "typeInv", item.typeInv);
    if (JsonFields::Has(j, "eventPrice")) item.eventPrice = JsonFields::Object(j, "eventPrice").get<EventPrice>();
}

void from_json(const Engine::Json& j, EventItemsData& data) {
    if (!j.is_object()) throw JsonFieldError("the event items are not an object");
    if (JsonFields::Has(j, "cars")) data.cars = JsonFields::Array(j, "cars").get<std::vector<EventItemData>>();
    if (JsonFields::Has(j, "items")) data.items = JsonFields::Array(j, "items").get<std::vector<EventItemData>>();
}

bool WSEvents::GetUpcomingEvent(WSDone onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>(
        "getUpcomingEvent", std::nullopt,
        [record = &SaveDataManager::Instance().eventData, onSuccess = std::move(onSuccess)](const JObject& reply) {
            const bool hasEvent = JsonFields::Bool(reply.value, "hasEvent");
            if (hasEvent) record->Event = ReadEvent(JsonFields::Object(reply.value, "event"));
            record->hasEvent = hasEvent;
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

void WSEvents::buyEventItem(const std::vector<ItemData>& items, WSDone OnSuccess, WSFail OnFail) {
    ItemsBody body{WSFacade::UserID(), {}};
    for (const ItemData& item : items) body.items.push_back(WSInventory::ToWire(item));
    WSFacade::Send<JArray>(
        "buyEventItem", body.ToJson(),
        [OnSuccess = std::move(OnSuccess)](const JArray& reply) {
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
