#include "items/EquipmentCatalogues.h"

#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/ItemDatabase.h"

namespace Vexor::Drivora2 {
namespace {

template <typename T>
std::vector<T*> Configs(const std::vector<std::int32_t>& ids) {
    std::vector<T*> configs;
    for (std::int32_t id : ids)
        if (T* config = dynamic_cast<T*>(OtherModules::Inventory::ItemDatabase::TryGetItem(id))) configs.push_back(config);
    return configs;
}

template <typename T>
T* FirstWithId(const std::vector<std::int32_t>& ids, std::int64_t id) {
    for (T* config : Configs<T>(ids))
        if (config->Id() == id) return config;
    return nullptr;
}

}  // namespace

std::vector<WheelConfig*> CarRimSO::Rims() const { return Configs<WheelConfig>(Array_RimConfig); }

WheelConfig* CarRimSO::GetCarRimConfig(std::int64_t id) const { return FirstWithId<WheelConfig>(Array_RimConfig, id); }

void CarRimSO::ReadAsset(const Engine::Json& asset) { AssetFields::Read(asset, "Array_RimConfig", Array_RimConfig); }

std::vector<WingSpoilerConfig*> WingSpoilerSO::Wings() const { return Configs<WingSpoilerConfig>(Array_WingConfig); }

WingSpoilerConfig* WingSpoilerSO::GetWingConfig(std::int64_t id) const {
    WingSpoilerConfig* wing = FirstWithId<WingSpoilerConfig>(Array_WingConfig, id);
    if (!wing) Engine::Log::Error("Don't exist Wing with ID: {0}", id);
    return wing;
}

void WingSpoilerSO::ReadAsset(const Engine::Json& asset) { AssetFields::Read(asset, "Array_WingConfig", Array_WingConfig); }

}  // namespace Vexor::Drivora2
