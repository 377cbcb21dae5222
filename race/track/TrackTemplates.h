#pragma once
// The built-in tracks as object templates of the content layer.
#include <string>
#include <string_view>
#include <vector>

namespace Vexor::Drivora2 {

/// One built-in track: its template path and its file under the content folder.
struct BuiltInTrack {
    /// "Tracks/C{chapter + 1}/Track {ID}".
    std::string templatePath;
    /// The track file, relative to the content folder.
    std::string file;
};

/// Registers track files as object templates: the track loader instantiates them by path.
class TrackTemplates {
public:
    /// The tracks the game ships.
    static const std::vector<BuiltInTrack>& BuiltIn();
    /// Reads the track file `file` under the content folder and registers it as the template `path`.
    /// A file that is missing, does not parse or holds a value out of range is logged and
    /// registers nothing (false), so the path has no template.
    static bool Register(const std::string& path, std::string_view file);
    /// Registers the template `path` of the track file `file`, which is read when the template is
    /// first used. A file that does not read is logged then, as Register logs it, and the path has
    /// no template from then on.
    static void RegisterOnFirstUse(const std::string& path, std::string_view file);
    /// Registers every built-in track, each read on first use; returns how many were registered.
    static int RegisterBuiltIn();
};

}  // namespace Vexor::Drivora2
