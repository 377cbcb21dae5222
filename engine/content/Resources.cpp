/*
 * Turns files under the content folder into texts and typed assets, with the readers, the folder
 * override and the list of loaded assets kept in one process-wide state. A typed load finds its
 * reader by type, then passes through LoadText, ParseJson and RunReader; a failure at one of these
 * steps ends it with an empty result. Readers have to be registered before a load or Read asks for
 * them. Assets belong to their holders, since the list keeps only weak pointers.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Identity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace Engine {
namespace {

struct Reader {
    std::string name;
    // Points at a typeid result, which lives until the program ends, so nothing has to own it.
    const std::type_info* type;
    std::function<std::shared_ptr<void>(const Json&)> read;
};

struct ResourceState {
    std::filesystem::path folder;
    std::vector<Reader> readers;
    /// The assets Load handed out and not yet unloaded, with the path they came from.
    std::vector<std::pair<std::weak_ptr<const void>, std::string>> loaded;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// A reader's null result and a thrown std::exception both come out as nullptr, so callers test a
// single failure value.
std::shared_ptr<void> RunReader(const Reader& reader, const Json& value, std::string_view what) {
    try {
        if (std::shared_ptr<void> asset = reader.read(value)) return asset;
        Log::Error("[Content] {0} is not a valid {1}", what, reader.name);
    } catch (const std::exception& e) {
        Log::Error("[Content] {0} is not a valid {1}: {2}", what, reader.name, e.what());
    }
    return nullptr;
}

}  // namespace

std::filesystem::path Resources::Folder() {
    if (!State().folder.empty()) return State().folder;
    return std::filesystem::path(Settings::GetString("content_dir", Identity::Current().contentFolder));
}

void Resources::SetFolder(std::filesystem::path folder) { State().folder = std::move(folder); }

std::optional<TextResource> Resources::LoadText(std::string_view relativePath) {
    const std::filesystem::path file = Folder() / relativePath;
    std::optional<std::string> bytes = DataFiles::ReadFile(file);
    if (!bytes) {
        Log::Error("[Content] {0} is missing or unreadable", file.string());
        return std::nullopt;
    }
    // The name is the stem, without folder or extension: "texts/intro.json" gives "intro".
    return TextResource{file.stem().string(), std::move(*bytes)};
}

std::shared_ptr<void> Resources::LoadOf(std::string_view relativePath, const std::type_info& type) {
    const Reader* reader = nullptr;
    // The loop has no break: when two names are registered for the same type, the later
    // registration wins.
    for (const Reader& r : State().readers)
        if (*r.type == type) reader = &r;
    if (!reader) {
        Log::Error("[Content] no reader is registered for the asset {0}", std::string(relativePath));
        return nullptr;
    }
    const std::optional<TextResource> text = LoadText(relativePath);
    if (!text) return nullptr;
    const std::optional<Json> value = ParseJson(text->bytes, relativePath);
    std::shared_ptr<void> asset = value ? RunReader(*reader, *value, relativePath) : nullptr;
    if (asset) {
        auto& loaded = State().loaded;
        // Entries whose holders are all gone are pruned on each successful load, which keeps the
        // list from growing with dead assets.
        std::erase_if(loaded, [](const auto& entry) { return entry.first.expired(); });
        loaded.emplace_back(asset, std::string(relativePath));
    }
    return asset;
}

bool Resources::IsLoaded(const std::shared_ptr<const void>& asset) {
    // An expired entry locks to null and would compare equal to an empty pointer, so empty is
    // ruled out first.
    if (!asset) return false;
    for (const auto& entry : State().loaded)
        if (entry.first.lock() == asset) return true;
    return false;
}

bool Resources::UnloadAsset(const std::shared_ptr<const void>& asset) {
    if (!asset) return false;
    auto& loaded = State().loaded;
    const auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& entry) { return entry.first.lock() == asset; });
    if (it == loaded.end()) {
        Log::Warning("[Content] an asset that is not loaded was asked to unload");
        return false;
    }
    // Only the entry goes; the asset itself lives on while a holder keeps its pointer.
    loaded.erase(it);
    return true;
}

void Resources::RegisterOf(std::string typeName, const std::type_info& type, std::function<std::shared_ptr<void>(const Json&)> read) {
    std::vector<Reader>& readers = State().readers;
    std::erase_if(readers, [&](const Reader& r) { return r.name == typeName; });
    readers.push_back({std::move(typeName), &type, std::move(read)});
}

std::shared_ptr<void> Resources::Read(std::string_view typeName, const Json& value, std::string_view what, const std::type_info** type) {
    for (const Reader& r : State().readers)
        if (r.name == typeName) {
            // Set before the reader runs, so it is filled even if the value is refused, and left
            // untouched for an unknown name.
            if (type) *type = r.type;
            return RunReader(r, value, what);
        }
    Log::Error("[Content] {0}: no reader is registered under {1}", what, std::string(typeName));
    return nullptr;
}

}  // namespace Engine
