#pragma once
// Item ids with a meaning of their own.
#include <cstdint>

namespace Vexor::Drivora2 {

/// The currency items.
struct ItemIds {
    static constexpr std::int32_t Cash = 10101;
    static constexpr std::int32_t Diamond = 10102;
};

}  // namespace Vexor::Drivora2
