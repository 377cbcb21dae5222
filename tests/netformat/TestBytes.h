#pragma once
// Byte helpers for the binary format tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "netformat/ByteArray.h"

namespace NetFormatTests {

/// Bytes from a list of values 0..255.
inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (const int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

/// "12 00 01" style text of bytes.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

/// A plain buffer holding the bytes.
inline TQNetwork::Entities::Data::ByteArray Buffer(std::initializer_list<int> values) {
    return TQNetwork::Entities::Data::ByteArray(Bytes(values));
}

}  // namespace NetFormatTests
