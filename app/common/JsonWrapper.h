#pragma once
// The JSON form of the save files: compact text, keys in the order a record lists its fields.
//
// A record lists its saved fields in a static member template
//     static void Fields(auto& self, auto&& field) { field("sv", self.sv); ... }
// which serves both writing (self const) and reading. A type without that list but with
// ToJson() and a static FromJson(json) is written and read through those.
//
// Records are written straight to text and read from the engine's JSON parser's events, with no
// document in between, so a large file (the cars of the whole catalogue) costs little.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/common/JsonFields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Json.h"

namespace Vexor::Utilities {

/// A save file could not be read, parsed or written.
class JsonFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonForm {

/// A record that lists its saved fields.
template <typename T>
concept Record = requires(T& record) {
    T::Fields(record, [](const char*, auto&, auto&&...) {});
};

/// Marks a listed field that may be absent under every policy (it then keeps its value).
struct OptionalKey {};
inline constexpr OptionalKey kOptional{};
/// Marks a vector or rotation field (or an optional one) whose form is the list of its components,
/// [x, y, z] or [x, y, z, w], as track and road files write them.
struct ListKey {};
inline constexpr ListKey kList{};
/// Whether the marks of a field include `Mark`.
template <typename Mark, typename... Marks>
inline constexpr bool kMarked = (std::is_same_v<std::decay_t<Marks>, Mark> || ...);

/// The field lists of the engine's vector and rotation: {"x", "y", "z"} and {"x", "y", "z", "w"}, a
/// missing component keeping its value.
template <typename T>
struct OuterFields {};
template <>
struct OuterFields<Engine::Vector3> {
    static void Fields(auto& self, auto&& field) {
        field("x", self.x, kOptional);
        field("y", self.y, kOptional);
        field("z", self.z, kOptional);
    }
};
template <>
struct OuterFields<Engine::Quaternion> {
    static void Fields(auto& self, auto&& field) {
        field("x", self.x, kOptional);
        field("y", self.y, kOptional);
        field("z", self.z, kOptional);
        field("w", self.w, kOptional);
    }
};
/// A type whose field list is stated outside it.
template <typename T>
concept OuterRecord = requires(T& value) {
    OuterFields<T>::Fields(value, [](const char*, auto&, auto&&...) {});
};

/// Visits the fields of a record, whether it lists them itself or they are stated outside it.
template <typename T, typename Field>
void VisitFields(T& value, Field&& field) {
    if constexpr (OuterRecord<std::remove_const_t<T>>)
        OuterFields<std::remove_const_t<T>>::Fields(value, std::forward<Field>(field));
    else
        std::remove_const_t<T>::Fields(value, std::forward<Field>(field));
}

/// A type that writes and reads its own JSON.
template <typename T>
concept SelfWritten = requires(const T& value, const Engine::Json& json) {
    { value.ToJson() } -> std::convertible_to<Engine::Json>;
    { T::FromJson(json) } -> std::same_as<T>;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
/// Maps keyed by a 32-bit integer are objects whose member names are the keys in decimal.
template <typename T>
struct IsIntMap : std::false_type {};
template <typename T>
struct IsIntMap<std::map<std::int32_t, T>> : std::true_type {};

/// Byte arrays are Base64 texts.
std::string ToBase64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> FromBase64(std::string_view text, std::string_view key);
/// Date-times are round-trip texts that keep their kind.
Engine::DateTime ParseDateTime(std::string_view text, std::string_view key);

/// Compact JSON text, written value by value.
class TextWriter {
public:
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    /// A 32-bit float in its shortest round-trip text; a whole value ends in ".0".
    void Float(float value);
    void Double(double value);
    /// A string, escaped as the engine's JSON writer does (invalid UTF-8 replaced).
    void String(std::string_view value);
    /// A value of the engine's JSON as its compact text.
    void Json(const Engine::Json& value);
    /// The text written so far.
    std::string& Text() { return out; }

private:
    void BeforeValue();

    std::string out;
    std::vector<bool> hasElements;  // per open container
    bool afterKey = false;
};

/// One event of the engine's JSON parser.
struct Token {
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Key, BeginObject, EndObject, BeginArray, EndArray };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double number = 0.0;
    std::uint32_t textStart = 0;  // string, key or the number's text, in the reader's text store
    std::uint32_t textSize = 0;
};

/// Reads a whole JSON text as the parser's events, one value after another.
class TokenReader {
public:
    /// Parses the text; JsonFileError when it is not JSON (invalid UTF-8 included).
    explicit TokenReader(std::string_view text);

    /// True when the next value is null, which is then consumed.
    bool TakeNull();
    bool ReadBool(std::string_view key);
    std::int64_t ReadLong(std::string_view key);
    std::int32_t ReadInt(std::string_view key);
    float ReadFloat(std::string_view key);
    double ReadDouble(std::string_view key);
    /// A string's content, "" for null, else the value's JSON text (as JsonFields::AsText).
    std::string ReadText(std::string_view key);
    /// A string's content; JsonFieldError for any other value.
    std::string_view ReadString(std::string_view key, const char* expected);
    /// True when the next value is a string (not consumed).
    bool NextIsString() const;
    /// Enters an object; JsonFieldError when the next value is none.
    void BeginObject(std::string_view key);
    /// The next key of the object entered last, or false (the object then left).
    bool NextKey(std::string_view& key);
    /// Enters an array; JsonFieldError when the next value is none.
    void BeginArray(std::string_view key);
    /// True while the array entered last has another element; false once it is left.
    bool NextElement();
    /// Passes over the next value.
    void Skip();
    /// The next value as the engine's JSON.
    Engine::Json ReadJson();

private:
    const Token& Take(std::string_view key);
    std::string_view TextOf(const Token& token) const { return std::string_view(store).substr(token.textStart, token.textSize); }
    [[noreturn]] static void Wrong(std::string_view key, const char* expected);

    std::vector<Token> tokens;
    std::string store;
    std::size_t next = 0;
};

/// A vector or rotation (or an optional one) as the list of its components.
template <typename T>
void WriteList(TextWriter& writer, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value)
            WriteList(writer, *value);
        else
            writer.Null();
    } else {
        writer.BeginArray();
        VisitFields(value, [&writer](const char*, const float& component, auto&&...) { writer.Float(component); });
        writer.EndArray();
    }
}

template <typename T>
void Write(TextWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        writer.Integer(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        writer.Integer(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        writer.String(value.ToRoundTripString());
    } else if constexpr (std::is_same_v<T, Engine::Json>) {
        writer.Json(value);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        writer.String(ToBase64(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            Write(writer, *value);
        else
            writer.Null();
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value) Write(writer, element);
        writer.EndArray();
    } else if constexpr (IsIntMap<T>::value) {
        writer.BeginObject();
        for (const auto& [key, element] : value) {
            writer.Key(std::to_string(key));
            Write(writer, element);
        }
        writer.EndObject();
    } else if constexpr (Record<T> || OuterRecord<T>) {
        writer.BeginObject();
        VisitFields(value, [&writer](const char* key, const auto& member, auto&&... marks) {
            writer.Key(key);
            if constexpr (kMarked<ListKey, decltype(marks)...>)
                WriteList(writer, member);
            else
                Write(writer, member);
        });
        writer.EndObject();
    } else {
        static_assert(
            SelfWritten<T>,
            "a saved type is a number, a boolean, a text, an enumeration, a date-time, bytes, a list, an optional value or a record");
        writer.Json(value.ToJson());
    }
}

/// A vector or rotation (or an optional one) from the list of its components.
template <typename T>
void ReadList(TokenReader& reader, T& value, std::string_view key) {
    if constexpr (IsOptional<T>::value) {
        if (reader.TakeNull()) {
            value.reset();
        } else {
            typename T::value_type read{};
            ReadList(reader, read, key);
            value = read;
        }
    } else {
        reader.BeginArray(key);
        bool complete = true;
        VisitFields(value, [&](const char*, float& component, auto&&...) {
            complete = complete && reader.NextElement();
            if (complete) component = reader.ReadFloat(key);
        });
        if (!complete || reader.NextElement())
            throw Vexor::Drivora2::JsonFieldError("\"" + std::string(key) + "\" does not hold one number per component");
    }
}

template <typename T>
void Read(TokenReader& reader, T& value, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        value = reader.ReadBool(key);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        const std::int64_t read = reader.ReadLong(key);
        if (read < 0 || read > 255) throw Vexor::Drivora2::JsonFieldError("\"" + std::string(key) + "\" is not an integer of 0 to 255");
        value = static_cast<std::uint8_t>(read);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        value = reader.ReadInt(key);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        value = reader.ReadLong(key);
    } else if constexpr (std::is_same_v<T, float>) {
        value = reader.ReadFloat(key);
    } else if constexpr (std::is_same_v<T, double>) {
        value = reader.ReadDouble(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = reader.ReadText(key);
    } else if constexpr (std::is_enum_v<T>) {
        // Its number; other writers may give a member's name.
        if (reader.NextIsString()) {
            const std::optional<T> member = Vexor::Utilities::EnumFromName<T>(reader.ReadString(key, "an enumeration member"));
            if (!member) throw Vexor::Drivora2::JsonFieldError("\"" + std::string(key) + "\" names no member of its enumeration");
            value = *member;
        } else {
            value = static_cast<T>(reader.ReadInt(key));
        }
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        value = ParseDateTime(reader.ReadString(key, "a date-time"), key);
    } else if constexpr (std::is_same_v<T, Engine::Json>) {
        value = reader.ReadJson();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        value = FromBase64(reader.ReadString(key, "a Base64 text"), key);
    } else if constexpr (IsOptional<T>::value) {
        if (reader.TakeNull()) {
            value.reset();
        } else {
            typename T::value_type read{};
            Read(reader, read, key);
            value = std::move(read);
        }
    } else if constexpr (IsVector<T>::value) {
        reader.BeginArray(key);
        T read;
        while (reader.NextElement()) Read(reader, read.emplace_back(), key);
        value = std::move(read);
    } else if constexpr (IsIntMap<T>::value) {
        reader.BeginObject(key);
        T read;
        std::string_view name;
        while (reader.NextKey(name)) {
            std::int32_t number = 0;
            const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), number);
            if (fault != std::errc{} || end != name.data() + name.size() || name.empty())
                throw Vexor::Drivora2::JsonFieldError("\"" + std::string(key) + "\" has a member name that is not a 32-bit integer");
            Read(reader, read[number], key);
        }
        value = std::move(read);
    } else if constexpr (Record<T> || OuterRecord<T>) {
        reader.BeginObject(key);
        std::string_view name;
        while (reader.NextKey(name)) {
            bool matched = false;
            VisitFields(value, [&](const char* field, auto& member, auto&&... marks) {
                if (matched || name != field) return;
                matched = true;
                if constexpr (kMarked<ListKey, decltype(marks)...>)
                    ReadList(reader, member, field);
                else
                    Read(reader, member, field);
            });
            if (!matched) reader.Skip();
        }
    } else {
        static_assert(
            SelfWritten<T>,
            "a saved type is a number, a boolean, a text, an enumeration, a date-time, bytes, a list, an optional value or a record");
        value = T::FromJson(reader.ReadJson());
    }
}

/// A value as the engine's JSON, in the save files' form.
template <typename T>
Engine::Json ToJson(const T& value) {
    TextWriter writer;
    Write(writer, value);
    return Engine::ReadJson(writer.Text());
}
/// A value read from the engine's JSON, in the save files' form; errors as DeserializeObject.
template <typename T>
T FromJson(const Engine::Json& json, std::string_view what) {
    TokenReader reader(Engine::DumpJson(json));
    T value{};
    Read(reader, value, what);
    return value;
}

}  // namespace JsonForm

/// The save files' JSON functions: compact, keys in declared order, enumerations as integers,
/// 64-bit integers as numbers, byte arrays as Base64, absent optional values as null,
/// date-times in round-trip text with their kind, 32-bit floats in their shortest round-trip
/// text. Reading fills a new T: a key the file lacks keeps the value T's constructor gave, a
/// key T lacks is ignored, and a value of another kind is an error. Every error propagates.
class JsonWrapper {
public:
    /// The record parsed from the whole UTF-8 file at `path`; JsonFileError when the file is
    /// missing, unreadable or not JSON, JsonFieldError when a value has another kind.
    template <typename T>
    static T LoadJson(const std::filesystem::path& path) {
        return DeserializeObject<T>(ReadFile(path));
    }
    /// Replaces the file at `path` with the record's text (UTF-8, no byte-order mark), atomically;
    /// JsonFileError when the write failed, the old file then stays whole.
    template <typename T>
    static void SaveJson(const T& data, const std::filesystem::path& path) {
        WriteFile(path, SerializeObject(data));
    }
    /// The record's text.
    template <typename T>
    static std::string SerializeObject(const T& data) {
        JsonForm::TextWriter writer;
        JsonForm::Write(writer, data);
        return std::move(writer.Text());
    }
    /// The record read from a text; errors as LoadJson.
    template <typename T>
    static T DeserializeObject(std::string_view text) {
        JsonForm::TokenReader reader(text);
        T data{};
        JsonForm::Read(reader, data, "the file");
        return data;
    }

private:
    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Vexor::Utilities
