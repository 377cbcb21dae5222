#include "items/ItemData.h"

#include <cmath>

#include "app/common/JsonFields.h"
#include "engine/platform/Format.h"
#include "items/ItemConfig.h"
#include "items/ItemDatabase.h"

namespace OtherModules::Inventory {

using Vexor::Drivora2::JsonFields;

const ItemData ItemData::Empty;

IItemConfig* ItemData::ItemConfig() const { return ItemDatabase::TryGetItem(i); }

std::string ItemData::Name() const {
    const IItemConfig* config = ItemConfig();
    return config ? config->Name() : std::string();
}

std::string ItemData::Description() const {
    const IItemConfig* config = ItemConfig();
    return config ? config->Description() : std::string();
}

std::string ItemData::Icon() const {
    const IItemConfig* config = ItemConfig();
    return config ? config->Icon() : std::string();
}

std::string ItemData::ToString() const { return Engine::Format("{0} - {1}", Name(), a); }

std::string ItemData::ToShortString() const { return Engine::Format("{0}{1}", i, a); }

void ItemData::Stack(std::int64_t amount) { a += amount; }

void ItemData::Destack(std::int64_t amount) { a = a > amount ? a - amount : 0; }

std::vector<ItemData> ItemData::Claim(bool withNotify, const std::string& position) const {
    IItemConfig* config = ItemConfig();
    return config ? config->Claim(a, withNotify, position) : std::vector<ItemData>{};
}

void ItemData::Claim(float multi, bool withNotify, const std::string& position) const {
    IItemConfig* config = ItemConfig();
    if (!config) return;
    // nearbyint rounds halves to even in the default rounding mode.
    config->Claim(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(a) * multi)), withNotify, position);
}

void ItemData::Remove(bool withNotify) const {
    if (IItemConfig* config = ItemConfig()) config->Remove(a, withNotify);
}

Engine::Json ItemData::ToJson() const { return {{"i", i}, {"a", a}}; }

ItemData ItemData::FromJson(const Engine::Json& value) { return {JsonFields::Int(value, "i"), JsonFields::Long(value, "a")}; }

std::vector<ItemData>& ItemDataExtension::AddItem(std::vector<ItemData>& list, const ItemData& item) {
    for (ItemData& entry : list) {
        if (entry.i != item.i) continue;
        entry.a += item.a;
        return list;
    }
    list.emplace_back(item.i, item.a);
    return list;
}

std::vector<ItemData>& ItemDataExtension::AddRangeItem(std::vector<ItemData>& list, const std::vector<ItemData>& newItems) {
    for (const ItemData& item : newItems) AddItem(list, item);
    return list;
}

}  // namespace OtherModules::Inventory
