/*
 * Turns a car's authored description into a race model and a garage look. Loading a model checks
 * the keys, downloads the bundle if the device lacks it, then instantiates the model; a failed
 * download asks the player and may start the whole path again. The results arrive through
 * callbacks, possibly after the call has returned. Applying a look instead reads a saved garage
 * record and hands its ids to the garage models.
 */
#include "items/CarStaticConfig.h"

#include "app/account/UserDataManager.h"
#include "core/base/EnumNames.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/CarConfigSO.h"
#include "items/ports/DownloadableContent.h"
#include "items/ports/Garage.h"
#include "items/ports/Popups.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::AssetFields;
using Vexor::Drivora2::ICarContent;
using Vexor::Drivora2::IGarageLooks;
using Vexor::Drivora2::IItemsPopups;
using Vexor::Drivora2::JsonFields;

const CarStatsConfig* CarStaticConfig::GetStatsConfig(EStats type) const {
    for (const CarStatsConfig& stat : List_StatsConfig)
        if (stat.statsType == type) return &stat;
    Engine::Log::Error("Don't exist Stats with type: {0}", Vexor::Utilities::EnumName(type));
    return nullptr;
}

void CarStaticConfig::LoadCarIngame(ObjectAction OnSuccess, Action OnFail) {
    // From here on, car is the entry whose model is loaded: this one, or car 1 when this one lacks
    // keys. Using it for both the bundle and the model key keeps the two from the same car.
    CarStaticConfig* car = this;
    if (!car->HasValidModel()) {
        CarConfigSO* catalogue = CarConfigSO::Instance();
        SpecificCarSO* first = catalogue ? catalogue->GetCarByID(1) : nullptr;
        car = first ? &first->CarsConfig : nullptr;
        if (!car || !car->HasValidModel()) {
            Engine::Log::Error("[Car] car {0} has no valid model keys and car 1 has none either; no race model is made", carID);
            if (OnFail) OnFail();
            return;
        }
    }
    // With the bundle present the callbacks can be moved, as this path returns at once. The
    // download path below copies them, because its success and failure handlers both need them.
    if (car->AaData.WasDownloaded()) {
        car->InstantiateIngame(std::move(OnSuccess), std::move(OnFail));
        return;
    }
    // The handlers hold plain pointers, so this entry and the fallback entry must stay alive until
    // the download has reported back.
    ICarContent::Current().DownloadRefAsset(
        car->AaData, [car, OnSuccess, OnFail] { car->InstantiateIngame(OnSuccess, OnFail); },
        [this, OnSuccess, OnFail] { FailLoadAsset([this, OnSuccess, OnFail] { LoadCarIngame(OnSuccess, OnFail); }, OnFail); });
}

void CarStaticConfig::InstantiateIngame(ObjectAction OnSuccess, Action OnFail) {
    ICarContent::Current().InstantiateAsset(
        refCarIngame,
        [OnSuccess](Engine::GameObject& model) {
            if (OnSuccess) OnSuccess(model);
        },
        [key = refCarIngame, OnFail] {
            Engine::Log::Error("[Car] the race model {0} could not be made", key);
            if (OnFail) OnFail();
        });
}

void CarStaticConfig::FailLoadAsset(Action onAccept, Action onCancel) {
    IItemsPopups::Current().AskRetryDownload(
        [onAccept] {
            // The stop has to come before onAccept: in a retry, onAccept starts a new download,
            // which a later stop would end as well.
            ICarContent::Current().StopAllDownloads();
            if (onAccept) onAccept();
        },
        [onCancel] {
            ICarContent::Current().HideDownloadPopup();
            ICarContent::Current().StopAllDownloads();
            if (onCancel) onCancel();
        });
}

void CarStaticConfig::ApplySelectedCustomize(const Vexor::Drivora2::UserCar* car) const {
    // The record defaults to the selected car, but the rim and wing calls below take carID from
    // this description. The record and the description therefore have to belong to the same car.
    if (!car) car = Vexor::Drivora2::UserDataManager::Instance().CarGarage().GetSelectCarData();
    if (!car) {
        Engine::Log::Warning("[Car] the garage has no record of the selected car; no look is applied");
        return;
    }
    const Vexor::Drivora2::UserCarCustomize& look = car->customize;
    IGarageLooks& garage = IGarageLooks::Current();
    garage.ApplyBodyPaint(look.paintId);
    // Pattern 0 is a real pattern; a negative id makes no pattern call.
    if (look.patternId >= 0) garage.ApplyPattern(look.patternId);
    garage.ApplyHoodPaint(look.paintHoodId);
    garage.ApplyRoofPaint(look.paintRoofId);
    garage.ApplyRim(look.rimId, look.rimColorId, carID);
    garage.ApplyWing(look.wingId, carID);
    garage.ApplyDecals(look.decal);
}

void CarStaticConfig::ReadAsset(const Engine::Json& asset) {
    AssetFields::Read(asset, "ownedType", ownedType);
    AssetFields::Read(asset, "BuyPrices", BuyPrices);
    AssetFields::Read(asset, "salePercent", salePercent);
    AssetFields::Read(asset, "carID", carID);
    AssetFields::Read(asset, "tier", tier);
    AssetFields::Read(asset, "name", name);
    // The bundle key sits one level down, in an AaData object of its own; without that object
    // AssetRef keeps its present value.
    if (JsonFields::Has(asset, "AaData")) AssetFields::Read(JsonFields::Object(asset, "AaData"), "AssetRef", AaData.AssetRef);
    AssetFields::Read(asset, "refCarIngame", refCarIngame);
    // The stats are cleared only when the asset brings a list, so an asset without one keeps those
    // already held, and reading twice does not double them.
    if (JsonFields::Has(asset, "List_StatsConfig")) {
        List_StatsConfig.clear();
        for (const Engine::Json& row : JsonFields::Array(asset, "List_StatsConfig")) {
            CarStatsConfig& stat = List_StatsConfig.emplace_back();
            AssetFields::Read(row, "statsType", stat.statsType);
            AssetFields::Read(row, "value", stat.value);
        }
    }
    AssetFields::Read(asset, "Blueprint", Blueprint);
    AssetFields::Read(asset, "RequireMaterials", RequireMaterials);
    AssetFields::Read(asset, "FactoryPrice", FactoryPrice);
    AssetFields::Read(asset, "timeWaitMins", timeWaitMins);
    AssetFields::Read(asset, "videoReduceMins", videoReduceMins);
    AssetFields::Read(asset, "diamondPerMin", diamondPerMin);
    AssetFields::Read(asset, "defaultCarPaintID", defaultCarPaintID);
    AssetFields::Read(asset, "defaultCarWheelID", defaultCarWheelID);
    AssetFields::Read(asset, "scaleWheelFront", scaleWheelFront);
    AssetFields::Read(asset, "scaleWheelBack", scaleWheelBack);
    AssetFields::Read(asset, "scaleWing", scaleWing);
}

}  // namespace Vexor::Drivora
