#include "core/base/TextUnits.h"

#include "engine/platform/Utf8.h"

namespace Vexor::Lib::TextUnits {
namespace {

/// Bytes of the UTF-8 sequence at `at` (1 for an invalid byte) and its 16-bit units.
std::pair<std::size_t, std::size_t> Step(std::string_view text, std::size_t at) {
    const std::size_t length = Engine::Utf8::SequenceLength(text, at);
    return {length, length == 4 ? 2 : 1};
}

}  // namespace

std::size_t Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [bytes, n] = Step(text, at);
        at += bytes;
        units += n;
    }
    return units;
}

std::string Prefix(std::string_view text, std::size_t units) {
    std::size_t at = 0, taken = 0;
    while (at < text.size()) {
        const auto [bytes, n] = Step(text, at);
        if (taken + n > units) break;
        at += bytes;
        taken += n;
    }
    return std::string(text.substr(0, at));
}

}  // namespace Vexor::Lib::TextUnits
