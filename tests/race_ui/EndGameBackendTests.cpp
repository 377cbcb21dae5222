// The race end's own requests on the fake backend (the npm socket.io peer), through the game's
// backend façades: for each mode and result, from the race's decision to the open result list.
#include <gtest/gtest.h>

#include "backend/bridges/WSDailyQuests.h"
#include "engine/content/Resources.h"
#include "engine/platform/Format.h"
#include "programs/drivora/RaceBackend.h"
#include "race/IngameController.h"
#include "race/RaceScene.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race/track/LevelTrack.h"
#include "race/track/TrackTemplates.h"
#include "race_ui/EndGamePopup.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

namespace {

/// The story progress, the championship hooks and a cinematic that ends at once, every call logged.
struct EndGameDoubles final : IStoryRaces, IEndGameCinematic, IGameNetPortal, IRecordReplayManager {
    std::vector<std::string> log;
    void LosingTrack(int, int, const std::string& position) override { log.push_back("LosingTrack " + position); }
    void WinningTrack(int, int, int place, const std::string& position, float) override {
        log.push_back(Engine::Format("WinningTrack {0} {1}", place, position));
    }
    void AddExp(int, int, bool isWin, int) override { log.push_back(isWin ? "AddExp win" : "AddExp lose"); }
    void WinCarTrialMode() override { log.push_back("WinCarTrialMode"); }
    void Show(EndGameResult, CarBehaviour*, std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void StopRecord(int, EndGameResult) override { log.push_back("StopRecord"); }
};

class EndGameBackendTest : public FacadeTest {
protected:
    EndGameBackendTest() {
        ports.Use<IRaceBackend>(std::make_shared<WSRaceBackend>());
        ports.Use<IDailyQuests>(std::make_shared<WSDailyQuests>());
        ports.Use<IStoryRaces, IEndGameCinematic, IGameNetPortal, IRecordReplayManager>(doubles);
        DailyQuestData quests;
        for (const char* name : {"gamemode_winstory", "gamemode_winrace", "gamemode_winmultiplayer"}) {
            DailyQuestItem quest;
            quest.id_name = name;
            quests.quest.push_back(quest);
        }
        SaveDataManager::Instance().dailyQuest = quests;
        Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
        if (!Engine::Templates::IsRegistered("Tracks/C1/Track 0-0")) TrackTemplates::RegisterBuiltIn();
        game = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game->ChapterIndex = 0;
        game->RaceTrackIndex = 2;
        game->TrackData = &trackAsset;
        game->BotCarConfigs = std::vector<const Vexor::Lib::DataAsset*>{};
        const RaceSceneObjects scene = BuildRaceScene();
        PlayerBehaviour& mine = Engine::GameObject::Create("Mine").AddComponent<PlayerBehaviour>();
        mine.Name = "Mine";
        scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(mine);
        PlayerBehaviour& other = Engine::GameObject::Create("Other").AddComponent<PlayerBehaviour>();
        records = {{1, Engine::Ref<PlayerBehaviour>(other), 50.0f}, {2, Engine::Ref<PlayerBehaviour>(mine), 55.0f}};
        Engine::GameObject& object = Engine::GameObject::Create("EndGamePopup");
        object.SetActive(false);
        popup = &object.AddComponent<EndGamePopup>();
        popup->EndgameContainer = object.CreateChild("Container");
        popup->slotRankingPrefabs = popup->EndgameContainer->CreateChild("Slot");
        object.SetActive(true);
    }
    ~EndGameBackendTest() override {
        SaveDataManager::Instance().dailyQuest.reset();
        Engine::Resources::SetFolder({});
    }
    /// The names of the events the backend received since `from`, the heartbeat left out.
    std::vector<std::string> EventNames(std::size_t from) {
        std::vector<std::string> names;
        const std::vector<Json>& events = server.Events();
        for (std::size_t i = from; i < events.size(); ++i) {
            const std::string name = events[i]["name"].get<std::string>();
            if (name == "alive") continue;
            names.push_back(name == "workDailyQuest" ? name + " " + events[i]["body"]["nameQuest"].get<std::string>() : name);
        }
        return names;
    }

    std::shared_ptr<EndGameDoubles> doubles = std::make_shared<EndGameDoubles>();
    LevelTrack trackAsset;
    GameManager* game = nullptr;
    std::vector<ResultDataBase> records;
    EndGamePopup* popup = nullptr;
};

}  // namespace

TEST_F(EndGameBackendTest, EachModeAndResultSendsTheRacesOwnRequestsInOrder) {
    Answer("workDailyQuest", Json{{"id_name", "gamemode_winrace"}, {"doneCount", 1}});
    Answer("updateWeeklyMission", Json(true));
    struct Case {
        EModePlay mode;
        EndGameResult result;
        std::vector<std::string> sent;
        std::vector<std::string> lobby;
    } cases[] = {
        {EModePlay::Story,
         EndGameResult::Win,
         {"updateWeeklyMission", "writeLog", "workDailyQuest gamemode_winstory", "workDailyQuest gamemode_winrace"},
         {"WinningTrack 2 win_story_mode"}},
        {EModePlay::Story, EndGameResult::Lose, {"writeLog"}, {"LosingTrack lose_story_mode"}},
        {EModePlay::CarTrial, EndGameResult::Win, {"writeLog", "workDailyQuest gamemode_winrace"}, {"WinCarTrialMode", "AddExp win"}},
        {EModePlay::CarTrial, EndGameResult::Lose, {"writeLog"}, {"AddExp lose"}},
        {EModePlay::Multiplay,
         EndGameResult::Win,
         {"writeLog", "workDailyQuest gamemode_winmultiplayer", "workDailyQuest gamemode_winrace"},
         {}},
        {EModePlay::Multiplay, EndGameResult::Lose, {"writeLog"}, {}},
        {EModePlay::Shadow, EndGameResult::Win, {"writeLog"}, {"StopRecord"}},
        {EModePlay::Shadow, EndGameResult::Lose, {"writeLog"}, {"StopRecord"}},
        {EModePlay::FreeRoam, EndGameResult::Win, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::Format("{0} {1}", static_cast<int>(c.mode), static_cast<int>(c.result)));
        doubles->log.clear();
        game->ModePlay = c.mode;
        const std::size_t from = server.Events().size();
        popup->ShowWinLose(c.result, records);
        // The multiplayer session opens the list itself.
        if (c.mode == EModePlay::Multiplay) popup->showEndGamePopup(records, c.result);
        ASSERT_TRUE(Settle());
        // A request that stays unanswered would show no more events; the last one settles the wait.
        ASSERT_TRUE(Run([&] { return EventNames(from).size() >= c.sent.size(); }, 5.0));
        Frames(5);
        EXPECT_EQ(EventNames(from), c.sent);
        EXPECT_EQ(doubles->log, c.lobby);
    }
}
