#pragma once
// Enumeration members named in data (content and backend rows), read ignoring case.
#include <cctype>
#include <optional>
#include <string_view>

#include "core/base/EnumNames.h"

namespace Vexor::Drivora2 {

/// The member of E whose name equals `name` ignoring ASCII case, or nullopt.
template <typename E>
std::optional<E> EnumFromNameIgnoringCase(std::string_view name) {
    const auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
        return true;
    };
    if (name.empty()) return std::nullopt;
    for (int n = Vexor::Utilities::detail::kEnumNameMin; n <= Vexor::Utilities::detail::kEnumNameMax; ++n) {
        const std::string_view member = Vexor::Utilities::EnumName(static_cast<E>(n));
        if (!member.empty() && same(member, name)) return static_cast<E>(n);
    }
    return std::nullopt;
}

}  // namespace Vexor::Drivora2
