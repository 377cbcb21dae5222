// Frames of the race core (controller, normal mode, lap counting, progress and race order) for 8
// scripted cars on "0-0", beside the same frames with the cars moving and no race components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "race/car/CarBehaviour.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/car/PlayerBehaviour.h"
#include "race/PlaymodeBase.h"
#include "race/RaceScene.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"

using namespace Vexor::Drivora2;

namespace {

// Both benchmarks take one path: Prepare resets the engine, a track is brought in, MakeCar adds
// the cars, and RunFrames warms up, times the frames and resets the engine again. Script sets each
// car's place from the track's nodes, so both runs see the same motion. The gap between the two
// figures is thus the cost of the race scene and its components.
constexpr int kCars = 8;
constexpr const char* kTrack = "Tracks/C1/Track 0-0";

/// Moves its car 2 nodes along the main route every frame.
class Script final : public Engine::Component {
public:
    Engine::Ref<TrackInfor> track;
    int node = 0;
    void Update() override {
        const auto& nodes = track->splineInfor->NodePoints();
        // The modulo closes the lap: on a track of 600 nodes, node 599 goes on to 1. It also
        // brings a start node past the track's end into range.
        node = (node + 2) % static_cast<int>(nodes.size());
        const NodeInfor& n = *nodes[static_cast<std::size_t>(node)];
        GetGameObject().SetPositionAndRotation(n.Position + Engine::Vector3(0.0f, 0.5f, 0.0f),
                                               Engine::Quaternion::LookRotation(n.Direction));
    }
};

/// A kinematic 2 x 1 x 4 box car at node `node`.
Engine::GameObject& MakeCar(TrackInfor& track, int node, int index) {
    // The car is not placed here; Script's first Update puts it two nodes past `node`. Its body is
    // kinematic, so gravity and forces do not move it between updates.
    Engine::GameObject& car = Engine::GameObject::Create("Car " + std::to_string(index));
    car.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    car.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
    Script& script = car.AddComponent<Script>();
    script.track = Engine::Ref<TrackInfor>(track);
    script.node = node;
    return car;
}

void Prepare() {
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(false);
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    if (!Engine::Templates::IsRegistered(kTrack)) TrackTemplates::RegisterBuiltIn();
}

void RunFrames(benchmark::State& state) {
    // These untimed frames let the cars start and reach the track before timing begins.
    Engine::Loop::Advance(20, Engine::Time::FixedDeltaTime());
    for (auto _ : state) Engine::Loop::Frame(Engine::Time::FixedDeltaTime());
    // The inverted rate is time per car and frame: 1,000 iterations in 8 ms read as 8 ms / 8,000 =
    // 1 us.
    state.counters["per_car_frame_ns"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Loop::Reset();
}

void BM_FramesCarsOnly(benchmark::State& state) {
    Prepare();
    TrackInfor* track = Engine::Templates::Instantiate(kTrack)->GetComponent<TrackInfor>();
    // The cars start at nodes 590, 586 and so on down to 562, and equal steps keep the gaps.
    for (int i = 0; i < kCars; ++i) MakeCar(*track, 590 - 4 * i, i);
    RunFrames(state);
}

void BM_FramesRaceCore(benchmark::State& state) {
    Prepare();
    const RaceSceneObjects scene = BuildRaceScene();
    TrackInfor* track = scene.map->CurentTrack.Get();
    // A race that never ends, so every frame does the same work.
    LevelTrackData& data = *track->TrackData;
    // The copy keeps the raised lap count out of the LevelTrack held until now, which others may
    // share.
    data.Data = std::make_shared<LevelTrack>(*data.Data);
    data.Data->LoopCount = 1000000;
    for (int i = 0; i < kCars; ++i) {
        Engine::GameObject& car = MakeCar(*track, 590 - 4 * i, i);
        CarBehaviour& body = car.AddComponent<CarBehaviour>();
        PlayerBehaviour& driver = car.AddComponent<PlayerBehaviour>();
        driver.Car = Engine::Ref<CarBehaviour>(body);
        driver.nav = Engine::Ref<CarNavCalculate>(car.AddComponent<CarNavCalculate>());
        // Car 0 alone is controllable; being first in PlayerList, it also becomes MyPlayer below.
        driver.canControl = i == 0;
        scene.controller->PlayerList.push_back(Engine::Ref<PlayerBehaviour>(driver));
    }
    scene.controller->MyPlayer = scene.controller->PlayerList.front();
    scene.controller->StateGame = IngameController::stateGame::Running;
    RunFrames(state);
}

}  // namespace

BENCHMARK(BM_FramesCarsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesRaceCore)->Unit(benchmark::kMicrosecond);
