#include "app/content/AddressableBaseData.h"

#include <memory>
#include <utility>

#include "app/content/AddressableLoader.h"
#include "core/ui/VexorUtil.h"

namespace Vexor::Drivora2 {

void AddressableBaseData::UpdateDownloadedStatus(std::function<void()> onDone) {
    if (_wasDownloaded) {
        if (onDone) onDone();
        return;
    }
    Vexor::Drivora::AddressableLoader::IsAssetDownloaded(
        AssetRef, [this, onDone = std::move(onDone)](bool isSuccess, bool isDownloaded, std::int64_t size) {
            if (isSuccess) {
                _wasDownloaded = isDownloaded;
                _size = static_cast<float>(Vexor::Utilities::VexorUtil::ConvertBytesToMegabytes(size));
            }
            if (onDone) onDone();
        });
}

void AddressableBaseData::UpdateDownloadedStatus(const std::vector<AddressableBaseData*>& entries, std::function<void()> onDone) {
    if (entries.empty()) {
        if (onDone) onDone();
        return;
    }
    auto answered = std::make_shared<std::size_t>(0);
    const std::size_t count = entries.size();
    for (AddressableBaseData* entry : entries)
        entry->UpdateDownloadedStatus([answered, count, onDone] {
            if (++*answered == count && onDone) onDone();
        });
}

}  // namespace Vexor::Drivora2
