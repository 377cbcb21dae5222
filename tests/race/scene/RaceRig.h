#pragma once
// A race scene on the built-in track "0-0" with scripted kinematic cars, and recording doubles of
// the race's ports.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/RaceScene.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"
#include "tests/engine/EngineFixture.h"

namespace RaceRig {

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

/// Every call the race made on its ports, in order.
struct Calls {
    std::vector<std::string> log;
    bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

struct RecordingScreens final : IInGameUI, IStartGUI, IEndGamePopup, IEndGameCinematic {
    Calls* calls = nullptr;
    /// Runs when the countdown shows, before it completes (at once).
    std::function<void()> onCountdown;
    std::vector<std::pair<EndGameResult, std::vector<ResultDataBase>>> results;
    std::vector<EndGameResult> cinematics;
    /// The time-count box's texts and the pick-up banner's messages, in order.
    std::vector<std::string> timeCounts, collected;
    /// What Checkpoint() answers.
    Engine::GameObject* checkpointBanner = nullptr;

    void ShowGameController(bool show) override { calls->log.push_back(show ? "ShowGameController(true)" : "ShowGameController(false)"); }
    void ShowHideAllUI(bool show) override { calls->log.push_back(show ? "ShowHideAllUI(true)" : "ShowHideAllUI(false)"); }
    void ShowOnlyClock() override { calls->log.push_back("ShowOnlyClock"); }
    void HideTimeCount() override { calls->log.push_back("HideTimeCount"); }
    void UpdateListPlayerPos() override { calls->log.push_back("UpdateListPlayerPos"); }
    void ShowTimeCount(const std::string& text) override { timeCounts.push_back(text); }
    void ShowCollectItemSpecialEvent(const std::string& msg) override { collected.push_back(msg); }
    void ShowBtnReset(bool show) override { calls->log.push_back(show ? "ShowBtnReset(true)" : "ShowBtnReset(false)"); }
    Engine::GameObject* Checkpoint() override { return checkpointBanner; }
    void Show(std::function<void()> onComplete) override {
        calls->log.push_back("StartGUI.Show");
        if (onCountdown) onCountdown();
        if (onComplete) onComplete();
    }
    void ShowWinLose(EndGameResult result, const std::vector<ResultDataBase>& records) override {
        calls->log.push_back("ShowWinLose");
        results.push_back({result, records});
    }
    void Show(EndGameResult result, CarBehaviour* car, std::function<void()> onComplete) override {
        calls->log.push_back("EndGameCinematic.Show");
        cinematics.push_back(result);
    }
};

struct RecordingSession final : IGameNetPortal, IRecordReplayManager, IWS_ShadowRace {
    Calls* calls = nullptr;
    std::optional<UserClient> client;
    int players = 1;
    std::vector<ShadowData> shadows;
    std::vector<ShadowLeaderBoardEntry> board;
    std::vector<float> finishes;

    std::optional<UserClient> LocalClient() override { return client; }
    void RequestPlayerFinish(float time) override {
        calls->log.push_back("RequestPlayerFinish");
        finishes.push_back(time);
    }
    void Reset() override { calls->log.push_back("RecordReplayManager.Reset"); }
    void StartRecord() override { calls->log.push_back("StartRecord"); }
    int playerCount() override { return players; }
    std::vector<ShadowData> listShadow() override { return shadows; }
    std::vector<ShadowLeaderBoardEntry> leaderBoard(int) override { return board; }

    /// The room's players, the ghosts' runs by uid (a run without an entry throws as damaged) and
    /// the drivers registered for recording and replay, by name.
    std::uint64_t localId = 0;
    std::vector<std::pair<std::uint64_t, RoomPlayerRecord>> room;
    std::map<std::string, RoomPlayerRecord> runs;
    std::vector<std::string> recorded, replayed;
    std::uint64_t LocalClientId() override { return localId; }
    std::vector<std::pair<std::uint64_t, RoomPlayerRecord>> RoomPlayers() override { return room; }
    void RequestReadyToRace() override { calls->log.push_back("RequestReadyToRace"); }
    std::optional<GhostRecord> ReadShadow(const ShadowData& shadow) override {
        const auto run = runs.find(shadow.uid);
        if (run == runs.end()) throw std::runtime_error("not a gzip stream");
        return GhostRecord{run->second, nullptr};
    }
    void PrepareMyPlayerRecord(PlayerBehaviour& me) override { recorded.push_back(me.Name); }
    void PrepareDataReplay(const GhostRecord&, PlayerBehaviour& driver) override { replayed.push_back(driver.Name); }
};

struct StoryDouble final : IStoryRaces {
    std::optional<TrackModeConfig> configured;
    std::optional<TrackModeConfig> record;
    std::optional<StoryCar> boss, tutorialCar;
    std::optional<TrackModeConfig> ConfiguredTrackMode(int, int) override { return configured; }
    std::optional<TrackModeConfig> StoryRecord(int, int) override { return record; }
    std::optional<StoryCar> ChapterBossCar(int) override { return boss; }
    std::optional<StoryCar> TutorialCar() override { return tutorialCar; }
};

/// Moves its car `step` nodes along the main route every frame while the race runs (or always).
class ScriptedDriver final : public Engine::Component {
public:
    Engine::Ref<TrackInfor> track;
    int node = 0;
    int step = 2;
    bool onlyWhileRunning = true;
    Engine::Vector3 offset;

    void Place() {
        const auto& nodes = track->splineInfor->NodePoints();
        const NodeInfor& n = *nodes[static_cast<std::size_t>(node)];
        GetGameObject().SetPositionAndRotation(n.Position + offset + Engine::Vector3(0.0f, 0.5f, 0.0f),
                                               Engine::Quaternion::LookRotation(n.Direction));
    }
    void Update() override {
        const IngameController* controller = IngameController::Instance();
        if (onlyWhileRunning && (!controller || controller->StateGame != IngameController::stateGame::Running)) return;
        if (!track) return;
        node = (node + step) % static_cast<int>(track->splineInfor->NodePoints().size());
        Place();
    }
};

/// One scripted car with its driver.
struct Car {
    Engine::GameObject* obj = nullptr;
    CarBehaviour* car = nullptr;
    PlayerBehaviour* driver = nullptr;
    CarNavCalculate* nav = nullptr;
    ScriptedDriver* script = nullptr;
};

class RaceTest : public EngineTest {
protected:
    RaceTest() {
        Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
        if (!Engine::Templates::IsRegistered("Tracks/C1/Track 0-0")) TrackTemplates::RegisterBuiltIn();
        screens->calls = session->calls = &calls;
        InstallDoubles();
    }
    /// A fresh engine (which empties every port) with the doubles installed again.
    void ResetEngine() {
        Engine::Loop::Reset();
        InstallDoubles();
    }
    void InstallDoubles() {
        IInGameUI::Install(screens);
        IStartGUI::Install(screens);
        IEndGamePopup::Install(screens);
        IEndGameCinematic::Install(screens);
        IGameNetPortal::Install(session);
        IRecordReplayManager::Install(session);
        IWS_ShadowRace::Install(session);
        IStoryRaces::Install(story);
    }
    ~RaceTest() override {
        IInGameUI::Install(nullptr);
        IStartGUI::Install(nullptr);
        IEndGamePopup::Install(nullptr);
        IEndGameCinematic::Install(nullptr);
        IGameNetPortal::Install(nullptr);
        IRecordReplayManager::Install(nullptr);
        IWS_ShadowRace::Install(nullptr);
        IStoryRaces::Install(nullptr);
        Engine::Resources::SetFolder({});
    }

    /// Race parameters of a story race on "0-0" with `bots` bots.
    GameManager& Game(EModePlay mode, RacingTrackMode trackMode = RacingTrackMode::Normal, int bots = 4) {
        GameManager& game = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game.ModePlay = mode;
        game.ChapterIndex = 0;
        game.RaceTrackIndex = 0;
        trackAsset.SetMode(trackMode);
        game.TrackData = &trackAsset;
        game.BotCarConfigs = std::vector<const Vexor::Lib::DataAsset*>(static_cast<std::size_t>(bots), nullptr);
        return game;
    }

    void Build() {
        scene = BuildRaceScene();
        track = scene.map->CurentTrack.Get();
        ASSERT_NE(track, nullptr);
    }

    /// A kinematic 2 x 1 x 4 car at node `node`, driven `step` nodes a frame; joins PlayerList.
    Car AddCar(const std::string& name, int node, int step = 2, bool mine = false) {
        Car c;
        c.obj = &Engine::GameObject::Create(name);
        Engine::Rigidbody& body = c.obj->AddComponent<Engine::Rigidbody>();
        body.SetIsKinematic(true);
        c.obj->AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
        c.car = &c.obj->AddComponent<CarBehaviour>();
        c.car->myRigidbody = Engine::Ref<Engine::Rigidbody>(body);
        c.nav = &c.obj->AddComponent<CarNavCalculate>();
        c.driver = &c.obj->AddComponent<PlayerBehaviour>();
        c.driver->Name = name;  // the driver renames the object "-" + name on its first frame
        c.driver->Car = Engine::Ref<CarBehaviour>(*c.car);
        c.driver->nav = Engine::Ref<CarNavCalculate>(*c.nav);
        c.driver->Name = name;
        c.driver->canControl = mine;
        c.script = &c.obj->AddComponent<ScriptedDriver>();
        c.script->track = Engine::Ref<TrackInfor>(track);
        c.script->node = node;
        c.script->step = step;
        c.script->Place();
        scene.controller->PlayerList.push_back(Engine::Ref<PlayerBehaviour>(*c.driver));
        if (mine) scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(*c.driver);
        return c;
    }

    /// Frames of one physics step each.
    static void Steps(int n) { Engine::Loop::Advance(n, Engine::Time::FixedDeltaTime()); }
    /// Runs steps until `done` holds, at most `limit`; false when it never did.
    static bool StepsUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
    bool Running() const { return scene.controller->StateGame == IngameController::stateGame::Running; }
    PlaymodeBase& Mode() const { return *PlaymodeBase::Instance(); }

    Calls calls;
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
    std::shared_ptr<StoryDouble> story = std::make_shared<StoryDouble>();
    LevelTrack trackAsset;
    RaceSceneObjects scene;
    TrackInfor* track = nullptr;
};

}  // namespace RaceRig
