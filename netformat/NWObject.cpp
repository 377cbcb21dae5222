/*
 * Keeps key and cell pairs in a vector in the order they were added, and finds them by key in one
 * of two ways. Small objects are scanned, with keyBits as a quick test for absent keys; from
 * kIndexedFrom entries on, a hash map from key to position takes over. The typed put methods all
 * end in Put, and the typed getters start from Find. Binary, JSON and dump work is handed to the
 * shared serializer and the dump formatter. Any change to the entries must bring keyBits or the
 * index up to date, or lookups go wrong.
 */
#include "netformat/NWObject.h"

#include <cstring>

#include "netformat/CellReads.h"
#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/DefaultObjectDumpFormatter.h"
#include "netformat/NWArray.h"

namespace TQNetwork::Entities::Data {

using namespace detail;
using Protocol::Serialization::DefaultNWDataSerializer;
using Protocol::Serialization::DefaultObjectDumpFormatter;
using Protocol::Serialization::SerializableNWType;

std::shared_ptr<NWObject> NWObject::NewInstance() { return std::make_shared<NWObject>(); }

std::shared_ptr<NWObject> NWObject::NewFromBinaryData(const ByteArray& data) {
    return DefaultNWDataSerializer::Instance().Binary2Object(data);
}

// Decodes into this existing object, where NewFromBinaryData hands back a new one.
void NWObject::ReadBinary(std::span<const std::uint8_t> data) { DefaultNWDataSerializer::Instance().Binary2Object(data, *this); }

std::shared_ptr<NWObject> NWObject::NewFromJsonData(std::string_view json) { return DefaultNWDataSerializer::Instance().Json2Object(json); }

// The copy is shallow: nested objects, arrays, byte buffers and records are shared with the
// original, so a change inside one shows in both. The index is built anew for the copied entries.
NWObject::NWObject(const NWObject& other) : entries(other.entries) { RebuildIndex(); }

NWObject& NWObject::operator=(const NWObject& other) {
    if (this != &other) {
        entries = other.entries;
        RebuildIndex();
    }
    return *this;
}

// Gives the position in entries, or -1 for an absent key.
std::int32_t NWObject::IndexOf(std::string_view key) const {
    // The index must be asked first: while it exists keyBits is left at 0, and the test below
    // would report every key as absent.
    if (index) {
        const auto it = index->find(key);
        return it == index->end() ? -1 : it->second;
    }
    // A clear bit proves the key absent without a scan. A set bit proves nothing, as another key
    // may share it, so the scan decides.
    if (!(keyBits & KeyBit(key))) return -1;
    return IndexAmong(key, entries.size());
}

// Searches only the first count entries, so a caller can leave out those at the end; count must
// not exceed entries.size().
std::int32_t NWObject::IndexAmong(std::string_view key, std::size_t count) const {
    // Length and first byte rule out nearly every other key before a full compare.
    const std::size_t size = key.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view k = entries[i].key.View();
        // Two empty keys match on size alone, which keeps k[0] and key[0] from being read when
        // there is no first byte.
        if (k.size() == size && (size == 0 || (k[0] == key[0] && std::memcmp(k.data(), key.data(), size) == 0)))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Brings the lookup data in line with entries, whatever state it was in. Afterwards exactly one
// way is active: keyBits below kIndexedFrom entries, the index from there on.
void NWObject::RebuildIndex() {
    index.reset();
    keyBits = 0;
    if (entries.size() < kIndexedFrom) {
        for (const NWEntry& e : entries) keyBits |= KeyBit(e.key.View());
        return;
    }
    // The map owns copies of the keys, because short keys lie inside the entries and views of them
    // would dangle when the vector grows. NWKeyHash and std::equal_to<> are both transparent, so
    // find takes a string_view without building a string.
    index = std::make_unique<std::unordered_map<std::string, std::int32_t, NWKeyHash, std::equal_to<>>>();
    index->reserve(entries.size());
    // Were a key held twice, emplace would keep the first position, the same one the scan finds.
    for (std::size_t i = 0; i < entries.size(); ++i) index->emplace(entries[i].key.Str(), static_cast<std::int32_t>(i));
}

// The pointer leads into the entries vector, so it is good only until an entry is added or removed
// or the object is cleared or assigned.
const NWDataWrapper* NWObject::Find(std::string_view key) const {
    const std::int32_t i = IndexOf(key);
    return i < 0 ? nullptr : &entries[static_cast<std::size_t>(i)].cell;
}

void NWObject::Reserve(std::int32_t count) {
    // Zero and negative counts are ignored; -1 cast to std::size_t would be a huge request that
    // makes reserve throw.
    if (count > 0) entries.reserve(static_cast<std::size_t>(count));
}

// The vector keeps its capacity for refilling. The index has to go as well, or it would return
// positions of entries that no longer exist.
void NWObject::Clear() {
    entries.clear();
    keyBits = 0;
    index.reset();
}

// An existing key keeps its place and gets the new cell, type code included, so putting "a", "b"
// and then "a" again leaves the order a, b. Positions do not change in that case, so the lookup
// data stays as it is.
void NWObject::Put(std::string_view key, NWDataWrapper cell) {
    const std::int32_t i = IndexOf(key);
    if (i >= 0) {
        entries[static_cast<std::size_t>(i)].cell = std::move(cell);
        return;
    }
    entries.emplace_back(key, std::move(cell));
    Appended();
}

// Must run right after each new entry, while that entry is still the last one, as its key and
// position are read from the end of the vector.
void NWObject::Appended() {
    const std::string_view key = entries.back().key.View();
    if (index)
        index->emplace(std::string(key), static_cast<std::int32_t>(entries.size() - 1));
    else if (entries.size() == kIndexedFrom)
        RebuildIndex();
    else
        keyBits |= KeyBit(key);
}

// Also true for a key whose cell holds null; IsNull makes that distinction.
bool NWObject::ContainsKey(std::string_view key) const { return IndexOf(key) >= 0; }

// Throws for an absent key, but returns the cell of a null entry like any other. The reference has
// the same lifetime as the pointer from Find.
const NWDataWrapper& NWObject::GetData(std::string_view key) const {
    const NWDataWrapper* cell = Find(key);
    if (!cell) throw Exceptions::KeyNotFoundError("The object has no key '" + std::string(key) + "'");
    return *cell;
}

bool NWObject::IsNull(std::string_view key) const {
    const NWDataWrapper* cell = Find(key);
    // An absent key, the NULL_VALUE code and an empty value all count as null. After PutNWObject
    // with a null pointer the code is NW_OBJECT, yet the last test makes this true.
    return !cell || cell->Type() == static_cast<std::int32_t>(NWDataType::NULL_VALUE) || HasNoValue(cell->Data());
}

// The keys come in entry order and are copies, so the object may be changed while the caller walks
// through them.
std::vector<std::string> NWObject::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const NWEntry& e : entries) keys.push_back(e.key.Str());
    return keys;
}

// Removing an absent key does nothing.
void NWObject::RemoveElement(std::string_view key) {
    const std::int32_t i = IndexOf(key);
    if (i < 0) return;
    entries.erase(entries.begin() + i);
    // Erasing entry 2 of 5 moves entries 3 and 4 down to 2 and 3, so positions in the index would
    // be off by one. A bit in keyBits cannot simply be cleared either, since another key may share
    // it. Each removal therefore costs a pass over all entries.
    RebuildIndex();
}

ByteArray NWObject::ToBinary() const { return DefaultNWDataSerializer::Instance().Object2Binary(*this); }
void NWObject::ToBinary(std::vector<std::uint8_t>& out) const { DefaultNWDataSerializer::Instance().Object2Binary(*this, out); }
std::string NWObject::ToJson() const { return DefaultNWDataSerializer::Instance().Object2Json(*this); }
std::string NWObject::GetDump(bool format) const { return DefaultObjectDumpFormatter::ObjectDump(*this, format); }
// Encodes the object first, so an error in encoding also surfaces here.
std::string NWObject::GetHexDump() const { return DefaultObjectDumpFormatter::HexDump(ToBinary()); }

// The key stays present with a cell that holds no value; RemoveElement is the way to drop it.
void NWObject::PutNull(std::string_view key) { Put(key, NWDataWrapper(NWDataType::NULL_VALUE)); }
// The braces build the cell, and the parameter's C++ type selects the NWValue alternative. The
// cell does not compare the two, so each put method has to pair the code with the right parameter
// type: BYTE goes with std::uint8_t, SBYTE with std::int8_t.
void NWObject::PutBool(std::string_view key, bool value) { Put(key, {NWDataType::BOOL, value}); }
void NWObject::PutByte(std::string_view key, std::uint8_t value) { Put(key, {NWDataType::BYTE, value}); }
void NWObject::PutSByte(std::string_view key, std::int8_t value) { Put(key, {NWDataType::SBYTE, value}); }
void NWObject::PutShort(std::string_view key, std::int16_t value) { Put(key, {NWDataType::SHORT, value}); }
void NWObject::PutUShort(std::string_view key, std::uint16_t value) { Put(key, {NWDataType::USHORT, value}); }
void NWObject::PutInt(std::string_view key, std::int32_t value) { Put(key, {NWDataType::INT, value}); }
void NWObject::PutUInt(std::string_view key, std::uint32_t value) { Put(key, {NWDataType::UINT, value}); }
void NWObject::PutLong(std::string_view key, std::int64_t value) { Put(key, {NWDataType::LONG, value}); }
void NWObject::PutULong(std::string_view key, std::uint64_t value) { Put(key, {NWDataType::ULONG, value}); }
void NWObject::PutFloat(std::string_view key, float value) { Put(key, {NWDataType::FLOAT, value}); }
void NWObject::PutDouble(std::string_view key, double value) { Put(key, {NWDataType::DOUBLE, value}); }
// Strings and vectors are taken by value and moved on, so a caller that passes a temporary pays
// for no copy.
void NWObject::PutUtfString(std::string_view key, std::string value) { Put(key, {NWDataType::UTF_STRING, std::move(value)}); }
// Stored as std::string just like PutUtfString; only the type code tells the two apart.
void NWObject::PutText(std::string_view key, std::string value) { Put(key, {NWDataType::TEXT, std::move(value)}); }
void NWObject::PutBoolArray(std::string_view key, std::vector<bool> value) { Put(key, {NWDataType::BOOL_ARRAY, std::move(value)}); }
void NWObject::PutSByteArray(std::string_view key, std::vector<std::int8_t> value) {
    Put(key, {NWDataType::SBYTE_ARRAY, std::move(value)});
}
void NWObject::PutShortArray(std::string_view key, std::vector<std::int16_t> value) {
    Put(key, {NWDataType::SHORT_ARRAY, std::move(value)});
}
void NWObject::PutUShortArray(std::string_view key, std::vector<std::uint16_t> value) {
    Put(key, {NWDataType::USHORT_ARRAY, std::move(value)});
}
void NWObject::PutIntArray(std::string_view key, std::vector<std::int32_t> value) { Put(key, {NWDataType::INT_ARRAY, std::move(value)}); }
void NWObject::PutUIntArray(std::string_view key, std::vector<std::uint32_t> value) {
    Put(key, {NWDataType::UINT_ARRAY, std::move(value)});
}
void NWObject::PutLongArray(std::string_view key, std::vector<std::int64_t> value) { Put(key, {NWDataType::LONG_ARRAY, std::move(value)}); }
void NWObject::PutULongArray(std::string_view key, std::vector<std::uint64_t> value) {
    Put(key, {NWDataType::ULONG_ARRAY, std::move(value)});
}
void NWObject::PutFloatArray(std::string_view key, std::vector<float> value) { Put(key, {NWDataType::FLOAT_ARRAY, std::move(value)}); }
void NWObject::PutDoubleArray(std::string_view key, std::vector<double> value) { Put(key, {NWDataType::DOUBLE_ARRAY, std::move(value)}); }
void NWObject::PutUtfStringArray(std::string_view key, std::vector<std::string> value) {
    Put(key, {NWDataType::UTF_STRING_ARRAY, std::move(value)});
}
// The object keeps a reference to the caller's buffer, so later changes to that buffer show here.
// A null pointer is stored too and makes IsNull true.
void NWObject::PutByteArray(std::string_view key, std::shared_ptr<ByteArray> value) {
    Put(key, {NWDataType::BYTE_ARRAY, std::move(value)});
}
// NWValue has no alternative for a vector of std::uint8_t, so the bytes are wrapped in a new
// ByteArray that the caller does not share.
void NWObject::PutByte_Array(std::string_view key, std::vector<std::uint8_t> value) {
    PutByteArray(key, std::make_shared<ByteArray>(std::move(value)));
}
void NWObject::PutNWArray(std::string_view key, std::shared_ptr<NWArray> value) { Put(key, {NWDataType::NW_ARRAY, std::move(value)}); }
// The nested object is shared, not copied: filling it after this call still changes what this
// object holds.
void NWObject::PutNWObject(std::string_view key, std::shared_ptr<NWObject> value) { Put(key, {NWDataType::NW_OBJECT, std::move(value)}); }
void NWObject::PutClass(std::string_view key, std::shared_ptr<SerializableNWType> value) {
    Put(key, {NWDataType::CLASS, std::move(value)});
}

// The scalar getters share one path: Find supplies the cell, or null for an absent key, and
// ReadScalar turns it into the C++ type named in the template argument. The plain return type
// leaves no room for an empty result, unlike the optional of the string and array getters.
bool NWObject::GetBool(std::string_view key) const { return ReadScalar<bool>(Find(key), {key}, "Bool"); }
std::uint8_t NWObject::GetByte(std::string_view key) const { return ReadScalar<std::uint8_t>(Find(key), {key}, "Byte"); }
std::int8_t NWObject::GetSByte(std::string_view key) const { return ReadScalar<std::int8_t>(Find(key), {key}, "SByte"); }
std::int16_t NWObject::GetShort(std::string_view key) const { return ReadScalar<std::int16_t>(Find(key), {key}, "Short"); }
std::uint16_t NWObject::GetUShort(std::string_view key) const { return ReadScalar<std::uint16_t>(Find(key), {key}, "UShort"); }
std::int32_t NWObject::GetInt(std::string_view key) const { return ReadScalar<std::int32_t>(Find(key), {key}, "Int"); }
std::uint32_t NWObject::GetUInt(std::string_view key) const { return ReadScalar<std::uint32_t>(Find(key), {key}, "UInt"); }
std::int64_t NWObject::GetLong(std::string_view key) const { return ReadScalar<std::int64_t>(Find(key), {key}, "Long"); }
std::uint64_t NWObject::GetULong(std::string_view key) const { return ReadScalar<std::uint64_t>(Find(key), {key}, "ULong"); }
float NWObject::GetFloat(std::string_view key) const { return ReadScalar<float>(Find(key), {key}, "Float"); }
double NWObject::GetDouble(std::string_view key) const { return ReadScalar<double>(Find(key), {key}, "Double"); }
// The result is the caller's own copy, so changing it leaves the object untouched; this holds for
// the typed arrays below as well.
std::optional<std::string> NWObject::GetUtfString(std::string_view key) const {
    return ReadCopy<std::string>(Find(key), {key}, "UtfString");
}
std::optional<std::string> NWObject::GetText(std::string_view key) const { return ReadCopy<std::string>(Find(key), {key}, "Text"); }
std::optional<std::vector<bool>> NWObject::GetBoolArray(std::string_view key) const {
    return ReadCopy<std::vector<bool>>(Find(key), {key}, "BoolArray");
}
std::optional<std::vector<std::int8_t>> NWObject::GetSByteArray(std::string_view key) const {
    return ReadCopy<std::vector<std::int8_t>>(Find(key), {key}, "SByteArray");
}
std::optional<std::vector<std::int16_t>> NWObject::GetShortArray(std::string_view key) const {
    return ReadCopy<std::vector<std::int16_t>>(Find(key), {key}, "ShortArray");
}
std::optional<std::vector<std::uint16_t>> NWObject::GetUShortArray(std::string_view key) const {
    return ReadCopy<std::vector<std::uint16_t>>(Find(key), {key}, "UShortArray");
}
std::optional<std::vector<std::int32_t>> NWObject::GetIntArray(std::string_view key) const {
    return ReadCopy<std::vector<std::int32_t>>(Find(key), {key}, "IntArray");
}
std::optional<std::vector<std::uint32_t>> NWObject::GetUIntArray(std::string_view key) const {
    return ReadCopy<std::vector<std::uint32_t>>(Find(key), {key}, "UIntArray");
}
std::optional<std::vector<std::int64_t>> NWObject::GetLongArray(std::string_view key) const {
    return ReadCopy<std::vector<std::int64_t>>(Find(key), {key}, "LongArray");
}
std::optional<std::vector<std::uint64_t>> NWObject::GetULongArray(std::string_view key) const {
    return ReadCopy<std::vector<std::uint64_t>>(Find(key), {key}, "ULongArray");
}
std::optional<std::vector<float>> NWObject::GetFloatArray(std::string_view key) const {
    return ReadCopy<std::vector<float>>(Find(key), {key}, "FloatArray");
}
std::optional<std::vector<double>> NWObject::GetDoubleArray(std::string_view key) const {
    return ReadCopy<std::vector<double>>(Find(key), {key}, "DoubleArray");
}
std::optional<std::vector<std::string>> NWObject::GetUtfStringArray(std::string_view key) const {
    return ReadCopy<std::vector<std::string>>(Find(key), {key}, "UtfStringArray");
}
// The result can be null, so it has to be tested before use, as GetByte_Array does.
std::shared_ptr<ByteArray> NWObject::GetByteArray(std::string_view key) const {
    return ReadShared<ByteArray>(Find(key), {key}, "ByteArray");
}
std::vector<std::uint8_t> NWObject::GetByte_Array(std::string_view key) const {
    const std::shared_ptr<ByteArray> buffer = GetByteArray(key);
    // A plain vector cannot say "absent", so a null buffer is reported as an error, while an empty
    // buffer gives an empty vector. The next line relies on ThrowMissing not returning.
    if (!buffer) ThrowMissing({key}, "Byte_Array");
    return buffer->Bytes();
}
std::shared_ptr<NWArray> NWObject::GetNWArray(std::string_view key) const { return ReadShared<NWArray>(Find(key), {key}, "NWArray"); }
std::shared_ptr<NWObject> NWObject::GetNWObject(std::string_view key) const { return ReadShared<NWObject>(Find(key), {key}, "NWObject"); }
// Hands back whatever the cell holds without looking at its code, so a key set with PutInt to 5
// yields the std::int32_t 5. An absent key and one set by PutNull both give an NWValue with no
// value; ContainsKey separates them.
NWValue NWObject::GetClass(std::string_view key) const {
    const NWDataWrapper* cell = Find(key);
    return cell ? cell->Data() : NWValue();
}

}  // namespace TQNetwork::Entities::Data
