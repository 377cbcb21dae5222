#pragma once
// Readable dumps of objects and arrays: one-line, indented, and hexadecimal.
#include <cstdint>
#include <string>
#include <string_view>

#include "netformat/ByteArray.h"

namespace TQNetwork::Entities::Data {
class NWArray;
class NWObject;
}  // namespace TQNetwork::Entities::Data

namespace TQNetwork::Protocol::Serialization {

/// Formats dumps for logs.
class DefaultObjectDumpFormatter {
public:
    // The tokens of the one-line dump, what the indented dump puts for them, and the hex dump's layout.
    static constexpr char TOKEN_INDENT_OPEN = '{';
    static constexpr char TOKEN_INDENT_CLOSE = '}';
    static constexpr char TOKEN_DIVIDER = ';';
    static constexpr char NEW_LINE = '\n';
    static constexpr char TAB = '\t';
    static constexpr char DOT = '.';
    static constexpr int HEX_BYTES_PER_LINE = 16;
    static constexpr int MAX_DUMP_LENGTH = 1024;

    /// The dump of an object: one line, or indented when `format`. Braces and dividers inside keys
    /// and strings are copied as they are, so the indented dump never fails on them.
    static std::string ObjectDump(const Entities::Data::NWObject& object, bool format);
    /// The dump of an array: one line, or indented when `format`.
    static std::string ArrayDump(const Entities::Data::NWArray& array, bool format);
    /// Indents a one-line dump by its tokens; NWError when they are not balanced.
    static std::string PrettyPrintDump(std::string_view rawDump);
    /// "Binary Size: " and the length, then the bytes as hexadecimal and characters.
    static std::string HexDump(const Entities::Data::ByteArray& buffer, int bytesPerLine = HEX_BYTES_PER_LINE);
};

}  // namespace TQNetwork::Protocol::Serialization
