/*
 * Applies wear and recovery to the parts of a car and looks up their repair costs. The rates come
 * from the loaded repair table as percentages, while durability is a ratio from 0 to 1, hence the
 * divisions by 100. Oil and engine wear by the minute, the chassis by a separate call per event,
 * and recovery runs up to a ceiling the caller passes. Without a table the durabilities stay as
 * they are.
 */
#include "items/CarRepairData.h"

#include <algorithm>

#include "app/common/JsonWrapper.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"

namespace Vexor::Drivora {

CarRepairItem* CarRepairConfig::GetItem(ECarRepair type) {
    for (CarRepairItem& item : Array_Items)
        if (item.Type == type) return &item;
    return nullptr;
}

// The cast lets both overloads share one search. It changes nothing, because the search only reads
// and the result is handed back as const.
const CarRepairItem* CarRepairConfig::GetItem(ECarRepair type) const { return const_cast<CarRepairConfig*>(this)->GetItem(type); }

}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

using Vexor::Drivora::ECarRepair;

namespace {

/// The repair table's rows, or none with the error logged.
const std::vector<RepairTypeConfig>& RepairRows() {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::vector<RepairTypeConfig> none;
    if (const CarRepairSO* table = CarRepairSO::Instance()) return table->Array_Config;
    Engine::Log::Error("[CarRepair] no repair table is loaded; durability does not change");
    return none;
}

}  // namespace

const RepairTypeConfig* CarRepairSO::GetConfig(ECarRepair type) const {
    for (const RepairTypeConfig& row : Array_Config)
        if (row.Type == type) return &row;
    return nullptr;
}

void CarRepairSO::ReadAsset(const Engine::Json& asset) {
    // Rows are gathered aside and moved in at the end, so a malformed row that throws leaves the
    // current table untouched.
    std::vector<RepairTypeConfig> read;
    for (const Engine::Json& row : AssetFields::Elements(asset, "Array_Config")) {
        RepairTypeConfig& config = read.emplace_back();
        AssetFields::Read(row, "Type", config.Type);
        AssetFields::Read(row, "percentFailure", config.percentFailure);
        AssetFields::Read(row, "percentRestore", config.percentRestore);
        AssetFields::Read(row, "percentAdsBonus", config.percentAdsBonus);
    }
    Array_Config = std::move(read);
}

bool CarRepairDataItem::IsBroken() const { return Durability <= CarRepairData::ratioGoodDurability; }

CarRepairData::CarRepairData() : ar{{ECarRepair::Oil, 1.0f}, {ECarRepair::Engine, 1.0f}, {ECarRepair::Chassis, 1.0f}} {}

CarRepairDataItem* CarRepairData::GetDataItem(ECarRepair type) {
    for (CarRepairDataItem& item : ar)
        if (item.Type == type) return &item;
    return nullptr;
}

// A car with an empty part list counts as not broken.
bool CarRepairData::IsBrokenCar() const {
    return std::any_of(ar.begin(), ar.end(), [](const CarRepairDataItem& item) { return item.IsBroken(); });
}

void CarRepairData::BonusDurability(float minutes, float maxClamp) {
    for (const RepairTypeConfig& row : RepairRows()) {
        CarRepairDataItem* part = GetDataItem(row.Type);
        // A part already at or above the ceiling is skipped; otherwise the clamp below would pull
        // a part at 0.8 down to a ceiling of 0.21.
        if (!part || part->Durability >= maxClamp) continue;
        // With percentRestore 12, 30 minutes give 12 / 60 / 100 * 30 = 0.06, so a part at 0.1
        // rises to 0.16, while one at 0.18 stops at a maxClamp of 0.21.
        part->Durability = std::clamp(part->Durability + row.percentRestore / 60.0f / 100.0f * minutes, 0.0f, maxClamp);
    }
}

void CarRepairData::MinusDurability(float minutes) {
    for (const RepairTypeConfig& row : RepairRows()) {
        // The chassis has its own method, since its percentFailure counts per event and not per
        // minute.
        if (row.Type == ECarRepair::Chassis) continue;
        if (CarRepairDataItem* part = GetDataItem(row.Type))
            part->Durability = std::clamp(part->Durability - row.percentFailure / 100.0f * minutes, 0.0f, 1.0f);
    }
}

void CarRepairData::MinusChassisDurability() {
    const CarRepairSO* table = CarRepairSO::Instance();
    const RepairTypeConfig* row = table ? table->GetConfig(ECarRepair::Chassis) : nullptr;
    CarRepairDataItem* chassis = GetDataItem(ECarRepair::Chassis);
    if (!row || !chassis) {
        Engine::Log::Error("[CarRepair] no chassis row or part; the chassis does not wear");
        return;
    }
    chassis->Durability = std::clamp(chassis->Durability - row->percentFailure / 100.0f, 0.0f, 1.0f);
}

Engine::Json CarRepairData::ToJson() const { return Vexor::Utilities::JsonForm::ToJson(*this); }

CarRepairData CarRepairData::FromJson(const Engine::Json& value) {
    return Vexor::Utilities::JsonForm::FromJson<CarRepairData>(value, "DataRepair");
}

}  // namespace Vexor::Drivora2
