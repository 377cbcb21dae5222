#pragma once
// UTF-8 checks for decoded strings (private to netformat).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace TQNetwork::Entities::Data::detail {

/// IsValidUtf8 for text that is not plain ASCII.
bool IsValidUtf8Slow(const std::uint8_t* data, std::size_t size);

/// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
inline bool IsValidUtf8(const std::uint8_t* data, std::size_t size) {
    // Keys and short strings are nearly always ASCII: check up to 16 bytes inline, a word at a time.
    if (size >= 8 && size <= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, data, 8);
        std::memcpy(&b, data + size - 8, 8);
        if (!((a | b) & 0x8080808080808080ull)) return true;
    } else if (size >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, data, 4);
        std::memcpy(&b, data + size - 4, 4);
        if (!((a | b) & 0x80808080u)) return true;
    } else if (size == 0 || !((data[0] | data[size / 2] | data[size - 1]) & 0x80)) {
        return true;
    }
    return IsValidUtf8Slow(data, size);
}

/// The bytes with every ill-formed sequence replaced by U+FFFD (one per maximal ill-formed part).
std::string ReplaceInvalidUtf8(const std::uint8_t* data, std::size_t size);

/// The bytes as a string, ill-formed sequences replaced.
inline std::string DecodeUtf8(const std::uint8_t* data, std::size_t size) {
    if (IsValidUtf8(data, size)) return std::string(reinterpret_cast<const char*>(data), size);
    return ReplaceInvalidUtf8(data, size);
}

}  // namespace TQNetwork::Entities::Data::detail
