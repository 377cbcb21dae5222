#pragma once
// Small typed settings saved in the private data folder.
#include <string>
#include <string_view>

namespace Engine {

/// A typed key-value store kept in <data>/prefs/preferences.json; every change
/// is saved at once. Reading a key with another type than it was stored with
/// gives the default.
class Preferences {
public:
    /// Stores an integer.
    static void SetInt(std::string_view key, int value);
    /// The integer stored under `key`, or `fallback`.
    static int GetInt(std::string_view key, int fallback = 0);
    /// Stores a float.
    static void SetFloat(std::string_view key, float value);
    /// The float stored under `key`, or `fallback`.
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    /// Stores a text.
    static void SetString(std::string_view key, std::string_view value);
    /// The text stored under `key`, or `fallback`.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    /// True when something is stored under `key`.
    static bool HasKey(std::string_view key);
    /// Removes `key`.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes the store to disk; false (logged) when that failed.
    static bool Save();

    /// Forgets the in-memory copy so the next access reads the file again.
    static void ReloadForTests();
};

}  // namespace Engine
