#include "netformat/Utf8.h"

#include <cstring>

namespace TQNetwork::Entities::Data::detail {

namespace {

// Length of the well-formed sequence starting at data[0], or the length of its maximal
// ill-formed prefix as a negative number (at least -1).
int SequenceLength(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t b = data[0];
    if (b < 0x80) return 1;
    int length;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (static_cast<std::size_t>(k) >= size) return -k;
        const std::uint8_t c = data[k];
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return -k;
    }
    return length;
}

bool IsAscii(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < size; ++i)
        if (data[i] & 0x80) return false;
    return true;
}

}  // namespace

bool IsValidUtf8Slow(const std::uint8_t* data, std::size_t size) {
    if (IsAscii(data, size)) return true;
    for (std::size_t i = 0; i < size;) {
        const int n = SequenceLength(data + i, size - i);
        if (n < 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReplaceInvalidUtf8(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve(size + 8);
    for (std::size_t i = 0; i < size;) {
        const int n = SequenceLength(data + i, size - i);
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(data + i), static_cast<std::size_t>(n));
            i += static_cast<std::size_t>(n);
        } else {
            out += "\xEF\xBF\xBD";
            i += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

}  // namespace TQNetwork::Entities::Data::detail
