/*
 * Turns objects and arrays into readable text, and raw bytes into a hex table. DumpObject and
 * DumpArray call each other for nested values and send their output through one writer, which
 * renders structure either as token characters or as line breaks and tabs. The indented dump is
 * thus made straight from the data, without parsing the one-line form. PrettyPrintDump instead
 * works on finished text, where a brace or semicolon inside a string looks just like a token.
 * Failures surface as NWError.
 */
#include "netformat/DefaultObjectDumpFormatter.h"

#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/NWArray.h"
#include "netformat/NWErrors.h"
#include "netformat/NWObject.h"
#include "netformat/ValueText.h"

namespace TQNetwork::Protocol::Serialization {

using namespace Entities::Data;
using Exceptions::NWError;
using F = DefaultObjectDumpFormatter;

namespace {

// Writes the structure's tokens either as characters (one-line dump) or as line breaks and tabs
// (indented dump); text between them is copied as it is.
class DumpWriter {
public:
    explicit DumpWriter(bool pretty) : pretty(pretty) {}

    // Raises the indent before breaking the line, so the content starts one tab deeper. Open, "a",
    // Divider, "b", Close gives "{a;b}" on one line, or a and b on lines of their own behind one
    // tab when pretty.
    void Open() {
        if (!pretty) return out.push_back(F::TOKEN_INDENT_OPEN);
        ++indent;
        Line();
    }
    // Lowers the indent first, so what follows lines up with the parent.
    void Close() {
        if (!pretty) return out.push_back(F::TOKEN_INDENT_CLOSE);
        --indent;
        Line();
    }
    void Divider() {
        if (!pretty) return out.push_back(F::TOKEN_DIVIDER);
        Line();
    }
    void Text(std::string_view text) { out += text; }

    std::string out;

private:
    // The cast needs an indent of zero or more, which holds as long as each Close follows its own
    // Open.
    void Line() {
        out.push_back(F::NEW_LINE);
        out.append(static_cast<std::size_t>(indent), F::TAB);
    }

    bool pretty;
    int indent = 0;
};

void DumpObject(DumpWriter& w, const NWObject& object, int depth);
void DumpArray(DumpWriter& w, const NWArray& array, int depth);

// Called before a level writes anything. An object that contains itself ends here too, instead of
// recursing without end.
void CheckDepth(int depth) {
    if (depth > DefaultNWDataSerializer::kMaxDepth)
        throw NWError("Can't dump: nesting is deeper than " + std::to_string(DefaultNWDataSerializer::kMaxDepth) + " levels");
}

// Nested arrays and objects as their own dumps; true when the value was one.
bool DumpNested(DumpWriter& w, const NWValue& value, int depth) {
    // A null pointer is not followed; it falls through to false and the caller prints it as plain
    // text. The callee checks the raised depth.
    if (const auto* a = std::get_if<std::shared_ptr<NWArray>>(&value); a && *a) {
        DumpArray(w, **a, depth + 1);
        return true;
    }
    if (const auto* o = std::get_if<std::shared_ptr<NWObject>>(&value); o && *o) {
        DumpObject(w, **o, depth + 1);
        return true;
    }
    return false;
}

// Inside an array dump the typed arrays of codes 9 to 16 show a label; those of 25 to 28 show their elements.
bool IsLabelledInArrays(int code) {
    return code >= static_cast<int>(NWDataType::BOOL_ARRAY) && code <= static_cast<int>(NWDataType::UTF_STRING_ARRAY);
}

// Writes each entry as "(type) key: value", with the divider before every entry but the first.
void DumpObject(DumpWriter& w, const NWObject& object, int depth) {
    CheckDepth(depth);
    w.Open();
    bool first = true;
    for (const NWEntry& e : object.Entries()) {
        if (!first) w.Divider();
        first = false;
        w.Text("(");
        w.Text(NWDataTypeText(e.cell.Type()));
        w.Text(") ");
        w.Text(e.key);
        w.Text(": ");
        // A null entry ends after its "key: ". Skipping the rest is harmless to the layout because
        // the next round writes the divider.
        if (e.cell.Type() == static_cast<int>(NWDataType::NULL_VALUE)) continue;
        if (!DumpNested(w, e.cell.Data(), depth)) w.Text(Entities::Data::detail::PlainText(e.cell.Data()));
    }
    w.Close();
}

// Unlike DumpObject, this shows the numeric type code and writes NULL for a null cell.
void DumpArray(DumpWriter& w, const NWArray& array, int depth) {
    CheckDepth(depth);
    w.Open();
    bool first = true;
    for (const NWDataWrapper& cell : array) {
        if (!first) w.Divider();
        first = false;
        w.Text("(");
        w.Text(std::to_string(cell.Type()));
        w.Text(") ");
        if (cell.Type() == static_cast<int>(NWDataType::NULL_VALUE)) {
            w.Text("NULL");
        } else if (IsLabelledInArrays(cell.Type())) {
            w.Text("[");
            w.Text(NWDataTypeName(cell.Type()));
            w.Text("]");
        } else if (!DumpNested(w, cell.Data(), depth)) {
            w.Text(Entities::Data::detail::PlainText(cell.Data()));
        }
    }
    w.Close();
}

}  // namespace

std::string DefaultObjectDumpFormatter::ObjectDump(const NWObject& object, bool format) {
    DumpWriter w(format);
    DumpObject(w, object, 1);
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(w.out);
}

std::string DefaultObjectDumpFormatter::ArrayDump(const NWArray& array, bool format) {
    DumpWriter w(format);
    DumpArray(w, array, 1);
    return std::move(w.out);
}

// Sees characters only, so braces inside strings count towards the balance.
std::string DefaultObjectDumpFormatter::PrettyPrintDump(std::string_view rawDump) {
    std::string out;
    out.reserve(rawDump.size() * 2);
    int indent = 0;
    const auto line = [&] {
        out.push_back(NEW_LINE);
        out.append(static_cast<std::size_t>(indent), TAB);
    };
    for (const char c : rawDump) {
        if (c == TOKEN_INDENT_OPEN) {
            ++indent;
            line();
        } else if (c == TOKEN_INDENT_CLOSE) {
            // Must be tested before line(), where a negative indent would be cast to a huge tab
            // count. It also rejects "}{", whose counts are equal but whose order is wrong.
            if (--indent < 0) throw NWError("DumpFormatter: the indentPos is negative. TOKENS ARE NOT BALANCED!");
            line();
        } else if (c == TOKEN_DIVIDER) {
            line();
        } else {
            out.push_back(c);
        }
    }
    if (indent != 0) throw NWError("DumpFormatter: the indentPos is not == 0. TOKENS ARE NOT BALANCED!");
    return out;
}

std::string DefaultObjectDumpFormatter::HexDump(const ByteArray& buffer, int bytesPerLine) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::vector<std::uint8_t>& bytes = buffer.Bytes();
    std::string out = "Binary Size: " + std::to_string(bytes.size()) + "\n";
    // Exactly 1024 bytes are still shown; from 1025 on only the size and this notice are returned.
    if (bytes.size() > static_cast<std::size_t>(MAX_DUMP_LENGTH))
        return out + "** Data larger than max dump size of " + std::to_string(MAX_DUMP_LENGTH) + ". Data not displayed";
    // Zero or a negative width falls back to 16, which also keeps the loop below advancing.
    const std::size_t perLine = static_cast<std::size_t>(bytesPerLine > 0 ? bytesPerLine : HEX_BYTES_PER_LINE);
    for (std::size_t start = 0; start < bytes.size(); start += perLine) {
        std::string hex, chars;
        // Runs the full width even past the end, padding three spaces per missing byte so the
        // character column stays aligned. With 20 bytes at 16 per line, the second row has 4 bytes
        // and 36 spaces.
        for (std::size_t i = start; i < start + perLine; ++i) {
            if (i < bytes.size()) {
                const std::uint8_t b = bytes[i];
                hex += kDigits[b >> 4];
                hex += kDigits[b & 15];
                hex += ' ';
                // The range starts at 33, so a space shows as a dot as well.
                chars += b >= 33 && b <= 126 ? static_cast<char>(b) : DOT;
            } else {
                hex += "   ";
                chars += ' ';
            }
        }
        out += hex;
        out += TAB;
        out += chars;
        out += NEW_LINE;
    }
    return out;
}

}  // namespace TQNetwork::Protocol::Serialization
