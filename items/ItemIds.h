#pragma once
// Item ids with a meaning of their own; every other id comes from the content, and a car's
// item id is its car id.
#include <cstdint>

namespace Vexor::Drivora2 {

/// The item ids the code relies on.
struct ItemIds {
    static constexpr std::int32_t Cash = 10101;
    static constexpr std::int32_t Diamond = 10102;
    static constexpr std::int32_t Key = 10103;       // box keys
    static constexpr std::int32_t Envelope = 10104;  // the live-event currency
    static constexpr std::int32_t Metal = 10201;     // builds rims and wings
    static constexpr std::int32_t Paint = 10212;     // applies patterns and decals
    static constexpr std::int32_t XPCard = 10213;    // experience cards
};

}  // namespace Vexor::Drivora2
