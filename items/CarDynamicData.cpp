/*
 * Saves and loads one car's local state and works out whether its repair can be paid. The car
 * record goes both ways through the field list in CarDynamicData::Fields, while the customisation
 * record is handled key by key. The repair check joins the saved wear of the parts with the costs
 * in the loaded car catalogue.
 */
#include "items/CarDynamicData.h"

#include "app/common/JsonWrapper.h"
#include "items/CarConfigSO.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

Engine::Json CarCustomizeData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    // A key is written only when held, so a record read and saved again gains no empty entries.
    if (DataPaint) json["DataPaint"] = *DataPaint;
    if (DataPattern) json["DataPattern"] = *DataPattern;
    if (DataRim) json["DataRim"] = *DataRim;
    if (DataWing) json["DataWing"] = *DataWing;
    if (jsonDecalData) json["jsonDecalData"] = *jsonDecalData;
    return json;
}

CarCustomizeData CarCustomizeData::FromJson(const Engine::Json& value) {
    CarCustomizeData read;
    // Copies the value as it stands, without checking its kind.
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
using Vexor::Drivora2::JsonFields;

void CarDynamicData::UnlockCar() {
    // The test keeps an owned car from falling back to Unlock.
    if (OwnedStatus == EOwnedStatus::Lock) OwnedStatus = EOwnedStatus::Unlock;
}

// Needs are summed over the broken parts before being compared. Two parts costing 300 Cash each
// need 600, so a player with 500 fails although either part alone would pass.
bool CarDynamicData::EnoughRequiresRepair() const {
    std::vector<ItemData> needs;
    const CarConfigSO* catalogue = CarConfigSO::Instance();
    for (const Vexor::Drivora2::CarRepairDataItem& part : DataRepair.ArrayItems()) {
        if (!part.IsBroken()) continue;
        const SpecificCarSO* car = catalogue ? catalogue->GetCarByID(carID) : nullptr;
        const CarRepairItem* repair = car ? car->RepairConfig.GetItem(part.Type) : nullptr;
        // A part whose cost cannot be found, for want of a catalogue, car or repair item, adds
        // nothing to the needs.
        if (!repair) continue;
        ItemDataExtension::AddRangeItem(needs, repair->Array_Materials);
        ItemDataExtension::AddItem(needs, repair->cost);
    }
    for (const ItemData& need : needs) {
        const OtherModules::Inventory::IItemConfig* config = need.ItemConfig();
        // An item without a configuration counts as none held, so a positive need for it fails.
        if ((config ? config->GetAvaliable() : 0) < need.a) return false;
    }
    return true;
}

Engine::Json CarDynamicData::ToJson() const { return Vexor::Utilities::JsonForm::ToJson(*this); }

CarDynamicData CarDynamicData::FromJson(const Engine::Json& value) {
    return Vexor::Utilities::JsonForm::FromJson<CarDynamicData>(value, "a car record");
}

}  // namespace Vexor::Drivora
