#pragma once
// Object messages: one keyed object under an event name, framed for the unnamed channel.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "netformat/ByteArray.h"
#include "netformat/NWObject.h"
#include "netformat/transport/PacketHeader.h"

namespace TQNetwork::Entities::Data {

/// One framed object message. The frame, numbers big-endian: the compressed flag (1 byte), the
/// payload size N (signed 32-bit), the event name (unsigned 16-bit length, UTF-8), then N bytes
/// of payload: the object's binary form, raw DEFLATE when it is longer than
/// NWStaticConfig::MinSizeCompress bytes.
class NWMessage {
public:
    /// Frames `content` under the event name `IDPacket`.
    NWMessage(std::string IDPacket, std::shared_ptr<NWObject> content);
    /// Reads a frame back into its header and object; NWCodecError (or another error of the
    /// object format) when the frame does not decode, or when its payload inflates to more than
    /// `maxInflatedSize` bytes. A flag other than 1 reads as plain.
    static NWMessage Decode(std::span<const std::uint8_t> frame, std::int32_t maxInflatedSize = ByteArray::MaxUncompressedSize());

    /// The whole frame; NWError "Push Data to Message first!" when it holds 2 bytes or fewer.
    const ByteArray& BytesData() const;
    /// The header.
    const PacketHeader& Header() const { return packetHeader; }
    /// The object.
    const std::shared_ptr<NWObject>& Content() const { return content; }

private:
    NWMessage() = default;

    std::shared_ptr<NWObject> content;
    PacketHeader packetHeader;
    ByteArray bytesData;
};

/// Reads object messages into storage it keeps from one message to the next: the frame, the
/// inflated payload and the object, so that a steady stream of messages of one shape allocates
/// next to nothing.
class NWMessageReader {
public:
    /// Reads `frame` as NWMessage::Decode does, with the same header, object and errors. The
    /// object is the one of the last message, overwritten, unless something else still holds it.
    void Decode(std::span<const std::uint8_t> frame, std::int32_t maxInflatedSize = ByteArray::MaxUncompressedSize());
    /// The header of the last message read.
    const PacketHeader& Header() const { return header; }
    /// The object of the last message read; empty after a frame that did not decode.
    const std::shared_ptr<NWObject>& Content() const { return content; }

private:
    ByteArray frameBytes;
    std::vector<std::uint8_t> inflated;
    std::shared_ptr<NWObject> content = std::make_shared<NWObject>();
    PacketHeader header;
};

}  // namespace TQNetwork::Entities::Data
