/*
 * Formats a colour as text; the buffer holds even four of the largest floats.
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace Engine {

std::string Color::ToString() const {
    char text[208];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return text;
}

}  // namespace Engine
