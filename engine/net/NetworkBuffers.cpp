/*
 * Writes append to one byte vector; reads return views into the received body, not copies, and all
 * pass through the bounds check in ReadBytes.
 */
#include "engine/net/NetworkBuffers.h"

#include <string>

namespace Engine {

void NetworkWriter::WriteBytes(std::span<const std::uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }

void NetworkWriter::WriteByteArray(std::span<const std::uint8_t> data) {
    bytes.reserve(bytes.size() + 4 + data.size());
    const auto count = static_cast<std::uint32_t>(data.size());
    // Lowest byte first on any host: a count of 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    WriteBytes(data);
}

std::span<const std::uint8_t> NetworkReader::ReadBytes(std::size_t count) {
    // Comparing with what remains cannot overflow, and a refused read leaves the position unmoved.
    if (count > Remaining())
        throw NetworkReadError("message body ends after " + std::to_string(Remaining()) + " of " + std::to_string(count) + " bytes");
    const auto out = body.subspan(position, count);
    position += count;
    return out;
}

std::span<const std::uint8_t> NetworkReader::ReadByteArray() {
    const auto countBytes = ReadBytes(4);
    std::uint32_t count = 0;
    for (int i = 0; i < 4; ++i) count |= static_cast<std::uint32_t>(countBytes[i]) << (8 * i);
    // If this throws, the four count bytes stay consumed.
    return ReadBytes(count);
}

std::span<const std::uint8_t> NetworkReader::ReadToEnd() { return ReadBytes(Remaining()); }

}  // namespace Engine
