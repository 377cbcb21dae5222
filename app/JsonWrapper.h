#pragma once
// The JSON form of the save files: compact text, keys in the order a record lists its fields.
//
// A record lists its saved fields in a static member template
//     static void Fields(auto& self, auto&& field) { field("sv", self.sv); ... }
// which serves both writing (self const) and reading. A type with ToJson() and a static
// FromJson(json) is written and read through those instead.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/JsonFields.h"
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
concept Record = requires(T& record) { T::Fields(record, [](const char*, auto&) {}); };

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

/// The nearest double to a float's shortest round-trip text, so that the JSON writer prints
/// that text ("Sensitivity":0.8, not 0.800000011920929; whole values as "1.0").
Engine::Json Float(float value);
/// Byte arrays are Base64 texts.
Engine::Json Bytes(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const Engine::Json& value, std::string_view key);
/// Date-times are round-trip texts that keep their kind.
Engine::DateTime ReadDateTime(const Engine::Json& value, std::string_view key);

template <typename T>
Engine::Json Write(const T& value);
template <typename T>
void Read(const Engine::Json& json, T& value, std::string_view key);

/// Writes a record's fields into an object, in their order.
struct FieldWriter {
    Engine::Json& object;
    template <typename T>
    void operator()(const char* key, const T& value) const {
        object[key] = Write(value);
    }
};

/// Reads the fields an object holds; a field whose key is absent keeps its value.
struct FieldReader {
    const Engine::Json& object;
    template <typename T>
    void operator()(const char* key, T& value) const {
        const auto it = object.find(key);
        if (it != object.end()) Read(*it, value, key);
    }
};

template <typename T>
Engine::Json Write(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return Float(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        return value.ToRoundTripString();
    } else if constexpr (std::is_same_v<T, Engine::Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        return Bytes(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Engine::Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Engine::Json array = Engine::Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (SelfWritten<T>) {
        return value.ToJson();
    } else {
        static_assert(Record<T>, "a saved type is a number, a boolean, a text, an enumeration, a date-time, bytes, a list, an optional value or a record");
        Engine::Json object = Engine::Json::object();
        T::Fields(value, FieldWriter{object});
        return object;
    }
}

template <typename T>
void Read(const Engine::Json& json, T& value, std::string_view key) {
    using Vexor::Drivora2::JsonFieldError;
    const auto wrong = [&](const char* expected) { throw JsonFieldError("\"" + std::string(key) + "\" is not " + expected); };
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) wrong("a boolean");
        value = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        value = Vexor::Drivora2::JsonFields::AsInt(json, key);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        value = Vexor::Drivora2::JsonFields::AsLong(json, key);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!json.is_number()) wrong("a number");
        value = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = Vexor::Drivora2::JsonFields::AsText(json);
    } else if constexpr (std::is_enum_v<T>) {
        // Its number; other writers may give a member's name.
        if (json.is_string()) {
            const std::optional<T> member = Vexor::Utilities::EnumFromName<T>(json.get<std::string>());
            if (!member) wrong("a member of its enumeration");
            value = *member;
        } else {
            value = static_cast<T>(Vexor::Drivora2::JsonFields::AsInt(json, key));
        }
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        value = ReadDateTime(json, key);
    } else if constexpr (std::is_same_v<T, Engine::Json>) {
        value = json;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        value = ReadBytes(json, key);
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type read{};
            Read(json, read, key);
            value = std::move(read);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) wrong("a list");
        T read;
        read.reserve(json.size());
        for (const Engine::Json& element : json) Read(element, read.emplace_back(), key);
        value = std::move(read);
    } else if constexpr (SelfWritten<T>) {
        value = T::FromJson(json);
    } else {
        static_assert(Record<T>, "a saved type is a number, a boolean, a text, an enumeration, a date-time, bytes, a list, an optional value or a record");
        if (!json.is_object()) wrong("an object");
        T::Fields(value, FieldReader{json});
    }
}

/// Parses a whole text; JsonFileError when it is not JSON (invalid UTF-8 included).
Engine::Json Parse(std::string_view text);

}  // namespace JsonForm

/// The save files' JSON functions: compact, keys in declared order, enumerations as integers,
/// 64-bit integers as numbers, byte arrays as Base64, absent optional values as null,
/// date-times in round-trip text with their kind. Reading fills a new T: a key the file lacks
/// keeps the value T's constructor gave, a key T lacks is ignored, and a value of another kind
/// is an error. Every error propagates.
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
        return Engine::DumpJson(JsonForm::Write(data));
    }
    /// The record read from a text; errors as LoadJson.
    template <typename T>
    static T DeserializeObject(std::string_view text) {
        const Engine::Json json = JsonForm::Parse(text);
        T data{};
        JsonForm::Read(json, data, "the file");
        return data;
    }

private:
    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Vexor::Utilities
