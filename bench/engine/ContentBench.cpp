// The content store: 500 single-key size queries over a catalogue of 5,000 bundles, and a 64 MB
// label fetched over loopback HTTP (hashed, checked and put in the cache) against libcurl alone
// writing the same bytes to a file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <stdlib.h>

#include "engine/content/ContentStore.h"
#include "engine/objects/Loop.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "tests/engine/content/Sha256Hex.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Content;
using Engine::ContentHandle;
using Engine::Json;

// Creates a new folder and returns its path. mkdtemp overwrites the six trailing X characters in
// place, so it needs a writable string that ends in them.
std::filesystem::path TempFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

std::string Numbered(const char* prefix, std::size_t n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

// Runs frames back to back, each told that 1/60 s has passed, without sleeping. It returns on
// failure as well as success, so callers check the result themselves.
void RunUntilDone(const ContentHandle& h) {
    while (!h.IsDone()) Engine::Loop::Frame(1.0 / 60.0);
}

void BM_SizeQueries500Over5000Bundles(benchmark::State& state) {
    Engine::Log::SetTerminalOutput(false);
    const std::filesystem::path root = TempFolder("drivora-content-bench");
    Json bundles = Json::array(), entries = Json::array();
    // The fixed seed gives the same dependency graph on each run, which keeps timings comparable.
    std::mt19937 random(7);
    const std::string hash = Sha256Hex("x");
    for (int i = 0; i < 5000; ++i) {
        Json dependencies = Json::array();
        // Dependencies point only to lower numbers, so the graph has no cycles. Bundle 0 gets
        // none, which also avoids a remainder by zero. The two draws may coincide: bundle 1 lists
        // b0 twice.
        for (int d = 0; d < 2 && i > 0; ++d) dependencies.push_back(Numbered("b", random() % i));
        bundles.push_back({{"name", Numbered("b", i)}, {"bytes", 1000 + i}, {"sha256", hash}, {"dependencies", dependencies}});
        entries.push_back(
            {{"key", Numbered("k", i)}, {"kind", "template"}, {"bundle", Numbered("b", i)}, {"labels", Json::array({"all"})}});
    }
    std::filesystem::create_directories(root / "store");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the store opens it.
    std::ofstream(root / "store" / "catalog.json") << Engine::DumpJson({{"bundles", bundles}, {"entries", entries}});
    Engine::ContentStoreDef def;
    def.address = (root / "store").string();
    def.cacheFolder = root / "cache";
    Content::Open(def);
    std::vector<std::string> keys;
    // 9973 shares no factor with 5000, so the 500 keys are distinct and scattered: k0, k4973,
    // k4946 and so on. The largest product, about 4.98 million, fits an int.
    for (int i = 0; i < 500; ++i) keys.push_back(Numbered("k", (i * 9973) % 5000));
    std::int64_t total = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) {
            const ContentHandle h = Content::GetDownloadSize(key);
            total += h.Size();
            // Released in the same pass, so handles do not pile up over the iterations.
            Content::Release(h);
        }
    }
    // Using the sum keeps the compiler from dropping the queries' results.
    benchmark::DoNotOptimize(total);
    // One iteration covers the whole set, so a reported 5 ms would mean 10 us for each query.
    state.counters["queries"] = 500;
    Content::Close();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SizeQueries500Over5000Bundles)->Unit(benchmark::kMillisecond);

// libcurl stops the transfer unless the callback returns the number of bytes it was given. fwrite
// counts items, hence the multiplication, and a short write makes CurlAlone throw.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

/// The same GET with libcurl's easy interface, the body written to a file.
void CurlAlone(const std::string& url, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    if (curl_easy_perform(curl) != CURLE_OK) throw std::runtime_error("libcurl failed");
    curl_easy_cleanup(curl);
    // Closing flushes what stdio still buffers, and the caller's clock is still running, so that
    // cost is counted.
    std::fclose(out);
}

/// Each iteration fetches the label both ways from the same loopback server; the counters give
/// the medians and their ratio.
void BM_Label64MBOverHttpAgainstLibcurl(benchmark::State& state) {
    Engine::Log::SetTerminalOutput(false);
    const std::filesystem::path root = TempFolder("drivora-content-http-bench");
    std::string bytes(64u << 20, '\0');
    std::mt19937 random(11);
    for (char& c : bytes) c = static_cast<char>(random());
    // Size and hash are taken from the same string that is served below, so they agree with the
    // download.
    const Json catalogue = {
        {"bundles",
         Json::array({{{"name", "big"}, {"bytes", bytes.size()}, {"sha256", Sha256Hex(bytes)}, {"dependencies", Json::array()}}})},
        {"entries", Json::array({{{"key", "Big"}, {"kind", "template"}, {"bundle", "big"}, {"labels", Json::array({"event"})}}})}};
    LoopbackHttpServer server;
    server.PutFile("store/catalog.json", Engine::DumpJson(catalogue));
    server.PutFile("store/bundles/big", bytes);
    Engine::ContentStoreDef def;
    def.address = server.Url("/files/store");
    def.cacheFolder = root / "cache";
    std::vector<double> ours, curl;
    for (auto _ : state) {
        // Without this, later iterations would find the bundle in the cache and measure no
        // download.
        std::filesystem::remove_all(def.cacheFolder);
        Content::Open(def);
        // Asked before the clock starts, so the wait for the store's first answer is not timed. A
        // result equal to the full size also shows that nothing is cached yet.
        const ContentHandle size = Content::GetDownloadSize("event");
        RunUntilDone(size);
        if (size.Size() != static_cast<std::int64_t>(bytes.size())) throw std::runtime_error("the store did not answer");
        Content::Release(size);

        auto start = Clock::now();
        const ContentHandle fetch = Content::DownloadDependencies("event");
        RunUntilDone(fetch);
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Checked before the release, while the handle can still be asked for its status and
        // error.
        if (fetch.Status() != Engine::OperationStatus::Succeeded) throw std::runtime_error(fetch.Error());
        Content::Release(fetch);

        std::filesystem::remove(root / "curl.bin");  // both write a new file
        start = Clock::now();
        CurlAlone(server.Url("/files/store/bundles/big"), root / "curl.bin");
        curl.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ours.begin(), ours.end());
    std::sort(curl.begin(), curl.end());
    // With 15 iterations this is index 7, the eighth of the sorted times. A store median of 90 ms
    // against 60 ms gives a ratio of 1.5, so above 1 the store is slower.
    const double oursMedian = ours[ours.size() / 2], curlMedian = curl[curl.size() / 2];
    state.counters["store_ms"] = oursMedian;
    state.counters["libcurl_ms"] = curlMedian;
    state.counters["ratio"] = oursMedian / curlMedian;
    Content::Close();
    std::filesystem::remove_all(root);
}
// The benchmark's own time spans both downloads and the clean-up between them, so the comparison
// is read from the counters.
BENCHMARK(BM_Label64MBOverHttpAgainstLibcurl)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

}  // namespace
