/*
 * Formats a Vector2 as two-decimal text.
 */
#include "engine/math/Vector2.h"

#include <cstdio>

namespace Engine {

std::string Vector2::ToString() const {
    // Two floats at -FLT_MAX need 91 bytes.
    char text[112];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", x, y);
    return text;
}

}  // namespace Engine
