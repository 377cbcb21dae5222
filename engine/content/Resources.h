#pragma once
// Built-in resources: text files and JSON data assets under the content folder, and the readers
// that turn JSON into assets of each type (shared with the content store).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/platform/Json.h"

namespace Engine {

/// A text file's bytes (UTF-8) under the name it was loaded by.
struct TextResource {
    std::string name;
    std::string bytes;
};

/// Built-in resources and the asset readers. A type's owner registers its reader once; a missing
/// file, malformed JSON or a value the reader refuses is a logged error and no asset.
class Resources {
public:
    /// The content folder: the setting "content_dir", else the folder the build was made from.
    static std::filesystem::path Folder();
    /// Reads from `folder` from now on (an empty path goes back to the setting).
    static void SetFolder(std::filesystem::path folder);

    /// The text file at `relativePath` under the content folder, named after the file.
    static std::optional<TextResource> LoadText(std::string_view relativePath);
    /// The JSON file at `relativePath` read by T's reader, or nullptr.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view relativePath) {
        return std::static_pointer_cast<T>(LoadOf(relativePath, typeid(T)));
    }

    /// True while `asset` is one this class loaded and has not unloaded.
    static bool IsLoaded(const std::shared_ptr<const void>& asset);
    /// Releases a loaded asset's resident data: it no longer counts as loaded, and the holders'
    /// pointers keep only what they hold themselves. False for an empty pointer or an asset this
    /// class did not load (or unloaded before), logged as a warning unless empty.
    static bool UnloadAsset(const std::shared_ptr<const void>& asset);

    /// Registers the reader of T under `typeName` (the name store entries give); a reader
    /// returns nullptr or throws for a value it cannot read. A later registration replaces one
    /// of the same name.
    template <typename T>
    static void RegisterReader(std::string typeName, std::function<std::unique_ptr<T>(const Json&)> reader) {
        RegisterOf(std::move(typeName), typeid(T),
                   [reader = std::move(reader)](const Json& value) -> std::shared_ptr<void> { return std::shared_ptr<T>(reader(value)); });
    }
    /// Reads `value` with the reader registered under `typeName`; `type` is set to its type.
    /// nullptr (logged, naming `what`) when no reader has that name or the reader refuses.
    static std::shared_ptr<void> Read(std::string_view typeName, const Json& value, std::string_view what,
                                      const std::type_info** type = nullptr);

private:
    static std::shared_ptr<void> LoadOf(std::string_view relativePath, const std::type_info& type);
    static void RegisterOf(std::string typeName, const std::type_info& type, std::function<std::shared_ptr<void>(const Json&)> reader);
};

}  // namespace Engine
