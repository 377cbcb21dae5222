/*
 * Drives the content store from catalogue to cache to loaded asset, first from a folder and then
 * over loopback HTTP. The fixture fills a small catalogue, a test may add to it, and opening the
 * store makes it available; operations then advance as frames are run, and a handle reports their
 * progress and result until it is released. Faults set on the shared source object make queries,
 * fetches or releases fail at a chosen point. Many checks rest on byte counts, since a bundle
 * already in the cache costs nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/content/StoreFixture.h"
#include "tests/support/LoopbackHttpServer.h"

using Engine::Content;
using Engine::ContentError;
using Engine::ContentHandle;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::OperationStatus;

namespace {

// The byte counts expected below come from these lengths: CarA needs its own 3000 and the shared
// 1500, so 4500 in an empty cache, and all four bundles together make 7000.
const std::string kShared(1500, 's');
const std::string kCarA(3000, 'a');
const std::string kCarB(2000, 'b');
const std::string kRims(500, 'r');

/// A read data asset of the tests.
struct Tuning {
    int power = 0;
};

}  // namespace

/// Two cars on a shared bundle, rims on their own, labels over them.
class ContentStoreTest : public StoreTest {
protected:
    // Tests that add bundles or entries of their own do so before opening the store. CarA's entry
    // carries a separate name, which is the one its template is registered under; an entry without
    // one, such as CarB, goes by its key.
    ContentStoreTest() {
        AddBundle("shared", kShared);
        AddBundle("car_a", kCarA, {"shared"});
        AddBundle("car_b", kCarB, {"shared"});
        AddBundle("rims", kRims);
        AddEntry("CarA", "template", "car_a", {"default", "all"}, {{"name", "Cars/CarA"}});
        AddEntry("CarB", "template", "car_b", {"all"});
        AddEntry("Rim1", "template", "rims", {"default", "all"});
        AddEntry("Rim2", "template", "rims", {"all"});
    }

    /// Runs a download of the keys to its end; true when it succeeded.
    static bool Download(std::vector<std::string> keys) {
        const ContentHandle h = Content::DownloadDependencies(std::move(keys));
        FramesUntil([&] { return h.IsDone(); });
        // The status has to be read before the release, which makes the handle invalid.
        const bool ok = h.Status() == OperationStatus::Succeeded;
        Content::Release(h);
        return ok;
    }
};

TEST_F(ContentStoreTest, SizeQueriesCountTheUncachedBytesOfTheUnionOnce) {
    OpenFolder();
    struct Case {
        std::vector<std::string> keys;
        std::int64_t bytes;
    };
    // Label sums follow from the entries: "default" covers CarA and Rim1, so 1500 + 3000 + 500 =
    // 5000.
    const std::int64_t shared = 1500, a = 3000, b = 2000, rims = 500;
    const Case cases[] = {
        {{"CarA"}, shared + a},              // an entry with its dependency
        {{"CarA", "CarB"}, shared + a + b},  // the shared bundle counts once
        {{"Rim1", "Rim2"}, rims},            // two entries of one bundle
        {{"default"}, shared + a + rims},    // a label
        {{"all", "CarA"}, shared + a + b + rims},
        {{"Nope"}, -1},  // an unknown key fails
        {{"CarA", "Nope"}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeOf(c.keys), c.bytes) << testing::PrintToString(c.keys);

    ASSERT_TRUE(Download({"CarA"}));
    EXPECT_EQ(SizeOf({"CarA"}), 0);
    // Of the 7000 bytes behind "all", the 4500 of car_a and shared are cached, which leaves 2500.
    EXPECT_EQ(SizeOf({"all"}), b + rims);
    // The fault goes by key and not by bundle, so Rim2 still gets its answer although it lies in
    // the same bundle as Rim1.
    faults->failQuery = [](std::string_view key) { return key == "Rim1"; };
    EXPECT_EQ(SizeOf({"Rim1"}), -1);
    EXPECT_EQ(SizeOf({"Rim2"}), rims);
}

TEST_F(ContentStoreTest, ASourceActsOnlyOnTheStoreOpenedWithItsDefinition) {
    // With this fault no size query can succeed while the source is in use, so the 500 further
    // down proves that the second store does not consult it.
    faults->failQuery = [](std::string_view) { return true; };
    OpenFolder();
    EXPECT_EQ(SizeOf({"Rim1"}), -1);
    Engine::ContentStoreDef plain;  // no source: the store's files as they are
    plain.address = store.string();
    plain.cacheFolder = cache;
    // Opening over an open store replaces it; no Close is needed in between.
    Content::Open(plain);
    EXPECT_EQ(SizeOf({"Rim1"}), 500);

    Engine::ContentStoreDef::SetDefaultSourceForTests(faults);  // the game's definition carries it
    EXPECT_EQ(Engine::DefaultContentStoreDef().source, faults);
    // The default source is static and would outlive this test, so it is taken back here. The
    // check above is an EXPECT, which lets the test reach this line even when it fails.
    Engine::ContentStoreDef::SetDefaultSourceForTests(nullptr);
    EXPECT_EQ(Engine::DefaultContentStoreDef().source, nullptr);
}

TEST_F(ContentStoreTest, ADownloadFromAFolderRisesByBytesAcrossFramesAndTheCacheSurvivesARestart) {
    OpenFolder(1000);
    const ContentHandle h = Content::DownloadDependencies("CarA");
    // The first sample is taken before any frame has run, which is why the list must start at 0.
    std::vector<float> seen{h.GetDownloadStatus().Percent()};
    EXPECT_EQ(h.GetDownloadStatus().totalBytes, 4500);
    // The cap of 50 samples ends the loop if the download never finishes; the status check after
    // it then fails.
    while (!h.IsDone() && seen.size() < 50) {
        Frames(1);
        seen.push_back(h.GetDownloadStatus().Percent());
    }
    EXPECT_EQ(h.Status(), OperationStatus::Succeeded);
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // car_a's 3000 bytes need at least three frames, and with the sample taken before the first
    // frame that makes four.
    EXPECT_GE(seen.size(), 4u);  // 1000 bytes a frame per bundle
    EXPECT_TRUE(h.GetDownloadStatus().isDone);
    EXPECT_FLOAT_EQ(h.PercentComplete(), 1.0f);
    Content::Release(h);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheName("car_a", kCarA), CacheName("shared", kShared)}));

    // The reopened store uses the same cache folder, so what was downloaded must be found there.
    // CarB then lacks just its own 2000 bytes, because shared came with CarA.
    Content::Close();
    OpenFolder();
    EXPECT_EQ(SizeOf({"CarA"}), 0);
    EXPECT_EQ(SizeOf({"CarB"}), 2000);
}

TEST_F(ContentStoreTest, AFetchFailingHalfWayLeavesNothingOfItsBundleAndARetryFetchesTheRest) {
    OpenFolder(1000);
    // Half of car_a is 1500 bytes. Returning nullopt for other bundles lets shared arrive whole in
    // the same download.
    faults->failFetchAt = [](std::string_view bundle) -> std::optional<double> {
        if (bundle == "car_a") return 0.5;
        return std::nullopt;
    };
    LogCapture log;
    const ContentHandle h = Content::DownloadDependencies("CarA");
    FramesUntil([&] { return h.IsDone(); });
    EXPECT_EQ(h.Status(), OperationStatus::Failed);
    EXPECT_NE(h.Error().find("car_a"), std::string::npos);
    EXPECT_TRUE(log.Has(LogLevel::Error, "car_a"));
    Content::Release(h);
    // The 1500 bytes of car_a that did arrive are gone, while the finished shared bundle stays
    // although the download as a whole failed.
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheName("shared", kShared)}));

    faults->failFetchAt = {};
    EXPECT_EQ(SizeOf({"CarA"}), 3000);
    const ContentHandle retry = Content::DownloadDependencies("CarA");
    // The total counts what was missing when the retry began: 3000, not 4500.
    EXPECT_EQ(retry.GetDownloadStatus().totalBytes, 3000);
    FramesUntil([&] { return retry.IsDone(); });
    EXPECT_EQ(retry.Status(), OperationStatus::Succeeded);
    Content::Release(retry);
}

TEST_F(ContentStoreTest, ABundleFailingItsSizeOrHashCheckNeverEntersTheCache) {
    // As long as kCarA, so the size check passes and the hash alone can refuse it.
    const std::string wrong(3000, 'x');
    const std::string shorter(2999, 'b');
    AddBundle("bad_hash", kCarA, {}, &wrong);
    AddBundle("bad_size", kCarB, {}, &shorter);
    AddEntry("BadHash", "template", "bad_hash");
    AddEntry("BadSize", "template", "bad_size");
    OpenFolder();
    for (const char* key : {"BadHash", "BadSize"}) {
        const ContentHandle h = Content::DownloadDependencies(key);
        FramesUntil([&] { return h.IsDone(); });
        EXPECT_EQ(h.Status(), OperationStatus::Failed) << key;
        Content::Release(h);
    }
    EXPECT_TRUE(CacheFiles().empty());
    // A refused bundle still counts as not cached, so its full size is reported again.
    EXPECT_EQ(SizeOf({"BadHash"}), 3000);
}

TEST_F(ContentStoreTest, AReleasedUnfinishedDownloadIsCancelledAndAStalledOneMakesNoProgress) {
    OpenFolder(500);
    // The stall holds car_b alone. Shared needs three frames at 500 bytes each, so ten frames are
    // more than enough to bring it in.
    faults->stall = [](std::string_view bundle) { return bundle == "car_b"; };
    const ContentHandle h = Content::DownloadDependencies("CarB");
    Frames(10);
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(h.GetDownloadStatus().downloadedBytes, 1500);  // the shared bundle came, the car did not start
    faults->stall = {};
    // One frame without the stall adds 500 bytes of car_b, so the release below hits a bundle that
    // is partly fetched.
    Frames(1);
    EXPECT_EQ(h.GetDownloadStatus().downloadedBytes, 2000);
    Content::Release(h);
    EXPECT_FALSE(h.IsValid());
    // These frames would let a fetch that was still running write its file again.
    Frames(3);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheName("shared", kShared)}));  // no part file left
    EXPECT_EQ(Content::OperationCount(), 0);
}

TEST_F(ContentStoreTest, AnOperationMayCompleteInsideTheCallThatStartsIt) {
    OpenFolder();
    // No frame runs between the start and the checks, so the handle has to be finished when the
    // call returns.
    faults->completeAtOnce = true;
    const ContentHandle h = Content::DownloadDependencies(std::vector<std::string>{"CarA", "Rim1"});
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(h.Status(), OperationStatus::Succeeded);
    Content::Release(h);
    // "default" needs the very bundles fetched above. With nothing to download the total is 0, and
    // the share must read as 1 instead of a division by zero.
    const ContentHandle cached = Content::DownloadDependencies("default");
    EXPECT_TRUE(cached.IsDone());
    EXPECT_EQ(cached.GetDownloadStatus().totalBytes, 0);
    EXPECT_FLOAT_EQ(cached.GetDownloadStatus().Percent(), 1.0f);
    Content::Release(cached);
}

TEST_F(ContentStoreTest, AHostileCatalogueCannotReachOutsideTheCache) {
    // These cover climbing out of the folder, an absolute path, a subfolder, a leading dot, an
    // empty name and an overlong one.
    const std::vector<std::string> hostile = {"../escape", "/etc/passwd", "sub/dir", ".hidden", "", "..", std::string(101, 'n')};
    for (const std::string& name : hostile) {
        // The bundle goes straight into the catalogue's JSON, so the name reaches the store
        // exactly as written here.
        catalogue["bundles"].push_back(
            {{"name", name}, {"bytes", 4}, {"sha256", Sha256Hex("evil")}, {"dependencies", Engine::Json::array()}});
        AddEntry("Evil" + name, "template", name);
    }
    catalogue["bundles"].push_back({{"name", "bad_sha"}, {"bytes", 4}, {"sha256", "../../x"}, {"dependencies", Engine::Json::array()}});
    AddBundle("needs_missing", "x", {"nowhere"});
    AddEntry("NeedsMissing", "template", "needs_missing");
    AddBundle("loop_a", "1", {"loop_b"});
    AddBundle("loop_b", "2", {"loop_a"});
    AddEntry("Loop", "template", "loop_a");
    LogCapture log;
    OpenFolder();
    // Nine is the seven names above, the bundle with a path for a hash, and the one whose
    // dependency does not exist. More lines are allowed.
    EXPECT_GE(log.Count(LogLevel::Error, "left out"), 9);
    EXPECT_EQ(SizeOf({"Evil../escape"}), -1);
    EXPECT_EQ(SizeOf({"NeedsMissing"}), -1);
    EXPECT_EQ(SizeOf({"Loop"}), 2);  // a dependency loop counts each bundle once
    // The valid entries must still download from the same catalogue, which also puts files on disk
    // for the walk below to inspect.
    EXPECT_TRUE(Download({"Loop", "CarA"}));
    // The walk covers the whole test root and not just the cache, so a file written beside the
    // cache is noticed too.
    for (const auto& file : std::filesystem::recursive_directory_iterator(root))
        EXPECT_TRUE(file.path().string().starts_with(cache.string()) || file.path().string().starts_with(store.string())) << file.path();
}

TEST_F(ContentStoreTest, AMissingOrMalformedCatalogueFailsEveryOperationAndIsReadAgainLater) {
    std::ofstream(store / "catalog.json") << "{ not json";
    Engine::ContentStoreDef def;
    def.address = store.string();
    def.cacheFolder = cache;
    LogCapture log;
    Content::Open(def);
    EXPECT_EQ(SizeOf({"CarA"}), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "catalogue"));
    // The file is replaced without opening the store again. A failed read is not remembered, so
    // the next operation reads the catalogue afresh.
    std::ofstream(store / "catalog.json") << CatalogueText();
    EXPECT_EQ(SizeOf({"CarA"}), 4500);
}

TEST_F(ContentStoreTest, LoadsGiveTextsDataAssetsAndTemplatesAndUnheldOnesCanBeUnloaded) {
    // One bundle holds several entries as members of a JSON object: a text entry is a string, a
    // data entry an object for its reader.
    const std::string payload = R"({"Strings":"key,en\nkey_1,One\n","Tuning":{"power":7},"Broken":{"power":"high"}})";
    AddBundle("data", payload);
    AddEntry("Strings", "text", "data", {"config"});
    AddEntry("Tuning", "data", "data", {}, {{"type", "Tuning"}});
    AddEntry("Broken", "data", "data", {}, {{"type", "Tuning"}});
    // The name given here must match the "type" in the catalogue entries. For Broken the reader
    // cannot turn "high" into an int, which makes that load fail.
    Engine::Resources::RegisterReader<Tuning>("Tuning", [](const Engine::Json& j) {
        auto t = std::make_unique<Tuning>();
        t->power = j.at("power").get<int>();
        return t;
    });
    // CarB gets no template on purpose; one of the failing loads below depends on that.
    Engine::Templates::Register("Cars/CarA", [](Engine::GameObject&) {});
    OpenFolder();

    const ContentHandle text = Content::LoadAsset<Engine::TextResource>("config");  // a label loads its first entry
    FramesUntil([&] { return text.IsDone(); });
    ASSERT_NE(text.Asset<Engine::TextResource>(), nullptr);
    EXPECT_EQ(text.Asset<Engine::TextResource>()->bytes, "key,en\nkey_1,One\n");
    // Asking a handle for a type other than the one loaded gives null, not a cast.
    EXPECT_EQ(text.Asset<Tuning>(), nullptr);

    const ContentHandle tuning = Content::LoadAsset<Tuning>("Tuning");
    ASSERT_TRUE(tuning.IsDone());  // its bundle is cached now
    EXPECT_EQ(tuning.Asset<Tuning>()->power, 7);
    const ContentHandle again = Content::LoadAsset<Tuning>("Tuning");
    EXPECT_EQ(again.Asset<Tuning>(), tuning.Asset<Tuning>());  // one asset, two holders

    const ContentHandle car = Content::LoadAsset<Engine::GameObject>("CarA");
    FramesUntil([&] { return car.IsDone(); });
    ASSERT_NE(car.Asset<Engine::GameObject>(), nullptr);
    EXPECT_EQ(car.Asset<Engine::GameObject>()->Name(), "CarA");

    // The capture must exist before the loads below start, because a load from a cached bundle can
    // finish, and log its error, inside the call.
    LogCapture log;
    struct Failing {
        ContentHandle handle;
        // Text that the logged error must contain.
        const char* why;
    };
    const Failing failing[] = {
        {Content::LoadAsset<Engine::GameObject>("Tuning"), "type"},  // another type
        {Content::LoadAsset<Tuning>("Broken"), "Broken"},            // the reader refuses the value
        {Content::LoadAsset<Tuning>("Nope"), "Nope"},                // an unknown key
        {Content::LoadAsset<Engine::GameObject>("CarB"), "CarB"},    // no template registered
    };
    for (const Failing& f : failing) {
        FramesUntil([&] { return f.handle.IsDone(); });
        EXPECT_EQ(f.handle.Status(), OperationStatus::Failed) << f.why;
        EXPECT_TRUE(log.Has(LogLevel::Error, f.why)) << f.why;
        Content::Release(f.handle);
    }

    Content::Release(tuning);
    EXPECT_EQ(Content::UnloadUnusedAssets(), 0);  // `again` still holds it
    Content::Release(again);
    Content::Release(text);
    // The Tuning and the text have lost their last holders, which makes two. The car is still held
    // by its own handle and is not counted.
    EXPECT_EQ(Content::UnloadUnusedAssets(), 2);
    Content::Release(car);
}

TEST_F(ContentStoreTest, InstancesAreTrackedUntilReleasedAndUnknownOrRefusedReleasesThrow) {
    Engine::Templates::Register("Cars/CarA", [](Engine::GameObject& root) { root.SetLocalPosition({1.0f, 2.0f, 3.0f}); });
    OpenFolder();
    Engine::GameObject& parent = Engine::GameObject::Create("Parent");
    // The parent is moved off the origin so that the position check tells local from world: the
    // car must keep (1, 2, 3) locally and not be shifted to cancel the parent's 10.
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    const ContentHandle h = Content::Instantiate("CarA", &parent);
    FramesUntil([&] { return h.IsDone(); });
    Engine::GameObject* car = h.Instance();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Parent(), &parent);
    EXPECT_EQ(car->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Content::IsInstance(*car));

    Engine::GameObject& stranger = Engine::GameObject::Create("Stranger");
    EXPECT_THROW(Content::ReleaseInstance(stranger), ContentError);
    // A refused release must change nothing: both ways of releasing throw, and the handle stays
    // valid for the real release below.
    faults->refuseRelease = true;
    EXPECT_THROW(Content::ReleaseInstance(*car), ContentError);
    EXPECT_THROW(Content::Release(h), ContentError);
    EXPECT_TRUE(h.IsValid());
    faults->refuseRelease = false;

    // Releasing the instance uses up its handle as well, so the later Release of the same handle
    // throws.
    Content::ReleaseInstance(*car);
    EXPECT_FALSE(h.IsValid());
    EXPECT_FALSE(Content::IsInstance(*car));
    // The child count is checked after a frame, by which time the destroyed car has left its
    // parent.
    Frames(1);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_THROW(Content::Release(h), ContentError);
    EXPECT_THROW(Content::Release(ContentHandle()), ContentError);

    const ContentHandle wrongKind = Content::Instantiate("Rim1");
    FramesUntil([&] { return wrongKind.IsDone(); });
    EXPECT_EQ(wrongKind.Status(), OperationStatus::Failed);  // no template is registered as Rim1
    Content::Release(wrongKind);
}

TEST_F(ContentStoreTest, ATemplateWhoseBuildRefusesFailsItsInstantiateAndIsNotKept) {
    // A build that returns false must give a failed operation and no instance.
    Engine::Templates::RegisterFallible("Cars/CarA", [](Engine::GameObject&) { return false; });
    OpenFolder();
    const ContentHandle refused = Content::Instantiate("CarA");
    FramesUntil([&] { return refused.IsDone(); });
    EXPECT_EQ(refused.Status(), OperationStatus::Failed);
    EXPECT_NE(refused.Error().find("could not be built"), std::string::npos) << refused.Error();
    Content::Release(refused);
    // Registering the same name again takes effect on the next Instantiate; had the failed
    // template been kept, that call would fail too.
    Engine::Templates::Register("Cars/CarA", [](Engine::GameObject& root) { root.SetLocalPosition({1.0f, 2.0f, 3.0f}); });
    const ContentHandle made = Content::Instantiate("CarA");
    FramesUntil([&] { return made.IsDone(); });
    ASSERT_NE(made.Instance(), nullptr) << made.Error();
    EXPECT_EQ(made.Instance()->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    Content::ReleaseInstance(*made.Instance());
}

TEST_F(ContentStoreTest, ScenesLoadAdditiveOrHeldAndAReleaseUnloadsThem) {
    AddBundle("scenes", std::string(800, 'w'), {"shared"});
    AddEntry("Worldmap_Final", "scene", "scenes");
    AddEntry("Chapter01", "scene", "scenes");
    Engine::Scenes::Register("Worldmap_Final", [](Engine::Scene&) { Engine::GameObject::Create("World"); });
    Engine::Scenes::Register("Chapter01", [](Engine::Scene&) { Engine::GameObject::Create("Track"); });
    OpenFolder();

    // The last argument holds back activation, so the handle is done while the scene is not yet in
    // the scene list. The caller lets it in through SceneLoad.
    const ContentHandle world = Content::LoadScene("Worldmap_Final", Engine::LoadMode::Single, false);
    FramesUntil([&] { return world.IsDone(); });
    ASSERT_EQ(world.Status(), OperationStatus::Succeeded);
    ASSERT_NE(world.SceneLoad(), nullptr);
    EXPECT_EQ(Engine::Scenes::GetByName("Worldmap_Final"), nullptr);  // held at 0.9
    world.SceneLoad()->SetAllowSceneActivation(true);
    FramesUntil([&] { return world.SceneLoad()->IsDone(); });
    EXPECT_NE(Engine::Scenes::GetByName("Worldmap_Final"), nullptr);

    // Additive keeps the world scene loaded, and without the last argument the scene activates by
    // itself.
    const ContentHandle chapter = Content::LoadScene("Chapter01", Engine::LoadMode::Additive);
    FramesUntil([&] { return chapter.IsDone(); });
    EXPECT_NE(Engine::Scenes::GetByName("Chapter01"), nullptr);
    Content::Release(chapter);
    EXPECT_EQ(Engine::Scenes::GetByName("Chapter01"), nullptr);

    // CarA is a template entry, and the mismatch is found inside the call; no frame is run before
    // the status is read.
    const ContentHandle notAScene = Content::LoadScene("CarA", Engine::LoadMode::Additive);
    EXPECT_EQ(notAScene.Status(), OperationStatus::Failed);
    Content::Release(notAScene);
    Content::Release(world);
}

/// The same store served over loopback HTTP.
class RemoteStoreTest : public ContentStoreTest {
protected:
    // Takes a snapshot: the catalogue text and bundle files are served as they are now, so entries
    // a test adds must come before this call.
    void Serve() {
        server.PutFile("store/catalog.json", CatalogueText());
        for (const char* name : {"shared", "car_a", "car_b", "rims"}) {
            std::ifstream in(store / "bundles" / name, std::ios::binary);
            server.PutFile(std::string("store/bundles/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    void OpenRemote() {
        Engine::ContentStoreDef def;
        def.address = server.Url("/files/store/");
        def.cacheFolder = cache;
        Content::Open(def);
    }
    LoopbackHttpServer server;
};

TEST_F(RemoteStoreTest, AThrottledDownloadRisesByBytesAndTheCacheSurvivesARestart) {
    Serve();
    server.Throttle(500, 5);
    OpenRemote();
    EXPECT_EQ(SizeOf({"CarA"}), 4500);
    const ContentHandle h = Content::DownloadDependencies("CarA");
    std::vector<std::int64_t> seen;
    // The predicate doubles as a sampler and records the byte count each time it is asked.
    FramesUntil([&] {
        seen.push_back(h.GetDownloadStatus().downloadedBytes);
        return h.IsDone();
    });
    EXPECT_EQ(h.Status(), OperationStatus::Succeeded);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // At least three samples must lie strictly between nothing and all 4500 bytes; a download that
    // jumped to its end would also be sorted.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](std::int64_t b) { return b > 0 && b < 4500; }), 2);
    EXPECT_EQ(h.GetDownloadStatus().downloadedBytes, 4500);
    Content::Release(h);

    Content::Close();
    OpenRemote();
    EXPECT_EQ(SizeOf({"CarA"}), 0);
    // One request in total shows that the reopened store answered from the cache and did not fetch
    // car_a again.
    EXPECT_EQ(server.FileRequests("store/bundles/car_a"), 1);
}

TEST_F(RemoteStoreTest, AServerErrorACutBodyOrAWrongHashFailsAndARetryFetchesOnlyTheRest) {
    AddEntry("SharedOnly", "template", "shared");
    Serve();
    OpenRemote();
    ASSERT_TRUE(Download({"SharedOnly"}));  // verified first, so no failure below can cancel it
    using Fault = LoopbackHttpServer::FileFault;
    struct Case {
        const char* what;
        Fault fault;
        std::string served;
    };
    const Case cases[] = {
        {"HTTP 500", Fault::Status500, kCarA},
        {"a cut body", Fault::CutBody, kCarA},
        {"a wrong hash", Fault::None, std::string(3000, 'z')},
    };
    for (const Case& c : cases) {
        OpenRemote();
        server.PutFile("store/bundles/car_a", c.served, c.fault);
        const ContentHandle h = Content::DownloadDependencies("CarA");
        FramesUntil([&] { return h.IsDone(); });
        EXPECT_EQ(h.Status(), OperationStatus::Failed) << c.what;
        Content::Release(h);
        EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheName("shared", kShared)})) << c.what;
    }
    // Serving the right bytes again without a fault lets the retry succeed.
    server.PutFile("store/bundles/car_a", kCarA);
    const ContentHandle retry = Content::DownloadDependencies("CarA");
    EXPECT_EQ(retry.GetDownloadStatus().totalBytes, 3000);
    FramesUntil([&] { return retry.IsDone(); });
    EXPECT_EQ(retry.Status(), OperationStatus::Succeeded);
    Content::Release(retry);
    // Shared was fetched once at the start; neither the three failures nor the retry asked for it
    // again.
    EXPECT_EQ(server.FileRequests("store/bundles/shared"), 1);
}

TEST_F(RemoteStoreTest, AnUnreachableCatalogueFailsOperationsUntilTheStoreAnswers) {
    OpenRemote();  // nothing served yet: 404
    EXPECT_EQ(SizeOf({"CarA"}), -1);
    // The store is not opened again: the next query has to ask for the catalogue once more and
    // find it.
    Serve();
    EXPECT_EQ(SizeOf({"CarA"}), 4500);
}
