// The load side of the content facade: assets, instances and scenes, their releases, and the
// load of an entry's template behind the download popup.
#include <exception>
#include <string>
#include <utility>

#include "app/content/AddressableLoader.h"
#include "app/content/AddressableMonitors.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {

using Engine::Content;
using Engine::ContentHandle;
using Engine::OperationStatus;
using Engine::Routine;
using Engine::RoutineHandle;
using Vexor::Drivora2::AddressableBaseData;

namespace {

using detail::ReleaseOnStop;

/// Checks at once and then at the end of every frame, reporting the fraction complete (for loads
/// and instances the fetched share of bytes); reports once and keeps the operation, which the
/// callbacks hand on.
template <typename Report>
Routine LoadRoutine(ContentHandle h, AddressableLoader::Progress progress, Report report) {
    // Stopping the routine destroys it at its co_await, which runs this guard's destructor;
    // without the guard the operation would stay held, as neither callback would run.
    ReleaseOnStop guard(h);
    // An operation that is finished or invalid at the first check gets no progress call, and a
    // watched one gets no closing 1: with checks at 0.4, at 0.9 and then done, progress hears 0.4
    // and 0.9.
    while (h.IsValid() && !h.IsDone()) {
        if (progress) progress(h.PercentComplete());
        co_await Engine::EndOfFrame{};
    }
    // Disarmed before the report because the callbacks may release the operation themselves; an
    // armed guard would release it a second time when the routine ends.
    guard.Dismiss();
    report(h);
}

void LogRelease(const char* what, const std::exception& e) {
    Engine::Log::Error("<color=red>Error while releaseing the {0} {1}</color>", what, e.what());
}

}  // namespace

// The caller has already started the operation; this only watches it. A failed one reaches onFail
// unreleased, so letting go of it falls to that callback.
RoutineHandle AddressableLoader::LoadMonitor(ContentHandle handle, const std::string& key, Progress downloadProcess, HandleAction onSuccess,
                                             HandleAction onFail) {
    // The key is copied into the callback, since a failure may be logged frames after the caller's
    // string is gone.
    return Runner().StartRoutine(LoadRoutine(handle, std::move(downloadProcess), [key, onSuccess, onFail](ContentHandle h) {
        if (h.Status() == OperationStatus::Succeeded) {
            if (onSuccess) onSuccess(h);
            return;
        }
        Engine::Log::Error("Failing download addressable resoure: {0}", key);
        if (onFail) onFail(h);
    }));
}

// On success the callback gets the object and not the operation, so the copy goes back through
// ReleaseInstance rather than ReleaseAssetHandle.
RoutineHandle AddressableLoader::InstantiateAsset(const std::string& refAsset, Engine::GameObject* parent, Progress downloadProcess,
                                                  std::function<void(Engine::GameObject*)> onSuccess, HandleAction onFail,
                                                  const std::string&) {
    const ContentHandle handle = Content::Instantiate(refAsset, parent);
    return Runner().StartRoutine(LoadRoutine(handle, std::move(downloadProcess), [onSuccess, onFail](ContentHandle h) {
        if (h.Status() == OperationStatus::Succeeded) {
            if (onSuccess) onSuccess(h.Instance());
        } else if (onFail) {
            onFail(h);
        }
    }));
}

RoutineHandle AddressableLoader::LoadMap(const std::string& nameScene, Engine::LoadMode LoadMode, bool activeOnLoad,
                                         Progress downloadProcess, HandleAction onSuccess, HandleAction onFail) {
    Engine::Log::Info("LoadSceneMap: {0}", nameScene);
    const ContentHandle handle = Content::LoadScene(nameScene, LoadMode, activeOnLoad);
    return Runner().StartRoutine(LoadRoutine(handle, std::move(downloadProcess), [onSuccess, onFail](ContentHandle h) {
        // Both captures are lvalues of one type, so the reference binds to the chosen callback
        // without copying it.
        const HandleAction& report = h.Status() == OperationStatus::Succeeded ? onSuccess : onFail;
        if (report) report(h);
    }));
}

void AddressableLoader::ReleaseSceneHandle(ContentHandle handle) {
    try {
        Content::Release(handle);
    } catch (const std::exception& e) {
        LogRelease("scene handle", e);
    }
}

void AddressableLoader::ReleaseAssetHandle(ContentHandle handle) {
    try {
        Content::Release(handle);
    } catch (const std::exception& e) {
        LogRelease("Asset handle", e);
    }
}

void AddressableLoader::ReleaseInstance(Engine::GameObject* instance) {
    try {
        // Thrown inside the try so that a null object ends in the same log line as a failed
        // release and is not dereferenced below.
        if (!instance) throw Engine::ContentError("no object was given");
        Content::ReleaseInstance(*instance);
    } catch (const std::exception& e) {
        LogRelease("Instance", e);
    }
}

void AddressableLoader::LoadRefAsset(AddressableBaseData& AssetDatas, Action OnSuccess, Action OnFail) {
    const std::string key = AssetDatas.AssetRef;
    // The template stays loaded for the rest of the run: its operation is kept.
    detail::EntryBehindPopup(
        AssetDatas,
        [&key](Progress progress, HandleAction onSuccess, HandleAction onFail) {
            // key is held by reference, so EntryBehindPopup has to call this before LoadRefAsset
            // returns; the monitor makes its own copy.
            return LoadAsset<Engine::GameObject>(key, std::move(progress), std::move(onSuccess), std::move(onFail));
        },
        std::move(OnSuccess), std::move(OnFail), false);
}

}  // namespace Vexor::Drivora
