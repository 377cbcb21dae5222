// Feeds arbitrary bytes to the decoders a peer can reach: an object, an array, a compressed
// payload, and the JSON reader. Only the errors each one documents may escape into the catch
// blocks; anything else (a crash, a hang, another exception) is a finding.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/netformat/FuzzRecord.h"
#include "netformat/NetFormat.h"

using namespace TQNetwork::Entities::Data;
using namespace TQNetwork::Exceptions;
using namespace TQNetwork::Protocol::Serialization;

namespace {

// What a decoded value must allow: dumps, JSON, and re-encoding to bytes that decode to the same bytes.
template <typename T, typename Decode>
void Exercise(const T& decoded, Decode decode) {
    (void)decoded.GetDump(false);
    (void)decoded.GetDump(true);
    (void)decoded.ToJson();
    (void)decoded.GetHexDump();
    ByteArray encoded;
    try {
        encoded = decoded.ToBinary();
    } catch (const FormatError&) {
        return;  // replacement characters can grow a string past 65535 bytes
    }
    const auto again = decode(encoded);
    if (again->ToBinary().Bytes() != encoded.Bytes()) std::abort();
}

void DecodeObject(const ByteArray& buffer) {
    try {
        const auto object = NWObject::NewFromBinaryData(buffer);
        Exercise(*object, NWObject::NewFromBinaryData);
    } catch (const NWCodecError&) {}
}

void DecodeArray(const ByteArray& buffer) {
    try {
        const auto array = NWArray::NewFromBinaryData(buffer);
        Exercise(*array, NWArray::NewFromBinaryData);
    } catch (const NWCodecError&) {}
}

void ReadJson(std::string_view text) {
    try {
        const auto object = NWObject::NewFromJsonData(text);
        (void)object->ToBinary();
    } catch (const InvalidOperationError&) {
    } catch (const FormatError&) {
    } catch (const TypeMismatchError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteArray::SetMaxUncompressedSize(1 << 20);
    const std::vector<std::uint8_t> bytes(data, data + size);
    const ByteArray buffer(bytes);
    DecodeObject(buffer);
    DecodeArray(buffer);
    try {
        const ByteArray inflated(bytes, true);
        DecodeObject(inflated);
    } catch (const NWCodecError&) {}
    ReadJson(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
