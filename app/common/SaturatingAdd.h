#pragma once
// Adding to saved counters whose values come from files: never past the type's range.
#include <concepts>
#include <limits>

namespace Vexor::Drivora2 {

/// a + b, held at the type's least or greatest value instead of overflowing.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace Vexor::Drivora2
