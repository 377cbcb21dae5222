#pragma once
// Names of enumeration members, read from the compiler at build time.
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vexor::Utilities {

namespace detail {
/// Members numbered in this range have names; scoped enumerations only.
inline constexpr int kEnumNameMin = -64;
inline constexpr int kEnumNameMax = 191;

template <typename E, E V>
constexpr std::string_view RawEnumName() {
    // g++ writes "... [with E = Ns::Kind; E V = Ns::Kind::Member; ...]", clang "... [E = Ns::Kind,
    // V = Ns::Kind::Member]"; either "(Ns::Kind)5" for a number that names no member.
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::size_t start = f.find(" V = ") + 5;
    constexpr std::string_view value = f.substr(start, f.find_first_of(";]", start) - start);
    if constexpr (value.empty() || value.front() == '(')
        return {};
    else
        return value.substr(value.rfind(':') + 1);
}

template <typename E, int... I>
constexpr auto EnumNameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{RawEnumName<E, static_cast<E>(I + kEnumNameMin)>()...};
}

template <typename E>
inline constexpr auto kEnumNames = EnumNameTable<E>(std::make_integer_sequence<int, kEnumNameMax - kEnumNameMin + 1>{});
}  // namespace detail

/// The member name of `value` ("ChangeCharacterPose"), or "" when the number names no member.
template <typename E>
requires(std::is_enum_v<E> && !std::is_convertible_v<E, int>) constexpr std::string_view EnumName(E value) {
    const auto n = static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    if (n < detail::kEnumNameMin || n > detail::kEnumNameMax) return {};
    return detail::kEnumNames<E>[static_cast<std::size_t>(n - detail::kEnumNameMin)];
}

/// The member named exactly `name` (case-sensitive), or nullopt.
template <typename E>
requires(std::is_enum_v<E> && !std::is_convertible_v<E, int>) constexpr std::optional<E> EnumFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < detail::kEnumNames<E>.size(); ++i)
        if (detail::kEnumNames<E>[i] == name) return static_cast<E>(static_cast<int>(i) + detail::kEnumNameMin);
    return std::nullopt;
}

}  // namespace Vexor::Utilities
