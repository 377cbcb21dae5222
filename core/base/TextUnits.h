#pragma once
// Text lengths counted in 16-bit units, as the UI counts characters, over UTF-8 strings.
#include <cstddef>
#include <string>
#include <string_view>

namespace Vexor::Lib::TextUnits {

/// Number of 16-bit units of the text (a character beyond U+FFFF counts two; a byte that is
/// not valid UTF-8 counts one).
std::size_t Length(std::string_view text);
/// The longest start of the text that holds at most `units` 16-bit units without splitting a character.
std::string Prefix(std::string_view text, std::size_t units);

}  // namespace Vexor::Lib::TextUnits
