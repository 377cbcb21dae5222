/*
 * Prepares the cache folder and records which of the catalogue's bundles are already there, by
 * bundle index.
 */
#include "engine/content/ContentCache.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace Engine::detail {

void ContentCache::Open(std::filesystem::path cacheFolder, const Catalogue& catalogue) {
    folder = std::move(cacheFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("[Content] the cache folder {0} cannot be made: {1}", folder.string(), ec.message());
    // Collected first, so that no file is removed while the folder is being walked.
    std::vector<std::filesystem::path> parts;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".part") parts.push_back(it->path());
    for (const auto& part : parts) std::filesystem::remove(part, ec);
    const auto& bundles = catalogue.Bundles();
    cached.assign(bundles.size(), false);
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        // Only the size is compared, not the hash; that rests on files being renamed into place
        // after their check. A missing file sets ec and counts as not cached.
        const auto size = std::filesystem::file_size(FileOf(bundles[i]), ec);
        cached[i] = !ec && static_cast<std::int64_t>(size) == bundles[i].bytes;
    }
}

std::filesystem::path ContentCache::FileOf(const CatalogueBundle& bundle) const { return folder / (bundle.name + "-" + bundle.sha256); }

}  // namespace Engine::detail
