/*
 * Brings one bundle into a ".part" file beside its destination, hashing the bytes as they arrive,
 * and renames it once size and SHA-256 match the catalogue. Start opens the local files or sends
 * the HTTP request; Step is then called repeatedly to copy the next local chunk or to check on the
 * transfer. Finish and Fail set `ended`, after which Step does nothing. A remote fetch must be
 * owned by a shared_ptr, because the response finds it through weak_from_this.
 */
#include "engine/content/BundleFetch.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include <openssl/evp.h>

#include "engine/platform/Format.h"
#include "engine/web/HttpClient.h"

namespace Engine::detail {

/// SHA-256 on OpenSSL, fed as the bytes arrive.
class BundleFetch::Hash {
public:
    Hash() : ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr); }
    ~Hash() { EVP_MD_CTX_free(ctx); }
    void Add(const void* data, std::size_t size) { EVP_DigestUpdate(ctx, data, size); }
    /// The digest in lower-case hex.
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // Finalising ends the digest, so Hex can be called once and no Add may follow it.
        EVP_DigestFinal_ex(ctx, digest, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            hex += digits[digest[i] >> 4];
            hex += digits[digest[i] & 15];
        }
        return hex;
    }

private:
    EVP_MD_CTX* ctx;
};

BundleFetch::BundleFetch(const CatalogueBundle& bundle, BundleSource source, std::filesystem::path file, std::optional<double> failFraction)
    : bundle(bundle), source(std::move(source)), file(std::move(file)), hash(std::make_unique<Hash>()) {
    // The parameter of the same name has been moved from by now, so the member has to be named
    // explicitly.
    part = this->file;
    part += ".part";
    // Rounded down: 0.5 of 1001 bytes fails at 500. A fraction of 1 still fails, after the last
    // byte but before Finish.
    if (failFraction)
        failAt = static_cast<std::int64_t>(std::floor(std::clamp(*failFraction, 0.0, 1.0) * static_cast<double>(bundle.bytes)));
}

BundleFetch::~BundleFetch() {
    // The progress callback holds a bare `this` and the request writes to `part`, so the transfer
    // goes before the hash and the file do.
    transfer.reset();
    CloseFiles();
    if (!Succeeded()) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
    }
}

// A transfer may run past the failure point before Step notices; the cap hides that overshoot.
std::int64_t BundleFetch::Received() const { return failAt ? std::min(received, *failAt) : received; }

void BundleFetch::Start() {
    started = true;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!source.remote) {
        const std::filesystem::path from = std::filesystem::path(source.base) / "bundles" / bundle.name;
        in = std::fopen(from.c_str(), "rb");
        if (!in) return Fail("it is missing from the store (" + from.string() + ")");
        out = std::fopen(part.c_str(), "wb");
        if (!out) return Fail("the cache cannot be written (" + part.string() + ")");
        return;
    }
    HttpRequest request;
    request.url = source.base + "/bundles/" + bundle.name;
    request.bodyFile = part;
    // Only bytes are counted and hashed here; an injected failure is acted on in Step, outside the transfer.
    request.onProgress = [this](std::string_view bytes, std::int64_t, std::int64_t) {
        hash->Add(bytes.data(), bytes.size());
        received += static_cast<std::int64_t>(bytes.size());
    };
    // A strong pointer here could keep the fetch alive through its own transfer. With a weak one,
    // a response that comes after the fetch is gone is ignored.
    const std::weak_ptr<BundleFetch> self = weak_from_this();
    transfer = HttpClient::Send(std::move(request), [self](const HttpResponse& response) {
        const std::shared_ptr<BundleFetch> fetch = self.lock();
        if (!fetch || fetch->ended) return;
        // A good response is only noted here; Step does the checking and the rename.
        fetch->answered = true;
        fetch->status = response.status;
        if (response.IsTransportError())
            fetch->Fail(response.transportError);
        else if (response.status != 200)
            fetch->Fail(Format("the store answered HTTP {0}", response.status));
    });
}

void BundleFetch::Step(bool whole) {
    if (!started || ended) return;
    // Tested before `answered`, so a transfer that has already completed still fails as requested.
    if (failAt && received >= *failAt) return Fail(Format("the fetch was made to fail after {0} bytes", *failAt));
    if (source.remote) {
        if (received > bundle.bytes) return Fail(Format("more than the catalogue's {0} bytes arrived", bundle.bytes));
        if (answered) Finish();
        return;
    }
    // Chunks above 1 MiB are read in several rounds of the loop.
    std::vector<char> buffer(static_cast<std::size_t>(std::clamp<std::int64_t>(source.chunkBytes, 1, 1 << 20)));
    // The extra byte pays for the read that finds the end. For 8 bytes in chunks of 4, the budget
    // is 9: two reads of 4, then a read of 1 that gets nothing and leads to Finish. With a budget
    // of 8 the loop would stop before that.
    std::int64_t budget = whole ? bundle.bytes + 1 : source.chunkBytes;
    while (budget > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(budget, static_cast<std::int64_t>(buffer.size())));
        if (received >= bundle.bytes) want = 1;  // all there: only to see whether the file ends here
        // Shortens the read to stop exactly at the failure point: with 6 and chunks of 4, it reads
        // 4, then 2, then fails.
        if (failAt) want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(want), *failAt - received));
        if (failAt && want == 0) return Fail(Format("the fetch was made to fail after {0} bytes", *failAt));
        const std::size_t got = std::fread(buffer.data(), 1, want, in);
        if (got > 0) {
            if (std::fwrite(buffer.data(), 1, got, out) != got) return Fail("the cache cannot be written (" + part.string() + ")");
            hash->Add(buffer.data(), got);
            received += static_cast<std::int64_t>(got);
            budget -= static_cast<std::int64_t>(got);
        }
        // A short read means either the end of the file or an error, and only ferror tells them
        // apart.
        if (got < want) {
            if (std::ferror(in)) return Fail("the store's file cannot be read");
            return Finish();
        }
    }
}

void BundleFetch::Finish() {
    // Closing comes first because it flushes the last buffered bytes; a failure there lands in
    // `error`, tested next.
    CloseFiles();
    if (!error.empty()) return Fail(error);
    if (received != bundle.bytes) return Fail(Format("{0} bytes arrived where the catalogue gives {1}", received, bundle.bytes));
    // An exact text comparison, so the catalogue's digest has to be lower-case hex.
    if (hash->Hex() != bundle.sha256) return Fail("its SHA-256 does not match the catalogue");
    std::error_code ec;
    // Last step, so the final name never receives bytes that failed a check.
    std::filesystem::rename(part, file, ec);
    if (ec) return Fail("it cannot be put in the cache: " + ec.message());
    ended = true;
}

void BundleFetch::Fail(std::string why) {
    transfer.reset();
    CloseFiles();
    // Set after CloseFiles, so the caller's reason replaces any close error.
    error = why.empty() ? "it could not be fetched" : std::move(why);
    ended = true;
    std::error_code ec;
    std::filesystem::remove(part, ec);
}

void BundleFetch::CloseFiles() {
    // Swapping in null lets Finish, Fail and the destructor all call this without closing a file
    // twice.
    if (in) std::fclose(std::exchange(in, nullptr));
    if (out && std::fclose(std::exchange(out, nullptr)) != 0 && error.empty())
        error = "the cache cannot be written (" + part.string() + ")";
}

}  // namespace Engine::detail
