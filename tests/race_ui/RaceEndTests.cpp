// A whole story race on "0-0" with scripted cars, from the countdown through the finish
// cinematic to the result list's rows, on the game's countdown, result list and cinematic.
#include <gtest/gtest.h>

#include "race_ui/EndGameCinematic.h"
#include "race_ui/StartGUI.h"
#include "tests/race_ui/EndGameFixture.h"

using namespace EndGameRig;

namespace {

class RaceEndTest : public EndGameTest {
protected:
    /// Runs a fresh race of five cars (the player's second, the last one standing still) until
    /// the result list is open; answers its rows as "place suffix name time".
    std::vector<std::string> RunRace() {
        ResetEngine();
        world->log.clear();
        ports.Use<IEndGamePopup>(std::make_shared<EndGamePopupPort>());
        ports.Use<IEndGameCinematic>(std::make_shared<EndGameCinematicPort>());
        ports.Use<IStartGUI>(std::make_shared<StartGUIPort>());
        ports.Use<IStoryRaces, IGameNetPortal, IRecordReplayManager>(world);
        game = &Game(EModePlay::Story);
        Build();
        cars.clear();
        for (int i = 0; i < 5; ++i) cars.push_back(AddCar("Car " + std::to_string(i), 590 - 4 * i, 2, i == 1));
        cars[4].script->step = 0;
        MakePopup();
        Engine::GameObject::Create("EndGameCinematic").AddComponent<EndGameCinematic>();
        StartGUI::Build(Engine::GameObject::Create("Canvas"));
        std::vector<std::string> rows;
        // One physics step a frame until the race is decided, so that no car jumps a trigger between
        // steps; then frames of 1/60 s of real time, which the cinematic's cuts count.
        if (!StepsUntil([this] { return scene.controller->StateGame == IngameController::stateGame::End; }, 6000)) return rows;
        for (int i = 0; i < 30000 && !popup->CheckActive(); ++i) Engine::Loop::Advance(1, 1.0 / 60.0);
        if (!popup->CheckActive()) return rows;
        for (Engine::GameObject* row : Rows())
            rows.push_back(RowText(*row, "Rank/txt Stt") + " " + RowText(*row, "Rank/txt ST") + " " +
                           RowText(*row, "Info/txt Player Name") + " " + RowText(*row, "Info/txt Result"));
        return rows;
    }
};

}  // namespace

TEST_F(RaceEndTest, ARaceRunTwiceFromTheCountdownToTheRowsGivesTheSameRows) {
    const std::vector<std::string> first = RunRace();
    ASSERT_EQ(first.size(), 5u) << "the result list opened with every car";
    EXPECT_EQ(first[0].rfind("1 ST Car 0 ", 0), 0u) << first[0];
    EXPECT_EQ(first[1].rfind("2 ND Car 1 ", 0), 0u) << first[1];
    EXPECT_EQ(first[4], "5 TH Car 4 --:--:--");
    EXPECT_EQ(Rows()[1]->GetComponent<Engine::Animator>()->LastPlayed()->state, "IsMine State");
    ASSERT_FALSE(world->log.empty());
    EXPECT_EQ(world->log.front().rfind("WinningTrack 0 0 2 win_story_mode ", 0), 0u) << world->log.front();
    const std::vector<std::string> second = RunRace();
    EXPECT_EQ(second, first);
}
