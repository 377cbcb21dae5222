#pragma once
// The game's one facade over the content store: sizes, downloads by label, list, scenes or
// entry behind the download popup, loads, instances, scene loads and their releases.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/content/AddressableBaseData.h"
#include "core/base/DrivoraSingleton.h"
#include "engine/content/ContentStore.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora {

/// Runs every download, load, instantiate and scene-load monitor on its object, so stopping its
/// routines stops them all. A monitor watches one store operation, reports at once and then at
/// the end of each frame, and releases the operation when it is stopped (a stopped monitor
/// never calls back).
class AddressableLoader : public Vexor::Drivora::Singleton<AddressableLoader> {
public:
    /// A progress report, 0 to 1.
    using Progress = std::function<void(float)>;
    /// A callback given the store operation.
    using HandleAction = std::function<void(Engine::ContentHandle)>;
    /// The answer of a size query: succeeded, nothing left to download, bytes left.
    using SizeAnswer = std::function<void(bool isSuccess, bool isDownloaded, std::int64_t size)>;
    using Action = std::function<void()>;

    /// The download operation started last.
    static inline Engine::ContentHandle CurrHandle;

    /// The registered facade, else a kept one made on the spot (with a warning).
    static AddressableLoader& Runner();

    /// One size query; answers at the end of the frame at the earliest.
    static void IsAssetDownloaded(const std::string& key, SizeAnswer onDownloaded);
    /// The same for the union of several keys.
    static void IsAssetDownloaded(const std::vector<std::string>& keys, SizeAnswer onDownloaded);
    /// The consent popup: "key_213" with the megabytes rounded half to even, confirm "key_116",
    /// cancel "key_115"; the close button or a tap outside counts as the cancel.
    static void ShowDownloadRequirePopup(float size, Action onAccept, Action onCancel);

    /// Download monitors (the union for a list); each returns its routine.
    static Engine::RoutineHandle DownloadAsset(const std::string& key, Progress downloadProcess, HandleAction onSuccess,
                                               HandleAction onFail);
    static Engine::RoutineHandle DownloadManyAssets(const std::vector<std::string>& keys, Progress downloadProcess, HandleAction onSuccess,
                                                    HandleAction onFail);
    static Engine::RoutineHandle DownloadMap(const std::string& nameScene, Progress downloadProcess, HandleAction onSuccess,
                                             HandleAction onFail);
    /// Stops one routine of the facade.
    static void StopAddressableCoroutine(Engine::RoutineHandle coroutine);
    /// Stops every routine of the facade: downloads, loads, instantiations and scene loads.
    static void StopAllAdressableCoroutine();

    /// Label download: size query, then (consent when asked) the download popup, the download,
    /// and the retry popup on failure. Callers run the routine on the routine runner.
    Engine::Routine IEDownloadAssetsByLabel(std::string label, bool askDownload, bool useDownloadPanel, Action OnSuccess, Action OnFail);
    /// Downloads the entries' assets behind the small popup view, then refreshes their flags.
    Engine::Routine IEDownloadRefAssets(std::vector<Vexor::Drivora2::AddressableBaseData*> List_AssetDatas, Action OnSuccess,
                                        Action OnFail);
    /// Downloads scenes (and entries, when given) behind the full-screen view.
    Engine::Routine IEDownloadScenes(std::vector<std::string> LstScenes, std::vector<Vexor::Drivora2::AddressableBaseData*> List_AssetDatas,
                                     Action OnSuccess, Action OnFail);
    /// Downloads one scene after consent; sends no tracking event.
    Engine::Routine IEDownloadMap(std::string nameMap, Action OnSuccess, Action OnFail);
    /// Downloads one entry behind the popup; an entry already flagged succeeds at once.
    void DownloadRefAsset(Vexor::Drivora2::AddressableBaseData& AssetDatas, Action OnSuccess, Action OnFail);

    /// Load monitor: the asset of type T at the key; the caller takes it from the handle and releases it.
    template <typename T>
    static Engine::RoutineHandle LoadAsset(const std::string& key, Progress downloadProcess, HandleAction onSuccess, HandleAction onFail) {
        return LoadMonitor(Engine::Content::LoadAsset<T>(key), key, std::move(downloadProcess), std::move(onSuccess), std::move(onFail));
    }
    /// Instantiate monitor: a copy of the template under `parent` (none: a root), tracked for
    /// ReleaseInstance. `name` changes nothing: the copy keeps the engine's name.
    static Engine::RoutineHandle InstantiateAsset(const std::string& refAsset, Engine::GameObject* parent, Progress downloadProcess,
                                                  std::function<void(Engine::GameObject*)> onSuccess, HandleAction onFail,
                                                  const std::string& name = {});
    /// Scene-load monitor (logs "LoadSceneMap: " and the key).
    static Engine::RoutineHandle LoadMap(const std::string& nameScene, Engine::LoadMode LoadMode, bool activeOnLoad,
                                         Progress downloadProcess, HandleAction onSuccess, HandleAction onFail);
    /// Releases; a failure is logged in red and the call returns normally.
    static void ReleaseSceneHandle(Engine::ContentHandle handle);
    static void ReleaseAssetHandle(Engine::ContentHandle handle);
    static void ReleaseInstance(Engine::GameObject* instance);
    /// DownloadRefAsset with a load of the entry's template in place of the download; no tracking event.
    void LoadRefAsset(Vexor::Drivora2::AddressableBaseData& AssetDatas, Action OnSuccess, Action OnFail);

    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }

private:
    static Engine::RoutineHandle LoadMonitor(Engine::ContentHandle handle, const std::string& key, Progress downloadProcess,
                                             HandleAction onSuccess, HandleAction onFail);
};

}  // namespace Vexor::Drivora
