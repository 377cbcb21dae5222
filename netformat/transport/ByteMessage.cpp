/*
 * Frames a byte block behind an id and a length and parses such a frame back; Read takes the
 * fields in the order WriteInto puts them, so both must change together.
 */
#include "netformat/transport/ByteMessage.h"

#include <vector>

#include "netformat/NWErrors.h"

namespace TQNetwork::Entities::Data {

ByteArray ByteMessage::Write(std::string_view IDPacket, const ByteArray& data) {
    ByteArray out;
    WriteInto(out, IDPacket, data);
    return out;
}

void ByteMessage::WriteInto(ByteArray& out, std::string_view IDPacket, const ByteArray& data) {
    out.Assign({});
    out.WriteUTF(IDPacket);
    out.WriteInt(data.Length());
    out.WriteBytes(data.Bytes());
}

ByteMessage ByteMessage::Read(std::span<const std::uint8_t> bytes) {
    ByteArray reader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ByteMessage message;
    message.IDPacket = reader.ReadUTF();
    const std::int32_t size = reader.ReadInt();
    // The length is checked before ReadBytes uses it: "snt" with 4 data bytes makes 13 bytes, of
    // which 4 remain here.
    if (size < 0 || size > reader.BytesAvailable())
        throw Exceptions::NWCodecError("data length " + std::to_string(size) + " with " + std::to_string(reader.BytesAvailable()) +
                                       " bytes left");
    message.data = ByteArray(reader.ReadBytes(size));
    return message;
}

}  // namespace TQNetwork::Entities::Data
