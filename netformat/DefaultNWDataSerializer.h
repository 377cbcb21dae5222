#pragma once
// The codec of binary objects and arrays, their JSON forms, and class records.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "netformat/ByteArray.h"
#include "netformat/SerializableNWType.h"

namespace TQNetwork::Entities::Data {
class NWArray;
class NWObject;
}  // namespace TQNetwork::Entities::Data

namespace TQNetwork::Protocol::Serialization {

/// The one process-wide codec. Decoding checks every length and count against the bytes left,
/// bounds nesting at kMaxDepth levels and reports every fault of the bytes as NWCodecError.
class DefaultNWDataSerializer {
public:
    /// Key of a class record's type name.
    static constexpr std::string_view CLASS_MARKER_KEY = "$C";
    /// Key of a class record's field list.
    static constexpr std::string_view CLASS_FIELDS_KEY = "$F";
    /// Key of a field's name.
    static constexpr std::string_view FIELD_NAME_KEY = "N";
    /// Key of a field's value.
    static constexpr std::string_view FIELD_VALUE_KEY = "V";
    /// Most levels of nested objects and arrays, the outermost one included.
    static constexpr int kMaxDepth = 64;

    /// The shared instance.
    static DefaultNWDataSerializer& Instance();

    /// The binary form of an object (position 0, plain).
    Entities::Data::ByteArray Object2Binary(const Entities::Data::NWObject& object) const;
    /// Writes the binary form of an object into `out`, replacing its content and keeping its capacity.
    void Object2Binary(const Entities::Data::NWObject& object, std::vector<std::uint8_t>& out) const;
    /// The binary form of an array.
    Entities::Data::ByteArray Array2Binary(const Entities::Data::NWArray& array) const;
    /// Decodes an object from the whole content of `data`; bytes after it are ignored.
    std::shared_ptr<Entities::Data::NWObject> Binary2Object(const Entities::Data::ByteArray& data) const;
    /// Decodes an object from `data` into `into`, reusing its storage (see NWObject::ReadBinary).
    void Binary2Object(std::span<const std::uint8_t> data, Entities::Data::NWObject& into) const;
    /// Decodes an array from the whole content of `data`.
    std::shared_ptr<Entities::Data::NWArray> Binary2Array(const Entities::Data::ByteArray& data) const;

    /// Reads a JSON object text into an NWObjectLite.
    std::shared_ptr<Entities::Data::NWObject> Json2Object(std::string_view json) const;
    /// Reads a JSON array text into an NWArrayLite.
    std::shared_ptr<Entities::Data::NWArray> Json2Array(std::string_view json) const;
    /// The JSON text of an object.
    std::string Object2Json(const Entities::Data::NWObject& object) const;
    /// The JSON text of an array.
    std::string Array2Json(const Entities::Data::NWArray& array) const;

    /// A new object holding the class record of `record`.
    std::shared_ptr<Entities::Data::NWObject> Cs2NW(const std::shared_ptr<SerializableNWType>& record) const;
    /// Rebuilds a record from its class record; NWCodecError when the name is not registered.
    std::shared_ptr<SerializableNWType> NW2Cs(const Entities::Data::NWObject& object) const;

private:
    DefaultNWDataSerializer() = default;
};

}  // namespace TQNetwork::Protocol::Serialization
