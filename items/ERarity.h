#pragma once
// The rarity scale shared by equipment, blueprints, boxes and item cells.
#include <cstdint>

/// How rare an item is; the backend names it by member name.
enum class ERarity : std::int32_t { None = 0, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5 };
