#pragma once
// ByteArray: growable bytes with a read position, big-endian values, UTF-8 strings
// and raw DEFLATE of the whole content.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "netformat/NWDataType.h"

namespace TQNetwork::Entities::Data {

/// The byte buffer of the networking layer: writes append, reads advance the position.
class ByteArray {
public:
    /// An empty plain buffer at position 0.
    ByteArray() = default;
    /// A buffer holding `buf`; when `compressed` the bytes are raw DEFLATE and are inflated at once
    /// (NWCodecError when they do not inflate or would exceed MaxUncompressedSize).
    explicit ByteArray(std::vector<std::uint8_t> buf, bool compressed = false);

    /// The content.
    const std::vector<std::uint8_t>& Bytes() const { return buffer; }
    /// Replaces the content and marks it plain; the position is kept.
    void SetBytes(std::vector<std::uint8_t> bytes);
    /// Replaces the content by a copy of `bytes`, plain, at position 0; the room is kept.
    void Assign(std::span<const std::uint8_t> bytes);
    /// Number of content bytes.
    std::int32_t Length() const { return static_cast<std::int32_t>(buffer.size()); }
    /// Bytes between the position and the end, 0 when the position is outside the content.
    std::int32_t BytesAvailable() const;
    /// The read position.
    std::int32_t Position() const { return position; }
    /// Moves the read position (not checked: reads check).
    void SetPosition(std::int32_t value) { position = value; }
    /// True while the content holds compressed bytes.
    bool Compressed() const { return compressed; }
    /// Moves the read position to 0.
    void ResetRead() { position = 0; }

    /// Replaces the whole content by its raw DEFLATE, position 0, compressed.
    void Compress();
    /// Replaces the whole content by its inflated bytes, position 0, plain. Fails with NWCodecError
    /// (buffer unchanged) when the content is not raw DEFLATE or inflates beyond MaxUncompressedSize.
    void Uncompress();
    /// Uncompress with a bound of its own: NWCodecError (buffer unchanged) past `limit` bytes.
    void Uncompress(std::int32_t limit);
    /// The most bytes Uncompress may produce (4 MiB unless set).
    static std::int32_t MaxUncompressedSize();
    /// Sets the most bytes Uncompress may produce.
    static void SetMaxUncompressedSize(std::int32_t bytes);

    /// Reverses `bytes` in place on a little-endian machine; returns them.
    static std::span<std::uint8_t> ReverseOrder(std::span<std::uint8_t> bytes);

    /// Reads one byte: true only for 1.
    bool ReadBool();
    /// Reads an unsigned 8-bit value.
    std::uint8_t ReadByte();
    /// Reads a signed 8-bit value.
    std::int8_t ReadSByte();
    /// Reads `count` bytes (allowed on a compressed buffer).
    std::vector<std::uint8_t> ReadBytes(std::int32_t count);
    /// Reads a big-endian signed 16-bit value.
    std::int16_t ReadShort();
    /// Reads a big-endian unsigned 16-bit value.
    std::uint16_t ReadUShort();
    /// Reads a big-endian signed 32-bit value.
    std::int32_t ReadInt();
    /// Reads a big-endian unsigned 32-bit value.
    std::uint32_t ReadUInt();
    /// Reads a big-endian signed 64-bit value.
    std::int64_t ReadLong();
    /// Reads a big-endian unsigned 64-bit value.
    std::uint64_t ReadULong();
    /// Reads a big-endian 32-bit float.
    float ReadFloat();
    /// Reads a big-endian 64-bit float.
    double ReadDouble();
    /// Reads a signed 32-bit byte length and that many bytes of UTF-8.
    std::string ReadText();
    /// Reads an unsigned 16-bit byte length and that many bytes of UTF-8.
    std::string ReadUTF();

    /// Appends 1 for true, 0 for false.
    void WriteBool(bool value);
    /// Appends one byte (allowed on a compressed buffer).
    void WriteByte(std::uint8_t value);
    /// Appends a type code as one byte (allowed on a compressed buffer).
    void WriteByte(NWDataType type);
    /// Appends a signed 8-bit value.
    void WriteSByte(std::int8_t value);
    /// Appends all of `data` (allowed on a compressed buffer).
    void WriteBytes(std::span<const std::uint8_t> data);
    /// Appends `count` bytes of `data` from `ofs` (allowed on a compressed buffer).
    void WriteBytes(std::span<const std::uint8_t> data, std::int32_t ofs, std::int32_t count);
    /// Appends a big-endian signed 16-bit value.
    void WriteShort(std::int16_t value);
    /// Appends a big-endian unsigned 16-bit value.
    void WriteUShort(std::uint16_t value);
    /// Appends a big-endian signed 32-bit value.
    void WriteInt(std::int32_t value);
    /// Appends a big-endian unsigned 32-bit value.
    void WriteUInt(std::uint32_t value);
    /// Appends a big-endian signed 64-bit value.
    void WriteLong(std::int64_t value);
    /// Appends a big-endian unsigned 64-bit value.
    void WriteULong(std::uint64_t value);
    /// Appends a big-endian 32-bit float.
    void WriteFloat(float value);
    /// Appends a big-endian 64-bit float.
    void WriteDouble(double value);
    /// Appends a signed 32-bit byte length and the UTF-8 bytes.
    void WriteText(std::string_view value);
    /// Appends an unsigned 16-bit byte length and the UTF-8 bytes; more than 65535 bytes fail with FormatError.
    void WriteUTF(std::string_view value);

private:
    const std::uint8_t* Take(std::int32_t count);
    std::uint8_t TakeByte();
    void CheckReadable() const;
    void CheckWritable() const;
    template <typename T>
    T ReadNumber();
    template <typename T>
    void WriteNumber(T value);

    std::vector<std::uint8_t> buffer;
    std::int32_t position = 0;
    bool compressed = false;
};

}  // namespace TQNetwork::Entities::Data
