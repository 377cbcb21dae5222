#pragma once
// The content store: downloadable content addressed by key or label. A store (a folder or an
// HTTP(S) address) holds "catalog.json" and the bundle files under "bundles/"; bundles are
// fetched into a cache on the device, then their entries are loaded, instantiated or opened.
//
//   ContentHandle size = Content::GetDownloadSize("default");   // often done at once
//   ContentHandle fetch = Content::DownloadDependencies("default");
//   ... each frame: fetch.GetDownloadStatus().Percent() ...
//   Content::Release(fetch);
//
// Operations advance once per frame (and may complete inside the call that starts them); every
// operation is released by its caller.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/objects/Scene.h"

namespace Engine {

class GameObject;

/// What an entry of the store holds: a text, a data asset (JSON read by a registered reader),
/// an object template or a scene (both registered in code under the entry's name).
enum class ContentKind { Text, DataAsset, Template, Scene };

/// Where an operation stands once it is done.
enum class OperationStatus { None, Succeeded, Failed };

/// The bytes an operation fetches.
struct DownloadStatus {
    std::int64_t totalBytes = 0;       // bytes that were missing from the cache when it started
    std::int64_t downloadedBytes = 0;  // of those, bytes arrived so far
    bool isDone = false;
    /// downloadedBytes ÷ totalBytes; 1 when nothing is to fetch.
    float Percent() const { return totalBytes > 0 ? static_cast<float>(static_cast<double>(downloadedBytes) / totalBytes) : 1.0f; }
};

/// Raised by the releases for a handle or an object the store does not know, or a refused release.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Handle to an operation of the store; once released it reads as invalid (nothing, 0, none).
class ContentHandle {
public:
    ContentHandle() = default;
    /// True from the start until the operation is released.
    bool IsValid() const;
    /// True once it succeeded or failed.
    bool IsDone() const;
    /// None while running, then Succeeded or Failed.
    OperationStatus Status() const;
    /// 0 to 1: the fetched fraction of bytes, then for scenes the scene's load; 1 when done.
    float PercentComplete() const;
    /// The bytes of the fetch behind the operation.
    DownloadStatus GetDownloadStatus() const;
    /// Why it failed; empty otherwise.
    std::string Error() const;
    /// A size query's answer: bytes of the keys' bundles not yet in the cache.
    std::int64_t Size() const;
    /// A load's asset as T (TextResource for texts, GameObject for templates, the reader's type
    /// for data assets); nullptr until it succeeded.
    template <typename T>
    T* Asset() const {
        return static_cast<T*>(AssetOf(typeid(T)));
    }
    /// An instantiation's new object; nullptr until it succeeded or once it is gone.
    GameObject* Instance() const;
    /// A scene load's engine load (a held one is activated with SetAllowSceneActivation); nullptr until it succeeded.
    std::shared_ptr<AsyncLoad> SceneLoad() const;
    bool operator==(const ContentHandle&) const = default;

private:
    friend class Content;
    void* AssetOf(const std::type_info& type) const;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names an operation
};

/// How the store reaches its bundles. This base reads the store's files as they are; a test
/// passes a double that fails or holds fetches. Every question is asked by bundle name or key.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// False makes a size query naming the key fail.
    virtual bool AnswersSizeQuery(std::string_view /*key*/) { return true; }
    /// A fraction (0 to 1): the bundle's fetch fails once that share of its bytes arrived; none: it does not.
    virtual std::optional<double> FailFetchAt(std::string_view /*bundle*/) { return std::nullopt; }
    /// True keeps the bundle's fetch from starting (or going on, for a folder store).
    virtual bool Stalls(std::string_view /*bundle*/) { return false; }
    /// True: a folder store copies whole bundles inside the call that starts a fetch.
    virtual bool CopiesAtOnce() const { return false; }
    /// False: releases throw ContentError and release nothing.
    virtual bool AllowsRelease() const { return true; }
};

/// Where the store is and how its cache is kept.
struct ContentStoreDef {
    /// A folder, or an http:// or https:// address; a relative folder is under the content folder.
    std::string address = "store";
    /// The cache; empty: "content_cache" under the private data folder (a sub-folder, so the
    /// sign-out wipe of top-level files spares it).
    std::filesystem::path cacheFolder;
    /// Bytes a folder store copies per bundle per frame.
    std::int64_t readChunkBytes = 1 << 20;
    /// Bundles fetched at the same time.
    int parallelFetches = 4;
    /// How bundles are reached; none: the store's files as they are.
    std::shared_ptr<ContentSource> source;

    /// Test-only: the source DefaultContentStoreDef puts on the definitions it makes (none: the real files).
    static void SetDefaultSourceForTests(std::shared_ptr<ContentSource> source);
};

/// The definition the game uses: the address from the setting "content_store" (default "store").
ContentStoreDef DefaultContentStoreDef();

/// The content store of the process (main thread only).
class Content {
public:
    /// Opens a store: reads its catalogue (a folder's at once, an address's over the next frames)
    /// and takes stock of the cache. Closes an open store first.
    static void Open(const ContentStoreDef& def);
    /// Cancels every operation, drops the loaded assets and forgets the store; the cache stays.
    static void Close();
    /// True while a store is open (the game's store opens on first use).
    static bool IsOpen();

    /// Bytes still to fetch for a key (an entry's key or a label) or the union of several.
    static ContentHandle GetDownloadSize(std::string key);
    static ContentHandle GetDownloadSize(std::vector<std::string> keys);
    /// Fetches every bundle the keys need (the union, dependencies included) into the cache.
    static ContentHandle DownloadDependencies(std::string key);
    static ContentHandle DownloadDependencies(std::vector<std::string> keys);
    /// Fetches what the entry needs and loads it as a T; a label loads its first entry.
    template <typename T>
    static ContentHandle LoadAsset(std::string key) {
        return LoadAssetOf(std::move(key), typeid(T));
    }
    /// Fetches and copies a template entry under `parent` (local pose kept; none: a root),
    /// tracked until released with ReleaseInstance or Release.
    static ContentHandle Instantiate(std::string key, GameObject* parent = nullptr);
    /// Fetches and loads a scene entry; without `activateOnLoad` the load holds at 0.9 and the
    /// operation completes there.
    static ContentHandle LoadScene(std::string key, LoadMode mode, bool activateOnLoad = true);

    /// Releases an operation: cancels an unfinished fetch (verified bundles stay), lets go of
    /// its asset, destroys its instance, unloads its scene (a held scene load is let through and
    /// unloaded once it completes). Throws ContentError for a handle that is not valid.
    static void Release(ContentHandle handle);
    /// Releases the instantiation that made `instance` (destroying it unless it is already being
    /// destroyed). Throws ContentError for an object the store did not make.
    static void ReleaseInstance(GameObject& instance);
    /// True when `object` was made by Instantiate and is not released.
    static bool IsInstance(const GameObject& object);
    /// Drops loaded assets that no operation holds; returns how many.
    static int UnloadUnusedAssets();
    /// Operations not yet released.
    static int OperationCount();

    /// The name that marks the bundle of the engine's built-in shaders, which cache clearing spares.
    static constexpr std::string_view kBuiltInShadersBundle = "builtin_shaders";
    /// True for the bundle of the built-in shaders (its name holds kBuiltInShadersBundle).
    static bool IsBuiltInShadersBundle(std::string_view bundleName);
    /// The names of the bundles a key (an entry's key or a label) needs, dependencies included;
    /// empty when no catalogue is read or the key is unknown.
    static std::vector<std::string> BundleNamesOf(std::string_view key);
    /// Removes every cached version of a bundle (each file "<name>-<SHA-256>" in the cache), so the
    /// next fetch downloads it again; the built-in shaders' bundle is left alone. Returns the files removed.
    static int ClearCachedBundle(std::string_view bundleName);

private:
    static ContentHandle LoadAssetOf(std::string key, const std::type_info& type);
    static ContentHandle MakeHandle(std::uint32_t index);
};

}  // namespace Engine
