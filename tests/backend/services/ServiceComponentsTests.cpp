/*
 * Runs the download, login-type, serialising, logging and addressable-content helpers against a
 * loopback HTTP server, temporary folders and a test content store. A typical test registers
 * routes, starts a load whose callbacks write into locals, runs engine frames until those locals
 * change, and then compares the requests the server saw with the state of the cache. The
 * downloader, the preferences and the application settings are reached through static calls and
 * outlive a test, so the fixture resets them before and after each one. Callbacks capture locals
 * by reference, so a test has to wait for them before it returns.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "backend/services/AddressablesManager.h"
#include "backend/services/ResourcesDownloader.h"
#include "backend/services/ServiceConfigs.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/content/StoreFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDataFolder.h"

using Services::HTTP::ResourcesDownloader;

namespace {

/// A fresh engine, an empty image cache, a temporary data folder and a loopback server.
class ServiceComponentsTest : public EngineTest {
protected:
    ServiceComponentsTest()
        : server([this](httplib::Server& s) {
              // Fails until its count of failures is used up, then answers a clip.
              s.Get("/flaky.wav", [this](const httplib::Request&, httplib::Response& res) {
                  // httplib runs handlers on its own threads while the test sets the counter,
                  // hence the atomic. The decrement happens on each request: with 199 set,
                  // requests 1 to 199 read 199 down to 1 and answer 500, and the 200th reads 0 and
                  // gets the clip.
                  if (flakyFailures-- > 0) {
                      res.status = 500;
                      return;
                  }
                  res.set_content(std::string(44, '\0'), "audio/wav");
              });
          }) {
        ResourcesDownloader::ResetForTests();
        // The path changes before the preferences reload, so whatever the reload reads from the
        // data folder comes from the empty temporary one.
        Engine::Application::SetPersistentDataPath(data.path);
        Engine::Preferences::ReloadForTests();
    }
    ~ServiceComponentsTest() override {
        // A destructor body runs before the members go, so the folder and the server still exist
        // while the static state is reset.
        ResourcesDownloader::ResetForTests();
        Engine::Preferences::ReloadForTests();
        Engine::Application::ResetForTests();
    }
    // Matches whole paths. The cast lets the count be compared with plain int literals without a
    // signed/unsigned mismatch.
    static int Count(const std::vector<std::string>& asked, const std::string& path) {
        return static_cast<int>(std::count(asked.begin(), asked.end(), path));
    }

    Engine::Testing::TempFolder data;
    std::atomic<int> flakyFailures = 0;
    // Declared after the counter its handler uses, so it is built later and destroyed earlier. In
    // the other order a request could reach a counter that is already gone.
    LoopbackHttpServer server;
};

TEST_F(ServiceComponentsTest, OneUrlInOneFrameIsOneRequestForBothCallers) {
    server.Route("/a.png", 200, "png bytes");
    std::vector<std::string> served;
    ResourcesDownloader::LoadImage(server.Url("/a.png"), [&](const Engine::Sprite& s) { served.push_back("first " + s.name); });
    // No frame has run since the first call, so this request finds the download still pending and
    // has to join it.
    ResourcesDownloader::LoadImage(server.Url("/a.png"), [&](const Engine::Sprite& s) { served.push_back("second " + s.name); });
    ASSERT_TRUE(FramesUntil([&] { return served.size() == 2; }));
    EXPECT_EQ(Count(server.Asked(), "/a.png"), 1);
    ResourcesDownloader::LoadImage(server.Url("/a.png"), [&](const Engine::Sprite&) { served.push_back("cached"); });
    // No frame runs between the call and this check, so a cached image must reach its callback
    // before LoadImage returns.
    EXPECT_EQ(served.back(), "cached");  // from the cache, at once
    EXPECT_EQ(Count(server.Asked(), "/a.png"), 1);
    // "png bytes" has 9 characters, and the shared download is counted once although two callers
    // used it.
    EXPECT_EQ(ResourcesDownloader::currentImageCachedSize, 9u);
}

TEST_F(ServiceComponentsTest, WaitingCallersStopWhenTheDownloadFailsOrBypassesTheCache) {
    int served = 0;
    // No route was registered for this path, so the download fails and neither of its two callers
    // may be served.
    ResourcesDownloader::LoadImage(server.Url("/missing.png"), [&](const Engine::Sprite&) { ++served; });
    ResourcesDownloader::LoadImage(server.Url("/missing.png"), [&](const Engine::Sprite&) { ++served; });
    server.Route("/b.png", 200, "b");
    ResourcesDownloader::LoadImage(
        server.Url("/b.png"), [&](const Engine::Sprite&) { ++served; }, true);
    // Adds 10 and not 1 so that the total tells the callers apart: 1 means that the uncached
    // download alone was served, 11 would mean this waiting caller was served too.
    ResourcesDownloader::LoadImage(server.Url("/b.png"), [&](const Engine::Sprite&) { served += 10; });
    // Three of the four callbacks are expected never to come, so the test waits for the routines
    // to run out and not for a callback.
    ASSERT_TRUE(FramesUntil([&] { return Engine::Routines::Count() == 0; }));
    EXPECT_EQ(served, 1);  // only the uncached download itself
    EXPECT_TRUE(ResourcesDownloader::Instance()->downloadQueue.empty());
    EXPECT_TRUE(ResourcesDownloader::Instance()->ImageCached.empty());
    EXPECT_EQ(ResourcesDownloader::currentImageCachedSize, 0u);
}

TEST_F(ServiceComponentsTest, EvictionsFreeTheOldestAndTheCounterFollows) {
    // Each image is 400,000 bytes. 24 of them make 9,600,000 and all stay. The 25th would make
    // 10,000,000, and the three oldest go: 22 images, 8,800,000 bytes. The 26th fits again: 23
    // images, 9,200,000 bytes.
    const std::string bytes(400'000, 'x');
    for (int i = 1; i <= 26; ++i) {
        const std::string path = "/big" + std::to_string(i) + ".png";
        server.Route(path, 200, bytes);
        bool done = false;
        ResourcesDownloader::LoadImage(server.Url(path), [&](const Engine::Sprite&) { done = true; });
        // Waiting for each image before asking for the next fixes their order of age, which the
        // eviction checks below rely on.
        ASSERT_TRUE(FramesUntil([&] { return done; })) << i;
        const auto& cache = ResourcesDownloader::Instance()->ImageCached;
        if (i == 24) EXPECT_EQ(ResourcesDownloader::currentImageCachedSize, 9'600'000u);
        if (i == 25) {
            EXPECT_EQ(ResourcesDownloader::currentImageCachedSize, 8'800'000u);
            EXPECT_EQ(cache.size(), 22u);
            for (int old = 1; old <= 3; ++old) EXPECT_FALSE(cache.contains(server.Url("/big" + std::to_string(old) + ".png")));
            EXPECT_TRUE(cache.contains(server.Url("/big4.png")));
        }
        if (i == 26) {
            EXPECT_EQ(ResourcesDownloader::currentImageCachedSize, 9'200'000u);
            EXPECT_EQ(cache.size(), 23u);
        }
    }
    // An evicted image is downloaded again.
    bool again = false;
    ResourcesDownloader::LoadImage(server.Url("/big1.png"), [&](const Engine::Sprite&) { again = true; });
    ASSERT_TRUE(FramesUntil([&] { return again; }));
    // Once in the loop and once after its eviction; a cache hit would have left the count at 1.
    EXPECT_EQ(Count(server.Asked(), "/big1.png"), 2);
}

TEST_F(ServiceComponentsTest, AudioIsTriedTwoHundredTimesAndTheLastAnswerCounts) {
    // Two levels of emptiness: no value means the callback has not come yet, and a null pointer
    // inside means it came with a failure.
    std::optional<std::shared_ptr<Engine::AudioClip>> clip;
    {
        Engine::LogCapture log;
        ResourcesDownloader::GETAudioClip(server.Url("/never.wav"), [&](std::shared_ptr<Engine::AudioClip> c) { clip = c; });
        ASSERT_TRUE(FramesUntil([&] { return clip.has_value(); }, 60));
        EXPECT_EQ(*clip, nullptr);
        EXPECT_EQ(Count(server.Asked(), "/never.wav"), 200);
        // 200 requests but 199 warnings, because the last failure is reported by the "over 200
        // times" message.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "ERROR: "), 199);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Log, "Try to download clip over 200 times"));
    }
    // The greatest number of failures that can still succeed: attempt 200, the last one allowed,
    // gets the clip.
    flakyFailures = 199;
    clip.reset();
    ResourcesDownloader::GETAudioClip(server.Url("/flaky.wav"), [&](std::shared_ptr<Engine::AudioClip> c) { clip = c; });
    ASSERT_TRUE(FramesUntil([&] { return clip.has_value(); }, 60));
    ASSERT_NE(*clip, nullptr);
    EXPECT_EQ((*clip)->Name(), server.Url("/flaky.wav"));
}

TEST_F(ServiceComponentsTest, TextsAreSavedOrTheirCodeReported) {
    server.Route("/notes", 200, "hello");
    std::string path;
    long failed = 0;
    ResourcesDownloader::LoadText(
        "notes", server.Url("/notes"), [&](const std::string& p) { path = p; }, [&](long code) { failed = code; });
    ResourcesDownloader::LoadText(
        "gone", server.Url("/gone"), [&](const std::string& p) { path = "wrong"; }, [&](long code) { failed = code; });
    // Both loads run at the same time, so this waits for the success of one and the failure of the
    // other.
    ASSERT_TRUE(FramesUntil([&] { return !path.empty() && failed != 0; }));
    // The name passed to LoadText becomes the file name, with ".txt" added, in the persistent data
    // folder.
    EXPECT_EQ(path, (data.path / "notes.txt").string());
    EXPECT_EQ(Engine::DataFiles::ReadFile(path), "hello");
    EXPECT_EQ(failed, 404);
}

TEST_F(ServiceComponentsTest, UserInfoKeepsTheLastLoginType) {
    // Nothing is saved in the fresh folder, so this is the default value.
    EXPECT_EQ(Services::UserInfo::GetLastLoginType(), 4);
    server.Route("/avatar.png", 200, "a");
    std::optional<Engine::Sprite> avatar;
    Services::UserInfo::onUserAvatarUpdate = [&](const Engine::Sprite& s) { avatar = s; };
    Services::UserInfo::Setup(Services::LoginType::Google, "u1", "Ann", server.Url("/avatar.png"));
    // Read directly after Setup with no frame between, so the type has to be stored without
    // waiting for the avatar.
    EXPECT_EQ(Services::UserInfo::GetLastLoginType(), 2);
    EXPECT_EQ(Services::UserInfo::UserID, "u1");
    ASSERT_TRUE(FramesUntil([&] { return avatar.has_value(); }));
    // The static callback holds a reference to the local avatar, so it is emptied before that
    // local goes out of scope.
    Services::UserInfo::onUserAvatarUpdate = {};
}

TEST(SerializeDictionaryTest, ListsCarryTheContentAndTheShorterListBounds) {
    Services::General::SerializeDictionary<std::string, int> dictionary;
    dictionary["a"] = 1;
    dictionary["b"] = 2;
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.keyData, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary.valueData, (std::vector<int>{1, 2}));
    // Three keys meet two values: the pairs stop at the shorter list, so "z" is dropped. The
    // earlier "a" and "b" are gone as well, which is why the size is 2 and not 4.
    dictionary.keyData = {"x", "y", "z"};
    dictionary.valueData = {7, 8};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("y"), 8);
    // The values are still 7 and 8. The same key comes twice, and the later pair wins without an
    // error.
    dictionary.keyData = {"k", "k"};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.at("k"), 8);
}

TEST(LogHandlerTest, ProductionPassesOnlyErrors) {
    Engine::Testing::TempFolder folder;
    std::ofstream(folder.path / "ServiceConfig.json");
    std::filesystem::create_directories(folder.path / "resources");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // configuration is reloaded.
    std::ofstream(folder.path / "resources" / "ServiceConfig.json") << R"({"environments": 1})";
    Engine::Resources::SetFolder(folder.path);
    Services::General::ServiceConfig::ReloadForTests();
    Engine::LogCapture log;
    {
        // Filters while it lives. The end of the block removes it, so "after" is the one warning
        // the capture counts; a "dropped" that got through would make two.
        Services::General::LogHandler handler;
        Engine::Log::Warning("dropped");
        Engine::Log::Info("dropped too");
        Engine::Log::Error("passed");
    }
    Engine::Log::Warning("after");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Log, "dropped"), 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "passed"));
    // The configuration outlives the test, so the folder is cleared and the configuration read
    // again to bring later tests back to the default environment.
    Engine::Resources::SetFolder({});
    Services::General::ServiceConfig::ReloadForTests();
    EXPECT_EQ(Services::General::ServiceConfig::GetEnvironments(), Services::General::Environments::DEVELOP);
}

class AddressablesTest : public StoreTest {};

TEST_F(AddressablesTest, SizesDownloadsAndRemovalGoThroughTheStore) {
    AddBundle("base", std::string(3000, 'b'));
    AddBundle("cars", std::string(2000, 'c'), {"base"});
    AddEntry("car1", "text", "cars", {"garage"});
    OpenFolder();
    using Services::Addressable::AddressablesManager;
    std::optional<std::tuple<bool, bool, std::int64_t>> size;
    AddressablesManager::CheckDownloadSize("garage", [&](bool need, bool ok, std::int64_t bytes) { size = std::tuple(need, ok, bytes); });
    ASSERT_TRUE(FramesUntil([&] { return size.has_value(); }));
    // The label leads to car1 in the bundle "cars" (2000 bytes), which depends on "base" (3000
    // bytes), so the size includes the dependency.
    EXPECT_EQ(*size, std::tuple(true, true, std::int64_t{5000}));

    std::vector<float> progress;
    bool loaded = false;
    AddressablesManager::Load(
        "garage", [&](float f) { progress.push_back(f); }, [&](Engine::ContentHandle) { loaded = true; }, {});
    ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    // Checked separately because an empty list also counts as sorted.
    EXPECT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Without the reset the next wait would pass at once on the old answer.
    size.reset();
    AddressablesManager::CheckDownloadSize("garage", [&](bool need, bool ok, std::int64_t bytes) { size = std::tuple(need, ok, bytes); });
    ASSERT_TRUE(FramesUntil([&] { return size.has_value(); }));
    EXPECT_EQ(*size, std::tuple(false, true, std::int64_t{0}));

    bool removed = false;
    AddressablesManager::RemoveAsset("garage", [&] { removed = true; }, {});
    ASSERT_TRUE(FramesUntil([&] { return removed; }));
    // Removing by label also takes out the "base" bundle, which was cached only as a dependency.
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_EQ(Engine::Content::OperationCount(), 0);
}

}  // namespace
