#pragma once
// An item id and an amount, as the configuration assets of this folder hold rewards.
#include <cstdint>

namespace Vexor::Drivora2 {

/// An amount of one item; the item folder, above this one, reads it as its ItemData.
struct ItemStack {
    std::int32_t i = 0;  // item id
    std::int64_t a = 0;  // amount
    bool operator==(const ItemStack&) const = default;

    /// Saved as {"i", "a"}.
    static void Fields(auto& self, auto&& field) {
        field("i", self.i);
        field("a", self.a);
    }
};

}  // namespace Vexor::Drivora2
