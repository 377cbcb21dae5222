#pragma once
// NWArray: typed values in the order they were added, and its enumerator.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "netformat/ByteArray.h"
#include "netformat/NWDataWrapper.h"

namespace TQNetwork::Entities::Data {

class NWArrayEnumerator;

/// An ordered array of typed values. Reads follow the strict rule of NWObject with an index for
/// the key; an index outside 0..Size()-1 fails with IndexOutOfRangeError.
class NWArray {
public:
    NWArray() = default;
    NWArray(const NWArray&) = default;
    NWArray& operator=(const NWArray&) = default;
    NWArray(NWArray&&) noexcept = default;
    NWArray& operator=(NWArray&&) noexcept = default;
    virtual ~NWArray() = default;

    /// A new empty array.
    static std::shared_ptr<NWArray> NewInstance();
    /// Decodes an array from its binary form (NWCodecError on any fault of the bytes).
    static std::shared_ptr<NWArray> NewFromBinaryData(const ByteArray& data);
    /// Reads a JSON array text into a lenient array (NWArrayLite).
    static std::shared_ptr<NWArray> NewFromJsonData(std::string_view json);

    /// Appends the cell as it is.
    void Add(NWDataWrapper cell);
    /// Appends a NULL cell.
    void AddNull();
    /// Appends a BOOL.
    void AddBool(bool value);
    /// Appends a BYTE.
    void AddByte(std::uint8_t value);
    /// Appends an SBYTE.
    void AddSByte(std::int8_t value);
    /// Appends a SHORT.
    void AddShort(std::int16_t value);
    /// Appends a USHORT.
    void AddUShort(std::uint16_t value);
    /// Appends an INT.
    void AddInt(std::int32_t value);
    /// Appends a UINT.
    void AddUInt(std::uint32_t value);
    /// Appends a LONG.
    void AddLong(std::int64_t value);
    /// Appends a ULONG.
    void AddULong(std::uint64_t value);
    /// Appends a FLOAT.
    void AddFloat(float value);
    /// Appends a DOUBLE.
    void AddDouble(double value);
    /// Appends a UTF_STRING.
    void AddUtfString(std::string value);
    /// Appends a TEXT.
    void AddText(std::string value);
    /// Appends a BOOL_ARRAY.
    void AddBoolArray(std::vector<bool> value);
    /// Appends an SBYTE_ARRAY.
    void AddSByteArray(std::vector<std::int8_t> value);
    /// Appends a SHORT_ARRAY.
    void AddShortArray(std::vector<std::int16_t> value);
    /// Appends a USHORT_ARRAY.
    void AddUShortArray(std::vector<std::uint16_t> value);
    /// Appends an INT_ARRAY.
    void AddIntArray(std::vector<std::int32_t> value);
    /// Appends a UINT_ARRAY.
    void AddUIntArray(std::vector<std::uint32_t> value);
    /// Appends a LONG_ARRAY.
    void AddLongArray(std::vector<std::int64_t> value);
    /// Appends a ULONG_ARRAY.
    void AddULongArray(std::vector<std::uint64_t> value);
    /// Appends a FLOAT_ARRAY.
    void AddFloatArray(std::vector<float> value);
    /// Appends a DOUBLE_ARRAY.
    void AddDoubleArray(std::vector<double> value);
    /// Appends a UTF_STRING_ARRAY.
    void AddUtfStringArray(std::vector<std::string> value);
    /// Appends a byte buffer (BYTE_ARRAY), shared.
    void AddByteArray(std::shared_ptr<ByteArray> value);
    /// Appends raw bytes as a new byte buffer (BYTE_ARRAY).
    void AddByte_Array(std::vector<std::uint8_t> value);
    /// Appends a nested array, shared.
    void AddNWArray(std::shared_ptr<NWArray> value);
    /// Appends a nested object, shared.
    void AddNWObject(std::shared_ptr<NWObject> value);
    /// Appends a record (CLASS), shared.
    void AddClass(std::shared_ptr<Protocol::Serialization::SerializableNWType> value);

    /// Reads a BOOL.
    bool GetBool(std::int32_t index) const;
    /// Reads a BYTE.
    virtual std::uint8_t GetByte(std::int32_t index) const;
    /// Reads an SBYTE.
    std::int8_t GetSByte(std::int32_t index) const;
    /// Reads a SHORT.
    virtual std::int16_t GetShort(std::int32_t index) const;
    /// Reads a USHORT.
    std::uint16_t GetUShort(std::int32_t index) const;
    /// Reads an INT.
    std::int32_t GetInt(std::int32_t index) const;
    /// Reads a UINT.
    std::uint32_t GetUInt(std::int32_t index) const;
    /// Reads a LONG.
    virtual std::int64_t GetLong(std::int32_t index) const;
    /// Reads a ULONG.
    std::uint64_t GetULong(std::int32_t index) const;
    /// Reads a FLOAT.
    virtual float GetFloat(std::int32_t index) const;
    /// Reads a DOUBLE.
    double GetDouble(std::int32_t index) const;
    /// Reads a string (UTF_STRING or TEXT).
    std::optional<std::string> GetUtfString(std::int32_t index) const;
    /// Reads a string (TEXT or UTF_STRING).
    std::optional<std::string> GetText(std::int32_t index) const;
    /// Reads a BOOL_ARRAY.
    virtual std::optional<std::vector<bool>> GetBoolArray(std::int32_t index) const;
    /// Reads an SBYTE_ARRAY.
    std::optional<std::vector<std::int8_t>> GetSByteArray(std::int32_t index) const;
    /// Reads a SHORT_ARRAY.
    virtual std::optional<std::vector<std::int16_t>> GetShortArray(std::int32_t index) const;
    /// Reads a USHORT_ARRAY.
    std::optional<std::vector<std::uint16_t>> GetUShortArray(std::int32_t index) const;
    /// Reads an INT_ARRAY.
    virtual std::optional<std::vector<std::int32_t>> GetIntArray(std::int32_t index) const;
    /// Reads a UINT_ARRAY.
    std::optional<std::vector<std::uint32_t>> GetUIntArray(std::int32_t index) const;
    /// Reads a LONG_ARRAY.
    virtual std::optional<std::vector<std::int64_t>> GetLongArray(std::int32_t index) const;
    /// Reads a ULONG_ARRAY.
    std::optional<std::vector<std::uint64_t>> GetULongArray(std::int32_t index) const;
    /// Reads a FLOAT_ARRAY.
    virtual std::optional<std::vector<float>> GetFloatArray(std::int32_t index) const;
    /// Reads a DOUBLE_ARRAY.
    virtual std::optional<std::vector<double>> GetDoubleArray(std::int32_t index) const;
    /// Reads a UTF_STRING_ARRAY.
    virtual std::optional<std::vector<std::string>> GetUtfStringArray(std::int32_t index) const;
    /// Reads a byte buffer (shared).
    virtual std::shared_ptr<ByteArray> GetByteArray(std::int32_t index) const;
    /// Reads the bytes of a byte buffer; MissingValueError when there is none.
    std::vector<std::uint8_t> GetByte_Array(std::int32_t index) const;
    /// Reads a nested array (shared).
    std::shared_ptr<NWArray> GetNWArray(std::int32_t index) const;
    /// Reads a nested object (shared).
    std::shared_ptr<NWObject> GetNWObject(std::int32_t index) const;
    /// The stored value of any kind.
    virtual NWValue GetClass(std::int32_t index) const;

    /// The stored value of any kind.
    NWValue GetElementAt(std::int32_t index) const;
    /// The cell.
    const NWDataWrapper& GetWrappedElementAt(std::int32_t index) const;
    /// True when some element equals `value`; NWError for an array or object argument.
    bool Contains(const NWValue& value) const;
    /// True when the cell's code is NULL.
    bool IsNull(std::int32_t index) const;
    /// Removes and returns the element; nothing for an index at or past the end; negative fails.
    NWValue RemoveElementAt(std::int32_t index);
    /// Number of elements.
    std::int32_t Size() const { return static_cast<std::int32_t>(cells.size()); }
    /// Number of elements.
    std::int32_t Count() const { return Size(); }
    /// Copies the cells into `target` from `index` on (IndexOutOfRangeError when they do not fit).
    void CopyTo(std::span<NWDataWrapper> target, std::int32_t index) const;
    /// Makes room for `count` elements.
    void Reserve(std::int32_t count);
    /// The cells in order.
    const std::vector<NWDataWrapper>& Cells() const { return cells; }
    /// A fresh enumerator over the live cells.
    NWArrayEnumerator GetEnumerator() const;
    /// Iteration over the cells.
    std::vector<NWDataWrapper>::const_iterator begin() const { return cells.begin(); }
    /// End of iteration over the cells.
    std::vector<NWDataWrapper>::const_iterator end() const { return cells.end(); }

    /// The binary form.
    ByteArray ToBinary() const;
    /// The JSON text.
    std::string ToJson() const;
    /// The indented dump when `format`, else the one-line dump.
    std::string GetDump(bool format = true) const;
    /// The hexadecimal dump of the binary form.
    std::string GetHexDump() const;

protected:
    /// The cell at `index`; IndexOutOfRangeError outside the array.
    const NWDataWrapper& At(std::int32_t index) const;

private:
    std::vector<NWDataWrapper> cells;
};

/// Walks an array's live cells: MoveNext, then Current. Must not outlive the array.
class NWArrayEnumerator {
public:
    /// An enumerator before the first element.
    explicit NWArrayEnumerator(const NWArray& array) : array(&array) {}
    /// Steps forward; false once past the last element.
    bool MoveNext();
    /// The value at the cursor; InvalidOperationError before the start or at the end.
    NWValue Current() const;
    /// Back to before the first element.
    void Reset() { cursorIndex = -1; }

private:
    const NWArray* array;
    std::int32_t cursorIndex = -1;
};

}  // namespace TQNetwork::Entities::Data
