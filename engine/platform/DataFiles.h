#pragma once
// Files in the private data folder, written so a crash never leaves half a file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// File helpers on the private data folder. Names are relative to that folder
/// ("/profile.json" and "profile.json" are the same file); a name that would
/// leave the folder is refused with a logged error.
class DataFiles {
public:
    /// True when the named file exists.
    static bool Exists(std::string_view name);
    /// The whole text of the named file; nullopt when missing (silently) or unreadable (logged).
    static std::optional<std::string> ReadText(std::string_view name);
    /// Replaces the named file atomically; false (logged) when it failed, the old file then stays whole.
    static bool WriteText(std::string_view name, std::string_view text);
    /// Names of the regular files at the top level of the data folder, sorted.
    static std::vector<std::string> ListFiles();
    /// Removes the named file; false when there was none or it could not be removed.
    static bool Delete(std::string_view name);
    /// Removes every regular file at the top level (sub-folders are left alone); returns how many.
    static int DeleteAllTopLevelFiles();

    /// The full path of a name in the data folder; nullopt (logged) when the name is refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);

    /// Writes bytes to "<path>.tmp", syncs it and renames it over `path` (creating the parent folder).
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    /// The whole content of a file; nullopt when missing (silently) or unreadable (logged).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    /// Failure injection for tests.
    struct TestHooks {
        /// Asked at each stage of an atomic write ("open", "write", "beforeRename"); true makes the write fail there.
        static inline std::function<bool(std::string_view stage)> failAt;
    };
};

}  // namespace Engine
