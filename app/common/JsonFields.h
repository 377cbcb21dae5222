#pragma once
// Strict reading of the keys a record or a backend reply handler relies on.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/base/EnumNames.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// A key that is relied on is missing, or holds a value of another kind or out of range.
class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads keys of a JSON object, or a value itself; each read throws JsonFieldError when the
/// object is not an object, the key is absent, or the value is of another kind or does not fit.
class JsonFields {
public:
    /// True when `object` is an object holding `key` (a null value counts as held).
    static bool Has(const Engine::Json& object, std::string_view key);
    /// The value of `key`, whatever its kind.
    static const Engine::Json& At(const Engine::Json& object, std::string_view key);
    /// A JSON integer that fits 64 bits.
    static std::int64_t Long(const Engine::Json& object, std::string_view key);
    /// A JSON integer that fits 32 bits.
    static std::int32_t Int(const Engine::Json& object, std::string_view key);
    /// A JSON boolean.
    static bool Bool(const Engine::Json& object, std::string_view key);
    /// A JSON string.
    static std::string String(const Engine::Json& object, std::string_view key);
    /// A string's content, "" for null, else the value's JSON text (42 gives "42").
    static std::string Text(const Engine::Json& object, std::string_view key);
    /// A JSON array.
    static const Engine::Json& Array(const Engine::Json& object, std::string_view key);
    /// A JSON object.
    static const Engine::Json& Object(const Engine::Json& object, std::string_view key);

    /// `value` as a 64-bit integer; `what` names it in the error.
    static std::int64_t AsLong(const Engine::Json& value, std::string_view what);
    /// `value` as a 32-bit integer; `what` names it in the error.
    static std::int32_t AsInt(const Engine::Json& value, std::string_view what);
    /// A string's content, "" for null, else the value's JSON text.
    static std::string AsText(const Engine::Json& value);
    /// The member of E that `value` names by its name or its number, or nullopt when it names none.
    template <typename E>
    static std::optional<E> AsEnum(const Engine::Json& value) {
        if (value.is_string()) return Vexor::Utilities::EnumFromName<E>(value.get<std::string>());
        if (!value.is_number_integer()) return std::nullopt;
        constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                       : value.get<std::int64_t>() < low || value.get<std::int64_t>() > high)
            return std::nullopt;
        const E member = static_cast<E>(value.get<std::int64_t>());
        if (Vexor::Utilities::EnumName(member).empty()) return std::nullopt;
        return member;
    }

    /// Reading a record by member name: when `object` holds `key`, its value goes into `member`
    /// as the member's kind (an integer that fits, a boolean, any number for a float, a text in
    /// Text's form); an absent key leaves the member as it is.
    static void ReadIfPresent(const Engine::Json& object, std::string_view key, std::int32_t& member);
    static void ReadIfPresent(const Engine::Json& object, std::string_view key, std::int64_t& member);
    static void ReadIfPresent(const Engine::Json& object, std::string_view key, bool& member);
    static void ReadIfPresent(const Engine::Json& object, std::string_view key, float& member);
    static void ReadIfPresent(const Engine::Json& object, std::string_view key, std::string& member);
};

}  // namespace Vexor::Drivora2
