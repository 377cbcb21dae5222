// A whole headless three-lap story race on "0-0" as the game builds it (race scene and race
// screens): the player's car on the bot driver, seven bots and eight traffic cars from one seed,
// timed from the countdown's start to the result list's rows in frames of 1/60 s with physics
// steps of 0.02 s. Beside it its floor: sixteen car bodies with their wheel colliders standing on
// the same track with their brakes held, stepped as many times with no race component running.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "engine/content/Content.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Objects.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "items/CarConfigSO.h"
#include "items/ports/DownloadableContent.h"
#include "race/BotConfig.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/RaceScene.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarTemplates.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/LevelTrack.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/EndGamePopup.h"
#include "race_ui/InGameInput.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIScene.h"
#include "race_ui/StartGUI.h"

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EStats;

namespace {

constexpr int kSeed = 1;
constexpr int kBots = 7;
/// Every car's stats other than handling: slow enough to take the junctions' right angles.
constexpr float kStat = 0.15f;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kTrack = "Tracks/C1/Track 0-0";
/// Frames the race may take to reach the countdown, and then the rows (1/60 s each).
constexpr int kFramesToCountdown = 10000, kFramesToRows = 60000;

/// Race models made from the car templates at the end of the frame that asked for them.
class TemplateContent final : public ICarContent {
public:
    void InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action) override {
        requests.emplace_back(key, std::move(onSuccess));
    }
    void ReleaseAll() {
        std::vector<std::pair<std::string, std::function<void(Engine::GameObject&)>>> now;
        now.swap(requests);
        for (auto& [key, onSuccess] : now)
            if (Engine::GameObject* model = Engine::Templates::Instantiate(key); model && onSuccess) onSuccess(*model);
    }

private:
    std::vector<std::pair<std::string, std::function<void(Engine::GameObject&)>>> requests;
};

/// Counts the physics steps.
class StepCounter final : public Engine::Component {
public:
    static inline long long steps = 0;
    void FixedUpdate() override { ++steps; }
};

/// The catalogue's three built-in cars and the bots' configurations, kept for the whole run.
struct Catalogue {
    Vexor::Drivora::CarConfigSO cars;
    std::vector<std::unique_ptr<BotConfig>> bots;
    LevelTrack track;

    Catalogue() {
        for (int id = 1; id <= 3; ++id) {
            auto car = std::make_unique<Vexor::Drivora::SpecificCarSO>(id);
            Vexor::Drivora::CarStaticConfig& config = car->CarsConfig;
            config.name = "Car " + std::to_string(id);
            config.tier = Vexor::Drivora::ETier::D;
            config.refCarIngame = "Car_00" + std::to_string(id);
            config.AaData.AssetRef = "car_00" + std::to_string(id);
            config.AaData._wasDownloaded = true;
            config.defaultCarWheelID = 100 + id;
            config.List_StatsConfig = {
                {EStats::Power, kStat}, {EStats::Acceleration, kStat}, {EStats::TopSpeed, kStat}, {EStats::Handling, 0.8f}};
            cars.AddCar(std::move(car));
        }
        for (int i = 0; i < kBots; ++i) {
            auto bot = std::make_unique<BotConfig>();
            bot->BotName = "Bot " + std::to_string(i);
            bot->List_StatsConfig = {
                {EStats::Power, kStat}, {EStats::Acceleration, kStat}, {EStats::TopSpeed, kStat}, {EStats::Handling, 1.0f}};
            bots.push_back(std::move(bot));
        }
    }
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

/// A fresh engine with the track and car templates.
void FreshEngine() {
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(false);
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    if (!Engine::Templates::IsRegistered(kTrack)) TrackTemplates::RegisterBuiltIn();
    CarTemplates::RegisterBuiltIn();
    Engine::GameObject::Create("StepCounter").AddComponent<StepCounter>();
}

struct RaceFigures {
    long long steps = 0, frames = 0;
    double seconds = 0.0;  // game time
    bool done = false;
};

/// The race as the game wires it, up to the countdown's start; then `timed` runs it to the rows.
RaceFigures RunRace(const std::function<void(bool)>& timing) {
    timing(false);
    FreshEngine();
    auto content = std::make_shared<TemplateContent>();
    ICarContent::Install(content);
    IRaceInput::Install(std::make_shared<InGameInputPort>());
    IInGameUI::Install(std::make_shared<InGameUIPort>());
    IStartGUI::Install(std::make_shared<StartGUIPort>());
    IEndGamePopup::Install(std::make_shared<EndGamePopupPort>());
    IEndGameCinematic::Install(std::make_shared<EndGameCinematicPort>());
    const Engine::SignalKey release = Engine::Loop::AddFrameHook([content] { content->ReleaseAll(); });
    Engine::Content::Open(Engine::DefaultContentStoreDef());  // the traffic models come through the store
    Engine::Random::InitState(kSeed);

    Catalogue& catalogue = TheCatalogue();
    Vexor::Drivora::GameManager& game = Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
    game.ModePlay = EModePlay::Story;
    game.ChapterIndex = 0;
    game.RaceTrackIndex = 0;
    game.CarId = 1;
    game.EnemyIndex = 0;
    catalogue.track.SetMode(RacingTrackMode::Normal);
    game.TrackData = &catalogue.track;
    std::vector<const Vexor::Lib::DataAsset*> bots;
    for (const auto& bot : catalogue.bots) bots.push_back(bot.get());
    game.BotCarConfigs = bots;

    const RaceSceneObjects scene = BuildRaceScene();
    const InGameUIObjects screens = BuildInGameUI();
    const auto frame = [&scene] {
        if (PlayerBehaviour* me = scene.controller->MyPlayer.Get()) me->isBot = true;  // the player's car on the bot driver
        Engine::Loop::Advance(1, kFrame);
    };
    RaceFigures figures;
    for (int i = 0; i < kFramesToCountdown && !screens.start->IsShowing(); ++i) frame();
    const long long steps = StepCounter::steps;
    const double start = Engine::Time::TimeSinceLevelLoad();
    const auto rowsShown = [&screens] { return screens.endGame->CheckActive() && screens.endGame->slotRankingPrefabs; };
    if (screens.start->IsShowing()) {
        timing(true);
        for (; figures.frames < kFramesToRows && !rowsShown(); ++figures.frames) frame();
        timing(false);
    }
    figures.done = rowsShown() && scene.controller->StateGame == IngameController::stateGame::End;
    figures.steps = StepCounter::steps - steps;
    figures.seconds = Engine::Time::TimeSinceLevelLoad() - start;
    Engine::Loop::RemoveFrameHook(release);
    Engine::Loop::Reset();
    timing(true);
    return figures;
}

/// The race's physics steps from the countdown to the rows, from one untimed race.
long long RaceSteps() {
    static const long long steps = RunRace([](bool) {}).steps;
    return steps;
}

void BM_WholeRace(benchmark::State& state) {
    RaceFigures figures;
    for (auto _ : state) {
        figures = RunRace([&state](bool on) {
            if (on)
                state.ResumeTiming();
            else
                state.PauseTiming();
        });
        if (!figures.done) {
            state.SkipWithError("the race did not reach its rows");
            break;
        }
    }
    state.counters["steps"] = static_cast<double>(figures.steps);
    state.counters["frames"] = static_cast<double>(figures.frames);
    state.counters["game_s"] = figures.seconds;
}

/// Sixteen race car bodies on the track, every component but the bodies and colliders off.
void BM_FloorBodies(benchmark::State& state) {
    const long long steps = RaceSteps();
    FreshEngine();
    TrackInfor* track = Engine::Templates::Instantiate(kTrack)->GetComponent<TrackInfor>();
    const auto& nodes = track->splineInfor->NodePoints();
    std::vector<Engine::WheelCollider*> wheels;
    for (int i = 0; i < 16; ++i) {
        Engine::GameObject* car = Engine::Templates::Instantiate(i % 3 == 0 ? "Car_001" : i % 3 == 1 ? "Car_002" : "Car_003");
        if (i < static_cast<int>(track->SpawnPos.size())) {
            car->SetPositionAndRotation(track->SpawnPos[static_cast<std::size_t>(i)]->Position(),
                                        track->SpawnPos[static_cast<std::size_t>(i)]->Rotation());
        } else {
            const NodeInfor& n = *nodes[static_cast<std::size_t>((i * 37) % static_cast<int>(nodes.size()))];
            car->SetPositionAndRotation(n.Position + Engine::Vector3(0.0f, 0.5f, 0.0f), Engine::Quaternion::LookRotation(n.Direction));
        }
        for (Engine::Component* c : car->GetComponentsInChildren<Engine::Component>(true)) {
            const bool physics = dynamic_cast<Engine::Rigidbody*>(c) || dynamic_cast<Engine::Collider*>(c);
            if (!physics) c->SetEnabled(false);
        }
        for (Engine::WheelCollider* w : car->GetComponentsInChildren<Engine::WheelCollider>(true)) {
            w->SetMotorTorque(0.0f);
            w->SetBrakeTorque(3000.0f);
            wheels.push_back(w);
        }
    }
    Engine::Time::SetFixedDeltaTime(0.02f);
    Engine::Loop::Advance(50, 0.02);
    for (auto _ : state)
        for (long long i = 0; i < steps; ++i) Engine::Loop::Frame(0.02);
    int grounded = 0;
    for (const Engine::WheelCollider* w : wheels) grounded += w->IsGrounded() ? 1 : 0;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["grounded_wheels"] = grounded;
    Engine::Loop::Reset();
}

}  // namespace

BENCHMARK(BM_WholeRace)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorBodies)->Iterations(1)->Unit(benchmark::kMillisecond);
