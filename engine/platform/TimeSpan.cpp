/*
 * Builds time spans from counts of days down to milliseconds and prints them as text. The From
 * methods share one conversion, which rounds to whole ticks and saturates where the count would
 * overflow. ToString splits the tick count into days, clock time and a fraction of a second.
 */
#include "engine/platform/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

namespace {

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    // Halves round away from zero.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // NaN fails both comparisons below and would reach the integer cast, which is undefined for
    // it. Infinities are caught by the limits.
    if (std::isnan(ticks)) return TimeSpan{};
    // 2^63 itself does not fit, so saturate just below it.
    constexpr double limit = 9223372036854774784.0;
    if (ticks >= limit) return TimeSpan{std::numeric_limits<std::int64_t>::max()};
    if (ticks <= -limit) return TimeSpan{std::numeric_limits<std::int64_t>::min()};
    return TimeSpan{static_cast<std::int64_t>(ticks)};
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the most negative span still prints.
    const bool negative = ticks < 0;
    const std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
    const auto perSecond = static_cast<std::uint64_t>(TicksPerSecond);
    const std::uint64_t days = t / perDay;
    // For a span of one day, one hour, one minute and one second this is 3661, and the text
    // becomes 1.01:01:01.
    const std::uint64_t secondsOfDay = t % perDay / perSecond;
    const std::uint64_t fraction = t % perSecond;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(secondsOfDay / 3600),
                       static_cast<unsigned long long>(secondsOfDay / 60 % 60), static_cast<unsigned long long>(secondsOfDay % 60));
    // The leading zeros keep each digit in its place: 5000 ticks print as .0005000. Whole seconds
    // get no fraction.
    if (fraction > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07llu", static_cast<unsigned long long>(fraction));
    return buffer;
}

}  // namespace Engine
