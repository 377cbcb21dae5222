#pragma once
// The type codes of values in binary objects; each travels as one byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace TQNetwork::Entities::Data {

/// The type code of a value.
enum class NWDataType : std::int32_t {
    NULL_VALUE = 0,  // written "NULL" in dumps and messages (NULL itself is a C macro)
    BOOL = 1,
    BYTE = 2,
    SHORT = 3,
    INT = 4,
    LONG = 5,
    FLOAT = 6,
    DOUBLE = 7,
    UTF_STRING = 8,
    BOOL_ARRAY = 9,
    BYTE_ARRAY = 10,
    SHORT_ARRAY = 11,
    INT_ARRAY = 12,
    LONG_ARRAY = 13,
    FLOAT_ARRAY = 14,
    DOUBLE_ARRAY = 15,
    UTF_STRING_ARRAY = 16,
    NW_ARRAY = 17,
    NW_OBJECT = 18,
    CLASS = 19,
    TEXT = 20,
    SBYTE = 21,
    USHORT = 22,
    UINT = 23,
    ULONG = 24,
    SBYTE_ARRAY = 25,
    USHORT_ARRAY = 26,
    UINT_ARRAY = 27,
    ULONG_ARRAY = 28,
};

/// The highest code that names a type.
inline constexpr int kLastNWDataType = 28;

/// The name of a code ("INT", "NULL"), or an empty view for a number that names no type.
std::string_view NWDataTypeName(int code);

/// The name of a code, or its decimal value when it names no type.
std::string NWDataTypeText(int code);

}  // namespace TQNetwork::Entities::Data
