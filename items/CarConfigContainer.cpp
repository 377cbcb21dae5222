/*
 * Loads the garage's tables from one JSON asset and answers which catalogue cars are selected or
 * owned. Ownership comes from the user data's garage and the car details from the catalogue. The
 * lists hold raw pointers to entries the catalogue owns, so they must not outlive it.
 */
#include "items/CarConfigContainer.h"

#include <algorithm>

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "items/AssetFields.h"

namespace Vexor::Drivora2 {

Vexor::Drivora::SpecificCarSO* CarConfigContainer::GetSelectedCarConfig() const {
    return CarConfig.GetCarByID(UserDataManager::Instance().Profile().selectCarId);
}

std::vector<Vexor::Drivora::SpecificCarSO*> CarConfigContainer::GetListOwnedCarConfig() const {
    std::vector<Vexor::Drivora::SpecificCarSO*> owned;
    for (const auto& car : CarConfig.List_CarsConfig) {
        const auto same = [&](const Vexor::Drivora::SpecificCarSO* other) { return other->CarId() == car->CarId(); };
        // Skips ids already collected: owned catalogue ids 7, 3, 7 give the first 7 and the 3,
        // sorted below to 3, 7.
        if (UserDataManager::Instance().CarGarage().IsOwnedCar(car->CarId()) && std::none_of(owned.begin(), owned.end(), same))
            owned.push_back(car.get());
    }
    std::stable_sort(owned.begin(), owned.end(), [](const auto* a, const auto* b) { return a->CarId() < b->CarId(); });
    return owned;
}

// Keeps the order GetListCarByTier returns and, unlike GetListOwnedCarConfig, neither sorts nor
// drops repeated ids itself.
std::vector<Vexor::Drivora::SpecificCarSO*> CarConfigContainer::GetListOwnedCarConfigByTier(Vexor::Drivora::ETier tier) const {
    std::vector<Vexor::Drivora::SpecificCarSO*> owned;
    for (Vexor::Drivora::SpecificCarSO* car : CarConfig.GetListCarByTier(tier))
        if (UserDataManager::Instance().CarGarage().IsOwnedCar(car->CarId())) owned.push_back(car);
    return owned;
}

std::unique_ptr<CarConfigContainer> CarConfigContainer::FromJson(const Engine::Json& asset) {
    auto container = std::make_unique<CarConfigContainer>();
    // A key missing from the asset leaves its table as constructed, while a present one must pass
    // that table's own reading.
    const auto part = [&](std::string_view key, auto& table) {
        if (JsonFields::Has(asset, key)) table.ReadAsset(JsonFields::Object(asset, key));
    };
    part("CarConfig", container->CarConfig);
    part("CarTierConfig", container->CarTierConfig);
    part("StaticStatsConfig", container->StaticStatsConfig);
    part("RepairConfig", container->RepairConfig);
    part("ConfigCarRim", container->ConfigCarRim);
    part("ConfigCarWing", container->ConfigCarWing);
    return container;
}

std::unique_ptr<CarConfigContainer> CarConfigContainer::LoadBuiltIn() {
    return AssetFields::LoadBuiltIn<CarConfigContainer>(AssetName, "[Garage]", FromJson);
}

}  // namespace Vexor::Drivora2
