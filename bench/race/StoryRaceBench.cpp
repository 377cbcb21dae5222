// A whole story race on "0-0" (the whole-race benchmark's race) from the race scene's load
// through the opening chain, the race, the result list, the podium scene and the reward popup to
// Continue, beside the same race alone (countdown to result rows) in the same run: the scenes and
// screens before and after should add little to the race. The story run also reports the CPU
// time of each stage (ms): the scene's build, the opening up to the countdown, the race, and the
// result list's Next up to the garage.
#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "app/account/UserDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/WaitingPopup.h"
#include "bench/race/WholeRaceSetup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "items/ui/RewardScreenTemplates.h"
#include "race_ui/EndGameRewardPopup.h"
#include "race_ui/GameResultCinematic.h"
#include "race_ui/PodiumScene.h"

using namespace Vexor::Drivora2;
using namespace WholeRaceSetup;

namespace {

/// The local racer's name, the profile's and the podium's.
constexpr const char* kPlayerName = "me";

/// CPU time of this process (s).
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A fresh engine with the race's ports and parameters kept across scene loads, and the boot
/// scene's share of the story: the loader, the popup layer with the podium's popups, and the
/// podium's and garage's scenes. Returns the popup layer.
PopupHUD& PrepareStory() {
    FreshEngine();
    InstallRace();
    Engine::Scenes::Register(Vexor::Drivora::GameScenes::kEndGameStage, [](Engine::Scene&) { BuildPodiumScene(); });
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
    PopupHUD& popups = canvas.GetGameObject().AddComponent<PopupHUD>();
    AddPodiumPopupTemplates(popups);
    Engine::Scenes::KeepAcrossLoads(canvas.GetGameObject());
    UserDataManager::Instance().Profile().name = kPlayerName;
    Engine::Scenes::KeepAcrossLoads(RaceParameters().GetGameObject());  // as the boot scene keeps them
    return popups;
}

/// Frames of 1/60 s until `done` holds, at most `limit`; false when it never did.
bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Engine::Loop::Advance(1, kFrame);
    return done();
}

std::string CurrentScene() { return Engine::Scenes::Loaded().empty() ? "" : Engine::Scenes::Loaded().back()->Name(); }

/// From the result list's Next through the podium and the rewards to Continue and the garage,
/// counting the podium's cars; an empty text when it got there, else what it missed.
std::string ResultListToGarage(const Race& race, PopupHUD& popups, int& podiumCars) {
    race.screens.endGame->OnCLickBtnNext();
    if (!FramesUntil([] { return CurrentScene() == EndGamePopup::kPodiumScene && GameResultCinematic::Instance(); }, 1200))
        return "Next did not reach the podium";
    EndGameRewardPopup* rewards = nullptr;
    const bool shown = FramesUntil(
        [&] {
            rewards = popups.GetActiveFrame<EndGameRewardPopup>();
            return rewards && rewards->btnContinue->GetGameObject().ActiveSelf();
        },
        60 * 30);
    if (!shown) return "the podium did not reach the rewards' Continue";
    podiumCars = static_cast<int>(GameResultCinematic::Instance()->List_CarModels.size());
    rewards->btnContinue->Press();
    if (!FramesUntil([] { return CurrentScene() == Vexor::Drivora::GameScenes::kGarage; }, 1200))
        return "Continue did not reach the garage";
    return {};
}

/// The whole-race benchmark's counters of one race.
void RaceCounters(benchmark::State& state, long long steps, long long frames) {
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["race_frames"] = static_cast<double>(frames);
}

void BM_RaceCountdownToResultList(benchmark::State& state) {
    long long steps = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStory();
        const Race race = Race::Build(state.range(0) != 0);
        const bool counting = race.ToCountdown();
        const long long before = StepCounter::steps;
        frames = 0;
        state.ResumeTiming();
        const bool rows = counting && race.ToRows(frames);
        state.PauseTiming();
        steps = StepCounter::steps - before;
        Engine::Loop::Reset();
        state.ResumeTiming();
        if (!rows) {
            state.SkipWithError("the race did not reach its result rows");
            break;
        }
    }
    RaceCounters(state, steps, frames);
}

void BM_StoryRaceLoadToContinue(benchmark::State& state) {
    long long steps = 0, frames = 0;
    double build = 0.0, opening = 0.0, racing = 0.0, after = 0.0;
    int podiumCars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PopupHUD& popups = PrepareStory();
        state.ResumeTiming();
        const double t0 = CpuSeconds();
        const Race race = Race::Build(state.range(0) != 0);
        const double t1 = CpuSeconds();
        if (!race.ToCountdown()) {
            state.SkipWithError("the race did not reach its countdown");
            break;
        }
        const double t2 = CpuSeconds();
        const long long before = StepCounter::steps;
        frames = 0;
        if (!race.ToRows(frames)) {
            state.SkipWithError("the race did not reach its result rows");
            break;
        }
        steps = StepCounter::steps - before;
        const double t3 = CpuSeconds();
        if (const std::string missed = ResultListToGarage(race, popups, podiumCars); !missed.empty()) {
            state.SkipWithError(missed.c_str());
            break;
        }
        const double t4 = CpuSeconds();
        build = (t1 - t0) * 1e3;
        opening = (t2 - t1) * 1e3;
        racing = (t3 - t2) * 1e3;
        after = (t4 - t3) * 1e3;
        state.PauseTiming();
        Engine::Loop::Reset();
        state.ResumeTiming();
    }
    RaceCounters(state, steps, frames);
    state.counters["build_ms"] = build;
    state.counters["opening_ms"] = opening;
    state.counters["race_ms"] = racing;
    state.counters["after_ms"] = after;
    state.counters["podium_cars"] = podiumCars;
}

/// The race scene's build alone, as the story run's scene load builds it.
void BM_RaceSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Race::Build(state.range(0) != 0));
        state.PauseTiming();
        Engine::Loop::Reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_RaceSceneBuild)->ArgName("opening")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// opening:1 builds the scene as the game's race scene does, with the opening steps (the first
// race's opening, the fly-through, the car presentation); opening:0 leaves them to their stand-ins,
// which complete at once, and runs the very race of the whole-race benchmark.
BENCHMARK(BM_RaceCountdownToResultList)->ArgName("opening")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryRaceLoadToContinue)->ArgName("opening")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
