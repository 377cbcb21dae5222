#pragma once
// The folder of built-in content we author (string tables, settings), read at run time.
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/base/TextAsset.h"

namespace Vexor::Lib {

/// Where built-in content lives: the setting "content_dir" (environment DRIVORA_CONTENT_DIR),
/// else the source tree's content folder the build was made from.
class ContentFolder {
public:
    /// The content folder.
    static std::filesystem::path Path();
    /// The file at `relativePath` under the content folder as a text asset named after the file;
    /// nullopt (logged as an error) when it is missing or unreadable.
    static std::optional<TextAsset> LoadText(std::string_view relativePath);
};

}  // namespace Vexor::Lib
