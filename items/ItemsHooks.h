#pragma once
// What the item code needs of the downloadable content, the screens and the garage, which it
// must not link (it stays free of UI so that the servers may use it). Each is installed at
// start-up by the code that owns it; until then harmless stand-ins answer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// A catalogue entry's link to its downloadable asset, with the downloaded flag.
struct DownloadableData {
    std::string AssetRef;         // the key of the asset
    float _size = 0.0f;           // megabytes still to download as last measured
    bool _wasDownloaded = false;  // in memory only: false at every start

    /// `_size`.
    float GetAssetSize() const { return _size; }
    /// `_wasDownloaded`.
    bool WasDownloaded() const { return _wasDownloaded; }
};

/// Downloads, instances and flag refreshes of catalogue entries.
class ICarContent {
public:
    using Action = std::function<void()>;

    virtual ~ICarContent() = default;
    /// Refreshes the entry's downloaded flag and size, then runs onDone. Stand-in: onDone at once.
    virtual void UpdateDownloadedStatus(DownloadableData& entry, Action onDone) {
        if (onDone) onDone();
    }
    /// Downloads the entry's asset behind the download popup. Stand-in: fails at once.
    virtual void DownloadRefAsset(DownloadableData& entry, Action onSuccess, Action onFail) {
        if (onFail) onFail();
    }
    /// Creates an instance of the template at `key` at the top level. Stand-in: fails at once.
    virtual void InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action onFail) {
        if (onFail) onFail();
    }
    /// Stops every running download. Stand-in: nothing.
    virtual void StopAllDownloads() {}
    /// Hides the download popup. Stand-in: nothing.
    virtual void HideDownloadPopup() {}

    /// Installs the content (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ICarContent> content);
    /// The installed content, else the stand-in.
    static ICarContent& Current();
};

/// The screens and the garage as the item code drives them.
class IItemsScreens {
public:
    using Action = std::function<void()>;

    virtual ~IItemsScreens() = default;
    /// Hides the waiting popup. Stand-in: nothing.
    virtual void HideWaitingPopup() {}
    /// Asks whether to retry a failed download (message "key_212", confirm "key_56", cancel
    /// "key_30") and runs the answer's action. Stand-in: the cancel.
    virtual void AskRetryDownload(Action onConfirm, Action onCancel) {
        if (onCancel) onCancel();
    }
    /// Presents a newly granted car with the garage camera, when the scene has one, then runs
    /// onDone. Stand-in: there is no garage camera, nothing runs.
    virtual void ShowReviewCar(Action onDone) {}
    /// Hides every popup and panel and shows the garage panel. Stand-in: nothing.
    virtual void ShowGaragePanel() {}

    /// The steps of applying a saved look to the garage models, in the order they run.
    /// Stand-ins: nothing.
    virtual void ApplyBodyPaint(std::int64_t paintId) {}
    virtual void ApplyPattern(std::int64_t patternId) {}
    virtual void ApplyHoodPaint(std::int64_t paintId) {}
    virtual void ApplyRoofPaint(std::int64_t paintId) {}
    virtual void ApplyRim(std::int64_t rimId, std::int64_t rimColorId, std::int64_t carId) {}
    virtual void ApplyWing(std::int64_t wingId, std::int64_t carId) {}
    virtual void ApplyDecals(const std::string& decal) {}

    /// Installs the screens (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IItemsScreens> screens);
    /// The installed screens, else the stand-in.
    static IItemsScreens& Current();
};

}  // namespace Vexor::Drivora2
