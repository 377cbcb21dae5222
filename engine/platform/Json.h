#pragma once
// JSON documents (key order kept) and reading them without exceptions.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Engine {

/// A JSON value; objects keep their keys in insertion order.
using Json = nlohmann::ordered_json;

/// Levels of nested arrays and objects a reader takes unless told otherwise (the outermost counts).
inline constexpr int kJsonMaxDepth = 256;

/// A text that could not be read as JSON. Its message names the place, never the text.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(bool tooDeep, std::size_t byte, int maxDepth);
    bool tooDeep;      // nested deeper than the reader's bound, else not JSON
    std::size_t byte;  // where reading stopped
};

/// Reads a text in time linear in its size, without recursion. Objects keep their keys in
/// order; a repeated key keeps its first place and its last value. Throws JsonReadError when
/// the text is not JSON or nests arrays and objects deeper than `maxDepth` levels.
Json ReadJson(std::string_view text, int maxDepth = kJsonMaxDepth);

/// Reads a text (as ReadJson); on failure logs an error naming `what` and returns nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string_view what);

/// Compact text of a value (invalid UTF-8 in strings is replaced, never thrown).
std::string DumpJson(const Json& value);

/// The value of `key` in `object` as T, or `fallback` when the key is missing,
/// `object` is not an object, or the value has another type or does not fit T.
/// Integers must be JSON integers; floating types accept any number.
template <typename T>
T JsonGet(const Json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    const Json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            return u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(u) : fallback;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                return i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<T>::max() ? static_cast<T>(i) : fallback;
            } else {
                return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max() ? static_cast<T>(i) : fallback;
            }
        }
        return fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
        return v.is_number() ? v.get<T>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else {
        static_assert(std::is_same_v<T, Json>, "JsonGet supports bool, integers, floating types, std::string and Json");
    }
}

/// JsonGet for a text fallback given as a literal.
inline std::string JsonGet(const Json& object, std::string_view key, const char* fallback) {
    return JsonGet<std::string>(object, key, std::string(fallback));
}

}  // namespace Engine
