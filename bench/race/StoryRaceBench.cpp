// A whole story race on "0-0" with scripted cars, from the race scene's load through the result
// list, the podium scene and the reward popup to Continue, beside the race alone (countdown to
// result list) in the same run: the screens before and after should add little to the race.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/WaitingPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "items/ui/RewardScreenTemplates.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/RaceScene.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/LevelTrack.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/EndGamePopup.h"
#include "race_ui/EndGameRewardPopup.h"
#include "race_ui/GameResultCinematic.h"
#include "race_ui/PodiumScene.h"
#include "race_ui/StartGUI.h"

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

namespace {

constexpr int kCars = 4;
constexpr const char* kTrack = "Tracks/C1/Track 0-0";

/// Moves its car 2 nodes along the main route every frame while the race runs.
class Script final : public Engine::Component {
public:
    Engine::Ref<TrackInfor> track;
    int node = 0;
    void Place() {
        const NodeInfor& n = *track->splineInfor->NodePoints()[static_cast<std::size_t>(node)];
        GetGameObject().SetPositionAndRotation(n.Position + Engine::Vector3(0.0f, 0.5f, 0.0f),
                                               Engine::Quaternion::LookRotation(n.Direction));
    }
    void Update() override {
        const IngameController* controller = IngameController::Instance();
        if (!controller || controller->StateGame != IngameController::stateGame::Running) return;
        node = (node + 2) % static_cast<int>(track->splineInfor->NodePoints().size());
        Place();
    }
};

/// What one race run keeps.
struct Race {
    LevelTrack trackAsset;
    EndGamePopup* popup = nullptr;
    PopupHUD* popups = nullptr;
};

void InstallScreens() {
    IEndGamePopup::Install(std::make_shared<EndGamePopupPort>());
    IEndGameCinematic::Install(std::make_shared<EndGameCinematicPort>());
    IStartGUI::Install(std::make_shared<StartGUIPort>());
}

/// The result list with its row template.
EndGamePopup& MakeResultList() {
    Engine::GameObject& object = Engine::GameObject::Create("EndGamePopup");
    object.SetActive(false);
    EndGamePopup& popup = object.AddComponent<EndGamePopup>();
    object.CreateChild("Banner").AddComponent<Engine::Animator>();
    popup.txtWin = object.CreateChild("txtWin").AddComponent<Engine::Text>();
    popup.txtLose = object.CreateChild("txtLose").AddComponent<Engine::Text>();
    popup.txtTimeResult = object.CreateChild("txtTime").AddComponent<Engine::Text>();
    popup.btnRetry = object.CreateChild("btnRetry").AddComponent<Engine::Button>();
    popup.EndgameContainer = object.CreateChild("Container");
    Engine::GameObject& slot = popup.EndgameContainer->CreateChild("Rows").CreateChild("Slot");
    slot.AddComponent<Engine::Animator>();
    for (const char* group : {"Rank", "Info"}) slot.CreateChild(group);
    for (const char* name : {"txt Stt", "txt ST"}) slot.Find("Rank")->CreateChild(name).AddComponent<Engine::Text>();
    for (const char* name : {"txt Player Name", "txt Result"}) slot.Find("Info")->CreateChild(name).AddComponent<Engine::Text>();
    popup.slotRankingPrefabs = slot;
    object.SetActive(true);
    return popup;
}

/// A fresh engine with the story race on "0-0" built: four scripted cars, the countdown, the
/// finish cinematic and the result list; with `screens`, also the loader, the popup layer and
/// the podium's and garage's scenes.
void BuildRace(Race& race, bool screens) {
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(std::getenv("BENCH_LOG") != nullptr);
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    if (!Engine::Templates::IsRegistered(kTrack)) TrackTemplates::RegisterBuiltIn();
    InstallScreens();
    if (screens) {
        // The podium stands the local racer, whose name is the profile's.
        Engine::Scenes::Register(Vexor::Drivora::GameScenes::kEndGameStage, [](Engine::Scene&) {
            UserDataManager::Instance().Profile().name = "me";
            BuildPodiumScene();
        });
        Vexor::Drivora::GameScenes::Register();
        Engine::GameObject& root = Engine::GameObject::Create("Loader");
        root.AddComponent<Vexor::Drivora::SceneManager>().IsPersistent = true;
        Engine::Scenes::KeepAcrossLoads(root);
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        RegisterRewardScreenTemplates();
        WaitingPopup::RegisterTemplates();
        RegisterPodiumTemplates();
        Engine::GameObject& hudManager = Engine::GameObject::Create("HUDManager");
        hudManager.AddComponent<Vexor::Lib::UI::HUDManager>();
        Engine::Scenes::KeepAcrossLoads(hudManager);
        auto& canvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        race.popups = &canvas.GetGameObject().AddComponent<PopupHUD>();
        AddPodiumPopupTemplates(*race.popups);
        Engine::Scenes::KeepAcrossLoads(canvas.GetGameObject());
    }
    // The race parameters live across scene loads, as in the boot scene.
    GameManager& game = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    Engine::Scenes::KeepAcrossLoads(game.GetGameObject());
    game.ModePlay = EModePlay::Story;
    game.ChapterIndex = 0;
    game.RaceTrackIndex = 0;
    game.TrackData = &race.trackAsset;
    game.BotCarConfigs = std::vector<const Vexor::Lib::DataAsset*>(kCars, nullptr);
    const RaceSceneObjects scene = BuildRaceScene();
    TrackInfor* track = scene.map->CurentTrack.Get();
    for (int i = 0; i < kCars; ++i) {
        Engine::GameObject& car = Engine::GameObject::Create("Car " + std::to_string(i));
        car.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        car.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
        CarBehaviour& body = car.AddComponent<CarBehaviour>();
        body.myRigidbody = Engine::Ref<Engine::Rigidbody>(*car.GetComponent<Engine::Rigidbody>());
        CarNavCalculate& nav = car.AddComponent<CarNavCalculate>();
        PlayerBehaviour& driver = car.AddComponent<PlayerBehaviour>();
        driver.Name = "Car " + std::to_string(i);
        driver.Car = Engine::Ref<CarBehaviour>(body);
        driver.nav = Engine::Ref<CarNavCalculate>(nav);
        driver.canControl = i == 1;
        Script& script = car.AddComponent<Script>();
        script.track = Engine::Ref<TrackInfor>(*track);
        script.node = 590 - 4 * i;
        script.Place();
        scene.controller->PlayerList.push_back(Engine::Ref<PlayerBehaviour>(driver));
        if (i == 1) {
            scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(driver);
            driver.UserData.userName = "me";
        }
    }
    race.popup = &MakeResultList();
    Engine::GameObject::Create("EndGameCinematic").AddComponent<EndGameCinematic>();
    StartGUI::Build(Engine::GameObject::Create("Canvas"));
}

/// Frames until `done` holds, at most `limit`; false when it never did.
bool FramesUntil(const std::function<bool()>& done, int limit, double frame = 1.0 / 60.0) {
    for (int i = 0; i < limit && !done(); ++i) Engine::Loop::Advance(1, frame);
    return done();
}

/// From the countdown to the open result list; false when the race did not get there.
bool RunRace(Race& race) {
    const bool ended = FramesUntil([] { return IngameController::Instance()->StateGame == IngameController::stateGame::End; }, 6000,
                                   Engine::Time::FixedDeltaTime());
    return ended && FramesUntil([&] { return race.popup->CheckActive(); }, 30000);
}

std::string CurrentScene() { return Engine::Scenes::Loaded().empty() ? "" : Engine::Scenes::Loaded().back()->Name(); }

void BM_RaceCountdownToResultList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Race race;
        BuildRace(race, false);
        state.ResumeTiming();
        if (!RunRace(race)) state.SkipWithError("the race did not reach its result list");
    }
    Engine::Loop::Reset();
}

void BM_StoryRaceLoadToContinue(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Race race;
        state.ResumeTiming();
        BuildRace(race, true);
        if (!RunRace(race)) {
            state.SkipWithError("the race did not reach its result list");
            break;
        }
        race.popup->OnCLickBtnNext();
        EndGameRewardPopup* rewards = nullptr;
        const bool podium =
            FramesUntil([] { return CurrentScene() == EndGamePopup::kPodiumScene && GameResultCinematic::Instance(); }, 1200) &&
            FramesUntil(
                [&] {
                    rewards = race.popups->GetActiveFrame<EndGameRewardPopup>();
                    return rewards && rewards->btnContinue->GetGameObject().ActiveSelf();
                },
                60 * 30);
        if (!podium) {
            state.SkipWithError("the podium did not reach the rewards");
            break;
        }
        rewards->btnContinue->Press();
        if (!FramesUntil([] { return CurrentScene() == Vexor::Drivora::GameScenes::kGarage; }, 1200)) {
            state.SkipWithError("Continue did not reach the garage");
            break;
        }
    }
    Engine::Loop::Reset();
}

}  // namespace

BENCHMARK(BM_RaceCountdownToResultList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryRaceLoadToContinue)->Unit(benchmark::kMillisecond);
