#pragma once
// Class records: records to objects and back (private to netformat).
#include <memory>

#include "netformat/NWDataWrapper.h"
#include "netformat/NWObject.h"
#include "netformat/SerializableNWType.h"

namespace TQNetwork::Protocol::Serialization::detail {

/// True when the object holds both "$C" and "$F".
bool IsClassRecord(const Entities::Data::NWObject& object);

/// The class record of the value held by a CLASS cell; NWCodecError when it is not a record.
/// `depth` counts the levels of nesting above the record object.
std::shared_ptr<Entities::Data::NWObject> RecordToObject(const Entities::Data::NWValue& value, int depth);

/// The record a class record describes; NWCodecError when its name is not registered or it is malformed.
std::shared_ptr<SerializableNWType> ObjectToRecord(const Entities::Data::NWObject& object, int depth);

}  // namespace TQNetwork::Protocol::Serialization::detail
