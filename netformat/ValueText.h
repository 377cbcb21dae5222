#pragma once
// Text forms of values for dumps and messages (private to netformat).
#include <string>

#include "netformat/NWDataWrapper.h"

namespace TQNetwork::Entities::Data::detail {

/// Scalars in decimal (booleans True/False), strings as they are, typed arrays as "[a, b]",
/// byte buffers as their bytes in decimal, records by their text form, nothing for no value;
/// nested arrays and objects by their kind name.
std::string PlainText(const NWValue& value);

}  // namespace TQNetwork::Entities::Data::detail
