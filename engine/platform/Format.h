#pragma once
// Positional text formatting: Format("{0} of {1}", a, b).
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// Text form of a value as the engine writes it: integers in decimal, floats
/// in their shortest round-trip form ("1", "0.5", "1E+20" style is not used:
/// plain decimal), bools "True"/"False", texts as they are.
std::string ToText(std::string_view v);
std::string ToText(const char* v);
std::string ToText(const std::string& v);
std::string ToText(bool v);
std::string ToText(char v);
std::string ToText(long long v);
std::string ToText(unsigned long long v);
std::string ToText(double v);
std::string ToText(float v);
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T v) {
    if constexpr (std::is_signed_v<T>)
        return ToText(static_cast<long long>(v));
    else
        return ToText(static_cast<unsigned long long>(v));
}
template <typename T>
requires std::is_enum_v<T> std::string ToText(T v) { return ToText(static_cast<std::underlying_type_t<T>>(v)); }
/// Any type with a member ToString() (math types, handles...).
template <typename T>
requires requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
}
std::string ToText(const T& v) { return v.ToString(); }

namespace detail {
/// Replaces {N} and {N:format} in fmt; format "Fk" fixes k decimals, "Dk" pads integers to k digits.
/// An index without an argument, or an unclosed brace, is written as it stands; "{{" and "}}" escape braces.
std::string FormatArgs(std::string_view fmt, const std::string* args, const double* numbers, const bool* isNumber, int count);
}  // namespace detail

/// {0}-style positional formatting.
template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatArgs(fmt, nullptr, nullptr, nullptr, 0);
    } else {
        const std::string texts[] = {ToText(args)...};
        const double numbers[] = {[](const auto& a) -> double {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(a)>>)
                return static_cast<double>(a);
            else
                return 0.0;
        }(args)...};
        const bool isNumber[] = {std::is_arithmetic_v<std::decay_t<Args>> && !std::is_same_v<std::decay_t<Args>, bool>...};
        return detail::FormatArgs(fmt, texts, numbers, isNumber, static_cast<int>(sizeof...(Args)));
    }
}

}  // namespace Engine
