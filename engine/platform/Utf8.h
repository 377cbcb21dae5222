#pragma once
// UTF-8 text helpers.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// Reading and writing UTF-8; malformed input never throws.
class Utf8 {
public:
    /// Bytes of the well-formed sequence starting at `i`, or 1 for a malformed byte.
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
    /// Code points of a UTF-8 text; malformed bytes read as U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// Code points as UTF-8.
    static std::string Encode(std::u32string_view text);
    /// Appends one code point as UTF-8.
    static void Append(std::string& out, char32_t cp);
    /// Number of code points.
    static int Length(std::string_view text);
};

}  // namespace Engine
