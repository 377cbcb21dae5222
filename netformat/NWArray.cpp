/*
 * Keeps a growing list of typed cells and gives strict access to it by index. The typed Add
 * methods pair a value with its type code and end in Add, while reads fetch the cell through At,
 * which checks the index, before a shared helper checks and converts the content. Binary, JSON and
 * dump forms are delegated to the serializer and the dump formatter. Buffers, nested arrays,
 * nested objects and records are held by shared pointer, so a copied array shares them with its
 * source. The enumerator keeps only a pointer and a position and asks the array for its size at
 * each step.
 */
#include "netformat/NWArray.h"

#include <cmath>

#include "netformat/CellReads.h"
#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/DefaultObjectDumpFormatter.h"
#include "netformat/NWObject.h"

namespace TQNetwork::Entities::Data {

using namespace detail;
using Protocol::Serialization::DefaultNWDataSerializer;
using Protocol::Serialization::DefaultObjectDumpFormatter;
using Protocol::Serialization::SerializableNWType;

namespace {

// Marked noreturn because callers go on to index the vector right after calling it.
[[noreturn]] void ThrowIndex(std::int32_t index, std::size_t size) {
    throw Exceptions::IndexOutOfRangeError("Index " + std::to_string(index) + " is outside the array of " + std::to_string(size) +
                                           " element(s)");
}

// Value equality; floats compare equal to themselves even when NaN.
bool SameValue(const NWValue& a, const NWValue& b) {
    // Different held types never match, so an INT 5 is not equal to a LONG 5. The test must come
    // first, as std::get below would throw on another type. UTF_STRING and TEXT both hold a
    // std::string and can match each other.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return *x == y || (std::isnan(*x) && std::isnan(y));
    }
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return *x == y || (std::isnan(*x) && std::isnan(y));
    }
    // Vectors compare element by element. Shared pointers compare by address, so two separate
    // buffers with the same bytes are different values.
    return a == b;
}

}  // namespace

std::shared_ptr<NWArray> NWArray::NewInstance() { return std::make_shared<NWArray>(); }

std::shared_ptr<NWArray> NWArray::NewFromBinaryData(const ByteArray& data) {
    return DefaultNWDataSerializer::Instance().Binary2Array(data);
}

// Text of fewer than two characters fails with InvalidOperationError, malformed text or a root
// that is not an array with FormatError, and an integer too big for 64 bits with
// TypeMismatchError.
std::shared_ptr<NWArray> NWArray::NewFromJsonData(std::string_view json) { return DefaultNWDataSerializer::Instance().Json2Array(json); }

// The index check for the reads by index. The returned reference points into the vector, so adding
// or removing cells can invalidate it.
const NWDataWrapper& NWArray::At(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) ThrowIndex(index, cells.size());
    return cells[static_cast<std::size_t>(index)];
}

// The typed methods below end here. No check is made that the type code and the value agree, so a
// caller passing a ready cell must see to that.
void NWArray::Add(NWDataWrapper cell) { cells.push_back(std::move(cell)); }
void NWArray::AddNull() { Add(NWDataWrapper(NWDataType::NULL_VALUE)); }
void NWArray::AddBool(bool value) { Add({NWDataType::BOOL, value}); }
void NWArray::AddByte(std::uint8_t value) { Add({NWDataType::BYTE, value}); }
void NWArray::AddSByte(std::int8_t value) { Add({NWDataType::SBYTE, value}); }
void NWArray::AddShort(std::int16_t value) { Add({NWDataType::SHORT, value}); }
void NWArray::AddUShort(std::uint16_t value) { Add({NWDataType::USHORT, value}); }
void NWArray::AddInt(std::int32_t value) { Add({NWDataType::INT, value}); }
void NWArray::AddUInt(std::uint32_t value) { Add({NWDataType::UINT, value}); }
void NWArray::AddLong(std::int64_t value) { Add({NWDataType::LONG, value}); }
void NWArray::AddULong(std::uint64_t value) { Add({NWDataType::ULONG, value}); }
void NWArray::AddFloat(float value) { Add({NWDataType::FLOAT, value}); }
void NWArray::AddDouble(double value) { Add({NWDataType::DOUBLE, value}); }
void NWArray::AddUtfString(std::string value) { Add({NWDataType::UTF_STRING, std::move(value)}); }
void NWArray::AddText(std::string value) { Add({NWDataType::TEXT, std::move(value)}); }
void NWArray::AddBoolArray(std::vector<bool> value) { Add({NWDataType::BOOL_ARRAY, std::move(value)}); }
void NWArray::AddSByteArray(std::vector<std::int8_t> value) { Add({NWDataType::SBYTE_ARRAY, std::move(value)}); }
void NWArray::AddShortArray(std::vector<std::int16_t> value) { Add({NWDataType::SHORT_ARRAY, std::move(value)}); }
void NWArray::AddUShortArray(std::vector<std::uint16_t> value) { Add({NWDataType::USHORT_ARRAY, std::move(value)}); }
void NWArray::AddIntArray(std::vector<std::int32_t> value) { Add({NWDataType::INT_ARRAY, std::move(value)}); }
void NWArray::AddUIntArray(std::vector<std::uint32_t> value) { Add({NWDataType::UINT_ARRAY, std::move(value)}); }
void NWArray::AddLongArray(std::vector<std::int64_t> value) { Add({NWDataType::LONG_ARRAY, std::move(value)}); }
void NWArray::AddULongArray(std::vector<std::uint64_t> value) { Add({NWDataType::ULONG_ARRAY, std::move(value)}); }
void NWArray::AddFloatArray(std::vector<float> value) { Add({NWDataType::FLOAT_ARRAY, std::move(value)}); }
void NWArray::AddDoubleArray(std::vector<double> value) { Add({NWDataType::DOUBLE_ARRAY, std::move(value)}); }
void NWArray::AddUtfStringArray(std::vector<std::string> value) { Add({NWDataType::UTF_STRING_ARRAY, std::move(value)}); }
// The array and the caller hold the same buffer afterwards, so later changes to it show in both.
void NWArray::AddByteArray(std::shared_ptr<ByteArray> value) { Add({NWDataType::BYTE_ARRAY, std::move(value)}); }
// Moves the bytes into a buffer of its own, so unlike AddByteArray nothing is shared with the
// caller.
void NWArray::AddByte_Array(std::vector<std::uint8_t> value) { AddByteArray(std::make_shared<ByteArray>(std::move(value))); }
// Shared, not copied: later changes to the nested array appear in this one too. An array must not
// be placed inside itself, directly or through others, as the shared pointers would then keep each
// other alive.
void NWArray::AddNWArray(std::shared_ptr<NWArray> value) { Add({NWDataType::NW_ARRAY, std::move(value)}); }
void NWArray::AddNWObject(std::shared_ptr<NWObject> value) { Add({NWDataType::NW_OBJECT, std::move(value)}); }
void NWArray::AddClass(std::shared_ptr<SerializableNWType> value) { Add({NWDataType::CLASS, std::move(value)}); }

// The getters pass the cell, its position and a type name to a shared helper. The position has an
// empty key part, since cells here are found by index; NWArray.h marks the getters that a subclass
// may replace.
bool NWArray::GetBool(std::int32_t i) const { return ReadScalar<bool>(&At(i), {{}, i}, "Bool"); }
std::uint8_t NWArray::GetByte(std::int32_t i) const { return ReadScalar<std::uint8_t>(&At(i), {{}, i}, "Byte"); }
std::int8_t NWArray::GetSByte(std::int32_t i) const { return ReadScalar<std::int8_t>(&At(i), {{}, i}, "SByte"); }
std::int16_t NWArray::GetShort(std::int32_t i) const { return ReadScalar<std::int16_t>(&At(i), {{}, i}, "Short"); }
std::uint16_t NWArray::GetUShort(std::int32_t i) const { return ReadScalar<std::uint16_t>(&At(i), {{}, i}, "UShort"); }
std::int32_t NWArray::GetInt(std::int32_t i) const { return ReadScalar<std::int32_t>(&At(i), {{}, i}, "Int"); }
std::uint32_t NWArray::GetUInt(std::int32_t i) const { return ReadScalar<std::uint32_t>(&At(i), {{}, i}, "UInt"); }
std::int64_t NWArray::GetLong(std::int32_t i) const { return ReadScalar<std::int64_t>(&At(i), {{}, i}, "Long"); }
std::uint64_t NWArray::GetULong(std::int32_t i) const { return ReadScalar<std::uint64_t>(&At(i), {{}, i}, "ULong"); }
float NWArray::GetFloat(std::int32_t i) const { return ReadScalar<float>(&At(i), {{}, i}, "Float"); }
double NWArray::GetDouble(std::int32_t i) const { return ReadScalar<double>(&At(i), {{}, i}, "Double"); }
// UTF_STRING and TEXT share one C++ type, so this and GetText do the same read and differ just in
// the name they pass.
std::optional<std::string> NWArray::GetUtfString(std::int32_t i) const { return ReadCopy<std::string>(&At(i), {{}, i}, "UtfString"); }
std::optional<std::string> NWArray::GetText(std::int32_t i) const { return ReadCopy<std::string>(&At(i), {{}, i}, "Text"); }
std::optional<std::vector<bool>> NWArray::GetBoolArray(std::int32_t i) const {
    return ReadCopy<std::vector<bool>>(&At(i), {{}, i}, "BoolArray");
}
std::optional<std::vector<std::int8_t>> NWArray::GetSByteArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::int8_t>>(&At(i), {{}, i}, "SByteArray");
}
std::optional<std::vector<std::int16_t>> NWArray::GetShortArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::int16_t>>(&At(i), {{}, i}, "ShortArray");
}
std::optional<std::vector<std::uint16_t>> NWArray::GetUShortArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::uint16_t>>(&At(i), {{}, i}, "UShortArray");
}
std::optional<std::vector<std::int32_t>> NWArray::GetIntArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::int32_t>>(&At(i), {{}, i}, "IntArray");
}
std::optional<std::vector<std::uint32_t>> NWArray::GetUIntArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::uint32_t>>(&At(i), {{}, i}, "UIntArray");
}
std::optional<std::vector<std::int64_t>> NWArray::GetLongArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::int64_t>>(&At(i), {{}, i}, "LongArray");
}
std::optional<std::vector<std::uint64_t>> NWArray::GetULongArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::uint64_t>>(&At(i), {{}, i}, "ULongArray");
}
std::optional<std::vector<float>> NWArray::GetFloatArray(std::int32_t i) const {
    return ReadCopy<std::vector<float>>(&At(i), {{}, i}, "FloatArray");
}
std::optional<std::vector<double>> NWArray::GetDoubleArray(std::int32_t i) const {
    return ReadCopy<std::vector<double>>(&At(i), {{}, i}, "DoubleArray");
}
std::optional<std::vector<std::string>> NWArray::GetUtfStringArray(std::int32_t i) const {
    return ReadCopy<std::vector<std::string>>(&At(i), {{}, i}, "UtfStringArray");
}
// Hands out the stored pointer without copying the bytes; GetByte_Array is the one that copies.
std::shared_ptr<ByteArray> NWArray::GetByteArray(std::int32_t i) const { return ReadShared<ByteArray>(&At(i), {{}, i}, "ByteArray"); }
std::vector<std::uint8_t> NWArray::GetByte_Array(std::int32_t i) const {
    // Goes through the virtual GetByteArray, so a subclass that replaces it changes this read as
    // well. The local pointer keeps the buffer alive during the copy.
    const std::shared_ptr<ByteArray> buffer = GetByteArray(i);
    // A vector can't express "no value", so an absent buffer throws instead of looking like an
    // empty one.
    if (!buffer) ThrowMissing({{}, i}, "Byte_Array");
    return buffer->Bytes();
}
std::shared_ptr<NWArray> NWArray::GetNWArray(std::int32_t i) const { return ReadShared<NWArray>(&At(i), {{}, i}, "NWArray"); }
std::shared_ptr<NWObject> NWArray::GetNWObject(std::int32_t i) const { return ReadShared<NWObject>(&At(i), {{}, i}, "NWObject"); }
// Despite the name there is no check for a record: the value comes back whatever its type, and
// only the index can fail. It differs from GetElementAt in being virtual.
NWValue NWArray::GetClass(std::int32_t i) const { return At(i).Data(); }

NWValue NWArray::GetElementAt(std::int32_t index) const { return At(index).Data(); }

const NWDataWrapper& NWArray::GetWrappedElementAt(std::int32_t index) const { return At(index); }

bool NWArray::Contains(const NWValue& value) const {
    // Rejected before the search, so such an argument throws even on an empty array.
    if (std::holds_alternative<std::shared_ptr<NWArray>>(value) || std::holds_alternative<std::shared_ptr<NWObject>>(value))
        throw Exceptions::NWError("INWArray and INWObject are not supported by this method.");
    // Linear search with SameValue. A value without content matches a cell that holds none.
    for (const NWDataWrapper& cell : cells)
        if (SameValue(cell.Data(), value)) return true;
    return false;
}

// Looks at the type code alone, not at the held value.
bool NWArray::IsNull(std::int32_t index) const { return At(index).Type() == static_cast<std::int32_t>(NWDataType::NULL_VALUE); }

NWValue NWArray::RemoveElementAt(std::int32_t index) {
    // The two ends differ on purpose of the contract: with three elements, -1 throws, while 3
    // returns an empty value and leaves the array unchanged.
    if (index < 0) ThrowIndex(index, cells.size());
    if (static_cast<std::size_t>(index) >= cells.size()) return {};
    // Copied out before erase destroys the cell. Later elements then move down by one index.
    NWValue removed = cells[static_cast<std::size_t>(index)].Data();
    cells.erase(cells.begin() + index);
    return removed;
}

void NWArray::CopyTo(std::span<NWDataWrapper> target, std::int32_t index) const {
    // The order of the tests matters: the subtraction is unsigned and would wrap if `index` were
    // past the end. With 3 cells and a target of 5, position 2 leaves 5 - 2 = 3 and fits, while
    // position 3 leaves 2 and throws before anything is copied.
    if (index < 0 || static_cast<std::size_t>(index) > target.size() || target.size() - static_cast<std::size_t>(index) < cells.size())
        throw Exceptions::IndexOutOfRangeError("Can't copy " + std::to_string(cells.size()) + " cell(s) to position " +
                                               std::to_string(index) + " of " + std::to_string(target.size()));
    std::copy(cells.begin(), cells.end(), target.begin() + index);
}

void NWArray::Reserve(std::int32_t count) {
    // Zero and negative counts are ignored; cast to size_t, a negative one would become a huge
    // request. Size() does not change.
    if (count > 0) cells.reserve(static_cast<std::size_t>(count));
}

NWArrayEnumerator NWArray::GetEnumerator() const { return NWArrayEnumerator(*this); }

ByteArray NWArray::ToBinary() const { return DefaultNWDataSerializer::Instance().Array2Binary(*this); }
std::string NWArray::ToJson() const { return DefaultNWDataSerializer::Instance().Array2Json(*this); }
std::string NWArray::GetDump(bool format) const { return DefaultObjectDumpFormatter::ArrayDump(*this, format); }
// Encodes the whole array first, so it fails whenever ToBinary does.
std::string NWArray::GetHexDump() const { return DefaultObjectDumpFormatter::HexDump(ToBinary()); }

bool NWArrayEnumerator::MoveNext() {
    // The cursor starts at -1 and stops at Size(). For two elements the calls give 0, 1 and then
    // 2, which returns false, and further calls stay there. On an empty array the first call moves
    // from -1 to 0, equal to the size, and returns false.
    if (cursorIndex < array->Size()) ++cursorIndex;
    return cursorIndex != array->Size();
}

NWValue NWArrayEnumerator::Current() const {
    // Both resting places of the cursor are refused, so MoveNext must have returned true first.
    // Reading does not move the cursor and can be repeated.
    if (cursorIndex == -1 || cursorIndex == array->Size()) throw Exceptions::InvalidOperationError("The enumerator is not on an element");
    // GetElementAt checks the index again, so a cursor left beyond the end by removed elements
    // gives IndexOutOfRangeError.
    return array->GetElementAt(cursorIndex);
}

}  // namespace TQNetwork::Entities::Data
