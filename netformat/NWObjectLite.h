#pragma once
// The lenient object and array that the JSON reader builds: JSON integers arrive as INT or LONG,
// other numbers as DOUBLE and arrays as nested arrays, and these reads accept them.
#include "netformat/NWArray.h"
#include "netformat/NWObject.h"

namespace TQNetwork::Entities::Data {

/// An object read from JSON: narrow and array reads convert from the JSON kinds.
class NWObjectLite : public NWObject {
public:
    /// A new empty lenient object.
    static std::shared_ptr<NWObjectLite> NewInstance();

    /// An INT in 0..255 (a negative value counts from 256); NumericOverflowError otherwise.
    std::uint8_t GetByte(std::string_view key) const override;
    /// An INT in the 16-bit range; NumericOverflowError otherwise.
    std::int16_t GetShort(std::string_view key) const override;
    /// A DOUBLE narrowed to 32 bits.
    float GetFloat(std::string_view key) const override;
    /// An INT widened, or a LONG; KeyNotFoundError for an absent key.
    std::int64_t GetLong(std::string_view key) const override;
    /// A nested array read element by element with GetBool.
    std::optional<std::vector<bool>> GetBoolArray(std::string_view key) const override;
    /// A nested array read with GetInt, each value cut to 16 bits.
    std::optional<std::vector<std::int16_t>> GetShortArray(std::string_view key) const override;
    /// A nested array read with GetInt.
    std::optional<std::vector<std::int32_t>> GetIntArray(std::string_view key) const override;
    /// A nested array read with GetLong.
    std::optional<std::vector<std::int64_t>> GetLongArray(std::string_view key) const override;
    /// A nested array read with GetDouble, each value narrowed to 32 bits.
    std::optional<std::vector<float>> GetFloatArray(std::string_view key) const override;
    /// A nested array read with GetDouble.
    std::optional<std::vector<double>> GetDoubleArray(std::string_view key) const override;
    /// A nested array read with GetUtfString (no value gives an empty string).
    std::optional<std::vector<std::string>> GetUtfStringArray(std::string_view key) const override;
    /// Not offered: NotSupportedError.
    std::shared_ptr<ByteArray> GetByteArray(std::string_view key) const override;
    /// Not offered: NotSupportedError.
    NWValue GetClass(std::string_view key) const override;
};

/// An array read from JSON, with the lenient reads of NWObjectLite by index.
class NWArrayLite : public NWArray {
public:
    /// A new empty lenient array.
    static std::shared_ptr<NWArrayLite> NewInstance();

    /// An INT in 0..255 (a negative value counts from 256); NumericOverflowError otherwise.
    std::uint8_t GetByte(std::int32_t index) const override;
    /// An INT in the 16-bit range; NumericOverflowError otherwise.
    std::int16_t GetShort(std::int32_t index) const override;
    /// A DOUBLE narrowed to 32 bits.
    float GetFloat(std::int32_t index) const override;
    /// An INT widened, or a LONG.
    std::int64_t GetLong(std::int32_t index) const override;
    /// A nested array read element by element with GetBool.
    std::optional<std::vector<bool>> GetBoolArray(std::int32_t index) const override;
    /// A nested array read with GetInt, each value cut to 16 bits.
    std::optional<std::vector<std::int16_t>> GetShortArray(std::int32_t index) const override;
    /// A nested array read with GetInt.
    std::optional<std::vector<std::int32_t>> GetIntArray(std::int32_t index) const override;
    /// A nested array read with GetLong.
    std::optional<std::vector<std::int64_t>> GetLongArray(std::int32_t index) const override;
    /// A nested array read with GetDouble, each value narrowed to 32 bits.
    std::optional<std::vector<float>> GetFloatArray(std::int32_t index) const override;
    /// A nested array read with GetDouble.
    std::optional<std::vector<double>> GetDoubleArray(std::int32_t index) const override;
    /// A nested array read with GetUtfString (no value gives an empty string).
    std::optional<std::vector<std::string>> GetUtfStringArray(std::int32_t index) const override;
    /// Not offered: NotSupportedError.
    std::shared_ptr<ByteArray> GetByteArray(std::int32_t index) const override;
    /// Not offered: NotSupportedError.
    NWValue GetClass(std::int32_t index) const override;
};

}  // namespace TQNetwork::Entities::Data
