#pragma once
// The item catalogue: every item configuration of the game in folders, found by id.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DataAsset.h"
#include "items/ItemConfig.h"

namespace OtherModules::Inventory {

/// One folder of the catalogue: its items and its sub-folders.
class ItemCollector {
public:
    std::string nameCollector = "other";
    std::vector<std::unique_ptr<ItemConfig>> items;
    std::vector<ItemCollector> collectors;  // sub-folders

    /// The folder's name.
    const std::string& NameCollector() const { return nameCollector; }
    /// The folder's own items.
    const std::vector<std::unique_ptr<ItemConfig>>& Items() const { return items; }
    /// The sub-folders.
    const std::vector<ItemCollector>& Collectors() const { return collectors; }
};

/// The catalogue asset. Its map is built depth-first, sub-folders before a folder's own items,
/// and the first configuration of an id wins.
class ItemDatabase : public Vexor::Lib::DataAsset {
public:
    /// No item.
    static constexpr std::int32_t NoneId = 0;
    /// The name of the built-in asset.
    static constexpr const char* AssetName = "ItemDatabase";

    /// Makes an empty configuration of one kind (its ReadAsset then reads the authored fields).
    using KindFactory = std::function<std::unique_ptr<ItemConfig>()>;

    /// The top-level folders.
    std::vector<ItemCollector> collectors;

    ItemDatabase() = default;
    /// A registered catalogue is no longer the registered one.
    ~ItemDatabase() override;

    /// The catalogue: the one registered, else a loaded one, else the built-in asset loaded on
    /// first use (a missing or unreadable asset is logged once and there is no catalogue).
    static ItemDatabase* Instance();
    /// True when a catalogue is there.
    static bool HasInstance();
    /// Registers a catalogue and builds its map; nullptr logs "[DATABASE] The ItemDatabase is null!".
    static void Initialize(ItemDatabase* data);
    /// The configuration of `id`, or nullptr (also without a catalogue).
    static IItemConfig* TryGetItem(std::int32_t id);
    /// True when the catalogue holds `id`.
    static bool Constains(std::int32_t id);
    /// Every configuration, in id order.
    static std::vector<IItemConfig*> GetAllItemConfig();
    /// Always 0.
    static int GetCount() { return 0; }

    /// Adds a configuration to a catalogue built in code (folder "other"); an id already held
    /// keeps its first configuration.
    void Add(std::unique_ptr<ItemConfig> config);

    /// Reads a catalogue asset: {"collectors": [{"nameCollector", "items": [{"kind", ...}],
    /// "collectors": [...]}]}. Throws Vexor::Drivora2::JsonFieldError on a malformed asset or
    /// an unknown kind.
    static std::unique_ptr<ItemDatabase> FromJson(const Engine::Json& asset);
    /// The built-in asset "ItemDatabase" (resources/ItemDatabase.json in the content folder), or
    /// nullptr with the error "[DATABASE] The asset ItemDatabase no found! Require asset in
    /// Resources folder" (a malformed asset's fault is logged before).
    static std::unique_ptr<ItemDatabase> LoadBuiltIn();
    /// Makes the kind named `kind` readable from content (the kinds of this folder are known).
    static void RegisterKind(const std::string& kind, KindFactory factory);

private:
    void BuildMap();
    void AddFolder(const ItemCollector& folder, const std::string& path);
    void AddItem(ItemConfig& item);

    std::map<std::int32_t, ItemConfig*> itemDictionary;
};

}  // namespace OtherModules::Inventory
