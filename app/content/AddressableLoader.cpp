/*
 * Downloads content by key, label, scene or catalogue entry and shows the progress in a popup.
 * Most paths first wait for a size query: a failure runs OnFail, 0 bytes left runs OnSuccess, and
 * anything else opens the popup, sometimes after a question. The transfer is then followed by one
 * monitor routine on the loader component, which reports progress each frame and ends in a single
 * success or failure callback. Those callbacks run the caller's action before they close the
 * popup. Catalogue entries skip the size query when downloaded singly and rely on their stored
 * flag and size.
 */
#include "app/content/AddressableLoader.h"

#include <exception>
#include <string>
#include <utility>

#include "app/content/AddressableMonitors.h"
#include "app/content/DownloadingPopup.h"
#include "app/tracking/VexorTracking.h"
#include "core/text/Localization.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/ScreenLayers.h"
#include "core/ui/VexorUtil.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {

using Engine::Content;
using Engine::ContentHandle;
using Engine::OperationStatus;
using Engine::Routine;
using Engine::RoutineHandle;
using Vexor::Drivora2::AddressableBaseData;
using Vexor::Drivora2::DownloadingPopup;
using Vexor::Drivora2::PopupHUD;
using Action = AddressableLoader::Action;

namespace detail {

// A throwing release is logged and goes no further, so that cleanup cannot keep AwaitSize from
// handing its result back to the waiting routine.
void ReleaseQuietly(ContentHandle handle) {
    if (!handle.IsValid()) return;
    try {
        Content::Release(handle);
    } catch (const std::exception& e) {
        Engine::Log::Error("[AddressableLoader] an operation could not be released: {0}", e.what());
    }
}

// Gives null when the layer or the popup is unavailable. Callers then carry on with the download
// without a display, so each use of the result needs a null check.
DownloadingPopup* ShowDownloadingPopup() {
    PopupHUD* layer = PopupHUD::Instance();
    DownloadingPopup* popup = layer ? layer->Show<DownloadingPopup>() : nullptr;
    if (!popup) Engine::Log::Error("[AddressableLoader] the download popup cannot be opened");
    return popup;
}

// Does nothing without a layer or an active popup, so the callbacks can call it whether or not a
// popup was ever opened.
void CloseDownloadingPopup() {
    if (!PopupHUD::HasInstance()) return;
    PopupHUD* layer = PopupHUD::Instance();
    if (DownloadingPopup* popup = layer->GetActiveFrame<DownloadingPopup>()) layer->Hide(popup);
}

float Megabytes(std::int64_t bytes) { return static_cast<float>(Vexor::Utilities::VexorUtil::ConvertBytesToMegabytes(bytes)); }

// The popup may go away while the download runs, so it is looked up through the reference at each
// report. With a popup size of 40 and p at 0.25, the shown amount is 10.
AddressableLoader::Progress ShowProgress(DownloadingPopup* popup) {
    return [shown = Engine::Ref<DownloadingPopup>(popup)](float p) {
        if (DownloadingPopup* pp = shown.Get()) pp->SetCurrentDownloaded(pp->SizeDownload() * p);
    };
}

// Decides from the entry's stored flag and size, without a size query. `start` is called before
// this returns, so it may borrow the caller's locals; the success and failure callbacks can run
// much later and therefore hold copies. The entry itself is held by address and must outlive the
// download and the refresh after it.
void EntryBehindPopup(AddressableBaseData& entry,
                      const std::function<RoutineHandle(AddressableLoader::Progress, AddressableLoader::HandleAction,
                                                        AddressableLoader::HandleAction)>& start,
                      Action OnSuccess, Action OnFail, bool trackFailure) {
    if (entry.WasDownloaded()) return Run(OnSuccess);
    DownloadingPopup* popup = ShowDownloadingPopup();
    if (popup) popup->SetSizeDownload(entry.GetAssetSize());
    AddressableBaseData* data = &entry;
    const RoutineHandle monitor = start(
        ShowProgress(popup),
        [data, OnSuccess](ContentHandle) {
            // This only starts a size query, which answers at the end of the frame at the
            // earliest. OnSuccess therefore runs before the entry's flag and size are renewed.
            Vexor::Drivora2::UpdateDownloadedStatus(*data);
            Run(OnSuccess);
            CloseDownloadingPopup();
        },
        [OnFail, trackFailure](ContentHandle) {
            Run(OnFail);
            CloseDownloadingPopup();
            if (trackFailure) VexorTracking::Instance().LogFallDownloadAsset();
        });
    // A monitor that ended inside the call has already closed the popup.
    if (popup && popup->Showed()) popup->SetCoroutine(monitor, OnSuccess);
}

}  // namespace detail

namespace {

using detail::CloseDownloadingPopup;
using detail::Megabytes;
using detail::ReleaseOnStop;
using detail::ReleaseQuietly;
using detail::Run;
using detail::ShowDownloadingPopup;
using detail::ShowProgress;

VexorTracking& Tracking() { return VexorTracking::Instance(); }

/// What a size query answered.
struct SizeResult {
    bool ok = false;
    // What is left to download. It is 0 both for complete content and for a failed query, so `ok`
    // has to be checked first.
    std::int64_t bytes = 0;
};

/// Waits for a size query (at least until the end of this frame) and releases it.
Routine AwaitSize(std::vector<std::string> keys, SizeResult& out) {
    const ContentHandle h = Content::GetDownloadSize(std::move(keys));
    // Covers a stop while waiting. Once the loop has ended the guard is dismissed, since the
    // handle is released explicitly after its status and size are read.
    ReleaseOnStop guard(h);
    do {
        co_await Engine::EndOfFrame{};
    } while (h.IsValid() && !h.IsDone());
    guard.Dismiss();
    out.ok = h.Status() == OperationStatus::Succeeded;
    out.bytes = out.ok ? h.Size() : 0;
    ReleaseQuietly(h);
}

Routine SizeQuery(std::vector<std::string> keys, AddressableLoader::SizeAnswer answer) {
    SizeResult size;
    co_await AwaitSize(std::move(keys), size);
    // Downloaded means a successful query with nothing left to fetch. A failure answers false,
    // false and 0, so the caller can tell it from missing content only by the first value.
    if (answer) answer(size.ok, size.ok && size.bytes == 0, size.bytes);
}

/// Checks at once and then at the end of every frame; reports once and releases the operation.
Routine DownloadMonitor(ContentHandle h, std::vector<std::string> failedKeys, AddressableLoader::Progress progress,
                        AddressableLoader::HandleAction onSuccess, AddressableLoader::HandleAction onFail) {
    ReleaseOnStop guard(h);
    while (h.IsValid()) {
        const Engine::DownloadStatus status = h.GetDownloadStatus();
        // Tested before progress is reported, so the last report may be below the full amount. A
        // download that is already finished gives no progress at all and goes straight to its
        // callback.
        if (status.isDone) break;
        if (progress) progress(status.Percent());
        co_await Engine::EndOfFrame{};
    }
    guard.Dismiss();
    if (h.Status() == OperationStatus::Succeeded) {
        // The callbacks get the handle while it is still held; it is released after they return,
        // so they must not keep it for later use.
        if (onSuccess) onSuccess(h);
    } else {
        for (const std::string& key : failedKeys) Engine::Log::Error("Failing download addressable resoure: {0}", key);
        if (onFail) onFail(h);
    }
    ReleaseQuietly(h);
}

RoutineHandle StartDownload(ContentHandle h, std::vector<std::string> failedKeys, AddressableLoader::Progress progress,
                            AddressableLoader::HandleAction onSuccess, AddressableLoader::HandleAction onFail) {
    // Holds just the latest download: starting another replaces it, while the earlier monitor goes
    // on with its own copy of the handle.
    AddressableLoader::CurrHandle = h;
    return AddressableLoader::Runner().StartRoutine(
        DownloadMonitor(h, std::move(failedKeys), std::move(progress), std::move(onSuccess), std::move(onFail)));
}

Routine LabelRoutine(std::string label, bool askDownload, bool useDownloadPanel, Action OnSuccess, Action OnFail);

/// The download step of a label: the popup counts it, shows its monitor, and asks to retry on failure.
void DownloadLabel(DownloadingPopup* popup, std::string label, float size, bool askDownload, bool useDownloadPanel, Action OnSuccess,
                   Action OnFail) {
    if (popup) popup->SetSizeDownload(size);
    // The callbacks below use this reference instead of the raw pointer, because the popup can
    // disappear before the download ends.
    const Engine::Ref<DownloadingPopup> shown(popup);
    const auto giveUp = [OnFail] {
        Run(OnFail);
        CloseDownloadingPopup();
        Tracking().LogFallDownloadAsset();
    };
    const RoutineHandle monitor = AddressableLoader::DownloadAsset(
        label,
        [shown, size](float p) {
            if (DownloadingPopup* pp = shown.Get()) pp->SetCurrentDownloaded(size * p);
        },
        [OnSuccess](ContentHandle) {
            Run(OnSuccess);
            CloseDownloadingPopup();
            Tracking().LogDownloadAsset();
        },
        [=](ContentHandle) {
            DownloadingPopup* pp = shown.Get();
            if (!pp) return giveUp();  // no popup to ask in
            // OnFail is held back here: the popup offers a retry, and the caller hears of the
            // failure only through giveUp. A retry runs the whole label routine again, so the size
            // is queried afresh and the question is asked again when askDownload is set.
            pp->FailLoadAsset(
                [=] {
                    Engine::Routines::Start(LabelRoutine(label, askDownload, useDownloadPanel, OnSuccess, OnFail), Engine::kGlobalOwner);
                },
                giveUp);
        });
    // A download that ended inside the call has already closed the popup.
    if (popup && popup->Showed()) popup->SetCoroutine(monitor, OnSuccess);
}

// Handles the three answers of the size query: bytes left lead to a download, none left is an
// immediate success, and a failed query is an immediate failure. Both immediate ends are tracked,
// but no popup is opened for them.
Routine LabelRoutine(std::string label, bool askDownload, bool useDownloadPanel, Action OnSuccess, Action OnFail) {
    SizeResult size;
    std::vector<std::string> keys(1, label);
    co_await AwaitSize(std::move(keys), size);
    if (size.ok && size.bytes > 0) {
        const float mb = Megabytes(size.bytes);
        // Captures by copy, because as the accept action it can run after this routine has
        // finished and its locals are gone.
        const auto open = [=] {
            DownloadingPopup* popup = ShowDownloadingPopup();
            if (popup) popup->ShowFullPanel(useDownloadPanel);
            DownloadLabel(popup, label, mb, askDownload, useDownloadPanel, OnSuccess, OnFail);
        };
        if (!askDownload) {
            open();
            co_return;
        }
        AddressableLoader::ShowDownloadRequirePopup(mb, open, [OnFail] {
            Run(OnFail);
            CloseDownloadingPopup();
            Tracking().LogFallDownloadAsset();
        });
    } else if (size.ok) {
        Run(OnSuccess);
        Tracking().LogDownloadAsset();
    } else {
        Run(OnFail);
        Tracking().LogFallDownloadAsset();
    }
}

/// Downloads of a list of entries (scenes first, for a scene download) behind the popup.
Routine EntriesRoutine(std::vector<std::string> keys, std::vector<AddressableBaseData*> entries, bool scenes, Action OnSuccess,
                       Action OnFail) {
    SizeResult size;
    // The keys are copied here because the download below needs them again. One query covers the
    // whole list, so the size is the total for all of it.
    co_await AwaitSize(keys, size);
    if (!size.ok) {
        Run(OnFail);
        Tracking().LogFallDownloadAsset();
        co_return;
    }
    if (size.bytes == 0) {
        Run(OnSuccess);
        if (!scenes) Tracking().LogDownloadAsset();
        co_return;
    }
    DownloadingPopup* popup = ShowDownloadingPopup();
    if (popup) {
        popup->SetSizeDownload(Megabytes(size.bytes));
        if (scenes) popup->ShowFullPanel(true);
    }
    const RoutineHandle monitor = AddressableLoader::DownloadManyAssets(
        keys, ShowProgress(popup),
        [entries, OnSuccess](ContentHandle) {
            // The list is one operation, so its entries are refreshed together and only on
            // success. The pointers must stay valid until those refreshes have answered, which is
            // after OnSuccess has run.
            for (AddressableBaseData* entry : entries) Vexor::Drivora2::UpdateDownloadedStatus(*entry);
            Run(OnSuccess);
            CloseDownloadingPopup();
            Tracking().LogDownloadAsset();
        },
        [OnFail](ContentHandle) {
            Run(OnFail);
            CloseDownloadingPopup();
            Tracking().LogFallDownloadAsset();
        });
    // A monitor that finished during the call has closed the popup, so its handle is attached only
    // while the popup is still showing.
    if (popup && popup->Showed()) popup->SetCoroutine(monitor, OnSuccess);
}

// Unlike a label, a map is offered through the question whenever bytes are left, a failed download
// goes straight to OnFail without a retry, and nothing is tracked.
Routine MapRoutine(std::string nameMap, Action OnSuccess, Action OnFail) {
    Engine::Log::Info("DownloadMap: {0}", nameMap);
    SizeResult size;
    std::vector<std::string> keys(1, nameMap);
    co_await AwaitSize(std::move(keys), size);
    if (!size.ok || size.bytes == 0) {
        // Nothing left to fetch counts as success, so a map already present causes neither a
        // question nor a popup.
        Run(size.ok ? OnSuccess : OnFail);
        co_return;
    }
    const float mb = Megabytes(size.bytes);
    const auto accept = [=] {
        DownloadingPopup* popup = ShowDownloadingPopup();
        if (popup) {
            popup->SetSizeDownload(mb);
            popup->ShowFullPanel(true);
        }
        AddressableLoader::DownloadMap(
            nameMap, ShowProgress(popup),
            [OnSuccess](ContentHandle) {
                Run(OnSuccess);
                CloseDownloadingPopup();
            },
            [OnFail](ContentHandle) {
                Run(OnFail);
                CloseDownloadingPopup();
            });
    };
    AddressableLoader::ShowDownloadRequirePopup(mb, accept, [OnFail] {
        Run(OnFail);
        CloseDownloadingPopup();
    });
}

}  // namespace

// Monitors run on this component, so one must exist before a download starts. The one made here is
// kept across scene loads, so that a scene change does not end the monitors running on it.
AddressableLoader& AddressableLoader::Runner() {
    if (AddressableLoader* loader = InstanceAwake()) return *loader;
    Engine::Log::Warning("[AddressableLoader] no loader in the scene: one is made and kept");
    Engine::GameObject& object = Engine::GameObject::Create("AddressableLoader");
    Engine::Scenes::KeepAcrossLoads(object);
    return object.AddComponent<AddressableLoader>();
}

void AddressableLoader::IsAssetDownloaded(const std::string& key, SizeAnswer onDownloaded) {
    IsAssetDownloaded(std::vector<std::string>{key}, std::move(onDownloaded));
}

void AddressableLoader::IsAssetDownloaded(const std::vector<std::string>& keys, SizeAnswer onDownloaded) {
    // Started under the global owner, not the loader, so a size query needs no loader in the scene
    // and is not among the routines StopAllAdressableCoroutine stops.
    Engine::Routines::Start(SizeQuery(keys, std::move(onDownloaded)), Engine::kGlobalOwner);
}

// Takes the size in megabytes and shows it as a whole number, so 12.6 appears as 13. The call
// returns at once; the answer arrives later through one of the actions.
void AddressableLoader::ShowDownloadRequirePopup(float size, Action onAccept, Action onCancel) {
    using Vexor::Drivora2::ConfirmPopup;
    PopupHUD* layer = PopupHUD::Instance();
    ConfirmPopup* popup = layer ? layer->Show<ConfirmPopup>() : nullptr;
    if (!popup) {
        Engine::Log::Error("[AddressableLoader] the download cannot be offered: no confirmation popup");
        // With no way to ask, the offer counts as declined, so the caller's failure path still
        // runs instead of waiting for an answer.
        return Run(onCancel);
    }
    const int megabytes = Engine::Mathf::RoundToInt(size);
    popup->SetMessage(Localization::GetContentOfKey("key_213", {{"[number]", std::to_string(megabytes)}}))
        .SetTextConfirm(Localization::GetContentOfKey("key_116", true))
        .SetTextCancel(Localization::GetContentOfKey("key_115", true))
        .SetOnConfirm(std::move(onAccept))
        .SetOnCancel(onCancel)
        .OnClose(onCancel);  // closing the question declines it
}

RoutineHandle AddressableLoader::DownloadAsset(const std::string& key, Progress downloadProcess, HandleAction onSuccess,
                                               HandleAction onFail) {
    return StartDownload(Content::DownloadDependencies(key), {key}, std::move(downloadProcess), std::move(onSuccess), std::move(onFail));
}

RoutineHandle AddressableLoader::DownloadManyAssets(const std::vector<std::string>& keys, Progress downloadProcess, HandleAction onSuccess,
                                                    HandleAction onFail) {
    return StartDownload(Content::DownloadDependencies(keys), keys, std::move(downloadProcess), std::move(onSuccess), std::move(onFail));
}

RoutineHandle AddressableLoader::DownloadMap(const std::string& nameScene, Progress downloadProcess, HandleAction onSuccess,
                                             HandleAction onFail) {
    // No failed keys are passed, so a failed map download writes no per-key error and is reported
    // through onFail alone.
    return StartDownload(Content::DownloadDependencies(nameScene), {}, std::move(downloadProcess), std::move(onSuccess), std::move(onFail));
}

// Uses Instance instead of Runner, which would make a loader just to stop nothing. A monitor
// stopped while waiting calls neither onSuccess nor onFail, so the caller must do its own
// clean-up.
void AddressableLoader::StopAddressableCoroutine(RoutineHandle coroutine) {
    // A stopped monitor releases its own operation, so nothing is left for the stop to release.
    if (AddressableLoader* loader = Instance()) loader->StopRoutine(coroutine);
}

void AddressableLoader::StopAllAdressableCoroutine() {
    if (AddressableLoader* loader = Instance()) loader->StopAllRoutines();
}

// This and the other IE methods only build the routine and hand it back for the caller to run.
// Their arguments are taken by value and moved in, so the routine owns them for as long as it
// lasts.
Routine AddressableLoader::IEDownloadAssetsByLabel(std::string label, bool askDownload, bool useDownloadPanel, Action OnSuccess,
                                                   Action OnFail) {
    return LabelRoutine(std::move(label), askDownload, useDownloadPanel, std::move(OnSuccess), std::move(OnFail));
}

Routine AddressableLoader::IEDownloadRefAssets(std::vector<AddressableBaseData*> List_AssetDatas, Action OnSuccess, Action OnFail) {
    std::vector<std::string> keys;
    // The keys are copied out before the list is moved into the routine, which needs the entries
    // again for their refresh.
    for (const AddressableBaseData* entry : List_AssetDatas) keys.push_back(entry->AssetRef);
    return EntriesRoutine(std::move(keys), std::move(List_AssetDatas), false, std::move(OnSuccess), std::move(OnFail));
}

Routine AddressableLoader::IEDownloadScenes(std::vector<std::string> LstScenes, std::vector<AddressableBaseData*> List_AssetDatas,
                                            Action OnSuccess, Action OnFail) {
    // The entries' keys join the scene names, so both are sized and fetched as one download. Only
    // the entries have a flag to refresh afterwards.
    for (const AddressableBaseData* entry : List_AssetDatas) LstScenes.push_back(entry->AssetRef);
    return EntriesRoutine(std::move(LstScenes), std::move(List_AssetDatas), true, std::move(OnSuccess), std::move(OnFail));
}

Routine AddressableLoader::IEDownloadMap(std::string nameMap, Action OnSuccess, Action OnFail) {
    return MapRoutine(std::move(nameMap), std::move(OnSuccess), std::move(OnFail));
}

void AddressableLoader::DownloadRefAsset(AddressableBaseData& AssetDatas, Action OnSuccess, Action OnFail) {
    const std::string key = AssetDatas.AssetRef;
    detail::EntryBehindPopup(
        AssetDatas,
        [&key](Progress progress, HandleAction onSuccess, HandleAction onFail) {
            return DownloadAsset(key, std::move(progress), std::move(onSuccess), std::move(onFail));
        },
        std::move(OnSuccess), std::move(OnFail), true);
}

}  // namespace Vexor::Drivora
