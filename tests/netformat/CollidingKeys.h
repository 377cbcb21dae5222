#pragma once
// The committed object message of keys crafted to collide, and one like it of ordinary keys.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace NetFormatTests {

/// tests/netformat/data/colliding-keys.frame (see make-colliding-keys.js there): an uncompressed
/// object message whose object holds 32767 keys of 16 bytes, each with a NULL value, that share
/// one value of the standard library's string hash.
inline std::vector<std::uint8_t> CollidingKeysFrame() {
    std::ifstream in(std::string(DRIVORA_TEST_DATA_DIR) + "/colliding-keys.frame", std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Where the object starts in such a frame: after the flag, the payload size and the event name.
inline std::size_t ObjectStart(const std::vector<std::uint8_t>& frame) { return 1 + 4 + 2 + ((std::size_t{frame[5]} << 8) | frame[6]); }

/// The same frame with random printable keys of the same lengths in place of the crafted ones.
inline std::vector<std::uint8_t> WithOrdinaryKeys(std::vector<std::uint8_t> frame) {
    std::mt19937 random(7);
    for (std::size_t p = ObjectStart(frame) + 3; p + 2 <= frame.size();) {
        const std::size_t n = (std::size_t{frame[p]} << 8) | frame[p + 1];
        for (std::size_t i = 0; i < n; ++i) frame[p + 2 + i] = static_cast<std::uint8_t>(0x21 + random() % 94);
        p += 2 + n + 1;
    }
    return frame;
}

}  // namespace NetFormatTests
