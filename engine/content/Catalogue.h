#pragma once
// The store's catalogue: its bundles (bytes, SHA-256, dependencies) and its entries (key, kind,
// bundle, labels). Private to the content area.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentStore.h"

namespace Engine::detail {

/// One bundle file of the store.
struct CatalogueBundle {
    std::string name;  // also its file name in the store and in the cache
    std::int64_t bytes = 0;
    std::string sha256;             // 64 lower-case hex digits
    std::vector<int> dependencies;  // bundle indexes
};

/// One addressable entry.
struct CatalogueEntry {
    std::string key;
    ContentKind kind = ContentKind::Text;
    int bundle = 0;
    std::vector<std::string> labels;
    std::string name;  // the registered template or scene (the key unless given)
    std::string type;  // a data asset's reader name
};

/// The parsed catalogue with its key and label look-ups.
class Catalogue {
public:
    /// Reads a catalogue text. A bundle with an unsafe name, a bad size or hash, or an unknown
    /// dependency is left out, and so is every entry that needs it (each logged); nullopt when
    /// the text is not a catalogue at all.
    static std::optional<Catalogue> Parse(std::string_view text, std::string_view what);
    /// True for names made of letters, digits, '_', '-' and '.', not starting with '.', at most
    /// 100 characters: they cannot leave the folder they are joined to.
    static bool IsSafeName(std::string_view name);

    const std::vector<CatalogueBundle>& Bundles() const { return bundles; }
    const std::vector<CatalogueEntry>& Entries() const { return entries; }
    /// The entries of a key: the entry of that key, else the entries of that label; false when neither exists.
    bool Resolve(std::string_view key, std::vector<int>& entriesOut) const;
    /// The bundles the entries need, each once, dependencies included, in first-need order.
    std::vector<int> BundlesOf(const std::vector<int>& entryIndexes) const;

private:
    std::vector<CatalogueBundle> bundles;
    std::vector<CatalogueEntry> entries;
    std::unordered_map<std::string, int> entryByKey;
    std::unordered_map<std::string, std::vector<int>> entriesByLabel;
    mutable std::vector<std::uint32_t> marks;  // per bundle: the walk that last reached it
    mutable std::uint32_t walk = 0;
};

}  // namespace Engine::detail
