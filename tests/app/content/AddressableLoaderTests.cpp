/*
 * Runs downloads, loads and releases of addressable content against a content store with faults
 * set by the test, and checks what the caller, the log and the tracking events get to see. Work
 * usually starts with a call that returns early, and the tests then step frames until a callback
 * fires, so variables captured by callbacks must outlive those frames. The `faults` object decides
 * which queries, fetches or releases fail and whether operations complete at once. Open comes
 * before content is used, and the cache on disk carries over between downloads unless a test
 * removes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/AddressableModel.h"
#include "tests/app/content/DownloadFixture.h"

using Engine::Content;
using Engine::ContentHandle;
using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora::AddressableLoader;
using Vexor::Drivora2::AddressableBaseData;
using Vexor::Drivora2::ConfirmPopup;

namespace {

/// What one download reported.
struct Outcome {
    int successes = 0;
    int failures = 0;
    // The callbacks hold a pointer to this Outcome, so it must stay in place until the download
    // has reported.
    std::function<void()> Success() {
        return [this] { ++successes; };
    }
    std::function<void()> Failure() {
        return [this] { ++failures; };
    }
};

// Starts the routine under the global owner and returns; the test then steps frames to carry it
// on.
void RunOnRunner(Engine::Routine routine) { Engine::Routines::Start(std::move(routine), Engine::kGlobalOwner); }

}  // namespace

class AddressableLoaderTest : public DownloadTest {
public:
    AddressableLoader& Loader() { return *AddressableLoader::Instance(); }
    using DownloadTest::faults;  // table cases set them through the fixture
};

TEST_F(AddressableLoaderTest, EachDownloadKindReportsAndTracksAsItsTableSays) {
    struct Case {
        const char* what;
        // Each case gets the fixture and its Outcome as arguments because the table's lambdas
        // capture neither. An ASSERT inside one returns from that lambda alone, so the loop below
        // still does its checks and clean-up.
        std::function<void(AddressableLoaderTest&, Outcome&)> run;
        int successes, failures;
        std::vector<std::string> events;
        bool popupShown;
    };
    using T = AddressableLoaderTest;
    const Case cases[] = {
        {"a cached label",
         [](T& t, Outcome& o) {
             // Fills the cache first: with completeAtOnce set, the download is finished when the
             // call returns and its handle can be released straight away. The flag is cleared
             // again so that the flow under test runs at its normal pace. With nothing left to
             // fetch it succeeds with no consent question and no popup.
             t.faults->completeAtOnce = true;
             Content::Release(Content::DownloadDependencies("default"));
             t.faults->completeAtOnce = false;
             RunOnRunner(t.Loader().IEDownloadAssetsByLabel("default", true, true, o.Success(), o.Failure()));
         },
         1,
         0,
         {"success_download_asset"},
         false},
        {"a label downloaded without asking",
         [](T& t, Outcome& o) { RunOnRunner(t.Loader().IEDownloadAssetsByLabel("default", false, true, o.Success(), o.Failure())); },
         1,
         0,
         {"success_download_asset"},
         true},
        {"a label whose consent is declined",
         [](T& t, Outcome& o) {
             RunOnRunner(t.Loader().IEDownloadAssetsByLabel("default", true, true, o.Success(), o.Failure()));
             // The question appears once the size is known, so a frame has to pass before it can
             // be answered.
             Frames(1);
             ASSERT_NE(t.Question(), nullptr);
             // Declining counts as a failure and is tracked as one, but the download popup must
             // not have appeared.
             t.Question()->OnCancelButtonClicked();
         },
         0,
         1,
         {"fall_download_asset"},
         false},
        {"a label whose size query fails",
         [](T& t, Outcome& o) {
             // Fails the size query for whatever key is asked. The flow then ends in failure
             // without asking for consent, since there is no size to show.
             t.faults->failQuery = [](std::string_view) { return true; };
             RunOnRunner(t.Loader().IEDownloadAssetsByLabel("default", true, true, o.Success(), o.Failure()));
         },
         0,
         1,
         {"fall_download_asset"},
         false},
        {"a label whose retry is given up",
         [](T& t, Outcome& o) {
             // The function returns a number for the bundle that should fail and nullopt for those
             // that should go through. The failed fetch brings up a question, and cancelling it is
             // what ends the flow.
             t.faults->failFetchAt = [](std::string_view b) { return b == "rims" ? std::optional<double>(0.0) : std::nullopt; };
             RunOnRunner(t.Loader().IEDownloadAssetsByLabel("default", false, false, o.Success(), o.Failure()));
             t.StoreTest::FramesUntil([&] { return t.Question() != nullptr; });
             ASSERT_NE(t.Question(), nullptr);
             t.Question()->OnCancelButtonClicked();
         },
         0,
         1,
         {"fall_download_asset"},
         true},
        {"a label retried after a failure",
         [](T& t, Outcome& o) {
             t.faults->failFetchAt = [](std::string_view b) { return b == "wings" ? std::optional<double>(0.5) : std::nullopt; };
             RunOnRunner(t.Loader().IEDownloadAssetsByLabel("default", false, true, o.Success(), o.Failure()));
             t.StoreTest::FramesUntil([&] { return t.Question() != nullptr; });
             ASSERT_NE(t.Question(), nullptr);
             // The fault has to go before the confirm, or the retry would run into the same
             // failure on "wings" and ask again.
             t.faults->Reset();
             t.Question()->OnConfirmButtonClicked();
         },
         1,
         0,
         {"success_download_asset"},
         true},
        {"a list of entries",
         [](T& t, Outcome& o) {
             // Static because the entries are passed by address and the routine goes on using them
             // in later frames, after this lambda has returned. Each case has its own entries, so
             // a downloaded flag set in one can't shorten another.
             static AddressableBaseData a{"CarA"}, b{"Rim1"};
             RunOnRunner(t.Loader().IEDownloadRefAssets({&a, &b}, o.Success(), o.Failure()));
         },
         1,
         0,
         {"success_download_asset"},
         true},
        {"a list that fails to download",
         [](T& t, Outcome& o) {
             // Unlike the label flow, this one reports its failure without the test answering a
             // question.
             t.faults->failFetchAt = [](std::string_view b) { return b == "car_b" ? std::optional<double>(0.5) : std::nullopt; };
             static AddressableBaseData b{"CarB"};
             RunOnRunner(t.Loader().IEDownloadRefAssets({&b}, o.Success(), o.Failure()));
         },
         0,
         1,
         {"fall_download_asset"},
         true},
        {"scenes with nothing to fetch",
         [](T& t, Outcome& o) {
             // Cached scenes succeed with no popup and no tracking event, whereas a cached label
             // does record its success.
             t.faults->completeAtOnce = true;
             Content::Release(Content::DownloadDependencies("Chapter01"));
             t.faults->completeAtOnce = false;
             RunOnRunner(t.Loader().IEDownloadScenes({"Chapter01"}, {}, o.Success(), o.Failure()));
         },
         1,
         0,
         {},
         false},
        {"scenes with entries",
         [](T& t, Outcome& o) {
             RunOnRunner(t.Loader().IEDownloadScenes({"Chapter01", "Worldmap_Final"}, {}, o.Success(), o.Failure()));
         },
         1,
         0,
         {"success_download_asset"},
         true},
        {"one entry",
         [](T& t, Outcome& o) {
             // Called directly rather than through a routine. Its success records no event, while
             // the failing case below does, so the two outcomes aren't tracked alike.
             static AddressableBaseData car{"CarB"};
             t.Loader().DownloadRefAsset(car, o.Success(), o.Failure());
         },
         1,
         0,
         {},
         true},
        {"one entry that fails",
         [](T& t, Outcome& o) {
             // An unknown key still opens the download popup before it fails, and the check in the
             // loop makes sure that the popup is closed again.
             static AddressableBaseData car{"Nope"};
             t.Loader().DownloadRefAsset(car, o.Success(), o.Failure());
         },
         0,
         1,
         {"fall_download_asset"},
         true},
        {"one scene after consent",
         [](T& t, Outcome& o) {
             // The single-scene flow asks first, so the frame and the confirm below are needed for
             // it to go on.
             RunOnRunner(t.Loader().IEDownloadMap("Chapter01", o.Success(), o.Failure()));
             Frames(1);
             ASSERT_NE(t.Question(), nullptr);
             t.Question()->OnConfirmButtonClicked();
         },
         1,
         0,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty cache. Otherwise the content fetched by one case would
        // leave the next with nothing to download.
        std::filesystem::remove_all(cache);
        Open();
        VexorTracking::Instance().ClearRecorded();
        // Created after Open, so messages from opening the store aren't captured, and before the
        // run, so a popup shown at once is.
        LogCapture log;
        Outcome outcome;
        c.run(*this, outcome);
        // Stops on the first report of either kind, since a case may end in success or failure.
        FramesUntil([&] { return outcome.successes + outcome.failures > 0; });
        // Two further frames give a second, unwanted callback the chance to show up in the counts,
        // and let the popup close.
        Frames(2);
        EXPECT_EQ(outcome.successes, c.successes);
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(log.Has(LogLevel::Log, "Show Download"), c.popupShown);
        EXPECT_EQ(Downloading(), nullptr);  // every flow closes the popup
        // The faults are cleared before the store closes, so neither the closing nor the next
        // case's Open meets them.
        faults->Reset();
        Content::Close();
    }
}

TEST_F(AddressableLoaderTest, TheConsentShowsTheMegabytesRoundedHalfToEvenAndClosingItDeclinesOnce) {
    Open();
    struct Case {
        float megabytes;
        const char* shown;
    };
    // An exact half goes to the even neighbour: 2.5 shows "2" and 3.5 shows "4". 0.4 rounds to "0"
    // and still asks.
    for (const Case& c : {Case{0.4f, "0"}, Case{2.5f, "2"}, Case{3.5f, "4"}, Case{2.6f, "3"}}) {
        int declined = 0;
        AddressableLoader::ShowDownloadRequirePopup(c.megabytes, {}, [&] { ++declined; });
        ConfirmPopup* question = Question();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(TextOf(question->messageText), std::string("This content needs a download of ") + c.shown + " MB. Download now?");
        EXPECT_EQ(TextOf(question->txtConfirm), "OK");
        EXPECT_EQ(TextOf(question->txtCancel), "Cancel");
        Settle();
        // The smallest case closes the question by its button and the others by a tap outside it,
        // so both ways of closing are covered.
        if (c.megabytes < 1.0f)
            Tap(question->closeButton->GetGameObject());
        else
            TapOutside();
        // A second tap while the question is going away must not decline again, which is why the
        // count is checked to be exactly 1.
        TapOutside();
        Settle();
        EXPECT_EQ(declined, 1) << c.megabytes;
        EXPECT_EQ(Question(), nullptr);
    }
}

TEST_F(AddressableLoaderTest, AMonitorReportsInsideItsStartWhenDoneAndLogsEachFailedKey) {
    Open();
    // Makes the operation complete within the DownloadAsset call, so the callbacks run before it
    // returns. The captured variables are therefore declared first.
    faults->completeAtOnce = true;
    std::vector<float> progress;
    ContentHandle reported;
    bool succeeded = false;
    AddressableLoader::DownloadAsset(
        "CarA", [&](float p) { progress.push_back(p); },
        [&](ContentHandle h) {
            succeeded = true;
            reported = h;
        },
        {});
    EXPECT_TRUE(succeeded);  // before the call returned
    EXPECT_TRUE(progress.empty());
    // The callback's handle is the one held in CurrHandle. It is released after the callback, so a
    // copy kept by the caller is no longer valid; what is needed from it must be taken inside the
    // callback.
    EXPECT_EQ(reported, AddressableLoader::CurrHandle);
    EXPECT_FALSE(reported.IsValid());  // the monitor released it
    faults->completeAtOnce = false;

    LogCapture log;
    bool failed = false;
    // One bad key fails the whole request, and the log then lists each requested key, including
    // CarB, which does exist.
    AddressableLoader::DownloadManyAssets({"CarB", "Nope"}, {}, {}, [&](ContentHandle) { failed = true; });
    FramesUntil([&] { return failed; });
    ASSERT_TRUE(failed);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
        if (e.text.starts_with("Failing download addressable resoure: ")) lines.push_back(e.text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Failing download addressable resoure: CarB", "Failing download addressable resoure: Nope"}));

    LogCapture mapLog;
    failed = false;
    // The failure callback fires before the call returns, with no frames stepped, and a scene's
    // failure logs no "Failing download" line.
    AddressableLoader::DownloadMap("Nope", {}, {}, [&](ContentHandle) { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(mapLog.Has(LogLevel::Error, "Failing download"));
}

TEST_F(AddressableLoaderTest, AStoppedMonitorNeverCallsBackAndReleasesItsOperation) {
    Open();
    int calls = 0;
    std::vector<float> progress;
    const Engine::RoutineHandle monitor = AddressableLoader::DownloadAsset(
        "CarA", [&](float p) { progress.push_back(p); }, [&](ContentHandle) { ++calls; }, [&](ContentHandle) { ++calls; });
    // The cache name depends on the bundle's name and content, so the expected file is worked out
    // from the same half megabyte of data.
    const std::string shared = CacheName("shared", std::string(kMB / 2, 's'));
    // Waits for the moment when the shared bundle is finished but the car's own is not. Stopping
    // there shows what is kept and what is thrown away.
    FramesUntil([&] { return std::filesystem::exists(cache / shared); });
    ASSERT_TRUE(monitor.IsRunning());
    EXPECT_GT(progress.back(), 0.0f);
    AddressableLoader::StopAddressableCoroutine(monitor);
    EXPECT_EQ(Content::OperationCount(), 0);
    // Enough frames for a late callback to appear if the stopped operation were still running.
    Frames(30);
    EXPECT_EQ(calls, 0);
    // The shared bundle was verified before the stop and stays; the car's part is gone.
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{shared});

    // An instance that arrives in the frame its monitor is stopped is released at once.
    Engine::Templates::Register("CarB", [](Engine::GameObject& root) { root.AddComponent<Vexor::Drivora2::AddressableModel>(); });
    const Engine::RoutineHandle instantiate = AddressableLoader::InstantiateAsset(
        "CarB", nullptr, {}, [&](Engine::GameObject*) { ++calls; }, [&](ContentHandle) { ++calls; });
    // The hook looks for the new instance each frame and stops the monitor as soon as it exists,
    // before success has been reported. That is the narrow case in which nobody has been handed
    // the object, so stopping has to release it.
    const int hook = Engine::Loop::AddFrameHook([&] {
        if (Engine::FindObjectOfType<Vexor::Drivora2::AddressableModel>()) AddressableLoader::StopAddressableCoroutine(instantiate);
    });
    FramesUntil([&] { return !instantiate.IsRunning(); });
    // The hook refers to local variables and must be removed before they go out of scope.
    Engine::Loop::RemoveFrameHook(hook);
    Frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Engine::FindObjectOfType<Vexor::Drivora2::AddressableModel>(), nullptr);
    EXPECT_EQ(Content::OperationCount(), 0);
}

TEST_F(AddressableLoaderTest, AnEntryRefreshesItsFlagAfterItsDownloadReportedAndAFlaggedOneSucceedsAtOnce) {
    Open();
    AddressableBaseData car{"CarB"};
    std::vector<bool> flagAtSuccess;
    Loader().DownloadRefAsset(car, [&] { flagAtSuccess.push_back(car.WasDownloaded()); }, {});
    FramesUntil([&] { return !flagAtSuccess.empty(); });
    // Success is reported before the entry updates its own flag, so a callback can't rely on
    // WasDownloaded yet. The flag turns true in a later frame, which the next wait covers.
    EXPECT_EQ(flagAtSuccess, std::vector<bool>{false});
    FramesUntil([&] { return car.WasDownloaded(); });
    EXPECT_TRUE(car.WasDownloaded());
    EXPECT_FLOAT_EQ(car.GetAssetSize(), 0.0f);

    // Flagged: no popup and no query, even with the cache gone.
    std::filesystem::remove_all(cache);
    LogCapture log;
    Loader().DownloadRefAsset(car, [&] { flagAtSuccess.push_back(true); }, {});
    Loader().LoadRefAsset(car, [&] { flagAtSuccess.push_back(true); }, {});
    // One report from the first download and one from each of the two calls above, with no frame
    // stepped in between.
    EXPECT_EQ(flagAtSuccess.size(), 3u);
    EXPECT_FALSE(log.Has(LogLevel::Log, "Show Download"));

    // A failed query keeps the flags; a size is measured in megabytes (the shared half came with CarB).
    AddressableBaseData unknown{"Nope"}, carA{"CarA"};
    int done = 0;
    // The callback comes once for the whole list, even though the query for "Nope" fails.
    Vexor::Drivora2::UpdateDownloadedStatus({&unknown, &carA}, [&] { ++done; });
    FramesUntil([&] { return done > 0; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(unknown.WasDownloaded());
    EXPECT_FALSE(carA.WasDownloaded());
    // CarA's size leaves out the shared half megabyte already in the cache, so it is the 2
    // megabytes still to fetch.
    EXPECT_FLOAT_EQ(carA.GetAssetSize(), 2.0f);
}

TEST_F(AddressableLoaderTest, LoadsInstancesAndScenesReportThroughTheirMonitors) {
    // The template gives the object an AddressableModel, the component that hands the instance
    // back when it is destroyed further down.
    Engine::Templates::Register("CarA", [](Engine::GameObject& root) { root.AddComponent<Vexor::Drivora2::AddressableModel>(); });
    Engine::Scenes::Register("Chapter01", [](Engine::Scene&) { Engine::GameObject::Create("Track"); });
    Open();
    LogCapture log;

    ContentHandle loaded;
    AddressableLoader::LoadAsset<Engine::GameObject>("CarA", {}, [&](ContentHandle h) { loaded = h; }, {});
    FramesUntil([&] { return loaded.IsValid(); });
    ASSERT_NE(loaded.Asset<Engine::GameObject>(), nullptr);  // the caller takes it and releases it
    AddressableLoader::ReleaseAssetHandle(loaded);

    bool failed = false;
    // A failed load passes its handle to the caller as well, and the caller has to release it just
    // as after a success.
    AddressableLoader::LoadAsset<Engine::GameObject>("Nope", {}, {}, [&](ContentHandle h) {
        failed = true;
        AddressableLoader::ReleaseAssetHandle(h);
    });
    FramesUntil([&] { return failed; });
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failing download addressable resoure: Nope"));

    Engine::GameObject& parent = Engine::GameObject::Create("Garage");
    Engine::GameObject* car = nullptr;
    AddressableLoader::InstantiateAsset(
        "CarA", &parent, {}, [&](Engine::GameObject* o) { car = o; }, {}, "MyCar");
    FramesUntil([&] { return car != nullptr; });
    // The instance takes its name from the template with "(Clone)" added; the "MyCar" argument
    // doesn't change it.
    EXPECT_EQ(car->Name(), "CarA(Clone)");
    EXPECT_EQ(car->Parent(), &parent);
    // Taken while the car is alive, so the drop of exactly one below can be put down to its
    // destruction.
    const int held = Content::OperationCount();
    Engine::Destroy(*car);  // destroyed, not released: its model hands it back
    Frames(1);
    EXPECT_EQ(Content::OperationCount(), held - 1);

    ContentHandle scene;
    AddressableLoader::LoadMap("Chapter01", Engine::LoadMode::Additive, true, {}, [&](ContentHandle h) { scene = h; }, {});
    FramesUntil([&] { return scene.IsValid(); });
    EXPECT_TRUE(log.Has(LogLevel::Log, "LoadSceneMap: Chapter01"));
    EXPECT_NE(Engine::Scenes::GetByName("Chapter01"), nullptr);
    // Releasing the handle also unloads the scene, and does so before the call returns.
    AddressableLoader::ReleaseSceneHandle(scene);
    EXPECT_EQ(Engine::Scenes::GetByName("Chapter01"), nullptr);
}

TEST_F(AddressableLoaderTest, AReleaseThatFailsIsLoggedInRedAndTheCallerCarriesOn) {
    Open();
    Engine::GameObject& stranger = Engine::GameObject::Create("Stranger");
    LogCapture log;
    // The first four calls each fail for their own reason: two empty handles, an object that
    // didn't come from the content store, and a null. None may throw, since the caller has to be
    // able to go on.
    AddressableLoader::ReleaseSceneHandle(ContentHandle());
    AddressableLoader::ReleaseAssetHandle(ContentHandle());
    AddressableLoader::ReleaseInstance(&stranger);
    AddressableLoader::ReleaseInstance(nullptr);
    const ContentHandle size = Content::GetDownloadSize("CarA");
    // Makes the store refuse a handle that is valid, which tests the failure path apart from bad
    // arguments.
    faults->refuseRelease = true;
    AddressableLoader::ReleaseAssetHandle(size);
    faults->refuseRelease = false;
    // The counts follow from the calls above: one empty scene handle; one empty and one refused
    // asset handle; one foreign and one null instance.
    EXPECT_EQ(log.Count(LogLevel::Error, "<color=red>Error while releaseing the scene handle "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "<color=red>Error while releaseing the Asset handle "), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "<color=red>Error while releaseing the Instance "), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "refused the release</color>"));
    // A refused release leaves the handle valid, so it can be released again once the store
    // accepts it, as the last line does.
    EXPECT_TRUE(size.IsValid());
    AddressableLoader::ReleaseAssetHandle(size);
}
