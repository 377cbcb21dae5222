#pragma once
// The downloadable content as the item code reaches it: downloads, instances and flag refreshes
// of catalogue entries, which it must not link (it stays free of UI so that the servers may use
// it). Until the content loader installs its own, the stand-in fails every download at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/content/ports/DownloadableCatalogue.h"
#include "core/base/InstalledSlot.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// Downloads, instances and flag refreshes of catalogue entries.
class ICarContent {
public:
    using Action = std::function<void()>;

    virtual ~ICarContent() = default;
    /// Refreshes the entry's downloaded flag and size, then runs onDone. Stand-in: onDone at once.
    virtual void UpdateDownloadedStatus(AddressableBaseData& entry, Action onDone) {
        if (onDone) onDone();
    }
    /// Downloads the entry's asset behind the download popup. Stand-in: fails at once.
    virtual void DownloadRefAsset(AddressableBaseData& entry, Action onSuccess, Action onFail) {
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
    static void Install(std::shared_ptr<ICarContent> content) { InstalledSlot<ICarContent>::Install(std::move(content)); }
    /// The installed content, else the stand-in.
    static ICarContent& Current() { return InstalledSlot<ICarContent>::Current(); }
};

}  // namespace Vexor::Drivora2
