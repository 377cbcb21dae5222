#pragma once
// Record types that travel in CLASS cells as class records. Without reflection a record type
// opts in: it names itself, lists its fields, takes them back, and registers a factory by name.
// Only registered types can be built from a name received from a peer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace TQNetwork::Protocol::Serialization {

class SerializableNWType;

/// The value of one record field: nothing, a scalar, a string, a list, a map with text keys
/// (in its own order) or a nested record.
class NWFieldValue {
public:
    /// A list of values (an NW_ARRAY on the wire).
    using List = std::vector<NWFieldValue>;
    /// Entries in order (an NW_OBJECT on the wire).
    using Map = std::vector<std::pair<std::string, NWFieldValue>>;
    /// The alternatives.
    using Value = std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float, double, std::string,
                               List, Map, std::shared_ptr<SerializableNWType>>;

    /// No value.
    NWFieldValue() = default;
    /// A value of one of the alternatives.
    template <typename T>
    requires std::is_constructible_v<Value, T&&> &&(!std::is_same_v<std::decay_t<T>, NWFieldValue>)NWFieldValue(T&& v)
        : value(std::forward<T>(v)) {}

    /// The held value if it is a T, else nullptr.
    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&value);
    }

    Value value;
};

/// A record type whose instances can be stored in CLASS cells.
class SerializableNWType {
public:
    virtual ~SerializableNWType() = default;
    /// The full name under which the type is registered.
    virtual std::string TypeName() const = 0;
    /// The fields, name and value, in declaration order.
    virtual std::vector<std::pair<std::string, NWFieldValue>> GetFields() const = 0;
    /// Stores a received field value; a name the type does not have, or a value of another kind, is ignored.
    virtual void SetField(std::string_view name, const NWFieldValue& value) = 0;
    /// Text form used in error messages.
    virtual std::string ToString() const { return TypeName(); }
};

/// Makes a record type buildable from `name`; a later registration of the same name replaces it.
void RegisterNWType(std::string name, std::function<std::shared_ptr<SerializableNWType>()> factory);

/// Registers T (default-constructible) under `name`; returns true so it can initialise a static.
template <typename T>
bool RegisterNWType(std::string name) {
    RegisterNWType(std::move(name), [] { return std::make_shared<T>(); });
    return true;
}

/// A new instance of the type registered under `name`, or nullptr when none is.
std::shared_ptr<SerializableNWType> CreateNWType(std::string_view name);

}  // namespace TQNetwork::Protocol::Serialization
