/*
 * Formats a Rect as text with two decimals.
 */
#include "engine/math/Rect.h"

#include <cstdio>

namespace Engine {

std::string Rect::ToString() const {
    // Holds even four 43-character floats such as -FLT_MAX.
    char text[224];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width, height);
    return text;
}

}  // namespace Engine
