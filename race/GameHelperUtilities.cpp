#include "race/GameHelperUtilities.h"

#include <cmath>
#include <cstdint>

namespace Vexor::Drivora2 {

std::string GameHelperUtilities::FormatTime(float timeInSecond) {
    if (!(timeInSecond > 0.0f) || !std::isfinite(timeInSecond)) return "--:--:--";
    // Whole milliseconds, halves away from zero. Hours are not shown, so only the time within the
    // hour counts (which also keeps any finite time inside the integer).
    const double withinHour = std::fmod(static_cast<double>(timeInSecond), 3600.0);
    const auto ms = static_cast<std::int64_t>(std::round(withinHour * 1000.0)) % 3600000;
    // "mm:ss:0t", written by hand: the race's clock shows it every frame.
    const int minutes = static_cast<int>(ms / 60000), seconds = static_cast<int>(ms / 1000 % 60);
    const int tenths = static_cast<int>(ms % 1000 / 100);
    const auto digit = [](int value) { return static_cast<char>('0' + value); };
    const char text[] = {digit(minutes / 10), digit(minutes % 10), ':', digit(seconds / 10), digit(seconds % 10), ':', '0', digit(tenths)};
    return std::string(text, sizeof text);
}

}  // namespace Vexor::Drivora2
