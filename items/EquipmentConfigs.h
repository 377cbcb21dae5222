#pragma once
// Equipment: items that unlock a look of the car or driver; rims and wings fit cars.
#include <cstdint>
#include <string>
#include <vector>

#include "app/content/ports/DownloadableCatalogue.h"
#include "items/CarEnums.h"
#include "items/ERarity.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

/// An item that is unlocked once held; it may be offered in a live event's shop.
class EquipmentConfig : public OtherModules::Inventory::ItemConfig {
public:
    ERarity rarity = ERarity::None;
    std::string eventKey;                          // the live event whose shop offers it
    OtherModules::Inventory::ItemData EventPrice;  // its price there
    bool showEventShop = true;

    using ItemConfig::ItemConfig;
    /// True when the player holds it.
    virtual bool IsUnlocked() const { return GetAvaliable() > 0; }
    /// Grants one (no notification) unless it is unlocked already.
    virtual void Unlock(const std::string& position);
    /// After the base keys: "rarity" by member name, any case (kept when absent or unknown).
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    void ReadAsset(const Engine::Json& asset) override;
};

/// What rims and wings share: which cars they fit and what building them takes.
class CarPartConfig : public EquipmentConfig {
public:
    std::vector<std::int32_t> ArrayFilters;  // customisation filter ids
    std::int64_t exclusiveCarID = -1;        // -1: fits every car but the exceptions
    std::vector<std::int64_t> Array_ExceptionCar;
    OtherModules::Inventory::ItemData BlueprintRequire;  // the fragments a build needs
    std::vector<OtherModules::Inventory::ItemData> RequireMaterials;
    OtherModules::Inventory::ItemData FactoryPrice;  // the currency a build costs

    using EquipmentConfig::EquipmentConfig;
    /// With exclusiveCarID -1: true unless the car is an exception; otherwise only for that car.
    bool CanUseCar(std::int64_t carId) const;
    /// After the equipment keys: "metalBuild" (metal needed), "blueprint" {"id", "value"},
    /// "buildCash" (when above 0) else "buildDiamond", "exceptionsCars", "exclusiveCarId",
    /// and, only in a row with "event", the event key, "showEventShop" and "eventPrice".
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    void ReadAsset(const Engine::Json& asset) override;
};

/// A rim.
class WheelConfig : public CarPartConfig {
public:
    Vexor::Drivora::ETier Tier = Vexor::Drivora::ETier::None;
    AddressableBaseData RimAaData;  // the rim's downloadable model
    std::int64_t defaultRimPaintID = 0;
    Vexor::Drivora::EOwnedType ownedType = Vexor::Drivora::EOwnedType::Shop;

    using CarPartConfig::CarPartConfig;
    /// The equipment keys, then "tier" (any case, kept when absent or unknown), "buyType" and
    /// "defPaintId", then the keys every car part reads.
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    void ReadAsset(const Engine::Json& asset) override;
};

/// A wing (rear spoiler).
class WingSpoilerConfig : public CarPartConfig {
public:
    AddressableBaseData AaData;  // the wing's downloadable model

    using CarPartConfig::CarPartConfig;
    void ReadAsset(const Engine::Json& asset) override;
};

}  // namespace Vexor::Drivora2
