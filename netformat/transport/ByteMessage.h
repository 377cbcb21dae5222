#pragma once
// Byte messages: a raw byte block under a short id, carried inside the named message "dP".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "netformat/ByteArray.h"

namespace TQNetwork::Entities::Data {

/// One byte message. Its bytes, numbers big-endian: the id (unsigned 16-bit length, UTF-8),
/// the data length N (signed 32-bit), then N bytes of data, never compressed.
struct ByteMessage {
    std::string IDPacket;  // "SyncInput", "SyncNodePos" or "snt"
    ByteArray data;        // positioned at the start of the data

    /// The bytes of a byte message around the whole content of `data`, whatever its read position.
    static ByteArray Write(std::string_view IDPacket, const ByteArray& data);
    /// Write into `out`, which is emptied first and keeps its room (for buffers reused per send).
    static void WriteInto(ByteArray& out, std::string_view IDPacket, const ByteArray& data);
    /// Reads the bytes of a byte message; NWCodecError (or another error of the object format)
    /// when they are cut short or the id is not UTF-8.
    static ByteMessage Read(std::span<const std::uint8_t> bytes);
};

}  // namespace TQNetwork::Entities::Data
