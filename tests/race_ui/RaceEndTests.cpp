// A whole story race on "0-0" as the game spawns it, three laps of seven bots and the player's car on
// the bot driver among the traffic, from the countdown through the finish cinematic to the result
// list's rows, on the game's countdown, result list and cinematic.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/ContentStore.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/StartGUI.h"
#include "tests/race/scene/SpawnRig.h"
#include "tests/race_ui/EndGameFixture.h"
#include "tests/support/PortDoubles.h"

using namespace EndGameRig;

namespace {

/// The race's seed, and the stats (other than handling) of every car.
constexpr int kSeed = 1;
constexpr float kStat = 0.15f;

struct RaceRun {
    /// The rows as "place suffix name time".
    std::vector<std::string> rows;
    std::string mine;                   // the animator state of the local player's row
    std::vector<std::uint64_t> hashes;  // the physics world after every frame
    std::vector<std::string> story;     // the story progress calls
    double seconds = 0.0;               // game time at the rows
};

class RaceEndTest : public RaceRig::SpawnTest {
protected:
    ~RaceEndTest() override { Vexor::Utilities::GUIManager::CleanGUIManager(); }

    /// Spawns a fresh race from the seed and runs it until the result list is open.
    RaceRun RunRace() {
        ResetAll();
        Vexor::Utilities::GUIManager::CleanGUIManager();
        Engine::Content::Open(Engine::DefaultContentStoreDef());  // the traffic models come through the store
        Engine::Random::InitState(kSeed);
        world->log.clear();
        ports.Use<IEndGamePopup>(std::make_shared<EndGamePopupPort>());
        ports.Use<IEndGameCinematic>(std::make_shared<EndGameCinematicPort>());
        ports.Use<IStartGUI>(std::make_shared<StartGUIPort>());
        ports.Use<IStoryRaces, IGameNetPortal, IRecordReplayManager>(world);
        StoryGame(7, RacingTrackMode::Normal, 0, kStat);
        for (const auto& car : catalogue.List_CarsConfig)
            for (Vexor::Drivora::CarStatsConfig& s : car->CarsConfig.List_StatsConfig)
                if (s.statsType != Vexor::Drivora::EStats::Handling) s.value = kStat;
        EndGamePopup& popup = MakeResultPopup();
        Engine::GameObject::Create("EndGameCinematic").AddComponent<EndGameCinematic>();
        StartGUI::Build(Engine::GameObject::Create("Canvas"));
        RaceRun run;
        const Engine::SignalKey hook = Engine::Loop::AddFrameHook([&run] { run.hashes.push_back(Engine::Physics::World().StateHash()); });
        Build();
        // One physics step a frame until the race is decided; then frames of 1/60 s, which the
        // cinematic's cuts count on real time.
        const float step = Engine::Time::FixedDeltaTime();
        for (int i = 0; i < 30000 && scene.controller->StateGame != IngameController::stateGame::End; ++i) {
            if (PlayerBehaviour* me = scene.controller->MyPlayer.Get()) me->isBot = true;  // the player's car on the bot driver
            Engine::Loop::Advance(1, step);
        }
        for (int i = 0; i < 30000 && !popup.CheckActive(); ++i) Engine::Loop::Advance(1, 1.0 / 60.0);
        Engine::Loop::RemoveFrameHook(hook);
        run.seconds = Engine::Time::TimeSinceLevelLoad();
        run.story = world->log;
        if (!popup.CheckActive()) return run;
        for (Engine::GameObject* row : ResultRows(popup)) {
            run.rows.push_back(RowText(*row, "Rank/txt Stt") + " " + RowText(*row, "Rank/txt ST") + " " +
                               RowText(*row, "Info/txt Player Name") + " " + RowText(*row, "Info/txt Result"));
            const Engine::Animator* anim = row->GetComponent<Engine::Animator>();
            if (anim && anim->LastPlayed() && anim->LastPlayed()->state == "IsMine State") run.mine = run.rows.back();
        }
        return run;
    }

    std::shared_ptr<EndGameWorld> world = std::make_shared<EndGameWorld>();
    Engine::Testing::PortDoubles ports;
};

}  // namespace

TEST_F(RaceEndTest, ASpawnedRaceRunTwiceFromTheCountdownToTheRowsGivesTheSameRows) {
    const RaceRun first = RunRace();
    ASSERT_EQ(first.rows.size(), 8u) << "the result list opened with every car after " << first.seconds << " s";
    const char* suffixes[] = {"ST", "ND", "RD", "TH", "TH", "TH", "TH", "TH"};
    const auto finished = [](const std::string& row) { return row.find("--:--:--") == std::string::npos; };
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        EXPECT_EQ(first.rows[i].rfind(std::to_string(i + 1) + " " + suffixes[i] + " ", 0), 0u) << first.rows[i];
        if (i > 0 && finished(first.rows[i])) EXPECT_TRUE(finished(first.rows[i - 1])) << "the finishers come first: " << first.rows[i];
    }
    EXPECT_TRUE(finished(first.rows.front()));
    ASSERT_FALSE(first.mine.empty()) << "the local player's row is marked";
    EXPECT_TRUE(finished(first.mine)) << "the race ends with the local player's finish: " << first.mine;
    ASSERT_FALSE(first.story.empty());
    EXPECT_TRUE(first.story.front().rfind("WinningTrack 0 0 ", 0) == 0 || first.story.front().rfind("LosingTrack 0 0 ", 0) == 0)
        << first.story.front();

    const RaceRun second = RunRace();
    EXPECT_EQ(second.rows, first.rows);
    EXPECT_EQ(second.mine, first.mine);
    EXPECT_EQ(second.story, first.story);
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (std::size_t i = 0; i < first.hashes.size(); ++i) ASSERT_EQ(second.hashes[i], first.hashes[i]) << "frame " << i;
}
