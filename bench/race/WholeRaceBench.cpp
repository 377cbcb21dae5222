// A whole headless three-lap story race on "0-0" as the game builds it (race scene and race
// screens): the player's car on the bot driver, seven bots and eight traffic cars from one seed,
// timed from the countdown's start to the result list's rows in frames of 1/60 s with physics
// steps of 0.02 s. Beside it its floor: sixteen car bodies with their wheel colliders standing on
// the same track with their brakes held, stepped as many times with no race component running.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/race/WholeRaceSetup.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Objects.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

using namespace Vexor::Drivora2;
using namespace WholeRaceSetup;

namespace {

struct RaceFigures {
    long long steps = 0, frames = 0;
    double seconds = 0.0;  // game time
    bool done = false;
};

/// The race as the game wires it, up to the countdown's start; then `timed` runs it to the rows.
RaceFigures RunRace(const std::function<void(bool)>& timing) {
    timing(false);
    FreshEngine();
    InstallRace();
    RaceParameters();
    const Race race = Race::Build(false);
    RaceFigures figures;
    race.ToCountdown();
    const long long steps = StepCounter::steps;
    const double start = Engine::Time::TimeSinceLevelLoad();
    if (race.AtCountdown()) {
        timing(true);
        figures.done = race.ToRows(figures.frames);
        timing(false);
    }
    figures.steps = StepCounter::steps - steps;
    figures.seconds = Engine::Time::TimeSinceLevelLoad() - start;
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
