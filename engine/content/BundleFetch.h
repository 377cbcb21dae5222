#pragma once
// One bundle on its way from the store into the cache. Private to the content area.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/Catalogue.h"

namespace Engine {
class HttpTransfer;
}

namespace Engine::detail {

/// Where bundles come from.
struct BundleSource {
    bool remote = false;
    std::string base;  // the store's folder, or its address without a trailing '/'
    std::int64_t chunkBytes = 1 << 20;
};

/// Copies a bundle from a folder in chunks, or fetches it over HTTP, into "<file>.part" while
/// hashing it; checks its size and SHA-256 and renames it into place. A fetch that fails or is
/// destroyed unfinished leaves no file behind.
class BundleFetch : public std::enable_shared_from_this<BundleFetch> {
public:
    /// `failFraction` (0 to 1) makes the fetch fail once that share of the bundle's bytes arrived.
    BundleFetch(const CatalogueBundle& bundle, BundleSource source, std::filesystem::path file,
                std::optional<double> failFraction = std::nullopt);
    ~BundleFetch();
    BundleFetch(const BundleFetch&) = delete;
    BundleFetch& operator=(const BundleFetch&) = delete;

    /// Opens the source and the part file, or sends the request.
    void Start();
    /// A folder copy takes one chunk (or the rest, when `whole`); either kind ends at an injected failure.
    void Step(bool whole);

    bool IsStarted() const { return started; }
    bool IsEnded() const { return ended; }
    bool Succeeded() const { return ended && error.empty(); }
    const std::string& Error() const { return error; }
    /// Bytes arrived so far (never beyond an injected failure point).
    std::int64_t Received() const;

    /// Operations waiting for this bundle.
    int waiters = 0;

private:
    class Hash;
    void Finish();
    void Fail(std::string why);
    void CloseFiles();

    CatalogueBundle bundle;
    BundleSource source;
    std::filesystem::path file;
    std::filesystem::path part;
    std::optional<std::int64_t> failAt;  // bytes after which an injected failure ends the fetch
    std::unique_ptr<Hash> hash;
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    std::shared_ptr<HttpTransfer> transfer;
    std::int64_t received = 0;
    bool started = false;
    bool ended = false;
    bool answered = false;  // the HTTP answer is complete
    long status = 0;
    std::string error;
};

}  // namespace Engine::detail
