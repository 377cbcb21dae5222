#include "items/ItemDatabase.h"

namespace Vexor::Drivora2 {

void ItemDatabase::Add(std::unique_ptr<IItemConfig> config) {
    const std::int32_t id = config->Id();
    items[id] = std::move(config);
}

IItemConfig* ItemDatabase::TryGetItem(std::int32_t id) {
    ItemDatabase* database = Instance();
    if (!database) return nullptr;
    const auto it = database->items.find(id);
    return it == database->items.end() ? nullptr : it->second.get();
}

}  // namespace Vexor::Drivora2
