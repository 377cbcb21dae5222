#pragma once
// The item catalogue: every item id the game knows, with its configuration.
#include <cstdint>
#include <map>
#include <memory>

#include "core/base/SingletonDataAsset.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

/// The catalogue asset; the first loaded one is the game's.
class ItemDatabase : public Vexor::Lib::SingletonDataAsset<ItemDatabase> {
public:
    /// Adds (or replaces) the configuration of its id.
    void Add(std::unique_ptr<IItemConfig> config);
    /// The configuration of `id` in the loaded catalogue, or nullptr (also when none is loaded).
    static IItemConfig* TryGetItem(std::int32_t id);

private:
    std::map<std::int32_t, std::unique_ptr<IItemConfig>> items;
};

}  // namespace Vexor::Drivora2
