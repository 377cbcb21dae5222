/*
 * Holds a growable byte buffer that is read through a moving position and written by appending at
 * the end, so writes never move the read position. Multi-byte reads go through ReadNumber to Take,
 * which checks bounds and advances, while single-byte reads go through TakeByte; number writes go
 * through WriteNumber. Strings are a length prefix followed by their bytes. A compressed flag
 * makes typed access throw until Uncompress has run, but raw byte blocks still pass. The default
 * inflate limit is shared by all instances.
 */
#include "netformat/ByteArray.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/platform/Utf8.h"
#include "netformat/BigEndian.h"
#include "netformat/Deflate.h"
#include "netformat/NWErrors.h"

namespace TQNetwork::Entities::Data {

using namespace Exceptions;

namespace {

// Process-wide and changeable at run time: 4 * 1024 * 1024 = 4194304 bytes until
// SetMaxUncompressedSize replaces it.
std::int32_t maxUncompressedSize = 4 * 1024 * 1024;

// Largest length that fits the 16-bit prefix WriteUTF puts before a string.
constexpr std::size_t kMaxShortString = 65535;

[[noreturn]] void ThrowPastEnd(std::int32_t position, std::int64_t count, std::size_t length) {
    throw IndexOutOfRangeError("Can't read " + std::to_string(count) + " byte(s) at position " + std::to_string(position) +
                               " of a buffer of " + std::to_string(length) + " byte(s)");
}

}  // namespace

ByteArray::ByteArray(std::vector<std::uint8_t> buf, bool compressed) : buffer(std::move(buf)), compressed(compressed) {
    // Tests the parameter, which hides the field of the same name; Uncompress then clears the
    // field, so a constructed array always starts out uncompressed.
    if (compressed) Uncompress();
}

void ByteArray::SetBytes(std::vector<std::uint8_t> bytes) {
    buffer = std::move(bytes);
    compressed = false;
}

// Copies the bytes and rewinds reading to the start, whereas SetBytes leaves position as it was.
void ByteArray::Assign(std::span<const std::uint8_t> bytes) {
    buffer.assign(bytes.begin(), bytes.end());
    position = 0;
    compressed = false;
}

std::int32_t ByteArray::BytesAvailable() const {
    const std::int64_t rest = static_cast<std::int64_t>(buffer.size()) - position;
    // A position past the end gives a negative rest, and a negative position gives one larger than
    // the buffer; both count as 0. With 10 bytes and position -2, rest is 12, so the result is 0.
    return rest < 0 || rest > static_cast<std::int64_t>(buffer.size()) ? 0 : static_cast<std::int32_t>(rest);
}

void ByteArray::Compress() {
    if (compressed) throw std::runtime_error("Buffer is already compressed");
    buffer = detail::RawDeflate(buffer);
    position = 0;
    compressed = true;
}

void ByteArray::Uncompress() { Uncompress(maxUncompressedSize); }

void ByteArray::Uncompress(std::int32_t limit) {
    // A negative limit becomes 0 first, since casting it straight to size_t would turn it into a
    // huge limit. The flag is cleared only once RawInflate has returned.
    buffer = detail::RawInflate(buffer, static_cast<std::size_t>(std::max<std::int32_t>(limit, 0)));
    position = 0;
    compressed = false;
}

std::int32_t ByteArray::MaxUncompressedSize() { return maxUncompressedSize; }

void ByteArray::SetMaxUncompressedSize(std::int32_t bytes) { maxUncompressedSize = std::max<std::int32_t>(bytes, 0); }

// Reverses in place and returns the same storage: 1, 2, 3, 4 becomes 4, 3, 2, 1 on a little-endian
// host and stays unchanged on a big-endian one.
std::span<std::uint8_t> ByteArray::ReverseOrder(std::span<std::uint8_t> bytes) {
    if constexpr (std::endian::native == std::endian::little) std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// Guards typed reads only. ReadBytes skips it, so the compressed bytes themselves can be copied
// out.
void ByteArray::CheckReadable() const {
    if (compressed) throw std::runtime_error("Only raw bytes can be read from a compressed array.");
}

void ByteArray::CheckWritable() const {
    if (compressed) throw std::runtime_error("Only raw bytes can be written to a compressed array. Call Uncompress first.");
}

// Returns a pointer into buffer, valid only until the buffer is next changed. On failure position
// stays put, unlike in TakeByte.
const std::uint8_t* ByteArray::Take(std::int32_t count) {
    // Compares in 64 bits against what is left rather than adding count to position, which could
    // overflow. With 10 bytes and position 8, a count of 2 passes and 3 throws.
    if (count < 0 || position < 0 || static_cast<std::int64_t>(count) > static_cast<std::int64_t>(buffer.size()) - position)
        ThrowPastEnd(position, count, buffer.size());
    const std::uint8_t* p = buffer.data() + position;
    position += count;
    return p;
}

std::uint8_t ByteArray::TakeByte() {
    CheckReadable();
    const std::int32_t at = position;
    // Stops at the maximum because incrementing further would be signed overflow.
    if (position < std::numeric_limits<std::int32_t>::max()) ++position;  // moves on even when it fails
    if (at < 0 || static_cast<std::size_t>(at) >= buffer.size()) ThrowPastEnd(at, 1, buffer.size());
    return buffer[static_cast<std::size_t>(at)];
}

template <typename T>
T ByteArray::ReadNumber() {
    CheckReadable();
    return detail::LoadBig<T>(Take(sizeof(T)));
}

template <typename T>
void ByteArray::WriteNumber(T value) {
    CheckWritable();
    std::uint8_t bytes[sizeof(T)];
    detail::StoreBig(bytes, value);
    buffer.insert(buffer.end(), bytes, bytes + sizeof(T));
}

// Only the value 1 reads as true; 0 and 2 to 255 all give false.
bool ByteArray::ReadBool() { return TakeByte() == 1; }
std::uint8_t ByteArray::ReadByte() { return TakeByte(); }
std::int8_t ByteArray::ReadSByte() { return static_cast<std::int8_t>(TakeByte()); }

std::vector<std::uint8_t> ByteArray::ReadBytes(std::int32_t count) {
    const std::uint8_t* p = Take(count);
    return std::vector<std::uint8_t>(p, p + count);
}

std::int16_t ByteArray::ReadShort() { return ReadNumber<std::int16_t>(); }
std::uint16_t ByteArray::ReadUShort() { return ReadNumber<std::uint16_t>(); }
std::int32_t ByteArray::ReadInt() { return ReadNumber<std::int32_t>(); }
std::uint32_t ByteArray::ReadUInt() { return ReadNumber<std::uint32_t>(); }
std::int64_t ByteArray::ReadLong() { return ReadNumber<std::int64_t>(); }
std::uint64_t ByteArray::ReadULong() { return ReadNumber<std::uint64_t>(); }
float ByteArray::ReadFloat() { return ReadNumber<float>(); }
double ByteArray::ReadDouble() { return ReadNumber<double>(); }

std::string ByteArray::ReadText() {
    // The prefix is signed; Take rejects a negative length or one beyond the remaining bytes. By
    // then the four prefix bytes are consumed, so a failed read leaves position just after them.
    const std::int32_t length = ReadInt();
    const std::uint8_t* p = Take(length);
    return Engine::Utf8::Sanitize({reinterpret_cast<const char*>(p), static_cast<std::size_t>(length)});
}

std::string ByteArray::ReadUTF() {
    const std::uint16_t length = ReadUShort();
    const std::uint8_t* p = Take(length);
    return Engine::Utf8::Sanitize({reinterpret_cast<const char*>(p), length});
}

void ByteArray::WriteBool(bool value) {
    CheckWritable();
    buffer.push_back(value ? 1 : 0);
}

// No CheckWritable here or in WriteBytes, so raw bytes can be appended while the array is marked
// compressed.
void ByteArray::WriteByte(std::uint8_t value) { buffer.push_back(value); }
void ByteArray::WriteByte(NWDataType type) { buffer.push_back(static_cast<std::uint8_t>(type)); }

void ByteArray::WriteSByte(std::int8_t value) {
    CheckWritable();
    buffer.push_back(static_cast<std::uint8_t>(value));
}

void ByteArray::WriteBytes(std::span<const std::uint8_t> data) { buffer.insert(buffer.end(), data.begin(), data.end()); }

void ByteArray::WriteBytes(std::span<const std::uint8_t> data, std::int32_t ofs, std::int32_t count) {
    // The sign tests must come before the casts. Two non-negative 32-bit values cannot overflow
    // the sum, even with a 32-bit size_t.
    if (ofs < 0 || count < 0 || static_cast<std::size_t>(ofs) + static_cast<std::size_t>(count) > data.size())
        throw IndexOutOfRangeError("Can't write " + std::to_string(count) + " byte(s) from offset " + std::to_string(ofs) + " of " +
                                   std::to_string(data.size()) + " byte(s)");
    WriteBytes(data.subspan(static_cast<std::size_t>(ofs), static_cast<std::size_t>(count)));
}

void ByteArray::WriteShort(std::int16_t value) { WriteNumber(value); }
void ByteArray::WriteUShort(std::uint16_t value) { WriteNumber(value); }
void ByteArray::WriteInt(std::int32_t value) { WriteNumber(value); }
void ByteArray::WriteUInt(std::uint32_t value) { WriteNumber(value); }
void ByteArray::WriteLong(std::int64_t value) { WriteNumber(value); }
void ByteArray::WriteULong(std::uint64_t value) { WriteNumber(value); }
void ByteArray::WriteFloat(float value) { WriteNumber(value); }
void ByteArray::WriteDouble(double value) { WriteNumber(value); }

void ByteArray::WriteText(std::string_view value) {
    CheckWritable();
    // Checked before anything is appended, so a rejected string leaves the buffer untouched.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw FormatError("String length cannot be greater than " + std::to_string(std::numeric_limits<std::int32_t>::max()) + " bytes!");
    WriteInt(static_cast<std::int32_t>(value.size()));
    WriteBytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void ByteArray::WriteUTF(std::string_view value) {
    CheckWritable();
    // The limit counts bytes, not characters. Without it, a size of 65536 would be cast to a
    // prefix of 0 and later reads would take the text for other fields.
    if (value.size() > kMaxShortString)
        throw FormatError("String length cannot be greater than " + std::to_string(kMaxShortString) + " bytes!");
    WriteUShort(static_cast<std::uint16_t>(value.size()));
    WriteBytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

}  // namespace TQNetwork::Entities::Data
