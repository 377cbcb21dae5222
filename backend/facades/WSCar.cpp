/*
 * Sends the player's car commands to the backend and brings local state into line once a reply
 * arrives. Nothing local changes at send time: the garage records, the profile's selectCarId, the
 * inventory and the car catalogue are written inside the success callbacks. Callbacks that change
 * both looks and balances first read what they need from the reply, then write, then notify, and
 * call the caller's success last. Showing a car goes through the garage model, which loads
 * whichever car the profile names, so selectCarId must be set beforehand.
 */
#include "backend/facades/WSCar.h"

#include <optional>

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "backend/facades/WSCurrency.h"
#include "items/CarConfigSO.h"
#include "items/CarsSaveData.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {
namespace {

using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

// Looked up at each use instead of being kept, so a garage model installed later is the one that
// gets called.
IGarageModel& Garage() { return IGarageModel::Current(); }

IRoomSession& Room() { return IRoomSession::Current(); }

UserProfile& Profile() { return UserDataManager::Instance().Profile(); }

std::int64_t SelectedCarId() { return Profile().selectCarId; }

/// The garage record of the selected car, or nullptr with the error logged.
UserCar* SelectedCar(const char* event) {
    // The result can be null, for example when the profile names a car the garage list lacks, so
    // callers must test it before use.
    UserCar* car = UserDataManager::Instance().CarGarage().GetSelectCarData();
    if (!car) Engine::Log::Error("[WS-Car] {0}: the garage has no record of the selected car {1}", event, SelectedCarId());
    return car;
}

// Success waits for the garage load to report back, not just for the backend's acceptance; an
// empty success is allowed.
void ShowSelectedCar(WSDone success) {
    Garage().LoadSelectedCar([success = std::move(success)] {
        if (success) success();
    });
}

/// The reply handling of "customizeDecal" and "customizePattern" after the look: balances,
/// spend, costs, one notification.
void ApplyPurchase(const Engine::Json& reply, const WSSpend& spend, const std::string& itemName) {
    // The event comes after both the balances and the costs, so listeners that re-read the
    // inventory find the finished state.
    spend.Apply(itemName, "customize");
    WSCostMats::Apply(reply);
    ItemInventory::Instance().PushEvent(NotifyType::InventoryChanged);
}

}  // namespace

void WSCar::GetCarsConfig(WSDone success, WSFail failure) {
    // The one command here sent without a body; the others carry at least the user id.
    WSFacade::Send<JArray>(
        "getCarsConfig", std::nullopt,
        [success = std::move(success)](const JArray& cars) {
            if (Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance())
                catalogue->InitRemoteConfig(cars.value);
            else
                Engine::Log::Error("[WS-Car] no car catalogue is loaded; the backend's car list is not applied");
            // Runs even when no catalogue was loaded, so success means the reply arrived, not that
            // its values were applied.
            if (success) success();
        },
        std::move(failure));
}

void WSCar::GetOwnedCars(WSDone success, WSFail failure) {
    WSFacade::Send<JArray>(
        "getCarsOwned", UserIdBody{WSFacade::UserID()}.ToJson(),
        [success = std::move(success)](const JArray& cars) {
            UserDataManager::Instance().CarGarage().InitData(cars.value);
            if (success) success();
        },
        std::move(failure));
}

void WSCar::SelectCar(std::int64_t carId, WSDone success, WSFail failure) {
    const Engine::Json body = SelectCarBody{WSFacade::UserID(), carId}.ToJson();
    // Tested before the same-car shortcut below, so in the wait room choosing the current car
    // again still reaches the backend and the room.
    if (Room().IsWaitRoomOpen()) {
        WSFacade::Send<Engine::Json>(
            "selectCar", body,
            [carId](const Engine::Json&) {
                // The id is stored first so that the room and the select button, told next, can
                // already read the new selection.
                Profile().selectCarId = carId;
                Room().RequestChangeCar();
                Garage().UpdateSelectStatus();
            },
            WSFacade::ThroughPopup(std::move(failure)));
        return;
    }
    // With car 7 selected, asking for 7 only reloads the garage view; asking for 9 sends the
    // command, and selectCarId stays 7 until it is accepted.
    if (carId == SelectedCarId()) {
        ShowSelectedCar(std::move(success));
        return;
    }
    WSFacade::Send<Engine::Json>(
        "selectCar", body,
        [carId, success = std::move(success)](const Engine::Json&) {
            Profile().selectCarId = carId;
            ShowSelectedCar(success);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCar::BuyCar(std::int64_t carId, std::int32_t buyType, std::function<void(const JObject&)> success, WSFail failure,
                   bool updateInventory) {
    // The callback copies carId, buyType, success and updateInventory, since the reply may come
    // after this call has returned.
    WSFacade::Send<JObject>(
        "buyCar", BuyCarBody{WSFacade::UserID(), carId, buyType}.ToJson(),
        [=](const JObject& reply) {
            const Engine::Json& r = reply.value;
            // Everything the reply must hold is read before anything changes.
            const bool granted = buyType == 3;
            // A granted car (buyType 3) has no spend, so the reply is not searched for one and the
            // balance step below is skipped.
            const std::optional<WSSpend> spend = granted ? std::nullopt : std::optional<WSSpend>(WSSpend::Read(r, updateInventory));
            std::optional<std::int32_t> rimId;
            // "customize" may be absent, and then no rim is granted; when it is present, rimId is
            // read here, ahead of the first change.
            if (JsonFields::Has(r, "customize")) rimId = JsonFields::Int(JsonFields::At(r, "customize"), "rimId");
            // The record and the selection must both be in place before LoadSelectedCar below,
            // which works from them.
            UserDataManager::Instance().CarGarage().AddNewCar(r);
            Profile().selectCarId = carId;
            if (spend) {
                // Buying car 12 is logged as item "car-12" under "car_shop".
                spend->Apply("car-" + std::to_string(carId), "car_shop", updateInventory);
                if (updateInventory) ItemInventory::Instance().PushEvent(NotifyType::InventoryChanged);
            }
            CarsSaveData::Instance().GetCarDatabyID(carId).OwnedStatus = Vexor::Drivora::EOwnedStatus::Owned;
            if (rimId) ItemInventory::Instance().SetAmount(*rimId, 1, NotifyType::Nothing);
            // The reply is captured by copy because the load may finish after this callback has
            // ended, when the reference would no longer be valid.
            Garage().LoadSelectedCar([success, reply] {
                if (success) success(reply);
            });
        },
        std::move(failure));
}

void WSCar::CustomizeFreeParts(const UserCarCustomize& look, WSDone success, WSFail failure) {
    // The eight values are passed by position, so their order must follow CustomizeFreeBody; two
    // swapped ids of the same type would still compile.
    const CustomizeFreeBody body{WSFacade::UserID(), SelectedCarId(), look.paintId,    look.paintHoodId,
                                 look.paintRoofId,   look.rimId,      look.rimColorId, look.wingId};
    WSFacade::Send<JObject>(
        "customizeFree", body.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            // Without a record the reply is still checked, so that it is malformed either way.
            UserCarCustomize scratch;
            UserCar* car = SelectedCar("customizeFree");
            (car ? car->customize : scratch).UpdateFreeParts(reply.value);
            if (success) success();
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCar::CustomizePattern(std::int64_t patternId, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "customizePattern", CustomizePatternBody{WSFacade::UserID(), SelectedCarId(), patternId}.ToJson(),
        [patternId, success = std::move(success)](const JObject& reply) {
            const Engine::Json& r = reply.value;
            // Both ids, the spend and the costs are read or checked before the look is touched, so
            // a reply that fails here leaves car and balances unchanged.
            const std::int64_t paint = JsonFields::Long(r, "paintId");
            const std::int64_t pattern = JsonFields::Long(r, "patternId");
            const WSSpend spend = WSSpend::Read(r);
            WSCostMats::Check(r);
            // A missing record skips only the look; the purchase is already made on the backend,
            // so balances and costs are still applied.
            if (UserCar* car = SelectedCar("customizePattern")) {
                car->customize.paintId = paint;
                car->customize.patternId = pattern;
            }
            ApplyPurchase(r, spend, "paint-" + std::to_string(patternId));
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCar::TempPatternTutorial(std::int64_t patternId, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "tempPatternTutorial", CustomizePatternBody{WSFacade::UserID(), SelectedCarId(), patternId}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            // Read ahead of the record lookup, so a reply without the field is rejected whether or
            // not the garage knows the car. No balance is touched in this command.
            const std::int64_t pattern = JsonFields::Long(reply.value, "patternId");
            if (UserCar* car = SelectedCar("tempPatternTutorial")) car->customize.patternId = pattern;
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCar::CustomizeDecal(std::int64_t decalId, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>(
        "customizeDecal", CustomizeDecalBody{WSFacade::UserID(), SelectedCarId(), decalId}.ToJson(),
        [decalId, success = std::move(success)](const JObject& reply) {
            // Only balances and costs change here; the decal layout in the garage record stays as
            // it is and is sent separately by SaveCarDecal. Decal 15 is logged as "decal-15".
            const WSSpend spend = WSSpend::Read(reply.value);
            WSCostMats::Check(reply.value);
            ApplyPurchase(reply.value, spend, "decal-" + std::to_string(decalId));
            if (success) success(reply);
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCar::SaveCarDecal(WSDone success, WSFail failure) {
    // Without a record there is no layout to send; sending an empty one would erase the saved one.
    const UserCar* car = SelectedCar("saveCarDecal");
    if (!car) return;
    // The body is built in full before sending and the callback does not hold the record, so the
    // garage may change while the reply is pending.
    WSFacade::Send<Engine::Json>(
        "saveCarDecal", SaveCarDecalBody{WSFacade::UserID(), car->carId, car->customize.decal}.ToJson(),
        [success = std::move(success)](const Engine::Json&) {
            if (success) success();
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCar::UpdateCarXP(std::int64_t carId, std::int64_t level, std::int64_t xp, WSDone success, WSFail failure) {
    WSFacade::Send<Engine::Json>(
        "updateCarXP", UpdateCarXPBody{WSFacade::UserID(), carId, level, xp}.ToJson(),
        [carId, level, xp, success = std::move(success)](const Engine::Json&) {
            // Looked up by id when the reply arrives, not held from the call, because GetOwnedCars
            // may have refilled the garage meanwhile. The car need not be the selected one.
            if (UserCar* car = UserDataManager::Instance().CarGarage().GetCarData(carId)) {
                car->level = level;
                car->xp = xp;
            } else {
                Engine::Log::Error("[WS-Car] updateCarXP: the garage has no record of car {0}", carId);
            }
            // Reached with or without a local record, since the backend has accepted the values
            // either way.
            if (success) success();
        },
        std::move(failure));
}

}  // namespace Vexor::Drivora2
