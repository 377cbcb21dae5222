#include "items/EquipmentCatalogues.h"

#include <memory>
#include <utility>

#include "app/content/ports/DownloadableCatalogue.h"
#include "core/base/RandomHelper.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/ItemDatabase.h"
#include "items/ItemInventory.h"
#include "items/ports/DownloadableContent.h"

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

/// A uniform pick among the parts that pass the filters of the random rim and wing draws.
template <typename T>
T* RandomPart(const std::vector<T*>& parts, ERarity rarity, bool requireDownloaded, bool ignoreOwned, bool ignoreFullBlueprint,
              const AddressableBaseData& (*download)(const T&)) {
    std::vector<T*> candidates;
    for (T* part : parts) {
        if (part->rarity != rarity || !part->eventKey.empty()) continue;
        if (ignoreOwned && part->IsUnlocked()) continue;
        if (ignoreFullBlueprint) {
            const OtherModules::Inventory::ItemData& blueprint = part->BlueprintRequire;
            if (blueprint.i == 0 || OtherModules::Inventory::ItemInventory::Instance().GetItem(blueprint.i).a >= blueprint.a) continue;
        }
        if (requireDownloaded && !download(*part).WasDownloaded()) continue;
        candidates.push_back(part);
    }
    return Vexor::Lib::Helper::RandomHelper::RandomInCollection(candidates).value_or(nullptr);
}

/// Refreshes the downloaded flag of every entry, then runs onSuccess once all have answered.
void RefreshAll(const std::vector<AddressableBaseData*>& entries, std::function<void()> onSuccess) {
    if (entries.empty()) {
        if (onSuccess) onSuccess();
        return;
    }
    auto answers = std::make_shared<std::size_t>(0);
    for (AddressableBaseData* entry : entries)
        ICarContent::Current().UpdateDownloadedStatus(*entry, [answers, count = entries.size(), onSuccess] {
            if (++*answers == count && onSuccess) onSuccess();
        });
}

}  // namespace

std::vector<WheelConfig*> CarRimSO::Rims() const { return Configs<WheelConfig>(Array_RimConfig); }

WheelConfig* CarRimSO::GetCarRimConfig(std::int64_t id) const { return FirstWithId<WheelConfig>(Array_RimConfig, id); }

WheelConfig* CarRimSO::GetRandomRim(ERarity rarity, bool requireDownloaded, bool igroneOwned, bool ignoreFullBlueprint) const {
    return RandomPart<WheelConfig>(Rims(), rarity, requireDownloaded, igroneOwned, ignoreFullBlueprint,
                                   [](const WheelConfig& rim) -> const AddressableBaseData& { return rim.RimAaData; });
}

void CarRimSO::CheckDownloadedStatus(std::function<void()> onSuccess) {
    std::vector<AddressableBaseData*> entries;
    for (WheelConfig* rim : Rims()) entries.push_back(&rim->RimAaData);
    RefreshAll(entries, std::move(onSuccess));
}

void CarRimSO::ReadAsset(const Engine::Json& asset) { AssetFields::Read(asset, "Array_RimConfig", Array_RimConfig); }

std::vector<WingSpoilerConfig*> WingSpoilerSO::Wings() const { return Configs<WingSpoilerConfig>(Array_WingConfig); }

WingSpoilerConfig* WingSpoilerSO::GetWingConfig(std::int64_t id) const {
    WingSpoilerConfig* wing = FirstWithId<WingSpoilerConfig>(Array_WingConfig, id);
    if (!wing) Engine::Log::Error("Don't exist Wing with ID: {0}", id);
    return wing;
}

WingSpoilerConfig* WingSpoilerSO::GetRandomWing(ERarity rarity, bool requireDownloaded, bool ignoreOwned, bool ignoreFullBlueprint) const {
    return RandomPart<WingSpoilerConfig>(Wings(), rarity, requireDownloaded, ignoreOwned, ignoreFullBlueprint,
                                         [](const WingSpoilerConfig& wing) -> const AddressableBaseData& { return wing.AaData; });
}

void WingSpoilerSO::CheckDownloadedStatus(std::function<void()> onSuccess) {
    std::vector<AddressableBaseData*> entries;
    for (WingSpoilerConfig* wing : Wings()) entries.push_back(&wing->AaData);
    RefreshAll(entries, std::move(onSuccess));
}

void WingSpoilerSO::ReadAsset(const Engine::Json& asset) { AssetFields::Read(asset, "Array_WingConfig", Array_WingConfig); }

}  // namespace Vexor::Drivora2
