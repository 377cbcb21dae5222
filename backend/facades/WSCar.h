#pragma once
// The player's cars on the backend: catalogue values, garage, shop, selection, looks, levels.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/account/UserCarCustomize.h"
#include "app/account/ports/RoomSession.h"
#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"
#include "items/ports/Garage.h"

namespace Vexor::Drivora2 {

/// The car façade. The "selected car" is the profile's selectCarId and its garage record.
class WSCar {
public:
    /// "getCarsConfig": the backend's car list goes to the loaded car catalogue.
    static void GetCarsConfig(WSDone success, WSFail failure);
    /// "getCarsOwned": replaces the server garage.
    static void GetOwnedCars(WSDone success, WSFail failure);
    /// "getCarsShop": the reply read as the caller's T; failures through the common popup.
    template <typename T>
    static void GetShopCars(std::function<void(const T&)> success, WSFail failure) {
        WSFacade::Send<T>("getCarsShop", UserIdBody{WSFacade::UserID()}.ToJson(), std::move(success),
                          WSFacade::ThroughPopup(std::move(failure)));
    }
    /// "selectCar". In the wait room it is always sent and its success updates the profile,
    /// tells the room and refreshes the garage's select button without calling success.
    /// Elsewhere the selected car is only shown again (nothing sent); another car is sent and,
    /// once accepted, selected and shown; success follows the garage load.
    static void SelectCar(std::int64_t carId, WSDone success, WSFail failure);
    /// "buyCar" (buyType 0 diamonds, 1 cash, 3 granted): adds the reply's car to the garage,
    /// selects it, applies the balances (with updateInventory) and logs the spend unless
    /// granted, marks it owned, owns its rim, shows it, then success(reply).
    static void BuyCar(std::int64_t carId, std::int32_t buyType, std::function<void(const JObject&)> success, WSFail failure,
                       bool updateInventory);
    /// "customizeFree": the selected car's look takes the paints, rims and wing the reply holds.
    static void CustomizeFreeParts(const UserCarCustomize& look, WSDone success, WSFail failure);
    /// "customizePattern": the look takes the reply's paint and pattern; balances, spend and
    /// costs applied; one inventory notification; success(reply).
    static void CustomizePattern(std::int64_t patternId, std::function<void(const JObject&)> success, WSFail failure);
    /// "tempPatternTutorial": the look takes the reply's pattern; success(reply).
    static void TempPatternTutorial(std::int64_t patternId, std::function<void(const JObject&)> success, WSFail failure);
    /// "customizeDecal": balances, spend and costs applied; one notification; success(reply).
    static void CustomizeDecal(std::int64_t decalId, std::function<void(const JObject&)> success, WSFail failure);
    /// "saveCarDecal" with the selected car's decal layout.
    static void SaveCarDecal(WSDone success, WSFail failure);
    /// "updateCarXP": once accepted, the garage record of carId takes the sent level and xp;
    /// a failure goes to failure (when given) and leaves the record as it was.
    static void UpdateCarXP(std::int64_t carId, std::int64_t level, std::int64_t xp, WSDone success, WSFail failure);
};

}  // namespace Vexor::Drivora2
