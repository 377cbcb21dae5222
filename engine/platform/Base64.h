#pragma once
// Standard Base64 text of bytes (RFC 4648, with padding).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Converts bytes to and from standard Base64 text.
class Base64 {
public:
    /// The padded Base64 text of the bytes.
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    /// The bytes of a Base64 text (padding optional, no white space), or nullopt when it is not Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Engine
