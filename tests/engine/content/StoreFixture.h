#pragma once
// A content store built by the test in a temporary folder, with its cache beside it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/platform/Json.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/content/FaultySource.h"
#include "tests/engine/content/Sha256Hex.h"
#include "tests/support/TempDataFolder.h"

/// A fresh engine, an empty store folder and cache, and helpers to fill the store and ask it.
class StoreTest : public EngineTest {
protected:
    StoreTest() {
        std::filesystem::create_directories(store / "bundles");
        catalogue = {{"bundles", Engine::Json::array()}, {"entries", Engine::Json::array()}};
    }
    ~StoreTest() override {
        Engine::Content::Close();
        Engine::Resources::SetFolder({});
    }

    /// Adds a bundle to the catalogue and its file to the store; `served` replaces the file's bytes.
    void AddBundle(const std::string& name, const std::string& bytes, std::vector<std::string> dependencies = {},
                   const std::string* served = nullptr) {
        catalogue["bundles"].push_back(
            {{"name", name}, {"bytes", bytes.size()}, {"sha256", Sha256Hex(bytes)}, {"dependencies", dependencies}});
        std::ofstream(store / "bundles" / name, std::ios::binary) << (served ? *served : bytes);
    }
    /// Adds an entry; `extra` members (a name, a type) are merged in.
    void AddEntry(const std::string& key, const std::string& kind, const std::string& bundle, std::vector<std::string> labels = {},
                  Engine::Json extra = Engine::Json::object()) {
        Engine::Json entry = {{"key", key}, {"kind", kind}, {"bundle", bundle}, {"labels", labels}};
        entry.update(extra);
        catalogue["entries"].push_back(entry);
    }
    /// The catalogue's text.
    std::string CatalogueText() const { return Engine::DumpJson(catalogue); }
    /// Writes the catalogue and opens the folder store through `faults`.
    void OpenFolder(std::int64_t chunkBytes = 1000) {
        std::ofstream(store / "catalog.json") << CatalogueText();
        Engine::ContentStoreDef def;
        def.address = store.string();
        def.cacheFolder = cache;
        def.readChunkBytes = chunkBytes;
        def.source = faults;
        Engine::Content::Open(def);
    }

    /// Bytes still to fetch for the keys, or -1 when the query failed (the query is released).
    static std::int64_t SizeOf(std::vector<std::string> keys) {
        const Engine::ContentHandle h = Engine::Content::GetDownloadSize(std::move(keys));
        FramesUntil([&] { return h.IsDone(); });
        const std::int64_t size = h.Status() == Engine::OperationStatus::Succeeded ? h.Size() : -1;
        Engine::Content::Release(h);
        return size;
    }
    /// Runs frames (with short real pauses, for network peers) until `done` or `seconds` passed.
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Loop::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Names of the files in the cache, sorted.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        if (std::filesystem::exists(cache))
            for (const auto& file : std::filesystem::directory_iterator(cache)) names.push_back(file.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// The cache file of a bundle of these bytes.
    static std::string CacheName(const std::string& name, const std::string& bytes) { return name + "-" + Sha256Hex(bytes); }

    Engine::Testing::TempFolder temp;
    const std::filesystem::path& root = temp.path;
    std::filesystem::path store = root / "store", cache = root / "cache";
    Engine::Json catalogue;
    /// The faults of the store OpenFolder opens; a test sets them before or while it runs.
    std::shared_ptr<FaultySource> faults = std::make_shared<FaultySource>();
};
