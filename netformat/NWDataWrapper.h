#pragma once
// One cell of an object or array: a type code and the value it goes with.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "netformat/NWDataType.h"

namespace TQNetwork::Protocol::Serialization {
class SerializableNWType;
namespace detail {
struct BinaryDecoder;
}
}  // namespace TQNetwork::Protocol::Serialization

namespace TQNetwork::Entities::Data {

class ByteArray;
class NWArray;
class NWObject;

/// A value held by a cell. Scalars, strings and typed arrays are held by value; byte buffers,
/// nested arrays and objects and records by shared reference.
using NWValue =
    std::variant<std::monostate, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                 std::uint64_t, float, double, std::string, std::vector<bool>, std::vector<std::int8_t>, std::vector<std::int16_t>,
                 std::vector<std::uint16_t>, std::vector<std::int32_t>, std::vector<std::uint32_t>, std::vector<std::int64_t>,
                 std::vector<std::uint64_t>, std::vector<float>, std::vector<double>, std::vector<std::string>, std::shared_ptr<ByteArray>,
                 std::shared_ptr<NWArray>, std::shared_ptr<NWObject>, std::shared_ptr<Protocol::Serialization::SerializableNWType>>;

/// True when the value is nothing: no alternative, or an empty shared reference.
bool HasNoValue(const NWValue& value);

/// A short name of the value's kind for messages ("int32", "string", "NWObject", a record's type name).
std::string NWValueKindName(const NWValue& value);

namespace detail {
template <std::size_t... I>
constexpr bool AllTrivial(std::index_sequence<I...>) {
    return (std::is_trivially_destructible_v<std::variant_alternative_t<I, NWValue>> && ...);
}
template <std::size_t... I>
constexpr std::size_t FirstNonTrivial(std::index_sequence<I...>) {
    std::size_t first = sizeof...(I);
    ((!std::is_trivially_destructible_v<std::variant_alternative_t<I, NWValue>> && first == sizeof...(I) ? first = I : 0), ...);
    return first;
}
// The alternatives before this index (the scalars) need no destructor call.
inline constexpr std::size_t kFirstOwningAlternative = FirstNonTrivial(std::make_index_sequence<std::variant_size_v<NWValue>>());
static_assert(AllTrivial(std::make_index_sequence<kFirstOwningAlternative>()));
}  // namespace detail

/// A cell: the type code and the value. Code and value are not checked against each other.
class NWDataWrapper {
public:
    /// A cell of `type` holding no value.
    NWDataWrapper(NWDataType type) : type(static_cast<std::int32_t>(type)), data() {}
    /// A cell of the plain code `type` holding no value.
    NWDataWrapper(std::int32_t type) : type(type), data() {}
    /// A cell of `type` holding `data` (any alternative of NWValue, or an NWValue).
    template <typename T>
    requires std::is_constructible_v<NWValue, T&&> NWDataWrapper(NWDataType type, T&& data)
        : type(static_cast<std::int32_t>(type)), data(std::forward<T>(data)) {}
    /// A cell of the plain code `type` holding `data`.
    template <typename T>
    requires std::is_constructible_v<NWValue, T&&> NWDataWrapper(std::int32_t type, T&& data) : type(type), data(std::forward<T>(data)) {}

    /// A copy (shared values stay shared).
    NWDataWrapper(const NWDataWrapper& other) : type(other.type), data(other.data) {}
    /// Takes over the other cell's value.
    NWDataWrapper(NWDataWrapper&& other) noexcept : type(other.type), data(std::move(other.data)) {}
    /// Copies the other cell (shared values stay shared).
    NWDataWrapper& operator=(const NWDataWrapper& other) {
        type = other.type;
        data = other.data;
        return *this;
    }
    /// Takes over the other cell's value.
    NWDataWrapper& operator=(NWDataWrapper&& other) noexcept {
        type = other.type;
        data = std::move(other.data);
        return *this;
    }
    // Scalars need no destructor call; skipping it keeps tearing down a decoded message cheap.
    ~NWDataWrapper() {
        if (data.index() >= kFirstOwning) data.~NWValue();
    }

    /// The type code.
    std::int32_t Type() const { return type; }
    /// The value.
    const NWValue& Data() const { return data; }

private:
    friend struct Protocol::Serialization::detail::BinaryDecoder;  // decodes into a kept cell's storage

    static constexpr std::size_t kFirstOwning = detail::kFirstOwningAlternative;

    std::int32_t type;
    union {
        NWValue data;
    };
};

}  // namespace TQNetwork::Entities::Data
