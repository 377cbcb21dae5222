// The result list on "0-0": its rows, the watched record count, the progress and reports per mode
// and result, the race's decision with its championship hooks, and its two buttons.
#include <gtest/gtest.h>

#include "app/account/ports/DailyQuestProgress.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/ports/StoryProgress.h"
#include "core/text/Localization.h"
#include "engine/platform/Log.h"
#include "race/GameHelperUtilities.h"
#include "race/IntroSteps.h"
#include "race/ports/RaceBackend.h"
#include "race/track/RacingTrackMode.h"
#include "tests/race_ui/EndGameFixture.h"

using namespace EndGameRig;

namespace {

/// The backend requests and the quest progress, logged beside the world's calls.
struct RequestLog final : IRaceBackend, IDailyQuests {
    std::vector<std::string>* log = nullptr;
    void WriteLog(const std::string& text) override { log->push_back("writeLog " + text); }
    void updateWeeklyMission(const std::string& missionID, float time) override {
        log->push_back(Engine::Format("updateWeeklyMission {0} {1}", missionID, time));
    }
    void workQuestDaily(const std::string& name, std::int32_t amount) override {
        log->push_back(Engine::Format("workDailyQuest {0}", name));
    }
};

class EndGamePopupTest : public EndGameTest {
protected:
    EndGamePopupTest() {
        requests->log = &world->log;
        ports.Use<IRaceBackend, IDailyQuests>(requests);
    }
    std::shared_ptr<RequestLog> requests = std::make_shared<RequestLog>();
};

}  // namespace

TEST_F(EndGamePopupTest, RowsFollowThePlacesWithTheirSuffixesTimesAndTheLocalRowsState) {
    popup->showEndGamePopup({Record(2, 3, 61.25f), Record(1, 1, 0.0f), Record(3, 11, -1.0f), Record(0, 2, 75.5f), Record(3, 4, 80.0f)},
                            EndGameResult::Tie);
    EXPECT_TRUE(popup->CheckActive());
    const std::vector<Engine::GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    struct Row {
        const char *place, *suffix, *name;
    } expected[] = {{"1", "ST", "car 1"}, {"2", "ND", "car 0"}, {"3", "RD", "car 2"}, {"4", "TH", "car 3"}, {"11", "TH", "car 3"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(RowText(*rows[i], "Rank/txt Stt"), expected[i].place) << i;
        EXPECT_EQ(RowText(*rows[i], "Rank/txt ST"), expected[i].suffix) << i;
        EXPECT_EQ(RowText(*rows[i], "Info/txt Player Name"), expected[i].name) << i;
        EXPECT_TRUE(rows[i]->ActiveSelf());
    }
    EXPECT_EQ(RowText(*rows[0], "Info/txt Result"), "--:--:--") << "a time of 0";
    EXPECT_EQ(RowText(*rows[4], "Info/txt Result"), "--:--:--") << "a car entered without finishing";
    EXPECT_EQ(RowText(*rows[1], "Info/txt Result"), GameHelperUtilities::FormatTime(75.5f));
    EXPECT_EQ(popup->txtTimeResult->GetText(), "--:--:--");
    EXPECT_FALSE(popup->slotRankingPrefabs->ActiveSelf());
    Frames(1);
    EXPECT_EQ(rows[0]->GetComponent<Engine::Animator>()->LastPlayed()->state, "IsMine State");
    EXPECT_EQ(rows[0]->GetComponent<Engine::Animator>()->LastPlayed()->normalizedTime, 1.0f);
    EXPECT_EQ(rows[1]->GetComponent<Engine::Animator>()->LastPlayed()->state, "Enemy State");
    ASSERT_EQ(game->List_TopPlayerData.size(), 5u);
    // A Tie shows rows only: no banner, no progress, no report.
    EXPECT_EQ(popup->txtWin->GetText(), "");
    EXPECT_EQ(popup->txtLose->GetText(), "");
    EXPECT_EQ(popup->anim->LastPlayed(), nullptr);
    EXPECT_TRUE(world->log.empty());
    EXPECT_TRUE(TrackedNames().empty());
}

TEST_F(EndGamePopupTest, ARecordAppendedToThePlayModesListAfterOpeningAddsARow) {
    PlaymodeBase& mode = Mode();
    mode.ResultDatasList = {Record(0, 1, 50.0f), Record(1, 2, 55.0f)};
    popup->ShowWinLose(EndGameResult::Win, mode.ResultDatasList);
    ASSERT_EQ(Rows().size(), 2u);
    mode.ResultDatasList.push_back(Record(2, 3, 60.0f));
    Frames(1);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(RowText(*Rows()[2], "Info/txt Player Name"), "car 2");
    EXPECT_EQ(Rows()[1]->GetComponent<Engine::Animator>()->LastPlayed()->state, "IsMine State");
}

TEST_F(EndGamePopupTest, AStoryLossInTheFirstFiveRacesOfTheFirstChapterSetsTheLobbyAdsFlag) {
    struct Case {
        int chapter, track;
        bool flag;
    } cases[] = {{0, 4, true}, {0, 5, false}, {1, 0, false}};
    for (const Case& c : cases) {
        world->log.clear();
        VexorTracking::Instance().ClearRecorded();
        SaveDataManager::Instance().userData.AdsLobbyData.fsads = false;
        game->ChapterIndex = c.chapter;
        game->RaceTrackIndex = c.track;
        LocalDataManager::Instance().trackingSaveData.sci = c.chapter;
        LocalDataManager::Instance().trackingSaveData.sti = c.track;
        popup->showEndGamePopup({Record(1, 5, 90.0f)}, EndGameResult::Lose);
        EXPECT_EQ(SaveDataManager::Instance().userData.AdsLobbyData.fsads, c.flag) << c.chapter << " " << c.track;
        EXPECT_EQ(world->log, (std::vector<std::string>{Engine::Format("LosingTrack {0} {1} lose_story_mode", c.chapter, c.track),
                                                        Engine::Format("writeLog Lose story C{0} - M{1}", c.chapter, c.track)}));
        EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"fail_level", "level_finish"}));
        EXPECT_EQ(LocalDataManager::Instance().trackingSaveData.sci, -1);
        EXPECT_EQ(LocalDataManager::Instance().trackingSaveData.sti, -1);
        EXPECT_FALSE(game->IsWin);
        EXPECT_EQ(popup->anim->LastPlayed()->state, "LoseGame");
    }
}

TEST_F(EndGamePopupTest, EachModeAppliesItsProgressAndReportsInOrder) {
    world->record = TrackModeConfig{{static_cast<std::int32_t>(RacingTrackMode::Knockout)}, {}, "key_race_3"};
    game->ChapterIndex = 0;
    game->RaceTrackIndex = 2;
    struct Case {
        EModePlay mode;
        EndGameResult result;
        std::vector<std::string> calls;
    } cases[] = {
        {EModePlay::Story,
         EndGameResult::Win,
         {"WinningTrack 0 2 2 win_story_mode 55.5", "writeLog Win story C0 - M2", "workDailyQuest gamemode_winstory",
          "workDailyQuest gamemode_winrace"}},
        {EModePlay::CarTrial,
         EndGameResult::Win,
         {"WinCarTrialMode", "AddExp 0 2 win 2", "writeLog Win Car Trial", "workDailyQuest gamemode_winrace"}},
        {EModePlay::CarTrial, EndGameResult::Lose, {"AddExp 0 2 lose 0", "writeLog Lose Car Trial"}},
        {EModePlay::Multiplay,
         EndGameResult::Win,
         {"writeLog Win Multiplay", "workDailyQuest gamemode_winmultiplayer", "workDailyQuest gamemode_winrace"}},
        {EModePlay::Multiplay, EndGameResult::Lose, {"writeLog Lose Multiplay"}},
        {EModePlay::Shadow, EndGameResult::Win, {"writeLog Win Championship"}},
        {EModePlay::Shadow, EndGameResult::Lose, {"writeLog Lose Championship"}},
        {EModePlay::FreeRoam, EndGameResult::Win, {}},
        {EModePlay::Story, EndGameResult::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::Format("{0} {1}", static_cast<int>(c.mode), static_cast<int>(c.result)));
        world->log.clear();
        VexorTracking::Instance().ClearRecorded();
        game->ModePlay = c.mode;
        popup->btnRetry->GetGameObject().SetActive(true);
        popup->showEndGamePopup({Record(0, 1, 50.0f), Record(1, 2, 55.5f)}, c.result);
        EXPECT_EQ(world->log, c.calls);
        EXPECT_EQ(popup->btnRetry->GetGameObject().ActiveSelf(), c.mode != EModePlay::Multiplay);
    }
    // The story win's reports name the race's configuration and play count.
    game->ModePlay = EModePlay::Story;
    VexorTracking::Instance().ClearRecorded();
    game->startTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    popup->showEndGamePopup({Record(1, 1, 40.0f)}, EndGameResult::Win);
    ASSERT_EQ(TrackedNames(), (std::vector<std::string>{"complete_level", "level_finish"}));
    const TrackedEvent& finish = VexorTracking::Instance().Recorded()[1];
    EXPECT_EQ(finish.parameters, (std::vector<std::pair<std::string, std::string>>{{"level_number", "3"},
                                                                                   {"level_name", "key_race_3"},
                                                                                   {"level_count", "7"},
                                                                                   {"level_random", "false"},
                                                                                   {"level_type", "Knockout"},
                                                                                   {"game_mode", "Story"},
                                                                                   {"result", "win"},
                                                                                   {"time", "0"}}));
    EXPECT_EQ(VexorTracking::Instance().Recorded()[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"level", "3"}, {"chapter", "1"}}));
    EXPECT_TRUE(game->IsWin);
    EXPECT_EQ(popup->txtWin->GetText(), Localization::GetContentOfKey("key_65"));
    EXPECT_EQ(popup->anim->LastPlayed()->state, "WinGame");
}

TEST_F(EndGamePopupTest, TheRacesDecisionSendsTheWeeklyTimeAndFilmsTheLocalCar) {
    game->ChapterIndex = 0;
    game->RaceTrackIndex = 2;
    struct Case {
        EModePlay mode;
        EndGameResult result;
        EndGameResult filmed;
        bool opens;
        std::vector<std::string> calls;
    } cases[] = {
        {EModePlay::Story, EndGameResult::Win, EndGameResult::Win, true, {"updateWeeklyMission 0_2 55.5", "EndGameCinematic.Show 1"}},
        {EModePlay::Story, EndGameResult::Tie, EndGameResult::Lose, true, {"EndGameCinematic.Show 2"}},
        {EModePlay::CarTrial, EndGameResult::None, EndGameResult::Lose, true, {"EndGameCinematic.Show 2"}},
        {EModePlay::Multiplay, EndGameResult::Win, EndGameResult::Win, false, {"EndGameCinematic.Show 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::Format("{0} {1}", static_cast<int>(c.mode), static_cast<int>(c.result)));
        world->log.clear();
        game->ModePlay = c.mode;
        popup->EndgameContainer->SetActive(false);
        popup->btnRetry->GetGameObject().SetActive(true);
        popup->ShowWinLose(c.result, {Record(0, 1, 50.0f), Record(1, 2, 55.5f)});
        ASSERT_GE(world->log.size(), c.calls.size());
        EXPECT_EQ(std::vector<std::string>(world->log.begin(), world->log.begin() + static_cast<long>(c.calls.size())), c.calls);
        EXPECT_EQ(world->cinematics.back(), std::make_pair(c.filmed, cars[1].car));
        EXPECT_EQ(game->Result, c.result);
        EXPECT_EQ(popup->CheckActive(), c.opens);
        EXPECT_EQ(popup->btnRetry->GetGameObject().ActiveSelf(), c.mode != EModePlay::Multiplay);
    }
}

TEST_F(EndGamePopupTest, AChampionshipRaceInstallsItsRewardAndRatingAndStopsTheRecording) {
    game->ModePlay = EModePlay::Shadow;
    MultiChapterReward rewards;
    rewards.chapterID = 1;
    for (int i = 0; i < 3; ++i) rewards.ArrWinRewards.push_back({{{10101, i + 1}}, 10.0f * static_cast<float>(i + 1)});
    rewards.ArrLoseRewards = {{{20001, 9}}, 1.0f};
    world->chapterRewards = rewards;
    world->completeCinematic = false;
    popup->ShowWinLose(EndGameResult::Win, {Record(1, 3, 40.0f)});
    EXPECT_EQ(world->log, (std::vector<std::string>{"StopRecord 3 1", "EndGameCinematic.Show 1"}));
    ASSERT_TRUE(world->clientEndGame && world->trophyEndGame);
    EXPECT_EQ(world->clientEndGame(), std::make_pair(EndGameResult::Win, std::optional(rewards.ArrWinRewards[2])));
    EXPECT_EQ(world->trophyEndGame(), std::make_pair(EndGameResult::Win, 97));
    EXPECT_FALSE(popup->CheckActive()) << "the list waits for the cinematic";

    struct Case {
        EndGameResult result;
        int place;
        EndGameResult returned;
        std::optional<MultiTopReward> reward;
    } cases[] = {{EndGameResult::Win, 1, EndGameResult::Win, rewards.ArrWinRewards[0]},
                 {EndGameResult::Win, 3, EndGameResult::Win, rewards.ArrWinRewards[2]},
                 {EndGameResult::Lose, 5, EndGameResult::Lose, rewards.ArrLoseRewards},
                 {EndGameResult::Tie, 1, EndGameResult::Lose, rewards.ArrLoseRewards}};
    for (const Case& c : cases) EXPECT_EQ(EndGamePopup::ShadowReward(c.result, c.place), std::make_pair(c.returned, c.reward)) << c.place;

    // A winning place past the configured ones gets no reward, with a warning, and no read past the list.
    Engine::LogCapture log;
    EXPECT_EQ(EndGamePopup::ShadowReward(EndGameResult::Win, 4), std::make_pair(EndGameResult::Win, std::optional<MultiTopReward>()));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "no winning reward for place 4"));
    world->chapterRewards.reset();
    EXPECT_EQ(EndGamePopup::ShadowReward(EndGameResult::Lose, 2), std::make_pair(EndGameResult::Lose, std::optional<MultiTopReward>()));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Chapter Reward null data!\n0"));
}

TEST_F(EndGamePopupTest, NextLoadsThePodiumSceneAndRetryRestartsTheRace) {
    struct Progress final : IStoryProgress {
        int asked = 0;
        std::vector<std::int32_t> GetListChapterNeedToLoad(std::int32_t chapter, std::int32_t) override {
            ++asked;
            return {chapter + 1};
        }
    };
    auto progress = ports.Use<IStoryProgress>(std::make_shared<Progress>());
    Vexor::Drivora::GameScenes::Register();
    Engine::GameObject& root = Engine::GameObject::Create("Loader");
    auto& loader = root.AddComponent<Vexor::Drivora::SceneManager>();
    loader.IsPersistent = true;
    Engine::Scenes::KeepAcrossLoads(root);

    popup->showEndGamePopup({Record(1, 1, 40.0f)}, EndGameResult::Win);
    std::vector<std::string> steps;
    IntroduceBoss::Ins().onEntry = [&](const std::string& entry) { steps.push_back(entry); };
    popup->OnCLickBtnNext();
    EXPECT_EQ(steps, std::vector<std::string>{"IntroduceBoss.ShowWinLoseBossDialog"});
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    ASSERT_TRUE(loader.isLoadingScene);
    popup->OnCLickBtnReplay();
    EXPECT_EQ(progress->asked, 0) << "no restart while the podium loads";
    for (int i = 0; i < 600 && loader.isLoadingScene; ++i) Frames(1);
    EXPECT_EQ(Engine::Scenes::Loaded().back()->Name(), EndGamePopup::kPodiumScene);

    // Retry of a fresh list restarts the story race through the race controller.
    ResetEngine();
    ports.Use<IStoryProgress>(progress);
    Engine::GameObject& again = Engine::GameObject::Create("Loader");
    again.AddComponent<Vexor::Drivora::SceneManager>();
    game = &Game(EModePlay::Story);
    Build();
    MakePopup();
    popup->OnCLickBtnReplay();
    EXPECT_EQ(progress->asked, 1);
}
