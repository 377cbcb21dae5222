#pragma once
// An item stack: an item id and an amount.
#include <cstdint>

namespace Vexor::Drivora2 {

class IItemConfig;

/// An amount of one item; its configuration is looked up in the catalogue when asked for.
struct ItemData {
    std::int32_t i = 0;  // item id
    std::int64_t a = 0;  // amount

    ItemData() = default;
    /// A stack of `amount` of `itemId`.
    ItemData(std::int32_t itemId, std::int64_t amount) : i(itemId), a(amount) {}
    /// The item's configuration, or nullptr when the catalogue does not know the id.
    IItemConfig* ItemConfig() const;
    bool operator==(const ItemData& other) const { return i == other.i && a == other.a; }
};

}  // namespace Vexor::Drivora2
