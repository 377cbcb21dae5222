#pragma once
// Item ids with a meaning of their own.
#include <cstdint>

namespace Vexor::Drivora2 {

/// The currencies and the box keys.
struct ItemIds {
    static constexpr std::int32_t Cash = 10101;
    static constexpr std::int32_t Diamond = 10102;
    static constexpr std::int32_t BoxKey = 10103;
};

}  // namespace Vexor::Drivora2
