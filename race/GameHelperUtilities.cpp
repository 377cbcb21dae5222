#include "race/GameHelperUtilities.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Vexor::Drivora2 {

std::string GameHelperUtilities::FormatTime(float timeInSecond) {
    if (!(timeInSecond > 0.0f) || !std::isfinite(timeInSecond)) return "--:--:--";
    // Whole milliseconds, halves away from zero. Hours are not shown, so only the time within the
    // hour counts (which also keeps any finite time inside the integer).
    const double withinHour = std::fmod(static_cast<double>(timeInSecond), 3600.0);
    const auto ms = static_cast<std::int64_t>(std::round(withinHour * 1000.0)) % 3600000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:0%d", static_cast<int>(ms / 60000), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms % 1000 / 100));
    return text;
}

}  // namespace Vexor::Drivora2
