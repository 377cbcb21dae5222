/*
 * Resolves the content folder from the settings and reads files under it into named text assets;
 * nothing is cached here, so each call looks up the folder and reads again.
 */
#include "core/base/ContentFolder.h"

#include <string>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Identity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace Vexor::Lib {

std::filesystem::path ContentFolder::Path() {
    return std::filesystem::path(Engine::Settings::GetString("content_dir", Engine::Identity::Current().contentFolder));
}

std::optional<TextAsset> ContentFolder::LoadText(std::string_view relativePath) {
    const std::filesystem::path file = Path() / relativePath;
    std::optional<std::string> bytes = Engine::DataFiles::ReadFile(file);
    if (!bytes) {
        Engine::Log::Error("[Content] {0} is missing or unreadable", file.string());
        return std::nullopt;
    }
    // stem() drops the folders and the last extension, so "texts/items.json" gives an asset named
    // "items".
    return TextAsset{file.stem().string(), std::move(*bytes)};
}

}  // namespace Vexor::Lib
