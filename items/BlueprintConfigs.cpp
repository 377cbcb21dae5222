/*
 * Answers the factory's questions about a blueprint from the product it builds, which is looked up
 * by id at the time of the question, so catalogue data is not copied into the blueprint. The id
 * comes in through GetConfig or ReadAsset and has to be set before the answers mean anything. Rims
 * and wings share one set of answers and differ only in their lookup, id and kind word, while cars
 * read their own catalogue entry. A part is unlocked on its product and saved with the inventory;
 * a car is granted by the backend, which answers through callbacks.
 */
#include "items/BlueprintConfigs.h"

#include "app/account/UserDataManager.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/CarConfigSO.h"
#include "items/CarsSaveData.h"
#include "items/EquipmentCatalogues.h"
#include "items/ItemInventory.h"
#include "items/ports/Backend.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;

CarPartConfig* PartBlueprintConfig::Product() const {
    CarPartConfig* product = FindProduct();
    // Logged on each failing lookup, so asking one broken blueprint for its price and its
    // materials gives two errors.
    if (!product)
        Engine::Log::Error("[Blueprint] item {0}: its {1} {2} is not in the catalogue; it answers empty", id, ProductKind(), ProductId());
    return product;
}

ERarity PartBlueprintConfig::Rarity() const {
    const CarPartConfig* product = Product();
    return product ? product->rarity : ERarity::None;
}

ItemData PartBlueprintConfig::BuildPrice() const {
    const CarPartConfig* product = Product();
    return product ? product->FactoryPrice : ItemData();
}

std::vector<ItemData> PartBlueprintConfig::RequireMaterials() const {
    const CarPartConfig* product = Product();
    return product ? product->RequireMaterials : std::vector<ItemData>{};
}

ItemData PartBlueprintConfig::RequireBlueprint() const {
    const CarPartConfig* product = Product();
    return product ? product->BlueprintRequire : ItemData();
}

// Without a product both this and IsOwned answer false, so neither can stand for the negation of
// the other.
bool PartBlueprintConfig::NeedCheckBuild() const {
    const CarPartConfig* product = Product();
    return product && !product->IsUnlocked();
}

void PartBlueprintConfig::Unlock(const std::string& position) {
    CarPartConfig* product = Product();
    if (!product) return;
    product->Unlock(position);
    // Saved only after the product has changed; without a product the method has already returned
    // and nothing is written.
    OtherModules::Inventory::ItemInventory::Instance().Save();
}

bool PartBlueprintConfig::IsOwned() const {
    const CarPartConfig* product = Product();
    return product && product->IsUnlocked();
}

// A wheel blueprint with WheelId 12 gives "wheel-12". The id is the blueprint's own, so no
// catalogue is needed.
std::string PartBlueprintConfig::GetBuildItemName() const { return std::string(ProductKind()) + "-" + std::to_string(ProductId()); }

void WheelBlueprintConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    ItemConfig::GetConfig(item, itemType);
    // A missing "buildId" sets the id to 0, whereas ReadAsset keeps the id already held when its
    // key is absent.
    WheelId = Engine::JsonGet<std::int32_t>(item, "buildId", 0);
}

void WheelBlueprintConfig::ReadAsset(const Engine::Json& asset) {
    ItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "WheelId", WheelId);
}

CarPartConfig* WheelBlueprintConfig::FindProduct() const {
    const CarRimSO* rims = CarRimSO::Instance();
    // A catalogue that is not loaded and an id it does not hold both end as nullptr, so Product
    // logs the same error for either.
    return rims ? rims->GetCarRimConfig(WheelId) : nullptr;
}

void WingSpoilerBlueprintConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    ItemConfig::GetConfig(item, itemType);
    wingId = Engine::JsonGet<std::int32_t>(item, "buildId", 0);
}

void WingSpoilerBlueprintConfig::ReadAsset(const Engine::Json& asset) {
    ItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "wingId", wingId);
}

CarPartConfig* WingSpoilerBlueprintConfig::FindProduct() const {
    const WingSpoilerSO* wings = WingSpoilerSO::Instance();
    return wings ? wings->GetWingConfig(wingId) : nullptr;
}

Vexor::Drivora::SpecificCarSO* CarBlueprintConfig::Car() const {
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    // Only a missing catalogue is logged here; callers must still expect nullptr for an id without
    // a car.
    if (!catalogue) Engine::Log::Error("[Blueprint] item {0}: no car catalogue is loaded; it answers empty", id);
    return catalogue ? catalogue->GetCarByID(carID) : nullptr;
}

ERarity CarBlueprintConfig::Rarity() const {
    const Vexor::Drivora::SpecificCarSO* car = Car();
    const Vexor::Drivora::CarTierSO* tiers = Vexor::Drivora::CarTierSO::Instance();
    // The rarity takes two lookups, the car for its tier and the tier table for the row. If either
    // catalogue, the car or the row is missing, the result is None.
    const Vexor::Drivora::CarTierConfig* row = car && tiers ? tiers->GetTierConfig(car->CarsConfig.tier) : nullptr;
    return row ? row->Rarity : ERarity::None;
}

ItemData CarBlueprintConfig::BuildPrice() const {
    const Vexor::Drivora::SpecificCarSO* car = Car();
    return car ? car->CarsConfig.FactoryPrice : ItemData();
}

std::vector<ItemData> CarBlueprintConfig::RequireMaterials() const {
    const Vexor::Drivora::SpecificCarSO* car = Car();
    return car ? car->CarsConfig.RequireMaterials : std::vector<ItemData>{};
}

ItemData CarBlueprintConfig::RequireBlueprint() const {
    const Vexor::Drivora::SpecificCarSO* car = Car();
    return car ? car->CarsConfig.Blueprint : ItemData();
}

bool CarBlueprintConfig::NeedCheckBuild() const {
    // Reads the saved car record, while IsOwned asks the garage, so the two answers come from
    // different sources.
    return CarsSaveData::Instance().GetCarDatabyID(carID).OwnedStatus == Vexor::Drivora::EOwnedStatus::Lock;
}

float CarBlueprintConfig::BuildTime() const {
    const Vexor::Drivora::SpecificCarSO* car = Car();
    // Without a car this is 0, not the -1 with which parts ask for an immediate build.
    return car ? static_cast<float>(car->CarsConfig.timeWaitMins) : 0.0f;
}

bool CarBlueprintConfig::IsOwned() const { return UserDataManager::Instance().CarGarage().IsOwnedCar(carID); }

std::string CarBlueprintConfig::GetBuildItemName() const { return "car-" + std::to_string(carID); }

// The success callback is captured by value, so it remains usable if the answer arrives after this
// call has returned, and an empty one is skipped. Neither callback uses this object. On failure
// OnSuccess is not called and the code goes to the common error notice. The position is ignored.
void CarBlueprintConfig::UnlockAsync(const std::string&, std::function<void()> OnSuccess) {
    IItemsBackend::Current().GrantCar(
        carID,
        [OnSuccess] {
            if (OnSuccess) OnSuccess();
        },
        [](int code) { IItemsBackend::Current().ShowCommonError(code, nullptr); });
}

void CarBlueprintConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    ItemConfig::GetConfig(item, itemType);
    carID = Engine::JsonGet<std::int32_t>(item, "buildId", 0);
}

void CarBlueprintConfig::ReadAsset(const Engine::Json& asset) {
    ItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "carID", carID);
}

}  // namespace Vexor::Drivora2
