#pragma once
// One car's authored description: prices, stats, build needs and downloadable models.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/content/ports/DownloadableCatalogue.h"
#include "engine/objects/GameObject.h"
#include "items/CarEnums.h"
#include "items/CarTables.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {
struct UserCar;
}

namespace Vexor::Drivora {

/// The description of one car inside its catalogue entry.
class CarStaticConfig {
public:
    EOwnedType ownedType = EOwnedType::Shop;
    std::vector<OtherModules::Inventory::ItemData> BuyPrices;  // shop prices
    float salePercent = 0.0f;
    std::int64_t carID = 0;  // also the car's item id
    ETier tier = ETier::None;
    std::string name;
    Vexor::Drivora2::AddressableBaseData AaData;  // the car's downloadable bundle
    std::string refCarIngame;                     // key of the race model
    std::vector<CarStatsConfig> List_StatsConfig;
    OtherModules::Inventory::ItemData Blueprint;  // the fragment item and how many a build needs
    std::vector<OtherModules::Inventory::ItemData> RequireMaterials;
    OtherModules::Inventory::ItemData FactoryPrice;  // the currency a build costs
    std::int64_t timeWaitMins = 0;                   // build time (min)
    std::int64_t videoReduceMins = 0;                // build time one rewarded video saves (min)
    float diamondPerMin = 0.0f;                      // diamonds per remaining build minute
    std::int64_t defaultCarPaintID = 0;
    std::int64_t defaultCarWheelID = 0;
    float scaleWheelFront = 1.0f;
    float scaleWheelBack = 1.0f;
    float scaleWing = 1.0f;

    using ObjectAction = std::function<void(Engine::GameObject&)>;
    using Action = std::function<void()>;

    /// The first stat of that type; otherwise the error "Don't exist Stats with type: " and the
    /// member name, and nullptr.
    const CarStatsConfig* GetStatsConfig(EStats type) const;
    /// True when the bundle and race model keys are set.
    bool HasValidModel() const { return !AaData.AssetRef.empty() && !refCarIngame.empty(); }
    /// Creates the car's race model and passes it to OnSuccess: a car without valid model keys
    /// uses car 1's; a bundle not on the device is downloaded first, and a failed download asks
    /// to retry (again from the start) or cancel (OnFail). OnFail also follows a failed instance,
    /// or car 1 without valid keys (logged).
    void LoadCarIngame(ObjectAction OnSuccess, Action OnFail);
    /// The retry question: confirm stops every download then runs onAccept; cancel hides the
    /// download popup, stops every download, then runs onCancel.
    static void FailLoadAsset(Action onAccept, Action onCancel);
    /// Applies a garage car's saved look (the selected car when none) to the garage models:
    /// body paint, the pattern when 0 or more, hood, roof, rim and rim colour, wing, decals.
    void ApplySelectedCustomize(const Vexor::Drivora2::UserCar* car = nullptr) const;

    /// Reads the authored fields; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);

private:
    void InstantiateIngame(ObjectAction OnSuccess, Action OnFail);
};

}  // namespace Vexor::Drivora
