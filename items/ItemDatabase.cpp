/*
 * Reads the item catalogue from JSON into nested folders and keeps a map from id to configuration
 * for lookups. FromJson builds the folder tree through ReadFolder, which picks a factory by each
 * item's "kind", and BuildMap then flattens the tree into the map. The folders own the
 * configurations and the map only points at them, so taking items out of a folder without a new
 * BuildMap would leave dangling pointers. The static lookups all go through Instance, which
 * settles on one catalogue.
 */
#include "items/ItemDatabase.h"

#include "app/common/JsonFields.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/BlueprintConfigs.h"
#include "items/CarConfig.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/EquipmentConfigs.h"
#include "items/KeyBoxConfig.h"
#include "items/RandomRewardConfigs.h"

namespace OtherModules::Inventory {
namespace {

using Vexor::Drivora2::JsonFieldError;
using Vexor::Drivora2::JsonFields;

ItemDatabase* registered = nullptr;

template <typename T>
ItemDatabase::KindFactory Make() {
    return [] { return std::make_unique<T>(); };
}

// The table sits inside a function so that it exists on first use, even if RegisterKind runs while
// other globals are still being set up.
std::map<std::string, ItemDatabase::KindFactory>& Kinds() {
    namespace Kinds = Vexor::Drivora2;
    // The keys must equal the content's "kind" text letter for letter, spelling included, or
    // ReadFolder throws.
    static std::map<std::string, ItemDatabase::KindFactory> kinds = {
        {"ItemConfig", Make<ItemConfig>()},
        {"CurrencyConfig", Make<Kinds::CurrencyConfig>()},
        {"KeyConfig", Make<Kinds::KeyConfig>()},
        {"EnvelopeConfig", Make<Kinds::EnvelopeConfig>()},
        {"MaterialConfig", Make<Kinds::MaterialConfig>()},
        {"EquipmentConfig", Make<Kinds::EquipmentConfig>()},
        {"WheelConfig", Make<Kinds::WheelConfig>()},
        {"WingSpoilerConfig", Make<Kinds::WingSpoilerConfig>()},
        {"WheelBlueprintConfig", Make<Kinds::WheelBlueprintConfig>()},
        {"WingSpoilerBlueprintConfig", Make<Kinds::WingSpoilerBlueprintConfig>()},
        {"CarBlueprintConfig", Make<Kinds::CarBlueprintConfig>()},
        {"CarConfig", Make<Kinds::CarConfig>()},
        {"BoxConfig", Make<Kinds::BoxConfig>()},
        {"RandomWheelBlueprintConfig", Make<Kinds::RandomWheelBlueprintConfig>()},
        {"RandomWingBlueprintConfig", Make<Kinds::RandomWingBlueprintConfig>()},
        {"RandomWingConfig", Make<Kinds::RandomWingConfig>()},
        {"RandomWardrobeConfig", Make<Kinds::RandomWardrobeConfig>()},
        {"RandomPatternConfig", Make<Kinds::RandomPatternConfig>()},
        {"RandomEquipmentCarConfig", Make<Kinds::RandomEquipmentCarConfig>()},
        {"RandomCarBlueprintConfig", Make<Kinds::RandomCarBlueprintConfig>()},
        {"RandomChapterMaterialConfig", Make<Kinds::RandomChapterMaterialConfig>()},
        {"RandomChapterConsummerConfig", Make<Kinds::RandomChapterConsummerConfig>()},
        {"RandomStoryReward", Make<Kinds::RandomStoryReward>()},
    };
    return kinds;
}

// Recurses into "collectors", so folders nest as deep as the asset does. A folder's own keys are
// optional: {} gives an empty folder named "other".
ItemCollector ReadFolder(const Engine::Json& folder) {
    ItemCollector read;
    if (JsonFields::Has(folder, "nameCollector")) read.nameCollector = JsonFields::String(folder, "nameCollector");
    if (JsonFields::Has(folder, "items")) {
        for (const Engine::Json& asset : JsonFields::Array(folder, "items")) {
            const std::string kind = JsonFields::String(asset, "kind");
            const auto factory = Kinds().find(kind);
            if (factory == Kinds().end()) throw JsonFieldError("unknown item kind \"" + kind + "\"");
            std::unique_ptr<ItemConfig> item = factory->second();
            item->ReadAsset(asset);
            read.items.push_back(std::move(item));
        }
    }
    if (JsonFields::Has(folder, "collectors"))
        for (const Engine::Json& sub : JsonFields::Array(folder, "collectors")) read.collectors.push_back(ReadFolder(sub));
    return read;
}

}  // namespace

ItemDatabase::~ItemDatabase() {
    // Destroying some other catalogue must leave the registered one in place.
    if (registered == this) registered = nullptr;
}

ItemDatabase* ItemDatabase::Instance() {
    if (registered) return registered;
    // A catalogue found this way is not registered, so the search runs again on each call until
    // Initialize registers one.
    if (ItemDatabase* loaded = DataAsset::FindFirst<ItemDatabase>()) return loaded;
    // The built-in catalogue lives until the process ends; it is tried once.
    static ItemDatabase* builtIn = LoadBuiltIn().release();
    // If a registered catalogue is destroyed later, a call that finds no loaded one registers this
    // same object again, without a second load.
    if (builtIn) registered = builtIn;
    return registered;
}

bool ItemDatabase::HasInstance() { return Instance() != nullptr; }

void ItemDatabase::Initialize(ItemDatabase* data) {
    if (!data) {
        Engine::Log::Error("[DATABASE] The {0} is null!", AssetName);
        return;
    }
    // Built before registering, so lookups do not meet a stale map. Ownership stays with the
    // caller, who must keep `data` alive while it is registered.
    data->BuildMap();
    registered = data;
}

IItemConfig* ItemDatabase::TryGetItem(std::int32_t id) {
    ItemDatabase* database = Instance();
    if (!database) return nullptr;
    const auto it = database->itemDictionary.find(id);
    return it == database->itemDictionary.end() ? nullptr : it->second;
}

bool ItemDatabase::Constains(std::int32_t id) { return TryGetItem(id) != nullptr; }

std::vector<IItemConfig*> ItemDatabase::GetAllItemConfig() {
    std::vector<IItemConfig*> all;
    if (ItemDatabase* database = Instance())
        for (const auto& [id, item] : database->itemDictionary) all.push_back(item);
    return all;
}

void ItemDatabase::Add(std::unique_ptr<ItemConfig> config) {
    // Only the last top-level folder is looked at: after "other", "cars" a second "other" is
    // appended. Growing the vector moves the folders, but the configurations keep their heap
    // addresses, so the map's pointers hold.
    if (collectors.empty() || collectors.back().nameCollector != "other") collectors.emplace_back();
    ItemConfig& added = *collectors.back().items.emplace_back(std::move(config));
    AddItem(added);
}

std::unique_ptr<ItemDatabase> ItemDatabase::FromJson(const Engine::Json& asset) {
    auto database = std::make_unique<ItemDatabase>();
    for (const Engine::Json& folder : JsonFields::Array(asset, "collectors")) database->collectors.push_back(ReadFolder(folder));
    database->BuildMap();
    return database;
}

std::unique_ptr<ItemDatabase> ItemDatabase::LoadBuiltIn() {
    std::unique_ptr<ItemDatabase> database = Vexor::Drivora2::AssetFields::LoadBuiltIn<ItemDatabase>(AssetName, "[DATABASE]", FromJson);
    if (!database) Engine::Log::Error("[DATABASE] The asset {0} no found! Require asset in Resources folder", AssetName);
    return database;
}

// Replaces the factory of a kind already known. Only catalogues read afterwards are affected, so
// register before the first Instance call that may load the built-in asset.
void ItemDatabase::RegisterKind(const std::string& kind, KindFactory factory) { Kinds()[kind] = std::move(factory); }

void ItemDatabase::BuildMap() {
    itemDictionary.clear();
    for (const ItemCollector& folder : collectors) AddFolder(folder, "");
}

void ItemDatabase::AddFolder(const ItemCollector& folder, const std::string& path) {
    const std::string folderPath = path + folder.nameCollector + "/";
    // The order decides which duplicate wins: if id 7 is in a folder and in its sub-folder, the
    // sub-folder's is added first and the folder's is ignored. Between siblings the earlier folder
    // wins.
    for (const ItemCollector& sub : folder.collectors) AddFolder(sub, folderPath);
    for (const std::unique_ptr<ItemConfig>& item : folder.items)
        if (item) AddItem(*item);
}

void ItemDatabase::AddItem(ItemConfig& item) { itemDictionary.try_emplace(item.id, &item); }

}  // namespace OtherModules::Inventory
