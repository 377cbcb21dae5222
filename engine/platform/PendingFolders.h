#pragma once
// The folders whose renames wait for their sync.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace Engine {

/// Folders holding renames not yet synced, each with the newest batch whose saves landed in it.
/// The saves of a batch land one by one, as the kernel answers them; a folder waits for its sync
/// until every save into it of that batch or an earlier one has landed, so a batch's saves share
/// one sync of their folder, and saves started later never hold it back.
class PendingFolders {
public:
    /// A save of `batch` landed in `folder`.
    void Add(const std::filesystem::path& folder, std::uint64_t batch) {
        const auto it = std::find_if(folders.begin(), folders.end(), [&](const Entry& e) { return e.folder == folder; });
        if (it == folders.end())
            folders.push_back({folder, batch});
        else
            it->batch = std::max(it->batch, batch);
    }

    /// Takes out the folders whose sync can start, in the order they were added.
    /// `forEachLanding(visit)` calls visit(folder, batch) for each save that has yet to land.
    template <typename ForEachLanding>
    std::vector<std::filesystem::path> TakeReady(ForEachLanding&& forEachLanding) {
        std::vector<std::filesystem::path> ready;
        std::erase_if(folders, [&](Entry& e) {
            bool held = false;
            forEachLanding([&](const std::filesystem::path& folder, std::uint64_t batch) { held = held || (batch <= e.batch && folder == e.folder); });
            if (held) return false;
            ready.push_back(std::move(e.folder));
            return true;
        });
        return ready;
    }

private:
    struct Entry {
        std::filesystem::path folder;
        std::uint64_t batch = 0;
    };
    std::vector<Entry> folders;
};

}  // namespace Engine
