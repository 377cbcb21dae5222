/*
 * Formats a four-component vector as text through a fixed-size local buffer.
 */
#include "engine/math/Vector4.h"

#include <cstdio>

namespace Engine {

std::string Vector4::ToString() const {
    char text[208];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
    return text;
}

}  // namespace Engine
