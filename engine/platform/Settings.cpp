/*
 * Looks up named settings as text and converts them to the type asked for. The getters go through
 * RawValue, which tries the environment variable first and then the entries of the JSON file. That
 * file is found and read on the first lookup the environment does not answer, or by File, and its
 * entries stay in one shared state until SetFile or ResetForTests makes the next access load
 * again. A file that cannot be used leaves the entries empty, so callers get their fallbacks.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Identity.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kRelativeFile = "content/settings/settings.json";

struct SettingsState {
    std::filesystem::path chosen;  // set by SetFile
    bool loaded = false;
    std::filesystem::path file;
    Json entries = Json::object();
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

std::filesystem::path SearchDefaultFile() {
    const std::string variable = Identity::Current().environmentPrefix + "SETTINGS_FILE";
    // An empty variable counts as unset here. A path given this way is returned without a check
    // that it exists, so a wrong one ends in the missing-file warning, not in a further search.
    if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::exists(kRelativeFile, ec)) return std::filesystem::absolute(kRelativeFile, ec);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // For an executable /opt/game/bin/app this tries /opt/game/bin, /opt/game, /opt and /. The
    // root is its own parent, so without the check at the end the loop would not stop there.
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        const std::filesystem::path candidate = dir / kRelativeFile;
        if (std::filesystem::exists(candidate, ec)) return candidate;
        if (dir == dir.root_path()) break;
    }
    return {};
}

const Json& Entries() {
    SettingsState& s = State();
    if (s.loaded) return s.entries;
    // Set before reading, so a failed load is not repeated and logged again on each lookup.
    s.loaded = true;
    // Drops the entries of an earlier file, so they do not show through when the new one cannot be
    // read.
    s.entries = Json::object();
    s.file = s.chosen.empty() ? SearchDefaultFile() : s.chosen;
    if (s.file.empty()) {
        Log::Warning("[Settings] no settings file found; using the environment and built-in values");
        return s.entries;
    }
    const std::optional<std::string> text = DataFiles::ReadFile(s.file);
    if (!text) {
        Log::Warning("[Settings] settings file {0} is missing; using the environment and built-in values", s.file.string());
        return s.entries;
    }
    std::optional<Json> parsed = ParseJson(*text, s.file.string());
    if (parsed && parsed->is_object()) {
        s.entries = std::move(*parsed);
    } else if (parsed) {
        Log::Error("[Settings] settings file {0} does not hold a JSON object; ignored", s.file.string());
    }
    return s.entries;
}

// The raw text of an entry: the environment's value, or the file's value in text form.
std::optional<std::string> RawValue(std::string_view entry) {
    // A variable that is set but empty still overrides the file: GetString then returns empty
    // text, while the number and boolean getters log it and use the fallback.
    if (const char* env = std::getenv(Settings::EnvironmentName(entry).c_str())) return std::string(env);
    const Json& entries = Entries();
    const auto it = entries.find(entry);
    // A JSON null counts as a missing entry.
    if (it == entries.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : DumpJson(*it);
}

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: as an integer, "12" passes, "12px" and "1.5" stop early,
    // and " 12" fails at once.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string Settings::EnvironmentName(std::string_view entry) {
    std::string name = Identity::Current().environmentPrefix;
    // Different entries can share a variable: "host.api" and "host-api" both end in HOST_API.
    for (const char c : entry)
        name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}

std::string Settings::GetString(std::string_view entry, std::string_view fallback) {
    std::optional<std::string> raw = RawValue(entry);
    return raw ? std::move(*raw) : std::string(fallback);
}

long long Settings::GetInt(std::string_view entry, long long fallback) {
    const std::optional<std::string> raw = RawValue(entry);
    if (!raw) return fallback;
    if (const auto value = ParseNumber<long long>(*raw)) return *value;
    Log::Warning("[Settings] {0} is not an integer: \"{1}\"; using {2}", entry, *raw, fallback);
    return fallback;
}

long long Settings::GetInt(std::string_view entry, long long fallback, long long minimum, long long maximum) {
    // A missing or unreadable entry arrives here as the fallback, which is returned as given even
    // when it lies outside the range.
    const long long value = GetInt(entry, fallback);
    if (value >= minimum && value <= maximum) return value;
    Log::Warning("[Settings] {0} is {1}, outside {2} to {3}; using {4}", entry, value, minimum, maximum, fallback);
    return fallback;
}

double Settings::GetDouble(std::string_view entry, double fallback) {
    const std::optional<std::string> raw = RawValue(entry);
    if (!raw) return fallback;
    if (const auto value = ParseNumber<double>(*raw)) return *value;
    Log::Warning("[Settings] {0} is not a number: \"{1}\"; using {2}", entry, *raw, fallback);
    return fallback;
}

bool Settings::GetBool(std::string_view entry, bool fallback) {
    const std::optional<std::string> raw = RawValue(entry);
    if (!raw) return fallback;
    if (*raw == "true" || *raw == "1") return true;
    if (*raw == "false" || *raw == "0") return false;
    Log::Warning("[Settings] {0} is not a boolean: \"{1}\"; using {2}", entry, *raw, fallback);
    return fallback;
}

bool Settings::Has(std::string_view entry) { return RawValue(entry).has_value(); }

void Settings::SetFile(const std::filesystem::path& file) {
    State().chosen = file;
    State().loaded = false;
}

std::filesystem::path Settings::File() {
    // Loading comes first because it fills in the path.
    Entries();
    return State().file;
}

void Settings::ResetForTests() { State() = SettingsState{}; }

}  // namespace Engine
