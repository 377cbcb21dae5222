/*
 * Formats byte channels as decimal text; the longest result, 24 characters, fits the buffer.
 */
#include "engine/math/Color32.h"

#include <cstdio>

namespace Engine {

std::string Color32::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "RGBA(%u, %u, %u, %u)", unsigned{r}, unsigned{g}, unsigned{b}, unsigned{a});
    return text;
}

}  // namespace Engine
