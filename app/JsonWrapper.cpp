/*
 * Holds the non-template half of the save files' JSON: conversions for floats, bytes and dates,
 * and the parse and file steps around them. A value of the wrong kind throws JsonFieldError naming
 * its key, while a bad text or file throws JsonFileError, so callers can tell the two apart.
 */
#include "app/JsonWrapper.h"

#include <charconv>
#include <cstdlib>

#include "engine/platform/Base64.h"
#include "engine/platform/DataFiles.h"

namespace Vexor::Utilities::JsonForm {

using Vexor::Drivora2::JsonFieldError;

Engine::Json Float(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte of the buffer is held back for the zero that
    // strtod needs.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

Engine::Json Bytes(const std::vector<std::uint8_t>& bytes) { return Engine::Base64::Encode(bytes); }

std::vector<std::uint8_t> ReadBytes(const Engine::Json& value, std::string_view key) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (value.is_string()) bytes = Engine::Base64::Decode(value.get<std::string>());
    // One message covers both a value that is not a text and a text that does not decode, as bytes
    // stays empty in either case.
    if (!bytes) throw JsonFieldError("\"" + std::string(key) + "\" is not a Base64 text");
    return std::move(*bytes);
}

Engine::DateTime ReadDateTime(const Engine::Json& value, std::string_view key) {
    std::optional<Engine::DateTime> read;
    if (value.is_string()) read = Engine::DateTime::TryParseRoundTrip(value.get<std::string>());
    if (!read) throw JsonFieldError("\"" + std::string(key) + "\" is not a date-time");
    return *read;
}

Engine::Json Parse(std::string_view text) {
    try {
        return Engine::Json::parse(text.begin(), text.end());
    } catch (const Engine::Json::exception& e) {
        throw JsonFileError(std::string("not JSON: ") + e.what());
    }
}

}  // namespace Vexor::Utilities::JsonForm

namespace Vexor::Utilities {

std::string JsonWrapper::ReadFile(const std::filesystem::path& path) {
    std::optional<std::string> text = Engine::DataFiles::ReadFile(path);
    if (!text) throw JsonFileError("cannot read " + path.string());
    return std::move(*text);
}

void JsonWrapper::WriteFile(const std::filesystem::path& path, std::string_view text) {
    if (!Engine::DataFiles::WriteFileAtomic(path, text)) throw JsonFileError("cannot write " + path.string());
}

}  // namespace Vexor::Utilities
