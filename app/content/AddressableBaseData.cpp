/*
 * Refreshes the downloaded flag and size of catalogue entries through AddressableLoader's size
 * query. The list form runs the single form on each entry and counts the answers.
 */
#include "app/content/AddressableBaseData.h"

#include <memory>
#include <utility>

#include "app/content/AddressableLoader.h"
#include "core/ui/VexorUtil.h"

namespace Vexor::Drivora2 {

void UpdateDownloadedStatus(AddressableBaseData& entry, std::function<void()> onDone) {
    if (entry._wasDownloaded) {
        if (onDone) onDone();
        return;
    }
    Vexor::Drivora::AddressableLoader::IsAssetDownloaded(
        entry.AssetRef, [&entry, onDone = std::move(onDone)](bool isSuccess, bool isDownloaded, std::int64_t size) {
            // A failed query leaves both values alone. The size is what remains to fetch, so it
            // becomes 0 once downloaded.
            if (isSuccess) {
                entry._wasDownloaded = isDownloaded;
                entry._size = static_cast<float>(Vexor::Utilities::VexorUtil::ConvertBytesToMegabytes(size));
            }
            if (onDone) onDone();
        });
}

void UpdateDownloadedStatus(const std::vector<AddressableBaseData*>& entries, std::function<void()> onDone) {
    if (entries.empty()) {
        if (onDone) onDone();
        return;
    }
    // Shared because the callbacks outlive this call. Flagged entries answer inside the loop: with
    // 2 of 3 flagged, the third answer runs onDone.
    auto answered = std::make_shared<std::size_t>(0);
    const std::size_t count = entries.size();
    for (AddressableBaseData* entry : entries)
        UpdateDownloadedStatus(*entry, [answered, count, onDone] {
            if (++*answered == count && onDone) onDone();
        });
}

}  // namespace Vexor::Drivora2
