#pragma once
// The device clock as Unix seconds and as local day and time texts.
#include <cstdint>
#include <string>

/// Readings of the device clock.
class TimeUtils {
public:
    /// Whole seconds from the Unix epoch to now (UTC), truncated.
    static std::int64_t GetUnixTime();
    /// The local day of the week, Sunday 0 to Saturday 6.
    static int GetCurrentDayNumber();
    /// The English name of the local day of the week, "Sunday" to "Saturday".
    static std::string GetCurrentDayName();
    /// The local time as "HH:mm" (24-hour).
    static std::string GetCurrentTime();
};
