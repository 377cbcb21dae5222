#pragma once
// The live event on the backend: whether one runs, its shop catalogue and purchases.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// The price of an event shop item: an amount of a paying item.
struct EventPrice {
    std::int32_t id = 0;
    std::int32_t value = 0;

    static void Fields(auto& self, auto&& field) {
        field("id", self.id, Vexor::Utilities::JsonForm::kOptional);
        field("value", self.value, Vexor::Utilities::JsonForm::kOptional);
    }
};
/// One item of the event shop.
struct EventItemData {
    std::int32_t itemId = 0;
    std::int32_t typeInv = 0;
    EventPrice eventPrice;

    static void Fields(auto& self, auto&& field) {
        field("itemId", self.itemId, Vexor::Utilities::JsonForm::kOptional);
        field("typeInv", self.typeInv, Vexor::Utilities::JsonForm::kOptional);
        field("eventPrice", self.eventPrice, Vexor::Utilities::JsonForm::kOptional);
    }
};
/// The event shop's catalogue.
struct EventItemsData {
    std::vector<EventItemData> cars;
    std::vector<EventItemData> items;

    static void Fields(auto& self, auto&& field) {
        field("cars", self.cars, Vexor::Utilities::JsonForm::kOptional);
        field("items", self.items, Vexor::Utilities::JsonForm::kOptional);
    }
};
/// Each reads the keys its field list names; an absent key leaves its member as it is.
/// Throws JsonFieldError on a value of another kind.
void from_json(const Engine::Json& j, EventPrice& price);
void from_json(const Engine::Json& j, EventItemData& item);
void from_json(const Engine::Json& j, EventItemsData& data);

/// The live-event façade. Every failure goes to the caller's failure callback unchanged; the
/// operations that return bool return false when the request was refused at once.
class WSEvents {
public:
    /// Failure codes of event purchases.
    static constexpr int INVALID_BUY_ERROR = 222;
    static constexpr int OWNED_ITEM_ERROR = 100;
    static constexpr int NOT_ENOUGH_ITEM_ERROR = 101;

    /// "getUpcomingEvent": the live-event record of the call's moment takes "hasEvent" and, when
    /// it is true, the event built from "event"; then onSuccess.
    static bool GetUpcomingEvent(WSDone onSuccess, WSFail onFailed);
    /// "buyEventItem" with one change line per item: the reply's totals applied as those of
    /// "addItem", then OnSuccess.
    static void buyEventItem(const std::vector<OtherModules::Inventory::ItemData>& items, WSDone OnSuccess, WSFail OnFail);
    /// "getEventCarItems": the event shop's catalogue to onSuccess.
    static bool GetAllItems_LunarNewYear(std::function<void(const EventItemsData&)> onSuccess, WSFail onFailed);
    /// "charBuyEventPack" for the selected gender: the paying item takes its new count, one
    /// notification, then onSuccess(reply).
    static bool CharBuyEventPack(std::int64_t packId, std::function<void(const JObject&)> onSuccess, WSFail onFailed);
    /// "charBuyEventModel": as CharBuyEventPack.
    static bool CharBuyEventModel(std::int64_t modelId, std::function<void(const JObject&)> onSuccess, WSFail onFailed);
};

}  // namespace Vexor::Drivora2
