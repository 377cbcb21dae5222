/*
 * Writes values as JSON text and reads JSON text back through a flat list of tokens. TextWriter
 * appends to one string and tracks, per open container, whether a comma is due. TokenReader parses
 * the whole text when constructed, and its reads then move a single position forward through the
 * tokens, so callers must consume values in document order. Text that is not JSON and failed file
 * access throw JsonFileError, while a value of the wrong kind or range throws JsonFieldError
 * naming its key.
 */
#include "app/common/JsonWrapper.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/Base64.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Utf8.h"

namespace Vexor::Utilities::JsonForm {

using Vexor::Drivora2::JsonFieldError;

namespace {

// Appends `text` as a quoted JSON string. Invalid UTF-8 is sanitized first; `sanitized` is
// declared outside the if because `text` then views it until the end of the function.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string sanitized;
    if (!Engine::Utf8::IsValid(text)) text = sanitized = Engine::Utf8::Sanitize(text);
    out += '"';
    // Runs of characters that need no escape are copied whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative, fall below 0x20 and be escaped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\') continue;
        // Flushes the plain run before the escaped character and starts the next run after it. For
        // a"b this copies a, adds the escaped quote, and leaves b for the append after the loop.
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[static_cast<unsigned char>(c) >> 4];
                out += kHex[static_cast<unsigned char>(c) & 15];
        }
    }
    out.append(text.substr(run));
    out += '"';
}

/// The shortest round-trip text of a number; a whole value without an exponent gets ".0".
template <typename F>
void AppendNumber(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";  // as the engine's JSON writer: JSON has no infinity or NaN
        return;
    }
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    const std::string_view shortest(text, static_cast<std::size_t>(written.ptr - text));
    out += shortest;
    // Keeps a whole value recognisable as floating point: 5 is written as 5.0, while 0.5 and 1e+20
    // stay as they are.
    if (shortest.find_first_of(".e") == std::string_view::npos) out += ".0";
}

/// Collects the parser's events as tokens, texts into one store.
struct TokenCollector {
    // Both are references to the TokenReader's own members, so what the parser reports lands there
    // directly.
    std::vector<Token>& tokens;
    std::string& store;
    std::string error;

    // The returned reference holds only until the next token is added, since the vector may then
    // move its elements.
    Token& Add(Token::Kind kind) {
        Token& token = tokens.emplace_back();
        token.kind = kind;
        return token;
    }
    Token& AddText(Token::Kind kind, std::string_view text) {
        Token& token = Add(kind);
        // Stores an offset, not a pointer, because `store` may reallocate as later texts are
        // appended. The offset must be taken before the text is added.
        token.textStart = static_cast<std::uint32_t>(store.size());
        token.textSize = static_cast<std::uint32_t>(text.size());
        store += text;
        return token;
    }
    bool null() {
        Add(Token::Kind::Null);
        return true;
    }
    bool boolean(bool value) {
        Add(Token::Kind::Bool).boolean = value;
        return true;
    }
    bool number_integer(Engine::Json::number_integer_t value) {
        Add(Token::Kind::Integer).integer = value;
        return true;
    }
    bool number_unsigned(Engine::Json::number_unsigned_t value) {
        Add(Token::Kind::Unsigned).unsignedInteger = value;
        return true;
    }
    // Keeps the source text beside the double so that ReadFloat can convert from the text without
    // rounding twice.
    bool number_float(Engine::Json::number_float_t value, const Engine::Json::string_t& text) {
        AddText(Token::Kind::Float, text).number = value;
        return true;
    }
    bool string(Engine::Json::string_t& value) {
        AddText(Token::Kind::String, value);
        return true;
    }
    // Part of the interface sax_parse requires; JSON text has no binary values, so no token is
    // added.
    bool binary(Engine::Json::binary_t&) { return true; }
    bool start_object(std::size_t) {
        Add(Token::Kind::BeginObject);
        return true;
    }
    bool key(Engine::Json::string_t& value) {
        AddText(Token::Kind::Key, value);
        return true;
    }
    bool end_object() {
        Add(Token::Kind::EndObject);
        return true;
    }
    bool start_array(std::size_t) {
        Add(Token::Kind::BeginArray);
        return true;
    }
    bool end_array() {
        Add(Token::Kind::EndArray);
        return true;
    }
    // Returning false ends the parse, and the TokenReader constructor then puts the saved message
    // into its exception.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
};

}  // namespace

std::string ToBase64(const std::vector<std::uint8_t>& bytes) { return Engine::Base64::Encode(bytes); }

std::vector<std::uint8_t> FromBase64(std::string_view text, std::string_view key) {
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Base64::Decode(text);
    if (!bytes) throw JsonFieldError("\"" + std::string(key) + "\" is not a Base64 text");
    return std::move(*bytes);
}

Engine::DateTime ParseDateTime(std::string_view text, std::string_view key) {
    const std::optional<Engine::DateTime> read = Engine::DateTime::TryParseRoundTrip(text);
    if (!read) throw JsonFieldError("\"" + std::string(key) + "\" is not a date-time");
    return *read;
}

// Runs before each value and writes the comma that separates list elements. After a key nothing is
// due, since Key wrote the comma itself, and a root value has no container. For [1,2] the first
// call only sets the flag and the second writes the comma.
void TextWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (hasElements.empty()) return;
    if (hasElements.back()) out += ',';
    hasElements.back() = true;
}

void TextWriter::BeginObject() {
    BeforeValue();
    out += '{';
    hasElements.push_back(false);
}

// Needs an open object, because it reads the innermost flag without checking that there is one.
// Setting afterKey makes the next value follow the colon directly.
void TextWriter::Key(std::string_view key) {
    if (hasElements.back()) out += ',';
    hasElements.back() = true;
    AppendEscaped(out, key);
    out += ':';
    afterKey = true;
}

void TextWriter::EndObject() {
    // Drops only this object's flag; the enclosing container was already marked as having an
    // element when this one began.
    hasElements.pop_back();
    out += '}';
}

void TextWriter::BeginArray() {
    BeforeValue();
    out += '[';
    hasElements.push_back(false);
}

void TextWriter::EndArray() {
    hasElements.pop_back();
    out += ']';
}

void TextWriter::Null() {
    BeforeValue();
    out += "null";
}

void TextWriter::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void TextWriter::Integer(std::int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so the buffer cannot run out.
    char text[24];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

// Separate from Double because the shortest text depends on the type: 0.1f gives 0.1, but widened
// to double first it would give 0.10000000149011612.
void TextWriter::Float(float value) {
    BeforeValue();
    AppendNumber(out, value);
}

void TextWriter::Double(double value) {
    BeforeValue();
    AppendNumber(out, value);
}

void TextWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(out, value);
}

void TextWriter::Json(const Engine::Json& value) {
    BeforeValue();
    out += Engine::DumpJson(value);
}

TokenReader::TokenReader(std::string_view text) {
    // A starting guess of one token per four characters; it only saves reallocations, and the list
    // still grows when there are more.
    tokens.reserve(text.size() / 4);
    TokenCollector collector{tokens, store, {}};
    if (!Engine::Json::sax_parse(text.begin(), text.end(), &collector)) throw JsonFileError("not JSON: " + collector.error);
}

void TokenReader::Wrong(std::string_view key, const char* expected) {
    throw JsonFieldError("\"" + std::string(key) + "\" is not " + expected);
}

// Moves past the token before the caller checks its kind, so after a kind error the reader already
// stands behind the offending token.
const Token& TokenReader::Take(std::string_view key) {
    if (next >= tokens.size()) Wrong(key, "there");
    return tokens[next++];
}

// Leaves the position alone when the next token is not null, so the caller can go on to read the
// value another way.
bool TokenReader::TakeNull() {
    if (next >= tokens.size() || tokens[next].kind != Token::Kind::Null) return false;
    ++next;
    return true;
}

bool TokenReader::ReadBool(std::string_view key) {
    const Token& token = Take(key);
    if (token.kind != Token::Kind::Bool) Wrong(key, "a boolean");
    return token.boolean;
}

// The parser reports non-negative integers as Unsigned and negative ones as Integer, so 42 takes
// the range-checked path and -42 returns at once.
std::int64_t TokenReader::ReadLong(std::string_view key) {
    const Token& token = Take(key);
    if (token.kind == Token::Kind::Integer) return token.integer;
    if (token.kind != Token::Kind::Unsigned) Wrong(key, "an integer");
    if (token.unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Wrong(key, "an integer of 64 bits");
    return static_cast<std::int64_t>(token.unsignedInteger);
}

std::int32_t TokenReader::ReadInt(std::string_view key) {
    const std::int64_t value = ReadLong(key);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Wrong(key, "an integer of 32 bits");
    return static_cast<std::int32_t>(value);
}

float TokenReader::ReadFloat(std::string_view key) {
    const Token& token = Take(key);
    switch (token.kind) {
        case Token::Kind::Integer: return static_cast<float>(token.integer);
        case Token::Kind::Unsigned: return static_cast<float>(token.unsignedInteger);
        case Token::Kind::Float: {
            // From the text, so that a float's shortest text reads back as exactly that float.
            const std::string_view text = TextOf(token);
            float value = 0.0f;
            const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
            // On an error from_chars leaves `value` unchanged, so the double stored by the parser
            // is narrowed instead.
            return read.ec == std::errc() ? value : static_cast<float>(token.number);
        }
        default: Wrong(key, "a number");
    }
}

// Whole numbers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double TokenReader::ReadDouble(std::string_view key) {
    const Token& token = Take(key);
    switch (token.kind) {
        case Token::Kind::Integer: return static_cast<double>(token.integer);
        case Token::Kind::Unsigned: return static_cast<double>(token.unsignedInteger);
        case Token::Kind::Float: return token.number;
        default: Wrong(key, "a number");
    }
}

// Accepts a value of any kind, with the same results as JsonFields::AsText. A list or object is
// consumed whole, which leaves the reader at whatever follows it.
std::string TokenReader::ReadText(std::string_view key) {
    if (TakeNull()) return {};
    if (NextIsString()) return std::string(TextOf(Take(key)));
    return Engine::DumpJson(ReadJson());
}

// The text lives in the reader's store, so copy it if it must outlast the reader.
std::string_view TokenReader::ReadString(std::string_view key, const char* expected) {
    const Token& token = Take(key);
    if (token.kind != Token::Kind::String) Wrong(key, expected);
    return TextOf(token);
}

bool TokenReader::NextIsString() const { return next < tokens.size() && tokens[next].kind == Token::Kind::String; }

void TokenReader::BeginObject(std::string_view key) {
    if (Take(key).kind != Token::Kind::BeginObject) Wrong(key, "an object");
}

// Consumes the key, or the closing brace when it returns false, in which case `key` is unchanged.
// After true the caller must read or Skip the whole value before calling again, or the value's
// token would be taken for a key.
bool TokenReader::NextKey(std::string_view& key) {
    const Token& token = Take("a key");
    if (token.kind == Token::Kind::EndObject) return false;
    key = TextOf(token);
    return true;
}

void TokenReader::BeginArray(std::string_view key) {
    if (Take(key).kind != Token::Kind::BeginArray) Wrong(key, "a list");
}

// Unlike NextKey, it consumes only the closing bracket; an element's first token stays for the
// caller to read. It also returns false when the tokens run out.
bool TokenReader::NextElement() {
    if (next < tokens.size() && tokens[next].kind == Token::Kind::EndArray) {
        ++next;
        return false;
    }
    return next < tokens.size();
}

// Passes over one whole value. For {"a":[1]} the depth goes 1, 1, 2, 2, 1, 0 and the loop stops
// after the closing brace; a single number leaves it at 0 after one token.
void TokenReader::Skip() {
    int depth = 0;
    do {
        const Token::Kind kind = Take("a value").kind;
        if (kind == Token::Kind::BeginObject || kind == Token::Kind::BeginArray)
            ++depth;
        else if (kind == Token::Kind::EndObject || kind == Token::Kind::EndArray)
            --depth;
    } while (depth > 0);
}

// Rebuilds one value as a JSON tree without recursion, with `open` serving as the stack of
// containers.
Engine::Json TokenReader::ReadJson() {
    Engine::Json root;
    std::vector<Engine::Json*> open;  // the containers being filled, innermost last
    std::string key;
    // Puts a value at the root, under the current key or at the end of a list, and returns its
    // address so that a new container can be pushed on `open`. Those addresses stay valid because
    // only the innermost container grows while it is open. A repeated key overwrites the earlier
    // value.
    const auto place = [&](Engine::Json value) -> Engine::Json* {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Engine::Json& container = *open.back();
        if (container.is_object()) return &(container[key] = std::move(value));
        container.push_back(std::move(value));
        return &container.back();
    };
    do {
        const Token& token = Take("a value");
        switch (token.kind) {
            case Token::Kind::Null: place(nullptr); break;
            case Token::Kind::Bool: place(token.boolean); break;
            case Token::Kind::Integer: place(token.integer); break;
            case Token::Kind::Unsigned: place(token.unsignedInteger); break;
            case Token::Kind::Float: place(token.number); break;
            case Token::Kind::String: place(std::string(TextOf(token))); break;
            // One key variable serves all depths: it is used by the very next value, before a
            // nested object can replace it.
            case Token::Kind::Key: key = TextOf(token); break;
            case Token::Kind::BeginObject: open.push_back(place(Engine::Json::object())); break;
            case Token::Kind::BeginArray: open.push_back(place(Engine::Json::array())); break;
            case Token::Kind::EndObject:
            case Token::Kind::EndArray: open.pop_back(); break;
        }
    } while (!open.empty());
    // A value that is no container leaves `open` empty, so the loop has then run exactly once.
    return root;
}

}  // namespace Vexor::Utilities::JsonForm

namespace Vexor::Utilities {

// Turns an empty read result into JsonFileError, the type the TokenReader constructor throws for
// bad syntax, so one handler can cover both.
std::string JsonWrapper::ReadFile(const std::filesystem::path& path) {
    std::optional<std::string> text = Engine::DataFiles::ReadFile(path);
    if (!text) throw JsonFileError("cannot read " + path.string());
    return std::move(*text);
}

// A reported failure becomes an exception, so callers have no result to check.
void JsonWrapper::WriteFile(const std::filesystem::path& path, std::string_view text) {
    if (!Engine::DataFiles::WriteFileAtomic(path, text)) throw JsonFileError("cannot write " + path.string());
}

}  // namespace Vexor::Utilities
