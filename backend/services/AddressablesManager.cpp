/*
 * Runs content operations (opening the catalogue, downloading by label, asking for sizes, removing
 * cached bundles) as routines on the shared manager instance. Each public call with callbacks only
 * starts a routine, which begins an operation, waits for it in UntilDone, reports through the
 * callbacks and releases the handle. ReleaseSceneHandle instead releases a handle the caller
 * brings. AddressablesConfig supplies the catalogue's path from a resource file that is read once.
 */
#include "backend/services/AddressablesManager.h"

#include <optional>
#include <stdexcept>

#include "engine/content/Resources.h"
#include "engine/platform/Log.h"

namespace Services::Addressable {
namespace {

/// Waits, checking at the end of every frame, until the operation is done (or released).
Engine::Routine UntilDone(Engine::ContentHandle handle, const std::function<void(float)>& progress = {}) {
    // The handle is tested again after each wait because it may have been released meanwhile.
    // Progress is reported only while the operation is unfinished, so callers must not wait for a
    // last value of 1. It is held by reference: await this routine in the expression that creates
    // it, or the default argument is gone.
    while (handle.IsValid() && !handle.IsDone()) {
        co_await Engine::EndOfFrame{};
        if (progress && handle.IsValid() && !handle.IsDone()) progress(handle.PercentComplete());
    }
}

// Skips a handle that is no longer valid, so a callback may already have released it. An exception
// is logged and does not end the calling routine.
void ReleaseQuietly(Engine::ContentHandle handle) {
    try {
        if (handle.IsValid()) Engine::Content::Release(handle);
    } catch (const std::exception& error) {
        Engine::Log::Error("[AddressablesManager] {0}", error.what());
    }
}

}  // namespace

const AddressablesConfig& AddressablesConfig::Instance() {
    // Filled on the first call and kept from then on, so later changes to the file are not seen.
    static std::optional<AddressablesConfig> config;
    if (!config) {
        // The reader has to be registered before the Load below, which relies on it to build this
        // type.
        Engine::Resources::RegisterReader<AddressablesConfig>(
            "AddressablesConfig", [](const Engine::Json& json) -> std::unique_ptr<AddressablesConfig> {
                if (!json.is_object()) return nullptr;
                auto read = std::make_unique<AddressablesConfig>();
                read->catalogLoadPath = Engine::JsonGet<std::string>(json, "catalogLoadPath", "");
                read->addressableBuildFolder = Engine::JsonGet<std::string>(json, "addressableBuildFolder", "");
                read->addressableLoadPath = Engine::JsonGet<std::string>(json, "addressableLoadPath", "");
                read->addressableBuildPath = Engine::JsonGet<std::string>(json, "addressableBuildPath", "");
                return read;
            });
        const auto asset = Engine::Resources::Load<AddressablesConfig>("resources/AddressablesConfig.json");
        // Without an asset the config keeps its default values, and that result is remembered too,
        // so the load is not tried again.
        config = asset ? *asset : AddressablesConfig{};
    }
    return *config;
}

void AddressablesManager::GetAddressableCatalog(HandleCallback onSuccess, HandleCallback onFail) {
    AddressablesManager* self = Instance();
    self->StartRoutine(self->Catalog(std::move(onSuccess), std::move(onFail)));
}

Engine::Routine AddressablesManager::Catalog(HandleCallback onSuccess, HandleCallback onFail) {
    const std::string& path = AddressablesConfig::CatalogLoadPath();
    // With an empty path no store is opened here, and the query below runs on whatever content is
    // already set up.
    if (!path.empty()) {
        Engine::ContentStoreDef def = Engine::DefaultContentStoreDef();
        def.address = path;
        Engine::Content::Open(def);
    }
    // A size query of no key completes once the catalogue is read (or could not be).
    const Engine::ContentHandle handle = Engine::Content::GetDownloadSize(std::vector<std::string>{});
    co_await UntilDone(handle);
    if (handle.Status() == Engine::OperationStatus::Succeeded) {
        if (onSuccess) onSuccess(handle);
    } else if (onFail) {
        onFail(handle);
    }
    // Released after the callbacks, so the handle they receive is good only during the call; a
    // callback must read what it needs there and not keep it.
    ReleaseQuietly(handle);
}

void AddressablesManager::Load(const std::string& label, std::function<void(float)> downloadProcess, HandleCallback onSuccess,
                               HandleCallback onFail) {
    AddressablesManager* self = Instance();
    self->StartRoutine(self->LoadLabel(label, std::move(downloadProcess), std::move(onSuccess), std::move(onFail)));
}

// The label and the callbacks are taken by value because the routine goes on after Load has
// returned.
Engine::Routine AddressablesManager::LoadLabel(std::string label, std::function<void(float)> downloadProcess, HandleCallback onSuccess,
                                               HandleCallback onFail) {
    const Engine::ContentHandle handle = Engine::Content::DownloadDependencies(label);
    co_await UntilDone(handle, downloadProcess);
    if (handle.Status() == Engine::OperationStatus::Succeeded) {
        if (onSuccess) onSuccess(handle);
    } else if (onFail) {
        onFail(handle);
    }
    ReleaseQuietly(handle);
}

void AddressablesManager::CheckDownloadSize(const std::string& label, std::function<void(bool, bool, std::int64_t)> onFinish) {
    AddressablesManager* self = Instance();
    self->StartRoutine(self->Size(label, std::move(onFinish)));
}

Engine::Routine AddressablesManager::Size(std::string label, std::function<void(bool, bool, std::int64_t)> onFinish) {
    const Engine::ContentHandle handle = Engine::Content::GetDownloadSize(label);
    co_await UntilDone(handle);
    const bool succeeded = handle.Status() == Engine::OperationStatus::Succeeded;
    const std::int64_t size = succeeded ? handle.Size() : 0;
    // The arguments are: something to download, query succeeded, size. A size of 2048 gives (true,
    // true, 2048), nothing to fetch gives (false, true, 0) and a failed query (false, false, 0),
    // so the second one must be checked before a size of 0 is believed.
    if (onFinish) onFinish(size != 0, succeeded, size);
    ReleaseQuietly(handle);
}

void AddressablesManager::ReleaseSceneHandle(Engine::ContentHandle handle) {
    try {
        Engine::Content::Release(handle);
    } catch (const std::exception& error) {
        Engine::Log::Error("Error while releaseing the scene handle {0}", error.what());
    }
}

void AddressablesManager::RemoveAsset(const std::string& label, std::function<void()> onFinish, std::function<void()> onFail) {
    AddressablesManager* self = Instance();
    self->StartRoutine(self->Remove(label, std::move(onFinish), std::move(onFail)));
}

// Starts with the same dependency operation as LoadLabel; if that fails, the cache stays untouched
// and onFail is called. The handle is released before either callback runs, which is why they take
// no handle.
Engine::Routine AddressablesManager::Remove(std::string label, std::function<void()> onFinish, std::function<void()> onFail) {
    const Engine::ContentHandle handle = Engine::Content::DownloadDependencies(label);
    co_await UntilDone(handle);
    if (handle.Status() != Engine::OperationStatus::Succeeded) {
        ReleaseQuietly(handle);
        if (onFail) onFail();
        co_return;
    }
    // Letting go of the operation and of the assets nothing holds unloads what came from its bundles.
    ReleaseQuietly(handle);
    Engine::Content::UnloadUnusedAssets();
    try {
        AddressablesFixes::ClearDependencyCacheForKey(label);
    } catch (const std::exception& error) {
        // Bundles are cleared one by one, so some may already be gone from the cache when onFail
        // is called.
        Engine::Log::Error("[AddressablesManager] {0}", error.what());
        if (onFail) onFail();
        co_return;
    }
    if (onFinish) onFinish();
}

void AddressablesFixes::ClearDependencyCacheForKey(const std::string& key) {
    for (const std::string& bundle : Engine::Content::BundleNamesOf(key)) ClearCacheForBundle(bundle);
}

void AddressablesFixes::ClearCacheForBundle(const std::string& bundleName) {
    // The built-in shaders bundle is passed over, so removing a label leaves it in the cache.
    if (Engine::Content::IsBuiltInShadersBundle(bundleName)) return;
    Engine::Content::ClearCachedBundle(bundleName);
}

}  // namespace Services::Addressable
