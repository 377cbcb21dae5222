#pragma once
// Typed access to the key-value preference store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/EnumNames.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TimeSpan.h"

namespace Vexor::Lib::Common {

/// Booleans as the integers 1 and 0, enumerations by member name, date-times in round-trip
/// text, time spans in their standard text and unsigned integers in decimal text. A missing
/// or unreadable entry gives the fallback.
class PlayerPrefExtension {
public:
    static void SetBool(std::string_view key, bool value) { Engine::Preferences::SetInt(key, value ? 1 : 0); }
    /// True only when the stored integer is 1; the fallback for a missing key.
    static bool GetBool(std::string_view key, bool fallback = false) {
        return Engine::Preferences::HasKey(key) ? Engine::Preferences::GetInt(key) == 1 : fallback;
    }
    /// Stores the member's name.
    template <typename E>
    static void SetEnum(std::string_view key, E value) {
        Engine::Preferences::SetString(key, Vexor::Utilities::EnumName(value));
    }
    static void SetDateTime(std::string_view key, const Engine::DateTime& value) {
        Engine::Preferences::SetString(key, value.ToRoundTripString());
    }
    static Engine::DateTime GetDateTime(std::string_view key, const Engine::DateTime& fallback = {});
    static void SetTimeSpan(std::string_view key, const Engine::TimeSpan& value) { Engine::Preferences::SetString(key, value.ToString()); }
    static Engine::TimeSpan GetTimeSpan(std::string_view key, const Engine::TimeSpan& fallback = {});
    static void SetUInt(std::string_view key, std::uint32_t value) { Engine::Preferences::SetString(key, std::to_string(value)); }
    static std::uint32_t GetUInt(std::string_view key, std::uint32_t fallback = 0);
    static void SetULong(std::string_view key, std::uint64_t value) { Engine::Preferences::SetString(key, std::to_string(value)); }
    static std::uint64_t GetULong(std::string_view key, std::uint64_t fallback = 0);
    /// A decimal text as an unsigned integer, or nullopt when it is none or does not fit.
    static std::optional<std::uint32_t> ToUInt(std::string_view text);
    static std::optional<std::uint64_t> ToULong(std::string_view text);
    /// The standard text of a time span ("[-][d.]hh:mm:ss[.fffffff]"), or nullopt.
    static std::optional<Engine::TimeSpan> ParseTimeSpan(std::string_view text);
};

}  // namespace Vexor::Lib::Common
