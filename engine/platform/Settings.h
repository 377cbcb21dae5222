#pragma once
// The system's settings: entries of one JSON settings file, each overridable from the environment.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Named settings read from one JSON object file (content/settings/settings.json by default).
/// The environment variable <prefix><ENTRY> (the identity's environment prefix, the entry in capitals, other characters as '_')
/// overrides the file's value; a missing entry gives the caller's fallback.
class Settings {
public:
    /// The entry as text (numbers and booleans in their JSON form), or `fallback`.
    static std::string GetString(std::string_view entry, std::string_view fallback = "");
    /// The entry as an integer, or `fallback` when it is missing or not an integer (logged).
    static long long GetInt(std::string_view entry, long long fallback = 0);
    /// The entry as an integer from `minimum` to `maximum`, or `fallback` when it is missing, not an
    /// integer or out of that range (logged).
    static long long GetInt(std::string_view entry, long long fallback, long long minimum, long long maximum);
    /// The entry as a number, or `fallback` when it is missing or not a number (logged).
    static double GetDouble(std::string_view entry, double fallback = 0.0);
    /// The entry as a boolean ("true"/"false", "1"/"0"), or `fallback` (logged when unreadable).
    static bool GetBool(std::string_view entry, bool fallback = false);
    /// True when the environment or the file holds the entry.
    static bool Has(std::string_view entry);

    /// The environment variable that overrides an entry: "host_api" gives "<prefix>HOST_API".
    static std::string EnvironmentName(std::string_view entry);
    /// Reads settings from `file` from now on (an empty path goes back to the default search).
    static void SetFile(const std::filesystem::path& file);
    /// The file in use: the one set, else $<prefix>SETTINGS_FILE, else content/settings/settings.json
    /// under the working folder or under a folder above the executable; empty when none exists.
    static std::filesystem::path File();
    /// Forgets the loaded file and the file set, so the next read searches again.
    static void ResetForTests();
};

}  // namespace Engine
