#pragma once
// The downloadable content for the service components: the catalogue, downloads by label with
// progress, size queries, and removal with the clearing of cached bundle files.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/services/ServiceSingleton.h"
#include "engine/content/ContentStore.h"

namespace Services::Addressable {

/// Where the content was authored and is loaded from ("resources/AddressablesConfig.json").
class AddressablesConfig {
public:
    std::string catalogLoadPath;
    std::string addressableBuildFolder;
    std::string addressableLoadPath;
    std::string addressableBuildPath;

    /// The asset, loaded on first use (empty fields when missing, logged).
    static const AddressablesConfig& Instance();
    static const std::string& CatalogLoadPath() { return Instance().catalogLoadPath; }
};

using HandleCallback = std::function<void(Engine::ContentHandle)>;

/// The content operations; routines run on the singleton.
class AddressablesManager : public ServiceSingleton<AddressablesManager> {
public:
    /// Opens the store at the configured catalogue address (when one is set) and reports once it is read.
    static void GetAddressableCatalog(HandleCallback onSuccess, HandleCallback onFail);
    /// Downloads what the label needs, reporting the fraction done (0 to 1) at the end of every frame.
    static void Load(const std::string& label, std::function<void(float)> downloadProcess, HandleCallback onSuccess, HandleCallback onFail);
    /// onFinish(download needed, query succeeded, bytes to download).
    static void CheckDownloadSize(const std::string& label, std::function<void(bool, bool, std::int64_t)> onFinish);
    /// Releases a loaded scene (errors are logged).
    static void ReleaseSceneHandle(Engine::ContentHandle handle);
    /// Downloads the label's bundles, lets go of them and clears their cached files.
    static void RemoveAsset(const std::string& label, std::function<void()> onFinish, std::function<void()> onFail);

private:
    Engine::Routine Catalog(HandleCallback onSuccess, HandleCallback onFail);
    Engine::Routine LoadLabel(std::string label, std::function<void(float)> downloadProcess, HandleCallback onSuccess,
                              HandleCallback onFail);
    Engine::Routine Size(std::string label, std::function<void(bool, bool, std::int64_t)> onFinish);
    Engine::Routine Remove(std::string label, std::function<void()> onFinish, std::function<void()> onFail);
};

/// Clearing of cached bundle files.
class AddressablesFixes {
public:
    /// Clears the cached files of every bundle the key needs.
    static void ClearDependencyCacheForKey(const std::string& key);
    /// Clears every cached version of a bundle, except the built-in shaders' bundle.
    static void ClearCacheForBundle(const std::string& bundleName);
};

}  // namespace Services::Addressable
