/*
 * Rounds a float through its shortest decimal text to a double, so 0.1f is sent as 0.1; NaN and
 * infinities become null.
 */
#include "backend/connection/WSRequestBodies.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Vexor::Drivora2::detail {

Engine::Json BodyValue(float v) {
    if (!std::isfinite(v)) return nullptr;
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, v);
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace Vexor::Drivora2::detail
