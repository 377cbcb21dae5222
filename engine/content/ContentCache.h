#pragma once
// The device's cache of bundles: one folder, one file per verified bundle. Private to the content area.
#include <filesystem>
#include <vector>

#include "engine/content/Catalogue.h"

namespace Engine::detail {

/// Which bundles of a catalogue are in the cache. A bundle's file is named after the bundle and
/// its SHA-256, so a changed bundle is a new file; only verified files are ever renamed into place.
class ContentCache {
public:
    /// Takes stock of `folder` for `catalogue`: a bundle counts when its file is there with its
    /// size; left-over part files of interrupted fetches are removed.
    void Open(std::filesystem::path folder, const Catalogue& catalogue);
    /// The file of a bundle.
    std::filesystem::path FileOf(const CatalogueBundle& bundle) const;
    bool IsCached(int bundle) const { return bundle >= 0 && bundle < static_cast<int>(cached.size()) && cached[bundle]; }
    /// Records that a bundle arrived, or that its file was found missing.
    void SetCached(int bundle, bool value) { cached.at(bundle) = value; }

private:
    std::filesystem::path folder;
    std::vector<bool> cached;
};

}  // namespace Engine::detail
