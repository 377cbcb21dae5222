// Frames of the race's opening chain (the track fly-through, the car presentation and the
// countdown) on "0-1" with 8 parked cars, at 1/60 s a frame, beside as many frames of the same
// race scene with no opening. The figure to read is per_frame (time per frame) of each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/account/GameManager.h"
#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/IntroduceCarControl.h"
#include "race/IntroduceMapController.h"
#include "race/MapController.h"
#include "race/RaceScene.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/track/LevelTrack.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"
#include "race_ui/StartGUI.h"

using namespace Vexor::Drivora2;

namespace {

constexpr int kCars = 8;
constexpr double kFrame = 1.0 / 60.0;
/// Frames from the player's arrival to the running race: 1 s, two 10-s paths, the 6-s
/// presentation and the 4.5-s countdown, with a margin.
constexpr int kFrames = 60 * 33;
/// Frames the fly-through and the presentation take at least.
constexpr int kShownFrames = 60 * 26;

/// A story race on "0-1" with parked box cars; with `opening`, the fly-through with its camera,
/// the presentation and the countdown are in the scene and the player arrives, which starts them.
IngameController& MakeScene(bool opening, LevelTrack& asset) {
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(false);
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    if (!Engine::Templates::IsRegistered("Tracks/C1/Track 0-1")) TrackTemplates::RegisterBuiltIn();
    Vexor::Drivora::GameManager& game = Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
    game.ModePlay = Vexor::Drivora::EModePlay::Story;
    game.ChapterIndex = 0;
    game.RaceTrackIndex = 1;
    game.TrackData = &asset;
    const RaceSceneObjects scene = BuildRaceScene();
    TrackInfor* track = scene.map->CurentTrack.Get();
    const auto& nodes = track->splineInfor->NodePoints();
    for (int i = 0; i < kCars; ++i) {
        const NodeInfor& n = *nodes[static_cast<std::size_t>(590 - 4 * i) % nodes.size()];
        Engine::GameObject& car = Engine::GameObject::Create("Car " + std::to_string(i));
        car.SetPositionAndRotation(n.Position + Engine::Vector3(0.0f, 0.5f, 0.0f), Engine::Quaternion::LookRotation(n.Direction));
        car.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        car.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
        CarBehaviour& body = car.AddComponent<CarBehaviour>();
        Engine::GameObject& wheel = car.CreateChild("Wheel FR");
        wheel.SetLocalPosition({0.9f, -0.3f, 1.4f});
        body.carWheels.wheels.frontRight = Engine::Ref<Engine::GameObject>(wheel);
        PlayerBehaviour& driver = car.AddComponent<PlayerBehaviour>();
        driver.Car = Engine::Ref<CarBehaviour>(body);
        driver.nav = Engine::Ref<CarNavCalculate>(car.AddComponent<CarNavCalculate>());
        driver.canControl = i == 0;
        scene.controller->PlayerList.push_back(Engine::Ref<PlayerBehaviour>(driver));
    }
    if (opening) {
        IntroduceMapController::Create();
        IntroduceCarControl::Create();
        StartGUI::Build(Engine::GameObject::Create("Canvas"));
        IStartGUI::Install(std::make_shared<StartGUIPort>());
        scene.controller->MyPlayer = scene.controller->PlayerList.front();
    }
    return *scene.controller;
}

void RunScene(benchmark::State& state, bool opening) {
    LevelTrack asset;
    bool ran = true;
    for (auto _ : state) {
        state.PauseTiming();
        IngameController& controller = MakeScene(opening, asset);
        Engine::Loop::Frame(kFrame);
        state.ResumeTiming();
        int runningAt = -1;
        for (int i = 0; i < kFrames; ++i) {
            Engine::Loop::Frame(kFrame);
            if (runningAt < 0 && controller.StateGame == IngameController::stateGame::Running) runningAt = i;
        }
        state.PauseTiming();
        // The chain must have played whole: the race runs, and not before the flight and the presentation.
        if (opening) ran = ran && runningAt > kShownFrames;
        IStartGUI::Install(nullptr);
        Engine::Loop::Reset();
        state.ResumeTiming();
    }
    if (!ran) state.SkipWithError("the opening did not play whole before the running race");
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneNoOpening(benchmark::State& state) { RunScene(state, false); }
void BM_SceneOpeningChain(benchmark::State& state) { RunScene(state, true); }

}  // namespace

BENCHMARK(BM_SceneNoOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOpeningChain)->Unit(benchmark::kMillisecond);
