#pragma once
// The result list built in code on a race scene of "0-0" with four scripted cars (the local one
// second), and recording doubles of the story progress, the finish cinematic and the session.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/ui/GUIManager.h"
#include "engine/render/Animator.h"
#include "race_ui/EndGamePopup.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/support/PortDoubles.h"

namespace EndGameRig {

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

/// The story progress, the finish cinematic and the championship hooks, every call logged.
struct EndGameWorld final : IStoryRaces, IEndGameCinematic, IGameNetPortal, IRecordReplayManager {
    std::vector<std::string> log;
    /// Runs the cinematic's completion at once when set.
    bool completeCinematic = true;
    std::vector<std::pair<EndGameResult, CarBehaviour*>> cinematics;
    std::function<std::pair<EndGameResult, std::optional<MultiTopReward>>()> clientEndGame;
    std::function<std::pair<EndGameResult, std::int32_t>()> trophyEndGame;
    std::optional<MultiChapterReward> chapterRewards;
    std::optional<TrackModeConfig> record;

    // Story.
    std::optional<TrackModeConfig> StoryRecord(int, int) override { return record; }
    std::int32_t RaceCount(int, int) override { return 7; }
    void LosingTrack(int chapter, int track, const std::string& position) override {
        log.push_back(Engine::Format("LosingTrack {0} {1} {2}", chapter, track, position));
    }
    void WinningTrack(int chapter, int track, int place, const std::string& position, float time) override {
        log.push_back(Engine::Format("WinningTrack {0} {1} {2} {3} {4}", chapter, track, place, position, time));
    }
    void AddExp(int chapter, int track, bool isWin, int place) override {
        log.push_back(Engine::Format("AddExp {0} {1} {2} {3}", chapter, track, isWin ? "win" : "lose", place));
    }
    void WinCarTrialMode() override { log.push_back("WinCarTrialMode"); }
    // Cinematic.
    void Show(EndGameResult result, CarBehaviour* car, std::function<void()> onComplete) override {
        log.push_back(Engine::Format("EndGameCinematic.Show {0}", static_cast<int>(result)));
        cinematics.emplace_back(result, car);
        if (completeCinematic && onComplete) onComplete();
    }
    // Championship.
    void SetActionClientEndGame(std::function<std::pair<EndGameResult, std::optional<MultiTopReward>>()> action) override {
        clientEndGame = std::move(action);
    }
    void SetActionTrophyEndGame(std::function<std::pair<EndGameResult, std::int32_t>()> action) override {
        trophyEndGame = std::move(action);
    }
    std::optional<MultiChapterReward> GetChapterRewards(int) override { return chapterRewards; }
    std::int32_t ScoreMMR(int place) override { return 100 - place; }
    void StopRecord(int place, EndGameResult result) override {
        log.push_back(Engine::Format("StopRecord {0} {1}", place, static_cast<int>(result)));
    }
};

/// The result list: banner texts, Retry, the list container with the row template and its
/// child texts, one animator on the screen and one on the template.
inline EndGamePopup& MakeResultPopup() {
    Engine::GameObject& object = Engine::GameObject::Create("EndGamePopup");
    object.SetActive(false);
    EndGamePopup& popup = object.AddComponent<EndGamePopup>();
    object.CreateChild("Banner").AddComponent<Engine::Animator>();
    popup.txtWin = object.CreateChild("txtWin").AddComponent<Engine::Text>();
    popup.txtLose = object.CreateChild("txtLose").AddComponent<Engine::Text>();
    popup.txtTimeResult = object.CreateChild("txtTime").AddComponent<Engine::Text>();
    popup.btnRetry = object.CreateChild("btnRetry").AddComponent<Engine::Button>();
    popup.EndgameContainer = object.CreateChild("Container");
    Engine::GameObject& rows = popup.EndgameContainer->CreateChild("Rows");
    Engine::GameObject& slot = rows.CreateChild("Slot");
    slot.AddComponent<Engine::Animator>();
    for (const char* path : {"Rank/txt Stt", "Rank/txt ST", "Info/txt Player Name", "Info/txt Result"}) {
        const std::string p(path);
        Engine::GameObject* group = slot.Find(p.substr(0, p.find('/')));
        if (!group) group = &slot.CreateChild(p.substr(0, p.find('/')));
        group->CreateChild(p.substr(p.find('/') + 1)).AddComponent<Engine::Text>();
    }
    popup.slotRankingPrefabs = slot;
    object.SetActive(true);
    return popup;
}

/// The rows of a result list in order, the template left out.
inline std::vector<Engine::GameObject*> ResultRows(const EndGamePopup& popup) {
    std::vector<Engine::GameObject*> rows;
    Engine::GameObject* parent = popup.slotRankingPrefabs->Parent();
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (&parent->Child(i) != popup.slotRankingPrefabs.Get()) rows.push_back(&parent->Child(i));
    return rows;
}

inline std::string RowText(Engine::GameObject& row, const char* path) { return row.Find(path)->GetComponent<Engine::Text>()->GetText(); }

class EndGameTest : public RaceRig::RaceTest {
protected:
    EndGameTest() {
        Vexor::Utilities::GUIManager::CleanGUIManager();
        ports.Use<IStoryRaces, IEndGameCinematic, IGameNetPortal, IRecordReplayManager>(world);
        game = &Game(EModePlay::Story);
        Build();
        for (int i = 0; i < 4; ++i) cars.push_back(AddCar("car " + std::to_string(i), 10 + i, 0, i == 1));
        SaveDataManager::Instance().userData.AdsLobbyData.fsads = false;
        VexorTracking::Instance().ClearRecorded();
        MakePopup();
    }
    ~EndGameTest() override { Vexor::Utilities::GUIManager::CleanGUIManager(); }

    void MakePopup() { popup = &MakeResultPopup(); }
    /// The rows in order, the template left out.
    std::vector<Engine::GameObject*> Rows() const { return ResultRows(*popup); }
    /// A record of car `index`.
    ResultDataBase Record(int index, int place, float time) const {
        return {place, Engine::Ref<PlayerBehaviour>(*cars[static_cast<std::size_t>(index)].driver), time};
    }
    /// The names of the tracking events reported since the test began.
    static std::vector<std::string> TrackedNames() {
        std::vector<std::string> names;
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded()) names.push_back(e.name);
        return names;
    }

    std::shared_ptr<EndGameWorld> world = std::make_shared<EndGameWorld>();
    Engine::Testing::PortDoubles ports;
    GameManager* game = nullptr;
    std::vector<RaceRig::Car> cars;
    EndGamePopup* popup = nullptr;
};

}  // namespace EndGameRig
