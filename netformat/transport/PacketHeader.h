#pragma once
// The header of one object message.
#include <cstdint>
#include <string>

namespace TQNetwork::Entities {

/// The header of one object message: what precedes the payload on the wire.
struct PacketHeader {
    std::int32_t SizePacket = 0;  // payload length in bytes as sent, after compression
    bool Compressed = false;      // the payload is raw DEFLATE
    std::string IDPacket;         // the event name, such as "Prepare"
};

}  // namespace TQNetwork::Entities
