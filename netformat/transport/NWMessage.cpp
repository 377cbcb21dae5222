/*
 * Builds object messages and reads them back. The constructor turns the object into bytes before
 * it writes any header field, because the flag and the size depend on that payload. Both readers
 * take the fields in the order they were written and check the announced size before touching the
 * payload. NWMessage::Decode makes fresh storage for each message, while NWMessageReader
 * overwrites its own.
 */
#include "netformat/transport/NWMessage.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "netformat/Deflate.h"
#include "netformat/NWErrors.h"
#include "netformat/transport/NWStaticConfig.h"

namespace TQNetwork::Entities::Data {

NWMessage::NWMessage(std::string IDPacket, std::shared_ptr<NWObject> object) : content(std::move(object)) {
    packetHeader.IDPacket = std::move(IDPacket);
    ByteArray payload = content->ToBinary();
    // The uncompressed length decides: 48 bytes travel plain, 49 are compressed.
    packetHeader.Compressed = payload.Length() > NWStaticConfig::MinSizeCompress;
    if (packetHeader.Compressed) payload.Compress();
    // Taken after Compress, since a reader uses this number to cut the payload out of the frame.
    packetHeader.SizePacket = payload.Length();
    bytesData.WriteBool(packetHeader.Compressed);
    bytesData.WriteInt(packetHeader.SizePacket);
    bytesData.WriteUTF(packetHeader.IDPacket);
    bytesData.WriteBytes(payload.Bytes());
}

NWMessage NWMessage::Decode(std::span<const std::uint8_t> frame, std::int32_t maxInflatedSize) {
    ByteArray reader(std::vector<std::uint8_t>(frame.begin(), frame.end()));
    NWMessage message;
    message.packetHeader.Compressed = reader.ReadBool();
    message.packetHeader.SizePacket = reader.ReadInt();
    message.packetHeader.IDPacket = reader.ReadUTF();
    const std::int32_t size = message.packetHeader.SizePacket;
    // Must precede ReadBytes: a size of 10 with 9 bytes left, or a negative one, throws here.
    if (size < 0 || size > reader.BytesAvailable())
        throw Exceptions::NWCodecError("payload size " + std::to_string(size) + " with " + std::to_string(reader.BytesAvailable()) +
                                       " bytes left");
    ByteArray payload(reader.ReadBytes(size));
    if (message.packetHeader.Compressed) payload.Uncompress(maxInflatedSize);
    message.content = NWObject::NewFromBinaryData(payload);
    message.bytesData = std::move(reader);
    return message;
}

void NWMessageReader::Decode(std::span<const std::uint8_t> frame, std::int32_t maxInflatedSize) {
    // An object a handler kept is left to it.
    if (content.use_count() != 1) content = std::make_shared<NWObject>();
    // Emptied before the first read that can throw, so a bad frame does not leave the previous
    // object showing.
    content->Clear();
    frameBytes.Assign(frame);
    header.Compressed = frameBytes.ReadBool();
    header.SizePacket = frameBytes.ReadInt();
    header.IDPacket = frameBytes.ReadUTF();
    const std::int32_t size = header.SizePacket;
    if (size < 0 || size > frameBytes.BytesAvailable())
        throw Exceptions::NWCodecError("payload size " + std::to_string(size) + " with " + std::to_string(frameBytes.BytesAvailable()) +
                                       " bytes left");
    // A view into frameBytes, not a copy; it holds only while frameBytes is left unchanged.
    std::span<const std::uint8_t> payload(frameBytes.Bytes().data() + frameBytes.Position(), static_cast<std::size_t>(size));
    if (header.Compressed) {
        // The clamp turns a negative limit into 0; cast directly, -1 would become a huge size.
        detail::RawInflate(payload, static_cast<std::size_t>(std::max<std::int32_t>(maxInflatedSize, 0)), inflated);
        payload = inflated;
    }
    content->ReadBinary(payload);
}

const ByteArray& NWMessage::BytesData() const {
    if (bytesData.Length() <= 2) throw Exceptions::NWError("Push Data to Message first!");
    return bytesData;
}

}  // namespace TQNetwork::Entities::Data
