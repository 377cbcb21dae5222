#pragma once
// Private to core: writing numbers with a culture's separators.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/Culture.h"

namespace Vexor::Lib::NumberText {

/// The whole number with group separators every three digits ("N0").
std::string Grouped(std::int64_t value, const Culture& culture);
/// value × 10^shift, rounded to the nearest at `decimals` digits (ties to even, on the exact
/// binary value), with group separators ("N2" is Fixed(v, 2, 0, c); percent shifts by 2).
std::string Fixed(double value, int decimals, int shift, const Culture& culture);

}  // namespace Vexor::Lib::NumberText
