#pragma once
// Fixed numbers of the multiplayer message framing.
#include <cstdint>

namespace TQNetwork {

/// Fixed numbers of the message framing.
struct NWStaticConfig {
    /// The largest object payload, in bytes, that travels uncompressed.
    static constexpr std::uint8_t MinSizeCompress = 48;
};

}  // namespace TQNetwork
