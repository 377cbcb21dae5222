/*
 * Reads texts and JSON data assets straight from a folder and checks what is returned, what is
 * logged and what counts as loaded. The fixture points the shared Resources at a temporary folder
 * and registers a reader for its own type; tests write files there and load them by relative path.
 * Failures give an empty result and a logged error instead of an exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "tests/support/TempDataFolder.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Resources;

namespace {

struct Limits {
    int laps = 0;
    std::string track;
};

/// A content folder of the test's own.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        Resources::SetFolder(folder);
        Resources::RegisterReader<Limits>("Limits", [](const Engine::Json& j) -> std::unique_ptr<Limits> {
            // Returning null is how a reader refuses a file. Laps is required, while a missing
            // track becomes an empty string.
            if (!j.contains("laps")) return nullptr;
            return std::make_unique<Limits>(Limits{j.at("laps").get<int>(), j.value("track", "")});
        });
    }
    // The folder setting is static, so it is cleared before the temporary folder goes away with
    // the members.
    ~ResourcesTest() override { Resources::SetFolder({}); }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }
    Engine::Testing::TempFolder temp;
    // Refers into temp, so temp must stay declared before it.
    const std::filesystem::path& folder = temp.path;
};

}  // namespace

TEST_F(ResourcesTest, TextsAndDataAssetsAreReadFromTheContentFolder) {
    Write("strings/words.txt", "one\ntwo\n");
    Write("config/limits.json", R"({"laps":3,"track":"Chapter01"})");
    const auto text = Resources::LoadText("strings/words.txt");
    ASSERT_TRUE(text.has_value());
    // The name is the file name without folder or extension.
    EXPECT_EQ(text->name, "words");
    EXPECT_EQ(text->bytes, "one\ntwo\n");
    const std::shared_ptr<Limits> limits = Resources::Load<Limits>("config/limits.json");
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->laps, 3);
    EXPECT_EQ(limits->track, "Chapter01");
}

TEST_F(ResourcesTest, AMissingMalformedOrRefusedFileIsALoggedErrorAndNoAsset) {
    Write("config/broken.json", R"({"laps":)");
    Write("config/other.json", R"({"track":"x"})");
    Write("config/wrongtype.json", R"({"laps":"three"})");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"config/missing.json", "missing"},
        {"config/broken.json", "broken.json"},
        {"config/other.json", "not a valid Limits"},
        {"config/wrongtype.json", "not a valid Limits"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an error logged by an earlier one from satisfying this
        // check.
        LogCapture log;
        EXPECT_EQ(Resources::Load<Limits>(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.logged)) << c.path;
    }
    LogCapture log;
    // The file exists and is valid JSON, so the missing reader is what stops this load.
    EXPECT_EQ(Resources::Load<int>("config/other.json"), nullptr);  // no reader for the type
    EXPECT_TRUE(log.Has(LogLevel::Error, "no reader"));
    EXPECT_FALSE(Resources::LoadText("nothing.txt").has_value());
}

TEST_F(ResourcesTest, AnUnloadedAssetNoLongerCountsAsLoadedAndUnloadsOnce) {
    Write("config/limits.json", R"({"laps":3})");
    const std::shared_ptr<Limits> first = Resources::Load<Limits>("config/limits.json");
    // Loading the same path twice gives two separate assets, so unloading the first must leave the
    // second loaded.
    const std::shared_ptr<Limits> second = Resources::Load<Limits>("config/limits.json");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Resources::IsLoaded(first));
    EXPECT_TRUE(Resources::IsLoaded(second));
    EXPECT_TRUE(Resources::UnloadAsset(first));
    EXPECT_FALSE(Resources::IsLoaded(first));
    EXPECT_TRUE(Resources::IsLoaded(second)) << "each load is its own asset";
    EXPECT_EQ(first->laps, 3) << "the holder keeps what it holds";

    LogCapture log;
    EXPECT_FALSE(Resources::UnloadAsset(first));
    // This object was made here and not by a load, so there is nothing to unload.
    EXPECT_FALSE(Resources::UnloadAsset(std::make_shared<Limits>()));
    EXPECT_FALSE(Resources::UnloadAsset(nullptr));
    // Three calls are refused but two warnings are expected, so one refusal is silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}
