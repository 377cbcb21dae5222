// Track loading and the cars' progress on "0-0": the refresh phases of the nearest-node tracker,
// race progress, the loader's fallbacks, walls and boss locations.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "race/PlayModeNormal.h"
#include "race/track/Finish.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;
using Engine::LogLevel;

namespace {

// Builds race scenes and checks the loaded track, the cars' distances to its end and the map
// controller's answers on the live objects. Seeds, game parameters and story data are set before
// the scene is built, because building is what loads the track. Distances and deferred destruction
// show only after stepped frames, so Steps stands between such an action and its check. A test
// that needs a second scene resets the engine first, and expected errors are caught by a log
// capture opened before the call that logs them.
class TrackLoadingTest : public RaceTest {};

/// A seed after which the random source's first draw from 0..9 is `phase`.
int SeedForPhase(int phase) {
    // The search leaves the generator one draw past the seed it found, so the caller has to seed
    // again with the result. Without a match the test is marked as failed but goes on with seed 0.
    for (int seed = 0; seed < 10000; ++seed) {
        Engine::Random::InitState(seed);
        if (Engine::Random::Range(0, CarNavCalculate::kRefreshFrames) == phase) return seed;
    }
    ADD_FAILURE() << "no seed for phase " << phase;
    return 0;
}

}  // namespace

TEST_F(TrackLoadingTest, TheNearestNodeRefreshesOnItsFirstFrameThenEveryTenthFromItsPhase) {
    struct Case {
        int phase;
        std::vector<int> frames;
    };
    Build();
    // After frame 0 the refreshes fall where phase plus frame is a multiple of ten: phase 3 gives
    // 3 + 7 = 10 and 3 + 17 = 20.
    for (const Case& c : {Case{0, {0, 10, 20}}, Case{3, {0, 7, 17}}, Case{9, {0, 1, 11}}}) {
        // Seeded directly before the car is added: another draw in between would take the
        // tracker's phase.
        Engine::Random::InitState(SeedForPhase(c.phase));
        Car car = AddCar("Car " + std::to_string(c.phase), 5, 1);
        car.script->onlyWhileRunning = false;
        std::vector<int> refreshed;
        float last = car.nav->LengthToEndPos;
        for (int frame = 0; frame < 21; ++frame) {
            Steps(1);
            // A refresh is seen only through a changed distance, so the car has to keep moving;
            // one that stood still would seem never to refresh.
            if (car.nav->LengthToEndPos != last) refreshed.push_back(frame);
            last = car.nav->LengthToEndPos;
        }
        EXPECT_EQ(refreshed, c.frames) << "phase " << c.phase;
        Engine::Destroy(*car.obj);
        Steps(1);
    }
}

TEST_F(TrackLoadingTest, ProgressCountsTheLapsAndTheDistanceDriven) {
    Build();
    EXPECT_NEAR(track->Length(), 1814.234f, 0.001f);
    Car after = AddCar("After the line", 1, 0, true);
    Car grid = AddCar("On the grid", 590, 0);
    Steps(2);
    // Stops the test before the list is indexed below.
    ASSERT_EQ(Mode().CarDataList.size(), 2u);
    EXPECT_NEAR(after.nav->LengthToEndPos, 1812.234f, 0.001f);
    EXPECT_NEAR(grid.nav->LengthToEndPos, 7.0f, 0.001f);
    Mode().CarDataList[0]->Circuit = 1;
    // One full lap plus the part driven since the line: 1814.234 + (1814.234 - 1812.234) =
    // 1816.234.
    EXPECT_NEAR(*scene.controller->Progress(*after.driver), 1816.234f, 0.01f);
    // Still on lap 0, so only the driven part counts: 1814.234 - 7 = 1807.234.
    EXPECT_NEAR(*scene.controller->Progress(*grid.driver), 1807.234f, 0.01f);
}

TEST_F(TrackLoadingTest, WithoutRaceParametersOrWithNegativeIndicesTheFirstTrackLoads) {
    // The values only choose the set-up: -1 builds without any game parameters, 99 builds a story
    // game whose chapter index is -1.
    for (int chapter : {-1, 99}) {
        if (chapter == 99) {
            ResetEngine();
            GameManager& game = Game(EModePlay::Story);
            game.ChapterIndex = -1;
        }
        Build();
        EXPECT_EQ(track->ID, "0-0");
        EXPECT_EQ(scene.map->TrackPrefab, "Tracks/C1/Track 0-0");
    }
}

TEST_F(TrackLoadingTest, AMissingTemplateIsLoggedAndTheFirstTrackLoadsInstead) {
    GameManager& game = Game(EModePlay::Story);
    game.ChapterIndex = 4;
    game.RaceTrackIndex = 2;
    Engine::LogCapture log;
    Build();
    // The folder counts chapters from one and the track name from zero, so chapter index 4 with
    // race index 2 gives "C5" and "4-2".
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tracks/C5/Track 4-2"));
    EXPECT_EQ(track->ID, "0-0");
}

TEST_F(TrackLoadingTest, TheStoryConfigurationReachesTheTrackAndItsAbsenceIsAWarning) {
    Game(EModePlay::Story).RaceTrackIndex = 1;
    story->configured = TrackModeConfig{{static_cast<int>(RacingTrackMode::Boss)}, {7}, "Race two"};
    Build();
    EXPECT_EQ(track->ID, "0-1");
    ASSERT_TRUE(track->TrackModeConfig);
    EXPECT_EQ(track->TrackModeConfig->RaceName, "Race two");

    ResetEngine();
    story->configured.reset();
    Engine::LogCapture log;
    Build();
    EXPECT_FALSE(track->TrackModeConfig);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no story configuration"));
}

TEST_F(TrackLoadingTest, ATrackIdThatIsNotTwoNumbersReadsAsChapterZeroButNotAsTheFirstRace) {
    Game(EModePlay::Story);
    Build();
    EXPECT_TRUE(scene.controller->IsFirstChapterAndTrack());
    track->ID = "first";
    Engine::LogCapture log;
    EXPECT_FALSE(scene.controller->IsFirstChapterAndTrack());
    // The unreadable id falls back to the same pair that "0-0" gives, so the first-race check
    // cannot rest on the pair alone.
    EXPECT_EQ(track->GetChapterAndTrackIndex(), (std::pair<int, int>{0, 0}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "first"));
}

TEST_F(TrackLoadingTest, ASecondControllerDestroysItselfAndLoadsNothing) {
    Build();
    const int tracks = static_cast<int>(Engine::FindObjectsOfType<TrackInfor>().size());
    MapController& second = Engine::GameObject::Create("Second").AddComponent<MapController>();
    // The reference turns false once its object is destroyed, which lets the test ask about the
    // controller after it has gone.
    const Engine::Ref<MapController> secondRef(second);
    Steps(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(MapController::Instance(), scene.map);
    EXPECT_EQ(static_cast<int>(Engine::FindObjectsOfType<TrackInfor>().size()), tracks);
    // Destroying the controller takes its track along.
    const Engine::Ref<TrackInfor> trackRef(track);
    Engine::Destroy(scene.map->GetGameObject());
    Steps(1);
    EXPECT_FALSE(trackRef);
}

TEST_F(TrackLoadingTest, FreeRoamGetsTheWallsOfTheFirstOpenChapterAndNeedsNoTraffic) {
    struct Walls final : IStoryRaces {
        int GetCurrentChapterIndex() override { return 1; }
        std::optional<std::vector<BlockLinePoint>> ChapterBlockLines(int chapter) override {
            if (chapter != 1) return std::nullopt;
            return std::vector<BlockLinePoint>{{{10, 0, 5}, {0, 90, 0}}, {{20, 0, 5}, {0, 0, 0}}};
        }
    };
    // Has to be installed before the scene is built, so that the map finds an open chapter with
    // two wall points.
    IStoryRaces::Install(std::make_shared<Walls>());
    Engine::Templates::Register("Test/Wall", [](Engine::GameObject& root) { root.AddComponent<ChapterCollision>(); });
    Game(EModePlay::FreeRoam);
    scene = BuildRaceScene();
    // The scene's map loaded before its wall template was set: no wall, and a logged error.
    EXPECT_TRUE(Engine::FindObjectsOfType<ChapterCollision>().empty());
    scene.map->BlockLine = "Test/Wall";
    scene.map->SpawnWallBlockChapter();
    const std::vector<ChapterCollision*> walls = Engine::FindObjectsOfType<ChapterCollision>();
    ASSERT_EQ(walls.size(), 2u);
    ASSERT_NE(walls[0]->GetGameObject().Parent(), nullptr);
    EXPECT_EQ(walls[0]->GetGameObject().Parent()->Name(), "BlockLines");
    EXPECT_EQ(walls[0]->GetGameObject().Position(), Engine::Vector3(10, 0, 5));
    EXPECT_NEAR(walls[0]->GetGameObject().EulerAngles().y, 90.0f, 0.01f);
    // True although this test never waits for a traffic car: free roam does not hold the start
    // back for them.
    EXPECT_TRUE(scene.map->IsSpawnedAllNPC());

    ResetEngine();
    Build();
    // Whether the traffic is out already depends on the car templates an earlier test in this
    // process may have registered: ask for one car more than there is.
    scene.map->npcCount = static_cast<int>(scene.map->CarNPCList().size()) + 1;
    EXPECT_FALSE(scene.map->IsSpawnedAllNPC()) << "a race waits for its traffic";
}

TEST_F(TrackLoadingTest, BossLocationsAreTheChildrenInChapterOrder) {
    Build();
    Engine::LogCapture log;
    EXPECT_EQ(scene.map->GetBossCinematicLocation(0), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "boss location config null!!"));
    Engine::GameObject& locations = Engine::GameObject::Create("Boss locations");
    locations.CreateChild("Chapter 0");
    locations.CreateChild("Chapter 1");
    scene.map->bossLocation = Engine::Ref<Engine::GameObject>(locations);
    EXPECT_EQ(scene.map->GetBossCinematicLocation(1)->Name(), "Chapter 1");
    // Two children make 0 and 1 the valid indices; 2 is past the end and gives null.
    EXPECT_EQ(scene.map->GetBossCinematicLocation(2), nullptr);
    EXPECT_EQ(scene.map->GetBossCinematicLocationCurrentChapter()->Name(), "Chapter 0");
}

TEST_F(TrackLoadingTest, ShowHideFinishSwitchesTheFinishMarker) {
    Build();
    Finish* finish = track->FinishObject->GetComponentInChildren<Finish>(true);
    ASSERT_NE(finish, nullptr);
    // Hidden first, so that the call with true has a change to make.
    track->ShowHideFinish(false);
    EXPECT_FALSE(finish->GetGameObject().ActiveSelf());
    track->ShowHideFinish(true);
    EXPECT_TRUE(finish->GetGameObject().ActiveSelf());
}
