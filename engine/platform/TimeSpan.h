#pragma once
// A length of time in 100-nanosecond ticks.
#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

/// A signed duration counted in ticks of 100 ns.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    /// A span of exactly `ticks`.
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }
    /// A span of days (rounded to the nearest tick, saturating).
    static TimeSpan FromDays(double days);
    /// A span of hours.
    static TimeSpan FromHours(double hours);
    /// A span of minutes.
    static TimeSpan FromMinutes(double minutes);
    /// A span of seconds.
    static TimeSpan FromSeconds(double seconds);
    /// A span of milliseconds.
    static TimeSpan FromMilliseconds(double milliseconds);

    /// Whole days.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    /// Hours within the day (-23..23).
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    /// Minutes within the hour.
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    /// Seconds within the minute.
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    /// Milliseconds within the second.
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    /// The span in days, with fraction.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    /// The span in hours, with fraction.
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    /// The span in minutes, with fraction.
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    /// The span in seconds, with fraction.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    /// The span in milliseconds, with fraction.
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    /// The opposite span.
    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    /// Sum of two spans.
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    /// Difference of two spans.
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    /// Adds a span.
    constexpr TimeSpan& operator+=(TimeSpan o) {
        ticks += o.ticks;
        return *this;
    }
    /// Subtracts a span.
    constexpr TimeSpan& operator-=(TimeSpan o) {
        ticks -= o.ticks;
        return *this;
    }
    /// Spans compare by length.
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace Engine
