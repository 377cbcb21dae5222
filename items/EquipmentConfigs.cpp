#include "items/EquipmentConfigs.h"

#include <algorithm>

#include "app/content/ports/DownloadableCatalogue.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "core/base/EnumText.h"
#include "items/ItemIds.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;

namespace {

/// {"id", "value"} of a backend row as an amount; a missing object or key reads as 0.
ItemData RowAmount(const Engine::Json& row, std::string_view key) {
    const Engine::Json value = Engine::JsonGet<Engine::Json>(row, key, Engine::Json());
    return {Engine::JsonGet<std::int32_t>(value, "id", 0), Engine::JsonGet<std::int64_t>(value, "value", 0)};
}

/// The member a backend row names at `key`, any case; `current` when absent or unknown.
template <typename E>
E RowEnum(const Engine::Json& row, std::string_view key, E current, std::int32_t itemId) {
    if (!row.is_object() || !row.contains(key)) return current;
    const std::string name = Engine::JsonGet(row, key, "");
    if (const auto member = EnumFromNameIgnoringCase<E>(name)) return *member;
    Engine::Log::Warning("[Items] item {0}: \"{1}\" names no member: \"{2}\"; it stays as it was", itemId, key, name);
    return current;
}

void ReadDownloadable(const Engine::Json& asset, std::string_view key, AddressableBaseData& data) {
    if (!JsonFields::Has(asset, key)) return;
    AssetFields::Read(JsonFields::Object(asset, key), "AssetRef", data.AssetRef);
}

}  // namespace

void EquipmentConfig::Unlock(const std::string& position) {
    if (!IsUnlocked()) Claim(1, false, position);
}

void EquipmentConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    ItemConfig::GetConfig(item, itemType);
    rarity = RowEnum(item, "rarity", rarity, id);
}

void EquipmentConfig::ReadAsset(const Engine::Json& asset) {
    ItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "rarity", rarity);
    AssetFields::Read(asset, "eventKey", eventKey);
    AssetFields::Read(asset, "EventPrice", EventPrice);
    AssetFields::Read(asset, "showEventShop", showEventShop);
}

bool CarPartConfig::CanUseCar(std::int64_t carId) const {
    if (exclusiveCarID == -1) return std::find(Array_ExceptionCar.begin(), Array_ExceptionCar.end(), carId) == Array_ExceptionCar.end();
    return carId == exclusiveCarID;
}

void CarPartConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    EquipmentConfig::GetConfig(item, itemType);
    RequireMaterials = {ItemData(ItemIds::Metal, Engine::JsonGet<std::int64_t>(item, "metalBuild", 0))};
    BlueprintRequire = RowAmount(item, "blueprint");
    const std::int64_t buildCash = Engine::JsonGet<std::int64_t>(item, "buildCash", 0);
    FactoryPrice = buildCash > 0 ? ItemData(ItemIds::Cash, buildCash)
                                 : ItemData(ItemIds::Diamond, Engine::JsonGet<std::int64_t>(item, "buildDiamond", 0));
    Array_ExceptionCar.clear();
    const Engine::Json exceptions = Engine::JsonGet<Engine::Json>(item, "exceptionsCars", Engine::Json());
    if (exceptions.is_array())
        for (const Engine::Json& car : exceptions)
            if (car.is_number_integer()) Array_ExceptionCar.push_back(car.get<std::int64_t>());
    exclusiveCarID = Engine::JsonGet<std::int32_t>(item, "exclusiveCarId", 0);
    if (!item.contains("event")) return;
    eventKey = Engine::JsonGet(item, "event", "");
    showEventShop = Engine::JsonGet(item, "showEventShop", false);
    if (item.contains("eventPrice")) EventPrice = RowAmount(item, "eventPrice");
}

void CarPartConfig::ReadAsset(const Engine::Json& asset) {
    EquipmentConfig::ReadAsset(asset);
    AssetFields::Read(asset, "ArrayFilters", ArrayFilters);
    AssetFields::Read(asset, "exclusiveCarID", exclusiveCarID);
    AssetFields::Read(asset, "Array_ExceptionCar", Array_ExceptionCar);
    AssetFields::Read(asset, "BlueprintRequire", BlueprintRequire);
    AssetFields::Read(asset, "RequireMaterials", RequireMaterials);
    AssetFields::Read(asset, "FactoryPrice", FactoryPrice);
}

void WheelConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    CarPartConfig::GetConfig(item, itemType);
    Tier = RowEnum(item, "tier", Tier, id);
    ownedType = static_cast<Vexor::Drivora::EOwnedType>(Engine::JsonGet<std::int32_t>(item, "buyType", 0));
    defaultRimPaintID = Engine::JsonGet<std::int32_t>(item, "defPaintId", 0);
}

void WheelConfig::ReadAsset(const Engine::Json& asset) {
    CarPartConfig::ReadAsset(asset);
    AssetFields::Read(asset, "Tier", Tier);
    ReadDownloadable(asset, "RimAaData", RimAaData);
    AssetFields::Read(asset, "defaultRimPaintID", defaultRimPaintID);
    AssetFields::Read(asset, "ownedType", ownedType);
}

void WingSpoilerConfig::ReadAsset(const Engine::Json& asset) {
    CarPartConfig::ReadAsset(asset);
    ReadDownloadable(asset, "AaData", AaData);
}

}  // namespace Vexor::Drivora2
