#pragma once
// NWObject: keyed typed values in insertion order, the body of every multiplayer message.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "netformat/ByteArray.h"
#include "netformat/NWDataWrapper.h"
#include "netformat/NWKey.h"
#include "netformat/NWKeyHash.h"

namespace TQNetwork::Protocol::Serialization::detail {
struct BinaryDecoder;
}

namespace TQNetwork::Entities::Data {

/// One key of an object with its cell.
struct NWEntry {
    /// An entry of `key` holding `cell`.
    NWEntry(std::string_view key, NWDataWrapper&& cell) : key(key), cell(std::move(cell)) {}
    /// An entry of `key` holding the cell that `make` returns, built in place.
    template <std::invocable MakeCell>
    NWEntry(std::string_view key, MakeCell&& make) : key(key), cell(std::forward<MakeCell>(make)()) {}
    NWKey key;           ///< the key
    NWDataWrapper cell;  ///< its type code and value
};

/// A keyed object of typed values. Keys are unique and keep the order in which they were first put.
/// Typed reads are strict: a value is returned only as exactly its own kind (TypeMismatchError otherwise);
/// an absent key reads as zero or as no value.
class NWObject {
public:
    NWObject() = default;
    /// A copy of the keys and cells; nested values stay shared.
    NWObject(const NWObject& other);
    /// Copies the keys and cells; nested values stay shared.
    NWObject& operator=(const NWObject& other);
    NWObject(NWObject&&) noexcept = default;
    NWObject& operator=(NWObject&&) noexcept = default;
    virtual ~NWObject() = default;

    /// A new empty object.
    static std::shared_ptr<NWObject> NewInstance();
    /// Decodes an object from its binary form (NWCodecError on any fault of the bytes).
    static std::shared_ptr<NWObject> NewFromBinaryData(const ByteArray& data);
    /// Replaces the content by the object decoded from `data`, the same as NewFromBinaryData gives,
    /// reusing this object's entries and their strings and arrays; an object of the same shape as
    /// the last one allocates nothing. On NWCodecError the object is left empty.
    void ReadBinary(std::span<const std::uint8_t> data);
    /// Reads a JSON object text into a lenient object (NWObjectLite).
    static std::shared_ptr<NWObject> NewFromJsonData(std::string_view json);

    /// True when the key is present.
    bool ContainsKey(std::string_view key) const;
    /// The cell under the key; KeyNotFoundError when absent.
    const NWDataWrapper& GetData(std::string_view key) const;
    /// True when the key is absent, its code is NULL, or its cell holds no value.
    bool IsNull(std::string_view key) const;
    /// The keys in order.
    std::vector<std::string> GetKeys() const;
    /// The keys and cells in order.
    const std::vector<NWEntry>& Entries() const { return entries; }
    /// Removes the key if present.
    void RemoveElement(std::string_view key);
    /// Number of keys.
    std::int32_t Size() const { return static_cast<std::int32_t>(entries.size()); }
    /// Makes room for `count` keys.
    void Reserve(std::int32_t count);
    /// Removes every key; the room for them is kept.
    void Clear();

    /// The binary form.
    ByteArray ToBinary() const;
    /// Writes the binary form into `out`, replacing its content and keeping its capacity.
    void ToBinary(std::vector<std::uint8_t>& out) const;
    /// The JSON text.
    std::string ToJson() const;
    /// The indented dump when `format`, else the one-line dump.
    std::string GetDump(bool format = true) const;
    /// The hexadecimal dump of the binary form.
    std::string GetHexDump() const;

    /// Stores the cell as it is under the key; an existing key keeps its place.
    void Put(std::string_view key, NWDataWrapper cell);
    /// Stores a NULL cell.
    void PutNull(std::string_view key);
    /// Stores a BOOL.
    void PutBool(std::string_view key, bool value);
    /// Stores a BYTE (unsigned 8-bit).
    void PutByte(std::string_view key, std::uint8_t value);
    /// Stores an SBYTE (signed 8-bit).
    void PutSByte(std::string_view key, std::int8_t value);
    /// Stores a SHORT (signed 16-bit).
    void PutShort(std::string_view key, std::int16_t value);
    /// Stores a USHORT (unsigned 16-bit).
    void PutUShort(std::string_view key, std::uint16_t value);
    /// Stores an INT (signed 32-bit).
    void PutInt(std::string_view key, std::int32_t value);
    /// Stores a UINT (unsigned 32-bit).
    void PutUInt(std::string_view key, std::uint32_t value);
    /// Stores a LONG (signed 64-bit).
    void PutLong(std::string_view key, std::int64_t value);
    /// Stores a ULONG (unsigned 64-bit).
    void PutULong(std::string_view key, std::uint64_t value);
    /// Stores a FLOAT.
    void PutFloat(std::string_view key, float value);
    /// Stores a DOUBLE.
    void PutDouble(std::string_view key, double value);
    /// Stores a UTF_STRING (at most 65535 bytes of UTF-8 when encoded).
    void PutUtfString(std::string_view key, std::string value);
    /// Stores a TEXT (a string of any length).
    void PutText(std::string_view key, std::string value);
    /// Stores a BOOL_ARRAY.
    void PutBoolArray(std::string_view key, std::vector<bool> value);
    /// Stores an SBYTE_ARRAY.
    void PutSByteArray(std::string_view key, std::vector<std::int8_t> value);
    /// Stores a SHORT_ARRAY.
    void PutShortArray(std::string_view key, std::vector<std::int16_t> value);
    /// Stores a USHORT_ARRAY.
    void PutUShortArray(std::string_view key, std::vector<std::uint16_t> value);
    /// Stores an INT_ARRAY.
    void PutIntArray(std::string_view key, std::vector<std::int32_t> value);
    /// Stores a UINT_ARRAY.
    void PutUIntArray(std::string_view key, std::vector<std::uint32_t> value);
    /// Stores a LONG_ARRAY.
    void PutLongArray(std::string_view key, std::vector<std::int64_t> value);
    /// Stores a ULONG_ARRAY.
    void PutULongArray(std::string_view key, std::vector<std::uint64_t> value);
    /// Stores a FLOAT_ARRAY.
    void PutFloatArray(std::string_view key, std::vector<float> value);
    /// Stores a DOUBLE_ARRAY.
    void PutDoubleArray(std::string_view key, std::vector<double> value);
    /// Stores a UTF_STRING_ARRAY.
    void PutUtfStringArray(std::string_view key, std::vector<std::string> value);
    /// Stores a byte buffer (BYTE_ARRAY), shared.
    void PutByteArray(std::string_view key, std::shared_ptr<ByteArray> value);
    /// Stores raw bytes as a new byte buffer (BYTE_ARRAY).
    void PutByte_Array(std::string_view key, std::vector<std::uint8_t> value);
    /// Stores a nested array (NW_ARRAY), shared.
    void PutNWArray(std::string_view key, std::shared_ptr<NWArray> value);
    /// Stores a nested object (NW_OBJECT), shared.
    void PutNWObject(std::string_view key, std::shared_ptr<NWObject> value);
    /// Stores a record (CLASS), shared.
    virtual void PutClass(std::string_view key, std::shared_ptr<Protocol::Serialization::SerializableNWType> value);

    /// Reads a BOOL.
    bool GetBool(std::string_view key) const;
    /// Reads a BYTE.
    virtual std::uint8_t GetByte(std::string_view key) const;
    /// Reads an SBYTE.
    std::int8_t GetSByte(std::string_view key) const;
    /// Reads a SHORT.
    virtual std::int16_t GetShort(std::string_view key) const;
    /// Reads a USHORT.
    std::uint16_t GetUShort(std::string_view key) const;
    /// Reads an INT.
    std::int32_t GetInt(std::string_view key) const;
    /// Reads a UINT.
    std::uint32_t GetUInt(std::string_view key) const;
    /// Reads a LONG.
    virtual std::int64_t GetLong(std::string_view key) const;
    /// Reads a ULONG.
    std::uint64_t GetULong(std::string_view key) const;
    /// Reads a FLOAT.
    virtual float GetFloat(std::string_view key) const;
    /// Reads a DOUBLE.
    double GetDouble(std::string_view key) const;
    /// Reads a string (UTF_STRING or TEXT).
    std::optional<std::string> GetUtfString(std::string_view key) const;
    /// Reads a string (TEXT or UTF_STRING).
    std::optional<std::string> GetText(std::string_view key) const;
    /// Reads a BOOL_ARRAY.
    virtual std::optional<std::vector<bool>> GetBoolArray(std::string_view key) const;
    /// Reads an SBYTE_ARRAY.
    std::optional<std::vector<std::int8_t>> GetSByteArray(std::string_view key) const;
    /// Reads a SHORT_ARRAY.
    virtual std::optional<std::vector<std::int16_t>> GetShortArray(std::string_view key) const;
    /// Reads a USHORT_ARRAY.
    std::optional<std::vector<std::uint16_t>> GetUShortArray(std::string_view key) const;
    /// Reads an INT_ARRAY.
    virtual std::optional<std::vector<std::int32_t>> GetIntArray(std::string_view key) const;
    /// Reads a UINT_ARRAY.
    std::optional<std::vector<std::uint32_t>> GetUIntArray(std::string_view key) const;
    /// Reads a LONG_ARRAY.
    virtual std::optional<std::vector<std::int64_t>> GetLongArray(std::string_view key) const;
    /// Reads a ULONG_ARRAY.
    std::optional<std::vector<std::uint64_t>> GetULongArray(std::string_view key) const;
    /// Reads a FLOAT_ARRAY.
    virtual std::optional<std::vector<float>> GetFloatArray(std::string_view key) const;
    /// Reads a DOUBLE_ARRAY.
    virtual std::optional<std::vector<double>> GetDoubleArray(std::string_view key) const;
    /// Reads a UTF_STRING_ARRAY.
    virtual std::optional<std::vector<std::string>> GetUtfStringArray(std::string_view key) const;
    /// Reads a byte buffer (shared).
    virtual std::shared_ptr<ByteArray> GetByteArray(std::string_view key) const;
    /// Reads the bytes of a byte buffer; MissingValueError when there is none.
    std::vector<std::uint8_t> GetByte_Array(std::string_view key) const;
    /// Reads a nested array (shared).
    std::shared_ptr<NWArray> GetNWArray(std::string_view key) const;
    /// Reads a nested object (shared).
    std::shared_ptr<NWObject> GetNWObject(std::string_view key) const;
    /// The stored value of any kind (a record for CLASS cells); nothing for an absent key.
    virtual NWValue GetClass(std::string_view key) const;

protected:
    /// The cell under the key, or nullptr.
    const NWDataWrapper* Find(std::string_view key) const;

private:
    friend struct Protocol::Serialization::detail::BinaryDecoder;

    // Put of the cell that `make` returns, building a new entry's cell in place. `make` is called
    // from one place only, so that a decoder inlining it stays small.
    template <typename MakeCell>
    void PutBuilt(std::string_view key, MakeCell&& make) {
        const std::uint64_t bit = KeyBit(key);
        std::int32_t existing = -1;
        if (index || (keyBits & bit)) [[unlikely]]
            existing = IndexOf(key);
        entries.emplace_back(key, std::forward<MakeCell>(make));
        if (existing >= 0) [[unlikely]] {
            // A repeated key keeps its first place and takes the new value.
            entries[static_cast<std::size_t>(existing)].cell = std::move(entries.back().cell);
            entries.pop_back();
        } else if (index || entries.size() >= kIndexedFrom) [[unlikely]] {
            Appended();
        } else {
            keyBits |= bit;
        }
    }
    void Appended();

    static constexpr std::size_t kIndexedFrom = 16;  // keys; fewer are searched in order

    std::int32_t IndexOf(std::string_view key) const;
    // The position of `key` among the first `count` entries, searched in order; -1 when absent.
    std::int32_t IndexAmong(std::string_view key, std::size_t count) const;
    void RebuildIndex();
    static std::uint64_t KeyBit(std::string_view key) {
        if (key.empty()) return 1;
        const auto hash =
            static_cast<unsigned>(key.size()) * 7u + static_cast<unsigned char>(key.front()) * 3u + static_cast<unsigned char>(key.back());
        return std::uint64_t{1} << (hash & 63u);
    }

    std::vector<NWEntry> entries;
    // One bit per key of a small object, from its length and ends: a clear bit means "absent"
    // without comparing keys.
    std::uint64_t keyBits = 0;
    // Only made for large objects; small ones are searched in order. Its hash is keyed per
    // process, so a peer cannot send keys that all share one bucket.
    std::unique_ptr<std::unordered_map<std::string, std::int32_t, NWKeyHash, std::equal_to<>>> index;
};

}  // namespace TQNetwork::Entities::Data
