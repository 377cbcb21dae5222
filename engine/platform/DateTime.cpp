/*
 * Turns calendar fields, clock readings and text into ticks since 0001-01-01, and back again. Two
 * day-count helpers carry the calendar arithmetic, TryCreate checks fields before using them, and
 * FromTicks clamps to the calendar, which keeps results between 0 and MaxTicks. A DateTime stores
 * only ticks and a kind, so conversions between UTC and local time look the offset up again for
 * the moment in question. Two function statics, one for the zone offset and one for the clock, let
 * tests replace what the system reports, and hold until set again.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/platform/Log.h"

namespace Engine {

namespace {

// The same distance in ticks and in days, so the two must agree: 719,162 days of 864,000,000,000
// ticks each.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t DaysFrom0001To1970 = 719'162;

// Empty means the system zone is used. Being a function static, it is built on first use, so
// static initialisers elsewhere can call it too.
std::optional<TimeSpan>& LocalOffsetOverride() {
    static std::optional<TimeSpan> offset;
    return offset;
}

/// The device clock as tests set it: a fixed time, and a shift of whatever the clock reads.
struct DeviceClockOverride {
    // Replaces only the system reading; offsetTicks is still added on top, so both overrides can
    // be in force together.
    std::optional<std::int64_t> fixedTicks;
    std::int64_t offsetTicks = 0;
};
DeviceClockOverride& ClockOverride() {
    static DeviceClockOverride clock;
    return clock;
}

// Days since 0001-01-01 of a valid date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // Eras are 400-year blocks of 146,097 days, after which the leap pattern repeats. Negative
    // years are moved down first because division truncates toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // From March the month lengths repeat as 31, 30, 31, 30, 31, which is 153 days per five
    // months. January is month 10 of that year, so 1 January gives (1530 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 0001-01-01 the era is 0 and doe
    // is 306, so the result is 306 - 719468 + 719162 = 0.
    return era * 146097 + doe - 719468 + DaysFrom0001To1970;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, using the same March-based years and eras. Day 0 gives z = 306,
// year of era 0 and mp 10, which turns back into 1 January; the year then goes up by one, to 1.
Civil CivilFromDays(std::int64_t daysSince0001) {
    const std::int64_t z = daysSince0001 - DaysFrom0001To1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days passed so far out of doe so that a plain division by 365 finds the year.
    // The last term keeps day 146,096, the leap day ending the era, in year 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

std::int64_t Clamp(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

// The test override wins over the system zone. If the system cannot convert the time, a default
// TimeSpan is returned instead of an error.
TimeSpan OffsetAtUtc(std::int64_t utcTicks) {
    if (LocalOffsetOverride()) return *LocalOffsetOverride();
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    return TimeSpan{static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond};
}

// The offset in force at a local wall-clock time: guess with the offset at
// the same digits read as UTC, then correct once (enough around DST changes).
TimeSpan OffsetAtLocal(std::int64_t localTicks) {
    // With a change from +01:00 to +02:00 at 01:00 UTC, local 01:30 first guesses +02:00; the
    // second look, at 23:30 UTC, finds the right +01:00. The clamp is for times within an offset
    // of the calendar's ends.
    const TimeSpan guess = OffsetAtUtc(localTicks);
    return OffsetAtUtc(Clamp(localTicks - guess.ticks));
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
    // The length is checked before any character is read, and `pos` moves only on success. `value`
    // may hold a partial number after a failure.
    if (pos + width > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    const auto made = millisecond >= 0 && millisecond <= 999
                          ? TryCreate(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond, kind)
                          : std::nullopt;
    if (!made) {
        Log::Error("Invalid date {0}-{1}-{2} {3}:{4}:{5}.{6}", year, month, day, hour, minute, second, millisecond);
        // The ticks keep their default of 0, but the requested kind is kept even for an invalid
        // date.
        this->kind = kind;
        return;
    }
    *this = *made;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                                            DateTimeKind kind) {
    // The month is tested before DaysInMonth is called, and second 60 is refused, so leap seconds
    // cannot be stored. Fields that pass cannot exceed MaxTicks, so no clamp is needed below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond)
        return std::nullopt;
    DateTime result;
    result.ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                   minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    result.kind = kind;
    return result;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    DateTime result;
    result.ticks = Clamp(ticks);
    result.kind = kind;
    return result;
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const DeviceClockOverride& clock = ClockOverride();
    // A fixed time is still shifted by the test offset, and FromTicks clamps the sum.
    if (clock.fixedTicks) return FromTicks(*clock.fixedTicks + clock.offsetTicks, DateTimeKind::Utc);
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return FromTicks(UnixEpochTicks + sinceEpoch.count() + clock.offsetTicks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UnixEpoch() { return FromTicks(UnixEpochTicks, DateTimeKind::Utc); }

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Seconds beyond the calendar saturate at its ends instead of overflowing the ticks.
    constexpr std::int64_t limit = MaxTicks / TimeSpan::TicksPerSecond;
    // The clamp keeps the product within MaxTicks either way, so it cannot overflow; operator+
    // then does the actual saturating at year 1 or 9999.
    return UnixEpoch() + TimeSpan::FromTicks(std::clamp(seconds, -limit, limit) * TimeSpan::TicksPerSecond);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 for a bad month also protects the array index below.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).day; }
int DateTime::Hour() const { return TimeOfDay().Hours(); }
int DateTime::Minute() const { return TimeOfDay().Minutes(); }
int DateTime::Second() const { return TimeOfDay().Seconds(); }
int DateTime::Millisecond() const { return TimeOfDay().Milliseconds(); }

// The added 1 lines day 0 up with Monday in a Sunday-first enum. Day 719,162 (1970-01-01) gives
// 719,163 % 7 = 4, Thursday.
Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // Local digits do not say which offset applied, so it is worked out from them. Near the
    // calendar's ends the result is clamped.
    return FromTicks(ticks - OffsetAtLocal(ticks).ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return FromTicks(ticks + OffsetAtUtc(ticks).ticks, DateTimeKind::Local);
}

void DateTime::SetLocalOffsetForTests(std::optional<TimeSpan> offset) { LocalOffsetOverride() = offset; }
void DateTime::SetUtcNowForTests(std::optional<DateTime> fixed) {
    // Only the ticks are kept; the kind of `fixed` is not looked at.
    ClockOverride().fixedTicks = fixed ? std::optional<std::int64_t>(fixed->ticks) : std::nullopt;
}
void DateTime::SetClockOffsetForTests(TimeSpan offset) { ClockOverride().offsetTicks = offset.ticks; }

namespace {
// Appends `value` (not negative) zero-padded to at least `width` digits, as printf's "%0*d"
// writes it; the saves write several dates each, and printf's parsing is most of their cost.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    // Holds the 19 digits of the largest 64-bit value. Digits come out lowest first and are
    // appended in reverse; the do loop makes 0 give one digit.
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    out.append(width > count ? static_cast<std::size_t>(width - count) : 0, '0');
    while (count > 0) out += digits[--count];
}
}  // namespace

std::string DateTime::ToRoundTripString() const {
    const Civil date = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    std::string out;
    out.reserve(34);
    AppendDigits(out, date.year, 4);
    out += '-';
    AppendDigits(out, date.month, 2);
    out += '-';
    AppendDigits(out, date.day, 2);
    out += 'T';
    AppendDigits(out, Hour(), 2);
    out += ':';
    AppendDigits(out, Minute(), 2);
    out += ':';
    AppendDigits(out, Second(), 2);
    if (std::int64_t fraction = ticks % TimeSpan::TicksPerSecond; fraction != 0) {
        // Seven digits with the trailing zeros left out.
        int width = 7;
        // Ends because the fraction is not zero here. 50,000 ticks (5 ms) lose four zeros, leaving
        // 5 with width 3, written as ".005".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        out += '.';
        AppendDigits(out, fraction, width);
    }
    if (kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind == DateTimeKind::Local) {
        const std::int64_t minutes = OffsetAtLocal(ticks).ticks / TimeSpan::TicksPerMinute;
        // The sign is written apart from the hours, so that -30 minutes gives "-00:30" and does
        // not lose it.
        const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
        out += minutes < 0 ? '-' : '+';
        AppendDigits(out, magnitude / 60, 2);
        out += ':';
        AppendDigits(out, magnitude % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseRoundTrip(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') || !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, minute) || !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return std::nullopt;

    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // More than seven digits would be finer than a tick, so they are refused, not rounded.
            if (++count > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" becomes 5,000,000.
        for (int i = count; i < 7; ++i) fraction *= 10;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    std::optional<TimeSpan> offset;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
        kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos++] == '-';
        int offsetHours, offsetMinutes;
        if (!Digits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !Digits(text, pos, 2, offsetMinutes) || offsetHours > 14 ||
            offsetMinutes > 59)
            return std::nullopt;
        const std::int64_t span = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
        offset = TimeSpan{negative ? -span : span};
    }
    // Anything left after the zone part makes the whole text malformed.
    if (pos != text.size()) return std::nullopt;

    auto result = TryCreate(year, month, day, hour, minute, second, fraction, kind);
    if (!result || !offset) return result;
    // The digits were read as the sender's wall clock, so the offset is taken off to get UTC. An
    // instant outside the calendar is refused here, since FromTicks would silently clamp it.
    const std::int64_t utc = result->ticks - offset->ticks;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    // The result is in this device's zone: 12:00 with +02:00 reads as 15:00 on a device at +05:00.
    return FromTicks(utc, DateTimeKind::Utc).ToLocalTime();
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Saturate at the ends of the calendar instead of overflowing.
    if (span.ticks > MaxTicks - ticks) return FromTicks(MaxTicks, kind);
    // Both bounds are tested before adding; they cannot overflow themselves while ticks is within
    // 0 and MaxTicks.
    if (span.ticks < -ticks) return FromTicks(0, kind);
    return FromTicks(ticks + span.ticks, kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // INT64_MIN has no positive counterpart to negate to; taking it away means moving forward past
    // the calendar's end.
    if (span.ticks == INT64_MIN) return FromTicks(MaxTicks, kind);
    return *this + TimeSpan{-span.ticks};
}

}  // namespace Engine
