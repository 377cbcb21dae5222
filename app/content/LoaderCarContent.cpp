/*
 * Passes the garage's download, instantiate and stop requests on to AddressableLoader, and hides
 * the download popup through the popup layer.
 */
#include "app/content/LoaderCarContent.h"

#include <utility>

#include "app/content/AddressableBaseData.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DownloadingPopup.h"
#include "core/ui/ScreenLayers.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::AddressableLoader;

void LoaderCarContent::UpdateDownloadedStatus(AddressableBaseData& entry, Action onDone) {
    // The qualified name picks the free function; the bare name would find this method and
    // recurse.
    Vexor::Drivora2::UpdateDownloadedStatus(entry, std::move(onDone));
}

void LoaderCarContent::DownloadRefAsset(AddressableBaseData& entry, Action onSuccess, Action onFail) {
    AddressableLoader* loader = AddressableLoader::Instance();
    // Without a loader the download counts as failed, so the caller still gets an answer.
    if (!loader) {
        if (onFail) onFail();
        return;
    }
    loader->DownloadRefAsset(entry, std::move(onSuccess), std::move(onFail));
}

void LoaderCarContent::InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action onFail) {
    AddressableLoader::InstantiateAsset(
        key, nullptr, {},
        [onSuccess = std::move(onSuccess)](Engine::GameObject* instance) {
            // onSuccess takes a reference, so a null instance must not reach it.
            if (instance && onSuccess) onSuccess(*instance);
        },
        [onFail = std::move(onFail)](Engine::ContentHandle) {
            if (onFail) onFail();
        });
}

void LoaderCarContent::StopAllDownloads() { AddressableLoader::StopAllAdressableCoroutine(); }

void LoaderCarContent::HideDownloadPopup() {
    // HasInstance is asked first, so Instance is called only when a layer exists.
    PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr;
    if (popups && popups->GetActiveFrame<DownloadingPopup>()) popups->Hide<DownloadingPopup>();
}

}  // namespace Vexor::Drivora2
