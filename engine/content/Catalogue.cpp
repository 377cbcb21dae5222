/*
 * Turns the catalogue's JSON into lists that refer to each other by index, and answers look-ups on
 * them. Parse works in a fixed order: it collects the valid bundles, drops those whose
 * dependencies cannot be met, renumbers the rest, and only then ties entries to them by name. A
 * bad item is logged and skipped, while a text without both lists gives no catalogue. Resolve
 * turns keys into entry indexes, and BundlesOf turns those into bundle indexes. BundlesOf changes
 * the shared marks although it is const, so calls on one catalogue must not overlap.
 */
#include "engine/content/Catalogue.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace Engine::detail {
namespace {

bool IsSha256(std::string_view hex) {
    return hex.size() == 64 && std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<ContentKind> KindOf(std::string_view text) {
    if (text == "text") return ContentKind::Text;
    if (text == "data") return ContentKind::DataAsset;
    if (text == "template") return ContentKind::Template;
    if (text == "scene") return ContentKind::Scene;
    return std::nullopt;
}

// A missing key or a value that is not a list gives an empty result, and items that are not
// strings are skipped without a log line.
std::vector<std::string> Texts(const Json& object, std::string_view key) {
    std::vector<std::string> out;
    const Json list = JsonGet<Json>(object, key, Json::array());
    if (list.is_array())
        for (const Json& item : list)
            if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

}  // namespace

bool Catalogue::IsSafeName(std::string_view name) {
    // Refusing a leading '.' also rules out "." and "..", which the character test below would let
    // through.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}

std::optional<Catalogue> Catalogue::Parse(std::string_view text, std::string_view what) {
    const std::optional<Json> doc = ParseJson(text, what);
    if (!doc) return std::nullopt;
    if (!doc->is_object() || !JsonGet<Json>(*doc, "bundles", nullptr).is_array() || !JsonGet<Json>(*doc, "entries", nullptr).is_array()) {
        Log::Error("[Content] {0} is not a catalogue: it needs the lists \"bundles\" and \"entries\"", what);
        return std::nullopt;
    }
    Catalogue c;
    // Bundles first without dependencies, so a dependency may name a bundle listed after it.
    std::unordered_map<std::string, int> bundleByName;
    std::vector<std::vector<std::string>> dependencyNames;
    for (const Json& b : doc->at("bundles")) {
        // The fallback of -1 makes a bundle without a size fail the test below; a stated size of 0
        // passes.
        CatalogueBundle bundle{JsonGet(b, "name", ""), JsonGet<std::int64_t>(b, "bytes", -1), JsonGet(b, "sha256", ""), {}};
        if (!IsSafeName(bundle.name) || bundle.bytes < 0 || !IsSha256(bundle.sha256) || bundleByName.contains(bundle.name)) {
            Log::Error("[Content] {0}: the bundle '{1}' is left out: it needs a unique safe name, a size and a SHA-256", what, bundle.name);
            continue;
        }
        // The index is taken before the push, and both lists grow together, so dependencyNames[i]
        // belongs to c.bundles[i]. Of two bundles with one name the first stays.
        bundleByName.emplace(bundle.name, static_cast<int>(c.bundles.size()));
        dependencyNames.push_back(Texts(b, "dependencies"));
        c.bundles.push_back(std::move(bundle));
    }
    // A bundle with an unknown dependency is dropped, which may drop the bundles that depend on
    // it in turn: repeat until nothing changes.
    std::vector<bool> dropped(c.bundles.size(), false);
    // With A needing B and B needing an unknown C, listed in that order, the first pass accepts A
    // and drops B, the second drops A, and the third changes nothing. Bundles that depend on each
    // other in a circle are kept.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < c.bundles.size(); ++i) {
            if (dropped[i]) continue;
            for (const std::string& dep : dependencyNames[i]) {
                const auto it = bundleByName.find(dep);
                if (it == bundleByName.end() || dropped[it->second]) {
                    Log::Error("[Content] {0}: the bundle '{1}' is left out: its dependency '{2}' is not in the catalogue", what,
                               c.bundles[i].name, dep);
                    dropped[i] = changed = true;
                    break;
                }
            }
        }
    }
    // Maps old positions to new ones, with -1 for a dropped bundle: of three bundles with the
    // middle one dropped, it reads 0, -1, 1.
    std::vector<int> newIndex(c.bundles.size(), -1);
    std::vector<CatalogueBundle> kept;
    for (std::size_t i = 0; i < c.bundles.size(); ++i)
        if (!dropped[i]) {
            newIndex[i] = static_cast<int>(kept.size());
            kept.push_back(std::move(c.bundles[i]));
        }
    // Needs its own pass, because a dependency may stand later in the list and get its new index
    // last. The names still map to old indexes here, and a kept bundle has no dropped dependency,
    // so -1 is never stored.
    for (std::size_t i = 0; i < newIndex.size(); ++i)
        if (newIndex[i] >= 0)
            for (const std::string& dep : dependencyNames[i]) kept[newIndex[i]].dependencies.push_back(newIndex[bundleByName[dep]]);
    c.bundles = std::move(kept);
    bundleByName.clear();
    for (std::size_t i = 0; i < c.bundles.size(); ++i) bundleByName.emplace(c.bundles[i].name, static_cast<int>(i));

    for (const Json& e : doc->at("entries")) {
        CatalogueEntry entry;
        entry.key = JsonGet(e, "key", "");
        const std::optional<ContentKind> kind = KindOf(JsonGet(e, "kind", ""));
        const auto bundle = bundleByName.find(JsonGet(e, "bundle", ""));
        // An entry of a dropped bundle ends here too, since the name map now holds kept bundles
        // only.
        if (entry.key.empty() || !kind || bundle == bundleByName.end() || c.entryByKey.contains(entry.key)) {
            Log::Error("[Content] {0}: the entry '{1}' is left out: it needs a unique key, a kind and a bundle of the catalogue", what,
                       entry.key);
            continue;
        }
        entry.kind = *kind;
        entry.bundle = bundle->second;
        entry.labels = Texts(e, "labels");
        entry.name = JsonGet(e, "name", entry.key);
        entry.type = JsonGet(e, "type", "");
        const int index = static_cast<int>(c.entries.size());
        c.entryByKey.emplace(entry.key, index);
        for (const std::string& label : entry.labels) c.entriesByLabel[label].push_back(index);
        c.entries.push_back(std::move(entry));
    }
    c.marks.assign(c.bundles.size(), 0);
    return c;
}

// Appends to entriesOut without clearing it, so a caller can gather several keys. A key hides a
// label of the same text.
bool Catalogue::Resolve(std::string_view key, std::vector<int>& entriesOut) const {
    const std::string k(key);
    if (const auto it = entryByKey.find(k); it != entryByKey.end()) {
        entriesOut.push_back(it->second);
        return true;
    }
    if (const auto it = entriesByLabel.find(k); it != entriesByLabel.end()) {
        entriesOut.insert(entriesOut.end(), it->second.begin(), it->second.end());
        return true;
    }
    return false;
}

std::vector<int> Catalogue::BundlesOf(const std::vector<int>& entryIndexes) const {
    // Raising the walk number makes all old marks stale without clearing them. When the 32-bit
    // counter wraps to 0, old marks could match again, so they are reset and counting restarts at
    // 1.
    if (++walk == 0) {
        std::fill(marks.begin(), marks.end(), 0);
        walk = 1;
    }
    std::vector<int> out;
    std::vector<int> pending;
    for (const int e : entryIndexes) {
        pending.push_back(entries[e].bundle);
        while (!pending.empty()) {
            const int b = pending.back();
            pending.pop_back();
            // Skipping marked bundles lists each one once and ends the walk on circular
            // dependencies.
            if (marks[b] == walk) continue;
            marks[b] = walk;
            out.push_back(b);
            // Pushed in reverse so that the first dependency is popped first: A needing B and C
            // gives A, B, C.
            for (auto it = bundles[b].dependencies.rbegin(); it != bundles[b].dependencies.rend(); ++it) pending.push_back(*it);
        }
    }
    return out;
}

}  // namespace Engine::detail
