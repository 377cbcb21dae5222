#include "items/CarDynamicData.h"

#include "items/AssetFields.h"
#include "items/CarConfigSO.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

Engine::Json CarCustomizeData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    if (DataPaint) json["DataPaint"] = *DataPaint;
    if (DataPattern) json["DataPattern"] = *DataPattern;
    if (DataRim) json["DataRim"] = *DataRim;
    if (DataWing) json["DataWing"] = *DataWing;
    if (jsonDecalData) json["jsonDecalData"] = *jsonDecalData;
    return json;
}

CarCustomizeData CarCustomizeData::FromJson(const Engine::Json& value) {
    CarCustomizeData read;
    const auto take = [&](std::string_view key, std::optional<Engine::Json>& field) {
        if (JsonFields::Has(value, key)) field = JsonFields::At(value, key);
    };
    take("DataPaint", read.DataPaint);
    take("DataPattern", read.DataPattern);
    take("DataRim", read.DataRim);
    take("DataWing", read.DataWing);
    if (JsonFields::Has(value, "jsonDecalData")) read.jsonDecalData = JsonFields::String(value, "jsonDecalData");
    return read;
}

}  // namespace Vexor::Drivora2

namespace Vexor::Drivora {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemDataExtension;
using Vexor::Drivora2::AssetFields;
using Vexor::Drivora2::JsonFields;

void CarDynamicData::UnlockCar() {
    if (OwnedStatus == EOwnedStatus::Lock) OwnedStatus = EOwnedStatus::Unlock;
}

bool CarDynamicData::EnoughRequiresRepair() const {
    std::vector<ItemData> needs;
    const CarConfigSO* catalogue = CarConfigSO::Instance();
    for (const Vexor::Drivora2::CarRepairDataItem& part : DataRepair.ArrayItems()) {
        if (!part.IsBroken()) continue;
        const SpecificCarSO* car = catalogue ? catalogue->GetCarByID(carID) : nullptr;
        const CarRepairItem* repair = car ? car->RepairConfig.GetItem(part.Type) : nullptr;
        if (!repair) continue;
        ItemDataExtension::AddRangeItem(needs, repair->Array_Materials);
        ItemDataExtension::AddItem(needs, repair->cost);
    }
    for (const ItemData& need : needs) {
        const OtherModules::Inventory::IItemConfig* config = need.ItemConfig();
        if ((config ? config->GetAvaliable() : 0) < need.a) return false;
    }
    return true;
}

Engine::Json CarDynamicData::ToJson() const {
    return {{"id", carID},
            {"lv", Level},
            {"xp", XP},
            {"os", static_cast<std::int32_t>(OwnedStatus)},
            {"ic", iconCarData},
            {"DataCustomize", DataCustomize.ToJson()},
            {"DataRepair", DataRepair.ToJson()}};
}

CarDynamicData CarDynamicData::FromJson(const Engine::Json& value) {
    if (!value.is_object()) throw Vexor::Drivora2::JsonFieldError("a car record is not an object");
    CarDynamicData read;
    AssetFields::Read(value, "id", read.carID);
    AssetFields::Read(value, "lv", read.Level);
    AssetFields::Read(value, "xp", read.XP);
    AssetFields::Read(value, "os", read.OwnedStatus);
    if (JsonFields::Has(value, "ic") && !JsonFields::At(value, "ic").is_null()) read.iconCarData = JsonFields::String(value, "ic");
    if (JsonFields::Has(value, "DataCustomize")) read.DataCustomize = Vexor::Drivora2::CarCustomizeData::FromJson(JsonFields::At(value, "DataCustomize"));
    if (JsonFields::Has(value, "DataRepair")) read.DataRepair = Vexor::Drivora2::CarRepairData::FromJson(JsonFields::At(value, "DataRepair"));
    return read;
}

}  // namespace Vexor::Drivora
