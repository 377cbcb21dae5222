#pragma once
// The link between a catalogue entry and its downloadable asset, with the downloaded flag.
#include <functional>
#include <string>
#include <vector>

namespace Vexor::Drivora2 {

/// Held inside catalogue entries. The flag and the size live in memory only: every start of the
/// app begins unflagged, and the flag never turns back to false while the app runs.
class AddressableBaseData {
public:
    /// The key of the entry's downloadable asset; set while content is authored.
    std::string AssetRef;
    /// Megabytes still to download as last measured; 0 until measured.
    float _size = 0.0f;
    /// True once a size query found nothing left to download.
    bool _wasDownloaded = false;

    /// `_size`.
    float GetAssetSize() const { return _size; }
    /// `_wasDownloaded`.
    bool WasDownloaded() const { return _wasDownloaded; }
    /// Asks the store what is left to download (nothing when already flagged), sets the flag and
    /// the size from a successful answer, then runs `onDone` in every case. The entry must outlive the answer.
    void UpdateDownloadedStatus(std::function<void()> onDone = {});
    /// Refreshes every entry, then runs `onDone` once all have answered (at once for none).
    static void UpdateDownloadedStatus(const std::vector<AddressableBaseData*>& entries, std::function<void()> onDone);
};

}  // namespace Vexor::Drivora2
