/*
 * Runs the steps of a car query. Calling Get on the last step calls back through the earlier ones
 * to the first, and the list is then narrowed on the way out. Lists hold pointers copied from the
 * catalogue, so filtering leaves the catalogue itself unchanged.
 */
#include "items/CarListQueries.h"

#include <algorithm>

#include "app/account/UserDataManager.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::SpecificCarSO;

std::optional<CarList> GetAllListCar::Get(std::optional<CarList>) {
    CarList all;
    for (const std::unique_ptr<SpecificCarSO>& car : catalogue.List_CarsConfig) all.push_back(car.get());
    return all;
}

std::optional<CarList> GetListCarDecorator::Get(std::optional<CarList> listCar) {
    // Without a previous step the argument itself is the input, so a chain can also start from a
    // list given by the caller.
    std::optional<CarList> result = preGetListCar ? preGetListCar->Get(std::move(listCar)) : std::move(listCar);
    // Empty becomes nullopt here, before filtering; a filter that removes the last car still
    // returns an empty list, which the next step turns into nullopt.
    if (!result || result->empty()) return std::nullopt;
    return result;
}

std::optional<CarList> GetListCarByTier::Get(std::optional<CarList> listCar) {
    // An empty tier list matches no car.
    return Filter(std::move(listCar),
                  [&](const SpecificCarSO& car) { return std::ranges::find(tiers, car.CarsConfig.tier) != tiers.end(); });
}

std::optional<CarList> GetListCarByOwnedType::Get(std::optional<CarList> listCar) {
    return Filter(std::move(listCar),
                  [&](const SpecificCarSO& car) { return std::ranges::find(types, car.CarsConfig.ownedType) != types.end(); });
}

std::optional<CarList> GetListCarIgnoreOwned::Get(std::optional<CarList> listCar) {
    return Filter(std::move(listCar),
                  [](const SpecificCarSO& car) { return !UserDataManager::Instance().CarGarage().IsOwnedCar(car.CarId()); });
}

std::optional<CarList> GetListCarNotFullBlueprint::Get(std::optional<CarList> listCar) {
    return Filter(std::move(listCar), [](const SpecificCarSO& car) {
        const OtherModules::Inventory::ItemData& blueprint = car.CarsConfig.Blueprint;
        const OtherModules::Inventory::IItemConfig* fragment = blueprint.ItemConfig();
        // With 20 fragments needed, a car stays at 19 held and drops out at 20. A fragment without
        // a configuration counts as 0 held.
        return (fragment ? fragment->GetAvaliable() : 0) < blueprint.a;
    });
}

std::optional<CarList> GetListCarRequireDownloaded::Get(std::optional<CarList> listCar) {
    // Comparing with the flag lets false select the cars not yet downloaded.
    return Filter(std::move(listCar),
                  [&](const SpecificCarSO& car) { return car.CarsConfig.AaData.WasDownloaded() == isRequireDownloaded; });
}

}  // namespace Vexor::Drivora2
