/*
 * Opens the content store kept in the source tree and checks it against its own catalogue. The
 * catalogue is parsed here as plain JSON and read separately by Content::Open, so what the engine
 * reports can be compared with the file's own numbers. Downloads go into the fixture's temporary
 * cache.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/DataFiles.h"
#include "tests/engine/content/StoreFixture.h"

using Engine::Content;
using Engine::ContentHandle;
using Engine::Json;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::OperationStatus;

TEST_F(StoreTest, TheShippedStoreMatchesItsCatalogue) {
    // Must precede Open, because the default store address is resolved under this folder; the
    // fixture's destructor clears it again.
    Engine::Resources::SetFolder(TREE_CONTENT_DIR);  // the tree's content, as the game's identity names it
    const std::filesystem::path shipped = Engine::Resources::Folder() / "store";
    const std::optional<std::string> text = Engine::DataFiles::ReadFile(shipped / "catalog.json");
    ASSERT_TRUE(text.has_value());
    const Json doc = Json::parse(*text);

    LogCapture log;
    Engine::ContentStoreDef def;  // the default address: "store" under the content folder
    def.cacheFolder = cache;
    def.source = faults;
    Content::Open(def);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every bundle and entry is taken";

    // Every bundle is reached by the label "all"; fetching it checks each size and hash.
    std::int64_t total = 0;
    for (const Json& b : doc["bundles"]) total += b["bytes"].get<std::int64_t>();
    // No frame runs between the request and the Status check, so the source has to finish within
    // the call.
    faults->completeAtOnce = true;
    const ContentHandle all = Content::DownloadDependencies("all");
    ASSERT_EQ(all.Status(), OperationStatus::Succeeded) << all.Error();
    // Nothing is cached yet, so the total to fetch equals the catalogue's sum; a bundle not
    // reached by "all" would make it smaller.
    EXPECT_EQ(all.GetDownloadStatus().totalBytes, total);
    Content::Release(all);

    std::set<std::string> labels, scenes, keys;
    for (const Json& e : doc["entries"]) {
        keys.insert(e["key"].get<std::string>());
        if (e["kind"] == "scene") scenes.insert(e["key"].get<std::string>());
        for (const Json& l : e["labels"]) labels.insert(l.get<std::string>());
    }
    for (const char* label : {"default", "all", "config", "summer_cup"}) EXPECT_TRUE(labels.contains(label)) << label;
    EXPECT_EQ(scenes, (std::set<std::string>{"Worldmap_Final", "Chapter01", "Chapter02", "Chapter03"}));
    for (const char* key : {"Car_001", "Rim_001", "Wing_001", "Clothing_Female_001", "Clothing_Male_001", "Language",
                            "CharacterController_Female", "CharacterController_Male"})
        EXPECT_TRUE(keys.contains(key)) << key;

    const ContentHandle language = Content::LoadAsset<Engine::TextResource>("Language");
    // An ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(language.Asset<Engine::TextResource>(), nullptr);
    EXPECT_TRUE(language.Asset<Engine::TextResource>()->bytes.starts_with("key,vn,en"));
    Content::Release(language);
}
