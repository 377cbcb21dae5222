#pragma once
// UTF-8 text helpers: the one validator every reader of outside text uses.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Engine {

/// Reading and writing UTF-8; malformed input never throws. Well-formed means the Unicode
/// rules: no overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8 {
public:
    /// Bytes of the well-formed sequence starting at `i`, or 1 for a malformed byte.
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
    /// True when the whole text is well-formed.
    static bool IsValid(std::string_view text) { return IsValid(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }
    /// True when the bytes are well-formed; checks short ASCII inline, a word at a time.
    static bool IsValid(const std::uint8_t* data, std::size_t size);
    /// The text with every maximal ill-formed part replaced by one U+FFFD.
    static std::string Sanitize(std::string_view text);
    /// Code points of a UTF-8 text; each maximal ill-formed part reads as one U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// Code points as UTF-8.
    static std::string Encode(std::u32string_view text);
    /// Appends one code point as UTF-8.
    static void Append(std::string& out, char32_t cp);
    /// Number of code points.
    static int Length(std::string_view text);
    /// The lower-case form of a letter of the Latin (with the Vietnamese letters), Greek or
    /// Cyrillic script; any other code point as it is.
    static char32_t ToLower(char32_t cp);
    /// The text with every letter ToLower knows in lower case.
    static std::string ToLower(std::string_view text);

private:
    static bool IsValidSlow(const std::uint8_t* data, std::size_t size);
};

inline bool Utf8::IsValid(const std::uint8_t* data, std::size_t size) {
    // Keys and short strings are nearly always ASCII.
    if (size >= 8 && size <= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, data, 8);
        std::memcpy(&b, data + size - 8, 8);
        if (!((a | b) & 0x8080808080808080ull)) return true;
    } else if (size >= 4 && size < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, data, 4);
        std::memcpy(&b, data + size - 4, 4);
        if (!((a | b) & 0x80808080u)) return true;
    } else if (size == 0 || (size < 4 && !((data[0] | data[size / 2] | data[size - 1]) & 0x80))) {
        return true;
    }
    return IsValidSlow(data, size);
}

}  // namespace Engine
