/*
 * Turns type codes into text through a table indexed by the code; the second function calls the
 * first and falls back to the number, so an unknown code still reads as something.
 */
#include "netformat/NWDataType.h"

#include <array>

namespace TQNetwork::Entities::Data {

// The view points at a string literal, so it stays valid for the whole run. The parameter is a
// plain int, so numbers outside the enum can be asked about too.
std::string_view NWDataTypeName(int code) {
    // The position in the table is the code, so the order must follow NWDataType: entry 4 is
    // "INT", entry 18 "NW_OBJECT". A new type needs kLastNWDataType raised and its name added in
    // step; a forgotten name would leave an empty last entry, which reads as an unknown code.
    static constexpr std::array<std::string_view, kLastNWDataType + 1> names = {"NULL",
                                                                                "BOOL",
                                                                                "BYTE",
                                                                                "SHORT",
                                                                                "INT",
                                                                                "LONG",
                                                                                "FLOAT",
                                                                                "DOUBLE",
                                                                                "UTF_STRING",
                                                                                "BOOL_ARRAY",
                                                                                "BYTE_ARRAY",
                                                                                "SHORT_ARRAY",
                                                                                "INT_ARRAY",
                                                                                "LONG_ARRAY",
                                                                                "FLOAT_ARRAY",
                                                                                "DOUBLE_ARRAY",
                                                                                "UTF_STRING_ARRAY",
                                                                                "NW_ARRAY",
                                                                                "NW_OBJECT",
                                                                                "CLASS",
                                                                                "TEXT",
                                                                                "SBYTE",
                                                                                "USHORT",
                                                                                "UINT",
                                                                                "ULONG",
                                                                                "SBYTE_ARRAY",
                                                                                "USHORT_ARRAY",
                                                                                "UINT_ARRAY",
                                                                                "ULONG_ARRAY"};
    // Both ends are tested before the cast, since -1 as std::size_t would be a huge index: 28
    // gives "ULONG_ARRAY", while -1 and 29 give the empty view.
    return code >= 0 && code <= kLastNWDataType ? names[static_cast<std::size_t>(code)] : std::string_view();
}

std::string NWDataTypeText(int code) {
    const std::string_view name = NWDataTypeName(code);
    // No name in the table is empty, so an empty view can only mean an unknown code: 4 gives
    // "INT", 99 gives "99".
    return name.empty() ? std::to_string(code) : std::string(name);
}

}  // namespace TQNetwork::Entities::Data
