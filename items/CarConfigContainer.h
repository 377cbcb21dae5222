#pragma once
// The garage configuration: the car catalogue with its tier, stat and repair tables, and the
// rim and wing catalogues.
#include <memory>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "items/CarConfigSO.h"
#include "items/CarRepairData.h"
#include "items/CarTables.h"
#include "items/EquipmentCatalogues.h"

namespace Vexor::Drivora2 {

/// The garage configuration asset; while it is loaded its tables are the ones the game finds.
class CarConfigContainer : public Vexor::Lib::SingletonDataAsset<CarConfigContainer> {
public:
    /// The name of the built-in asset.
    static constexpr const char* AssetName = "ConfigGarageCar";

    Vexor::Drivora::CarConfigSO CarConfig;
    Vexor::Drivora::CarTierSO CarTierConfig;
    Vexor::Drivora::StaticStatsSO StaticStatsConfig;
    CarRepairSO RepairConfig;
    CarRimSO ConfigCarRim;
    WingSpoilerSO ConfigCarWing;

    /// The catalogue entry of the profile's selected car, or nullptr (logged).
    Vexor::Drivora::SpecificCarSO* GetSelectedCarConfig() const;

    /// The catalogue entries of every car of the server garage, by car id ascending (the first
    /// entry of an id the catalogue holds twice).
    std::vector<Vexor::Drivora::SpecificCarSO*> GetListOwnedCarConfig() const;
    /// The catalogue entries of the server garage's cars of that tier, by car id ascending.
    std::vector<Vexor::Drivora::SpecificCarSO*> GetListOwnedCarConfigByTier(Vexor::Drivora::ETier tier) const;

    /// Reads {"CarConfig", "CarTierConfig", "StaticStatsConfig", "RepairConfig",
    /// "ConfigCarRim", "ConfigCarWing"}; throws JsonFieldError when malformed.
    static std::unique_ptr<CarConfigContainer> FromJson(const Engine::Json& asset);
    /// The built-in asset (resources/ConfigGarageCar.json in the content folder), or nullptr
    /// with the error logged when it is missing or malformed.
    static std::unique_ptr<CarConfigContainer> LoadBuiltIn();
};

}  // namespace Vexor::Drivora2
