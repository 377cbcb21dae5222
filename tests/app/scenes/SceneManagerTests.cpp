/*
 * Tests the scene manager's three ways in, a single scene, free roam and story mode, and the rules
 * that keep them apart. One flag marks a running load and turns further ones away unless they are
 * forced. A world load collects a content handle for each fetched scene and holds them until the
 * next accepted change, or gives them back if any part fails. The tests start a load, advance
 * frames until an action has run, and then compare scenes, handles, the popup, the bar and the
 * sound volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tests/app/scenes/SceneFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora::SceneManager;
using Vexor::Drivora2::AddressableBaseData;
using Vexor::Drivora2::StoryTrackMode;

using SceneManagerTest = SceneTest;
using Names = std::vector<std::string>;

// The chapter index counts from 0: index 0 loads Chapter01, index 2 loads Chapter01 to Chapter03.
TEST_F(SceneManagerTest, FreeRoamLoadsTheWorldAndEveryChapterUpToTheCurrentOne) {
    struct Case {
        std::int32_t currentChapter;
        Names scenes;
    };
    for (const Case& c : {Case{0, {"Worldmap_Final", "Worldmap_Final_Logic", "Chapter01"}},
                          Case{2, {"Worldmap_Final", "Worldmap_Final_Logic", "Chapter01", "Chapter02", "Chapter03"}}}) {
        hooks->currentChapter = c.currentChapter;
        int succeeded = 0;
        bool loadingInSuccess = false;
        manager->LoadFreeRoam(false, [&] {
            ++succeeded;
            loadingInSuccess = manager->isLoadingScene;
        });
        EXPECT_TRUE(manager->isLoadingScene);
        EXPECT_TRUE(popup->Showed());
        ASSERT_TRUE(RunUntil([&] { return succeeded > 0; })) << c.currentChapter;
        // The flag is cleared only after the success action returns, so it needs a moment before
        // the check for false.
        Engine::Loop::Advance(2);
        EXPECT_EQ(succeeded, 1);
        EXPECT_TRUE(loadingInSuccess) << "the flag clears after the success action";
        EXPECT_FALSE(manager->isLoadingScene);
        Names loaded = LoadedScenes();
        // The first two places are left unsorted because the world map and its logic scene must
        // come first, in that order.
        std::sort(loaded.begin() + 2, loaded.end());  // chapters come in in any order
        EXPECT_EQ(loaded, c.scenes) << c.currentChapter;
        // Three scenes give two handles and five give four.
        EXPECT_EQ(manager->Lst_CurrSceneAssets.size(), c.scenes.size() - 1) << "the logic scene is built in";
        EXPECT_FLOAT_EQ(manager->Progress(), 1.0f);
        EXPECT_TRUE(popup->Showed()) << "the race scene hides it";
        EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f) << "the race raises it again";
        EXPECT_GE(hooks->removedReferences, 1);
    }
}

// Nine tenths of the bar belong to the loading itself and the last step to its completion, so even
// with no chapter to load the bar stops at 0.9 before it is full.
TEST_F(SceneManagerTest, AnEmptyStoryListCompletesRightAfterTheWorldMapAtNineTenthsThenFull) {
    bool succeeded = false;
    manager->LoadStoryMode({}, false, true, [&] { succeeded = true; });
    ASSERT_TRUE(RunUntil([&] { return succeeded; }));
    Engine::Loop::Advance(5);
    ASSERT_GE(bar.size(), 2u);
    EXPECT_FLOAT_EQ(bar[bar.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    // Leaves out the last value, the only one allowed above 0.9; the small margin absorbs float
    // rounding.
    for (std::size_t i = 0; i + 1 < bar.size(); ++i) EXPECT_LE(bar[i], 0.9f + 1e-6f) << i;
    EXPECT_FALSE(popup->Showed()) << "auto-hide";
    EXPECT_EQ(LoadedScenes(), (Names{"Worldmap_Final", "Worldmap_Final_Logic"}));
}

TEST_F(SceneManagerTest, ABuiltInSceneLoadsThroughTheLoadingSceneAndEndsBeforeItsCompletion) {
    Names entered;
    // Records scenes as they come in, because the loading scene in between is gone by the time the
    // load is done.
    Engine::Scenes::AddLoadedListener([&](Engine::Scene& scene, Engine::LoadMode) { entered.push_back(scene.Name()); });
    LogCapture log;
    bool done = false, loadingInDone = true;
    manager->LoadScene("Garage", true, [&] {
        done = true;
        loadingInDone = manager->isLoadingScene;
    });
    EXPECT_TRUE(log.Has(LogLevel::Log, "Release last scenes"));
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(entered, (Names{"Loading-Scene", "Garage"}));
    // Unlike a world load, a single scene clears the flag before its completion runs, which is
    // what lets a completion start the next load.
    EXPECT_FALSE(loadingInDone);
    EXPECT_FALSE(popup->Showed());
    EXPECT_FLOAT_EQ(manager->Progress(), 1.0f);
    EXPECT_EQ(hooks->removedReferences, 1);
    // The overload taking a build index is not a way to load: it throws during the call.
    EXPECT_THROW(manager->LoadScene(3), std::logic_error);
}

TEST_F(SceneManagerTest, ASecondLoadIsRefusedUnlessForcedWhichRunsBesideTheFirst) {
    int garage = 0, refused = 0, podium = 0;
    manager->LoadScene("Garage", false, [&] { ++garage; });
    Engine::Loop::Advance(1);
    manager->LoadScene(
        "RestartGame", false, [] { FAIL() << "refused loads do not run"; }, [&] { ++refused; });
    // The refusal is reported inside the call, before another frame runs. The refused world load
    // below differs in that it runs neither of its actions.
    EXPECT_EQ(refused, 1);
    manager->LoadFreeRoam(
        false, [] { FAIL() << "a refused world load calls nothing"; }, [] { FAIL(); });
    // The last argument forces the load past the flag. It does not cancel the garage load, so both
    // completions are expected.
    manager->LoadScene(
        "EndGameStage-Scene", false, [&] { ++podium; }, {}, true);
    ASSERT_TRUE(RunUntil([&] { return garage + podium == 2; }));
    Engine::Loop::Advance(10);
    EXPECT_EQ(garage, 1);
    EXPECT_EQ(podium, 1);
    EXPECT_FALSE(manager->isLoadingScene);
    EXPECT_EQ(Engine::Scenes::GetByName("RestartGame"), nullptr);
}

// A world load's success action still runs under the loading flag, so a load started from there is
// turned away. The refusal has to come before any release, or the world just loaded would lose its
// handles.
TEST_F(SceneManagerTest, ALoadFromAWorldLoadsSuccessIsRefusedAndReleasesNothing) {
    int refused = 0;
    manager->LoadFreeRoam(false, [&] {
        manager->LoadScene(
            "Garage", true, [] { FAIL() << "refused"; }, [&] { ++refused; });
        manager->LoadFreeRoam(false, [] { FAIL() << "dropped"; });
    });
    ASSERT_TRUE(RunUntil([&] { return refused > 0; }));
    Engine::Loop::Advance(5);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(LoadedScenes(), (Names{"Worldmap_Final", "Worldmap_Final_Logic", "Chapter01"}));
    // One handle for the world map and one for Chapter01.
    ASSERT_EQ(manager->Lst_CurrSceneAssets.size(), 2u);
    for (const Engine::ContentHandle& handle : manager->Lst_CurrSceneAssets) EXPECT_TRUE(handle.IsValid());

    // The next accepted change releases the world.
    bool garage = false;
    manager->LoadScene("Garage", true, [&] { garage = true; });
    ASSERT_TRUE(RunUntil([&] { return garage; }));
    EXPECT_TRUE(manager->Lst_CurrSceneAssets.empty());
    EXPECT_EQ(LoadedScenes(), Names{"Garage"});
    // Once the built-in garage has replaced the world, no content operation may remain open.
    EXPECT_EQ(Engine::Content::OperationCount(), 0);
}

// The counterpart to the refused load from a world's success: here the flag is already down, so
// the inner load goes through.
TEST_F(SceneManagerTest, ALoadFromALoadScenesCompletionIsAccepted) {
    bool restarted = false;
    manager->LoadScene("Garage", false, [&] { manager->LoadScene("RestartGame", true, [&] { restarted = true; }); });
    ASSERT_TRUE(RunUntil([&] { return restarted; }));
    EXPECT_EQ(LoadedScenes(), Names{"RestartGame"});
}

TEST_F(SceneManagerTest, ADelayOfZeroStartsAfterOneFrameEndAndAPositiveDelayWaitsItsTime) {
    for (const float delay : {0.0f, 0.5f}) {
        manager->DelayTime = delay;
        Names entered;
        const Engine::SignalKey key =
            Engine::Scenes::AddLoadedListener([&](Engine::Scene& s, Engine::LoadMode) { entered.push_back(s.Name()); });
        bool done = false;
        manager->LoadScene("Garage", true, [&] { done = true; });
        // Turns the delay into frames of 1/60 s: 0 gives none and 0.5 gives 30, after which no
        // scene may have come in yet.
        Engine::Loop::Advance(static_cast<int>(delay * 60.0f));
        EXPECT_TRUE(entered.empty()) << delay;
        Engine::Loop::Advance(4);  // an asynchronous load takes three frames to 0.9 and one more
        EXPECT_EQ(entered, Names{"Loading-Scene"}) << delay;
        ASSERT_TRUE(RunUntil([&] { return done; }));
        // The listener refers to a list that ends with this pass, so it has to be removed before
        // the next one.
        Engine::Scenes::RemoveLoadedListener(key);
    }
}

TEST_F(SceneManagerTest, AFailedWorldOrChapterLoadEndsTheLoadOnceAndLeavesTheLoaderReady) {
    struct Case {
        const char* name;
        std::vector<std::string> failing;
    };
    for (const Case& c :
         {Case{"world map", {"world"}}, Case{"one chapter", {"chapter02"}}, Case{"two chapters", {"chapter02", "chapter03"}}}) {
        // Bundles cached by an earlier pass would not be fetched again and the planned failure
        // would not occur, so each pass starts with an empty cache and a reopened store.
        Engine::Content::Close();
        faults->Reset();
        std::filesystem::remove_all(cache);
        OpenFolder(1000);
        FailFetchOf(c.failing);
        // Loading mutes the sound and a failure must bring back the level from before, so each
        // pass sets a known one.
        Engine::AudioListener::SetVolume(0.7f);
        hooks->currentChapter = 2;
        int failed = 0;
        bool loadingInFail = true;
        manager->LoadFreeRoam(
            false, [] { FAIL() << "no success"; },
            [&] {
                ++failed;
                loadingInFail = manager->isLoadingScene;
            });
        ASSERT_TRUE(RunUntil([&] { return failed > 0; })) << c.name;
        // With two failing chapters the second failure arrives while the first is being handled or
        // later; the extra second shows that it is not reported again.
        Engine::Loop::Advance(60);
        EXPECT_EQ(failed, 1) << c.name;
        EXPECT_FALSE(loadingInFail) << c.name;
        EXPECT_FALSE(manager->isLoadingScene) << c.name;
        EXPECT_FALSE(popup->Showed()) << c.name;
        EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.7f) << c.name;
        EXPECT_TRUE(manager->Lst_CurrSceneAssets.empty()) << c.name;
        EXPECT_EQ(Engine::Content::OperationCount(), 0) << c.name;
        // Parts that did load, such as the world map when a chapter fails, must be unloaded too.
        for (const char* scene : {"Worldmap_Final", "Chapter01", "Chapter02", "Chapter03"})
            EXPECT_EQ(Engine::Scenes::GetByName(scene), nullptr) << c.name << " " << scene;

        faults->Reset();
        bool garage = false;
        // A following load is accepted and completes, so the failure left neither the flag nor a
        // half-finished operation behind.
        manager->LoadScene("Garage", true, [&] { garage = true; });
        EXPECT_TRUE(RunUntil([&] { return garage; })) << c.name;
    }
}

TEST_F(SceneManagerTest, AnUnknownSceneEndsTheLoadAsAFailure) {
    LogCapture log;
    bool failed = false;
    manager->LoadScene(
        "Nowhere", true, [] { FAIL(); }, [&] { failed = true; });
    // The failure is reported like that of a failed fetch: the action runs, the flag drops and the
    // popup closes.
    ASSERT_TRUE(RunUntil([&] { return failed; }));
    EXPECT_FALSE(manager->isLoadingScene);
    EXPECT_FALSE(popup->Showed());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneManagerTest, AStoryTrackFetchesTheCarsOfItsTierNotYetDownloadedAndABossCarOnce) {
    hooks->cars[1].AssetRef = "CarA";
    hooks->cars[2].AssetRef = "CarB";
    hooks->tiers = {{1, 0}, {2, 0}};
    // Both cars share tier 0 and the first is already present, so the tier alone asks for CarB.
    hooks->cars[1]._wasDownloaded = true;
    struct Case {
        const char* name;
        bool boss;
        std::optional<std::int64_t> bossId;
        std::vector<std::string> assets;
    };
    // A boss id counts only on a boss track, as the first row shows. The boss car is added even
    // when it is marked as downloaded, giving CarB then CarA, but a boss already in the list is
    // not added twice.
    for (const Case& c : {Case{"plain track", false, 1, {"CarB"}}, Case{"boss downloaded", true, 1, {"CarB", "CarA"}},
                          Case{"boss already listed", true, 2, {"CarB"}}, Case{"no boss configured", true, std::nullopt, {"CarB"}}}) {
        hooks->track = StoryTrackMode{0, c.boss};
        hooks->bossCarId = c.bossId;
        std::vector<std::string> assets;
        for (const AddressableBaseData* car : SceneManager::ListStoryDownloads(0, 0).assets) assets.push_back(car->AssetRef);
        EXPECT_EQ(assets, c.assets) << c.name;
    }
    hooks->track.reset();
    EXPECT_TRUE(SceneManager::ListStoryDownloads(0, 0).assets.empty()) << "no track record";

    hooks->additiveChapters = {1, 3};
    const Vexor::Drivora::StoryDownloads needs = SceneManager::ListStoryDownloads(1, 0);
    // Index 1 becomes chapter 2 and stands first, followed by the extras 1 and 3; the scene names
    // pad the numbers to two digits.
    EXPECT_EQ(needs.chapters, (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(needs.scenes, (Names{"Chapter02", "Chapter01", "Chapter03"}));
}

TEST_F(SceneManagerTest, DownloadThenLoadFetchesTheTrackThenLoadsItsWorldOrReportsTheFailedDownload) {
    hooks->cars[2].AssetRef = "CarB";
    hooks->tiers = {{2, 1}};
    hooks->track = StoryTrackMode{1, false};
    // Together with index 1 this makes the story load Chapter02 and Chapter03 on top of the world
    // map.
    hooks->additiveChapters = {3};
    bool succeeded = false;
    manager->DownloadThenLoadStoryMode(1, 0, false, [&] { succeeded = true; });
    ASSERT_TRUE(RunUntil([&] { return succeeded; }));
    // The fetch marks the car itself, which a later list for the same tier would then leave out.
    EXPECT_TRUE(hooks->cars[2].WasDownloaded());
    Engine::Loop::Advance(2);
    Names loaded = LoadedScenes();
    std::sort(loaded.begin() + 2, loaded.end());
    EXPECT_EQ(loaded, (Names{"Worldmap_Final", "Worldmap_Final_Logic", "Chapter02", "Chapter03"}));

    faults->Reset();
    // Empties the cache so that Chapter01 has to be fetched and can fail.
    std::filesystem::remove_all(cache);
    Engine::Content::Close();
    OpenFolder(1000);
    FailFetchOf({"chapter01"});
    bool failed = false;
    manager->DownloadThenLoadStoryMode(
        0, 0, false, [] { FAIL(); }, [&] { failed = true; });
    ASSERT_TRUE(RunUntil([&] { return failed; }));
    // The failed download ends the attempt before the world load, and the manager must be free for
    // another.
    EXPECT_FALSE(manager->isLoadingScene);
}
