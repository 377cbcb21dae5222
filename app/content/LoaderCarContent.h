#pragma once
// The item code's downloadable content served by the content loader.
#include <functional>
#include <string>

#include "items/ports/DownloadableContent.h"

namespace Vexor::Drivora2 {

/// Flag refreshes, downloads and instances through the scene's content loader and its download
/// popup.
class LoaderCarContent final : public ICarContent {
public:
    void UpdateDownloadedStatus(AddressableBaseData& entry, Action onDone) override;
    /// Behind the download popup; fails at once when the scene has no content loader.
    void DownloadRefAsset(AddressableBaseData& entry, Action onSuccess, Action onFail) override;
    void InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action onFail) override;
    void StopAllDownloads() override;
    void HideDownloadPopup() override;
};

}  // namespace Vexor::Drivora2
