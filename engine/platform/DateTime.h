#pragma once
// Calendar dates and times in 100-nanosecond ticks since 0001-01-01 00:00:00.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/TimeSpan.h"

namespace Engine {

/// Whether a DateTime is in UTC, in the local time zone, or not said.
enum class DateTimeKind { Unspecified, Utc, Local };

/// Day of the week, Sunday first.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A point in time of the proleptic Gregorian calendar, years 1 to 9999.
struct DateTime {
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    /// 0001-01-01 00:00:00, Unspecified.
    constexpr DateTime() = default;
    /// A date and time; invalid fields log an error and give 0001-01-01.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A date and time with milliseconds; invalid fields log an error and give 0001-01-01.
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// A date and time, or nullopt when a field is out of range.
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                                             DateTimeKind kind);
    /// The time `ticks` after 0001-01-01 (clamped to the valid range).
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// The current time in UTC.
    static DateTime UtcNow();
    /// The current local time.
    static DateTime Now();
    /// 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch();
    /// The UTC time `seconds` after 1970-01-01 00:00:00, saturating at the ends of the calendar.
    static DateTime FromUnixSeconds(std::int64_t seconds);

    /// True for leap years of the Gregorian calendar.
    static bool IsLeapYear(int year);
    /// Days in a month (0 for an invalid month).
    static int DaysInMonth(int year, int month);

    /// Calendar year (1..9999).
    int Year() const;
    /// Month (1..12).
    int Month() const;
    /// Day of the month (1..31).
    int Day() const;
    /// Hour (0..23).
    int Hour() const;
    /// Minute (0..59).
    int Minute() const;
    /// Second (0..59).
    int Second() const;
    /// Millisecond (0..999).
    int Millisecond() const;
    /// Day of the week.
    Engine::DayOfWeek DayOfWeek() const;
    /// Day of the year (1..366).
    int DayOfYear() const;
    /// The time of day as a span since midnight.
    TimeSpan TimeOfDay() const { return TimeSpan{ticks % TimeSpan::TicksPerDay}; }
    /// Whole seconds from the Unix epoch to this clock value, truncated toward zero (the kind is not looked at).
    std::int64_t UnixSeconds() const { return (ticks - UnixEpoch().ticks) / TimeSpan::TicksPerSecond; }

    /// The same instant in UTC (Unspecified counts as local).
    DateTime ToUniversalTime() const;
    /// The same instant in local time (Unspecified counts as UTC).
    DateTime ToLocalTime() const;
    /// Replaces the system time zone offset (nullopt goes back to the system).
    static void SetLocalOffsetForTests(std::optional<TimeSpan> offset);
    /// Makes the device clock (UtcNow and Now) stand at `fixed`, a UTC time (nullopt goes back to the system clock).
    static void SetUtcNowForTests(std::optional<DateTime> fixed);
    /// Moves the device clock by `offset`, as a player who sets the phone's clock would (zero removes it).
    static void SetClockOffsetForTests(TimeSpan offset);

    /// "yyyy-MM-ddTHH:mm:ss[.fffffff]" then "Z" (UTC), "+hh:mm" (local) or nothing; trailing fraction zeros cut.
    std::string ToRoundTripString() const;
    /// Reads what ToRoundTripString writes; an offset gives a Local time. nullopt on any malformed or out-of-range field.
    static std::optional<DateTime> TryParseRoundTrip(std::string_view text);
    /// Same as ToRoundTripString.
    std::string ToString() const { return ToRoundTripString(); }

    /// The time a span later (same kind), saturating at the ends of the calendar.
    DateTime operator+(TimeSpan span) const;
    /// The time a span earlier (same kind), saturating at the ends of the calendar.
    DateTime operator-(TimeSpan span) const;
    /// The span between two times (kinds are not converted).
    TimeSpan operator-(const DateTime& other) const { return TimeSpan{ticks - other.ticks}; }
    /// Moves the time a span later.
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    /// Moves the time a span earlier.
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    /// Times compare by ticks only, whatever their kind.
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    /// Times order by ticks only, whatever their kind.
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
};

}  // namespace Engine
