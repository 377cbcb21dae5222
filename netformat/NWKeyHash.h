#pragma once
// The hash of the key index of large objects.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TQNetwork::Entities::Data {

/// Hashes object keys with SipHash-2-4 under a key drawn at random once per process, so that
/// keys crafted to fall into one bucket cannot be prepared in advance.
struct NWKeyHash {
    using is_transparent = void;
    /// The hash of `key` under this process's key.
    std::size_t operator()(std::string_view key) const;
    /// SipHash-2-4 of `bytes` under the 128-bit key (k0, k1), k0 holding its first 8 bytes
    /// little-endian.
    static std::uint64_t SipHash(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);
};

}  // namespace TQNetwork::Entities::Data
