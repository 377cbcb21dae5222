#include "race/GameHelperUtilities.h"

#include <cmath>
#include <cstdint>

namespace Vexor::Drivora2 {

long long GameHelperUtilities::ShownTenths(float timeInSecond) {
    if (!(timeInSecond > 0.0f) || !std::isfinite(timeInSecond)) return -1;
    // Whole milliseconds, halves away from zero. Hours are not shown, so only the time within the
    // hour counts (which also keeps any finite time inside the integer).
    // (fmod gives back a time below the hour as it is.)
    const double seconds = static_cast<double>(timeInSecond);
    const double withinHour = seconds < 3600.0 ? seconds : std::fmod(seconds, 3600.0);
    const auto ms = static_cast<std::int64_t>(std::round(withinHour * 1000.0)) % 3600000;
    return ms / 100;
}

std::string GameHelperUtilities::FormatTime(float timeInSecond) {
    const long long tenthsInHour = ShownTenths(timeInSecond);
    if (tenthsInHour < 0) return "--:--:--";
    // "mm:ss:0t", written by hand: the race's clock shows it every frame.
    const int minutes = static_cast<int>(tenthsInHour / 600), seconds = static_cast<int>(tenthsInHour / 10 % 60);
    const int tenths = static_cast<int>(tenthsInHour % 10);
    const auto digit = [](int value) { return static_cast<char>('0' + value); };
    const char text[] = {digit(minutes / 10), digit(minutes % 10), ':', digit(seconds / 10), digit(seconds % 10), ':', '0', digit(tenths)};
    return std::string(text, sizeof text);
}

}  // namespace Vexor::Drivora2
