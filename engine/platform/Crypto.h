#pragma once
// Message digests and a secure random source, on OpenSSL's libcrypto.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// Digests of bytes.
class Digest {
public:
    /// The SHA-256 digest of the bytes (32 bytes).
    static std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
    /// The MD5 digest of the bytes (16 bytes).
    static std::array<std::uint8_t, 16> Md5(std::string_view bytes);
    /// Lower-case hexadecimal text of bytes, two digits per byte.
    static std::string Hex(std::span<const std::uint8_t> bytes);
};

/// The system's cryptographically secure random source.
class SecureRandom {
public:
    /// Fills `bytes` with secure random bytes; throws std::runtime_error when the source fails.
    static void Fill(std::span<std::uint8_t> bytes);
    /// A uniform integer in [0, bound); 0 when bound is 0.
    static std::uint32_t Below(std::uint32_t bound);
    /// `length` characters drawn uniformly from `alphabet` (empty alphabet: empty text).
    static std::string Text(std::size_t length, std::string_view alphabet);
    /// `bytes` secure random bytes as lower-case hexadecimal text.
    static std::string Hex(std::size_t bytes);
};

}  // namespace Engine
