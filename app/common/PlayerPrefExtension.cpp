/*
 * Turns the texts held in the preference store back into date-times, time spans and unsigned
 * integers. Each getter fetches its text, takes an empty one as no entry and hands the rest to a
 * parser that gives nullopt for what it can't read, which becomes the caller's fallback. The
 * unsigned getters share one routine that also logs a warning; the date-time and time-span getters
 * fall back silently.
 */
#include "app/common/PlayerPrefExtension.h"

#include <charconv>
#include <limits>

#include "engine/platform/Log.h"

namespace Vexor::Lib::Common {
namespace {

/// The whole text as an unsigned number, or nullopt.
std::optional<std::uint64_t> Digits(std::string_view text) {
    std::uint64_t value = 0;
    // For an unsigned type from_chars accepts no sign or leading space and stops at the first
    // other character, so the end check is what refuses "12a". A number past 64 bits comes back as
    // an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// `parse` brings the range check of T, so a well-formed number that is too large also ends in the
// warning and the fallback.
template <typename T>
T ReadUnsigned(std::string_view key, T fallback, std::optional<T> (*parse)(std::string_view)) {
    const std::string text = Engine::Preferences::GetString(key);
    if (text.empty()) return fallback;
    if (const std::optional<T> value = parse(text)) return *value;
    Engine::Log::Warning("[PlayerPref] \"{0}\" holds no unsigned number: {1}", key, text);
    return fallback;
}

}  // namespace

Engine::DateTime PlayerPrefExtension::GetDateTime(std::string_view key, const Engine::DateTime& fallback) {
    const std::string text = Engine::Preferences::GetString(key);
    if (text.empty()) return fallback;
    return Engine::DateTime::TryParseRoundTrip(text).value_or(fallback);
}

Engine::TimeSpan PlayerPrefExtension::GetTimeSpan(std::string_view key, const Engine::TimeSpan& fallback) {
    const std::string text = Engine::Preferences::GetString(key);
    if (text.empty()) return fallback;
    return ParseTimeSpan(text).value_or(fallback);
}

std::uint32_t PlayerPrefExtension::GetUInt(std::string_view key, std::uint32_t fallback) {
    return ReadUnsigned<std::uint32_t>(key, fallback, &ToUInt);
}

std::uint64_t PlayerPrefExtension::GetULong(std::string_view key, std::uint64_t fallback) {
    return ReadUnsigned<std::uint64_t>(key, fallback, &ToULong);
}

std::optional<std::uint32_t> PlayerPrefExtension::ToUInt(std::string_view text) {
    const std::optional<std::uint64_t> value = Digits(text);
    // Checked in 64 bits before the cast, so 4294967296 gives nullopt instead of wrapping to 0.
    if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint64_t> PlayerPrefExtension::ToULong(std::string_view text) { return Digits(text); }

std::optional<Engine::TimeSpan> PlayerPrefExtension::ParseTimeSpan(std::string_view text) {
    const bool negative = text.starts_with('-');
    // Digits refuses a sign, so it is taken off here and applied to the finished sum.
    if (negative) text.remove_prefix(1);
    std::uint64_t days = 0;
    const std::size_t firstColon = text.find(':');
    const std::size_t dayDot = text.find('.');
    // A dot before the first colon ends the day count, a later one starts the fraction:
    // "1.02:03:04.5" gives 1 day and leaves "02:03:04.5".
    if (dayDot != std::string_view::npos && dayDot < firstColon) {
        const std::optional<std::uint64_t> d = Digits(text.substr(0, dayDot));
        if (!d) return std::nullopt;
        days = *d;
        text.remove_prefix(dayDot + 1);
    }
    std::uint64_t fraction = 0;
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        std::string_view digits = text.substr(dot + 1);
        if (digits.empty() || digits.size() > 7) return std::nullopt;
        const std::optional<std::uint64_t> f = Digits(digits);
        if (!f) return std::nullopt;
        fraction = *f;
        // Pads on the right to seven digits, so "5" becomes 5000000 ticks and "05" becomes 500000.
        for (std::size_t i = digits.size(); i < 7; ++i) fraction *= 10;
        text = text.substr(0, dot);
    }
    // Exactly hh:mm:ss must be left, which also keeps the substr positions below in range;
    // "1:02:03" is refused.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    const auto h = Digits(text.substr(0, 2)), m = Digits(text.substr(3, 2)), s = Digits(text.substr(6, 2));
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    const std::uint64_t seconds = *h * 3600 + *m * 60 + *s;
    // One day less than 64 bits can hold leaves room for the time of day and the fraction, so the
    // sum below can't overflow.
    constexpr std::uint64_t kMaxDays =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / Engine::TimeSpan::TicksPerDay) - 1;
    if (days > kMaxDays) return std::nullopt;
    const std::int64_t ticks = static_cast<std::int64_t>(days) * Engine::TimeSpan::TicksPerDay +
                               static_cast<std::int64_t>(seconds) * Engine::TimeSpan::TicksPerSecond + static_cast<std::int64_t>(fraction);
    return Engine::TimeSpan{negative ? -ticks : ticks};
}

}  // namespace Vexor::Lib::Common
