#include "netformat/NWObjectLite.h"

#include "netformat/CellReads.h"

namespace TQNetwork::Entities::Data {

using namespace detail;
using Exceptions::NotSupportedError;
using Exceptions::NumericOverflowError;

namespace {

std::uint8_t ByteFromInt(std::int32_t v, const Place& at) {
    if (v < 0) v += 256;
    if (v < 0 || v > 255) throw NumericOverflowError("Value of " + at.Text() + " does not fit a byte: " + std::to_string(v));
    return static_cast<std::uint8_t>(v);
}

std::int16_t ShortFromInt(std::int32_t v, const Place& at) {
    if (v < -32768 || v > 32767)
        throw NumericOverflowError("Value of " + at.Text() + " does not fit a 16-bit integer: " + std::to_string(v));
    return static_cast<std::int16_t>(v);
}

std::int64_t LongFromCell(const NWDataWrapper& cell, const Place& at) {
    if (const auto* v = std::get_if<std::int32_t>(&cell.Data())) return *v;
    return ReadScalar<std::int64_t>(&cell, at, "Long");
}

// Builds a plain array from a nested array, reading each element with `read`.
template <typename T, typename Read>
std::optional<std::vector<T>> FromNested(const std::shared_ptr<NWArray>& nested, Read read) {
    if (!nested) return std::nullopt;
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(nested->Size()));
    for (std::int32_t i = 0; i < nested->Size(); ++i) out.push_back(read(*nested, i));
    return out;
}

const auto kBool = [](const NWArray& a, std::int32_t i) { return a.GetBool(i); };
const auto kShort = [](const NWArray& a, std::int32_t i) { return static_cast<std::int16_t>(a.GetInt(i)); };
const auto kInt = [](const NWArray& a, std::int32_t i) { return a.GetInt(i); };
const auto kLong = [](const NWArray& a, std::int32_t i) { return a.GetLong(i); };
const auto kFloat = [](const NWArray& a, std::int32_t i) { return static_cast<float>(a.GetDouble(i)); };
const auto kDouble = [](const NWArray& a, std::int32_t i) { return a.GetDouble(i); };
const auto kString = [](const NWArray& a, std::int32_t i) { return a.GetUtfString(i).value_or(std::string()); };

}  // namespace

std::shared_ptr<NWObjectLite> NWObjectLite::NewInstance() { return std::make_shared<NWObjectLite>(); }

std::uint8_t NWObjectLite::GetByte(std::string_view key) const { return ByteFromInt(GetInt(key), {key}); }
std::int16_t NWObjectLite::GetShort(std::string_view key) const { return ShortFromInt(GetInt(key), {key}); }
float NWObjectLite::GetFloat(std::string_view key) const { return static_cast<float>(GetDouble(key)); }
std::int64_t NWObjectLite::GetLong(std::string_view key) const { return LongFromCell(GetData(key), {key}); }
std::optional<std::vector<bool>> NWObjectLite::GetBoolArray(std::string_view key) const { return FromNested<bool>(GetNWArray(key), kBool); }
std::optional<std::vector<std::int16_t>> NWObjectLite::GetShortArray(std::string_view key) const {
    return FromNested<std::int16_t>(GetNWArray(key), kShort);
}
std::optional<std::vector<std::int32_t>> NWObjectLite::GetIntArray(std::string_view key) const {
    return FromNested<std::int32_t>(GetNWArray(key), kInt);
}
std::optional<std::vector<std::int64_t>> NWObjectLite::GetLongArray(std::string_view key) const {
    return FromNested<std::int64_t>(GetNWArray(key), kLong);
}
std::optional<std::vector<float>> NWObjectLite::GetFloatArray(std::string_view key) const {
    return FromNested<float>(GetNWArray(key), kFloat);
}
std::optional<std::vector<double>> NWObjectLite::GetDoubleArray(std::string_view key) const {
    return FromNested<double>(GetNWArray(key), kDouble);
}
std::optional<std::vector<std::string>> NWObjectLite::GetUtfStringArray(std::string_view key) const {
    return FromNested<std::string>(GetNWArray(key), kString);
}
std::shared_ptr<ByteArray> NWObjectLite::GetByteArray(std::string_view) const {
    throw NotSupportedError("NWObjectLite doesn't support ByteArray transmission");
}
NWValue NWObjectLite::GetClass(std::string_view) const { throw NotSupportedError("NWObjectLite doesn't support class serialization"); }

std::shared_ptr<NWArrayLite> NWArrayLite::NewInstance() { return std::make_shared<NWArrayLite>(); }

std::uint8_t NWArrayLite::GetByte(std::int32_t index) const { return ByteFromInt(GetInt(index), {{}, index}); }
std::int16_t NWArrayLite::GetShort(std::int32_t index) const { return ShortFromInt(GetInt(index), {{}, index}); }
float NWArrayLite::GetFloat(std::int32_t index) const { return static_cast<float>(GetDouble(index)); }
std::int64_t NWArrayLite::GetLong(std::int32_t index) const { return LongFromCell(At(index), {{}, index}); }
std::optional<std::vector<bool>> NWArrayLite::GetBoolArray(std::int32_t index) const { return FromNested<bool>(GetNWArray(index), kBool); }
std::optional<std::vector<std::int16_t>> NWArrayLite::GetShortArray(std::int32_t index) const {
    return FromNested<std::int16_t>(GetNWArray(index), kShort);
}
std::optional<std::vector<std::int32_t>> NWArrayLite::GetIntArray(std::int32_t index) const {
    return FromNested<std::int32_t>(GetNWArray(index), kInt);
}
std::optional<std::vector<std::int64_t>> NWArrayLite::GetLongArray(std::int32_t index) const {
    return FromNested<std::int64_t>(GetNWArray(index), kLong);
}
std::optional<std::vector<float>> NWArrayLite::GetFloatArray(std::int32_t index) const {
    return FromNested<float>(GetNWArray(index), kFloat);
}
std::optional<std::vector<double>> NWArrayLite::GetDoubleArray(std::int32_t index) const {
    return FromNested<double>(GetNWArray(index), kDouble);
}
std::optional<std::vector<std::string>> NWArrayLite::GetUtfStringArray(std::int32_t index) const {
    return FromNested<std::string>(GetNWArray(index), kString);
}
std::shared_ptr<ByteArray> NWArrayLite::GetByteArray(std::int32_t) const {
    throw NotSupportedError("NWArrayLite doesn't support ByteArray transmission");
}
NWValue NWArrayLite::GetClass(std::int32_t) const { throw NotSupportedError("NWArrayLite doesn't support class serialization"); }

}  // namespace TQNetwork::Entities::Data
