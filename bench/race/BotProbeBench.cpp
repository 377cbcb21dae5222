// The bot's probe for a free direction among 15 other template cars on "0-0" (five rays against
// the cars' local boxes), beside the same five-ray fan cast with physics ray casts against the
// cars' colliders.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/RaceScene.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarTemplates.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"

using namespace Vexor::Drivora2;
using Engine::Vector3;

namespace {

// Sets the spacing of the ring too: 360 / 15 puts a car every 24 degrees around the bot.
constexpr int kOthers = 15;

/// The race scene with the probing bot on node 100 and 15 cars around it, 3 to 7 m away.
PlayerBehaviour& Prepare() {
    // Clears what an earlier run left, since both benchmarks build the scene anew on each call and
    // the library may call a benchmark several times while choosing its iteration count.
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(false);
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    // The track templates outlive a single call of this function, so the check keeps a later call
    // from registering them again.
    if (!Engine::Templates::IsRegistered("Tracks/C1/Track 0-0")) TrackTemplates::RegisterBuiltIn();
    CarTemplates::RegisterBuiltIn();
    const RaceSceneObjects scene = BuildRaceScene();
    const NodeInfor& node = *scene.map->CurentTrack->splineInfor->NodePoints()[100];
    const Engine::Quaternion heading = Engine::Quaternion::LookRotation(node.Direction);
    auto spawn = [&](const Vector3& offset) -> PlayerBehaviour& {
        PlayerBehaviour& driver = *scene.controller->SpawnPlayerAndCar("Car_001", node.Position + heading * offset, heading).first;
        // A kinematic body ignores gravity and contact forces, so the cars keep their spacing
        // while the physics steps below run.
        driver.Car->myRigidbody->SetIsKinematic(true);
        return driver;
    };
    PlayerBehaviour& bot = spawn({0.0f, 0.3f, 0.0f});
    bot.isBot = true;
    for (int i = 0; i < kOthers; ++i) {
        const float angle = static_cast<float>(i) * (360.0f / kOthers);
        // The reach cycles through 3 to 7 with i, and the spawn offset adds 2. Car 6, for example,
        // stands at 144 degrees with a reach of 4, so its origin is 6 m from the bot's in the
        // horizontal plane.
        const float reach = 3.0f + static_cast<float>(i % 5);
        spawn(Engine::Quaternion::Euler(0.0f, angle, 0.0f) * Vector3(0.0f, 0.3f, reach + 2.0f));
    }
    Engine::Loop::Advance(3, Engine::Time::FixedDeltaTime());
    return bot;
}

// No frame is advanced inside the timed loop, so every probe meets the same standing cars and only
// the probe is measured.
void BM_ProbeAgainstLocalBoxes(benchmark::State& state) {
    PlayerBehaviour& bot = Prepare();
    PlayerBehaviour::raycastHitScore nearest;
    for (auto _ : state) benchmark::DoNotOptimize(bot.GetBestEmptyDirection(nearest));
    // Holds the result of the last probe alone, not a sum over the iterations.
    state.counters["hits"] = static_cast<double>(nearest.Hit);
    Engine::Loop::Reset();
}
BENCHMARK(BM_ProbeAgainstLocalBoxes);

void BM_ProbeWithPhysicsRays(benchmark::State& state) {
    PlayerBehaviour& bot = Prepare();
    const Engine::GameObject& self = bot.Car->GetGameObject();
    // Read once before timing. The bot does not move during the loop, so the axis of the fan stays
    // valid.
    const Vector3 up = bot.nav->NearestNodeInfor->GetGameObject().Up();
    const int cars = Engine::LayerMask::GetMask({"Car"});
    int hits = 0;
    for (auto _ : state) {
        const Vector3 origin = self.Position() + Vector3(0.0f, 0.5f, 0.0f);
        const Vector3 forward = self.Forward();
        std::array<float, 5> distance{};
        // Restarted for each fan, so the counter reports between 0 and 5 hits whatever the number
        // of iterations.
        hits = 0;
        for (int j = 0; j < 5; ++j) {
            // The fan is centred on the car's forward: j = 0 gives -60 degrees, j = 2 gives 0 and
            // j = 4 gives 60.
            const Vector3 direction = Engine::Quaternion::AngleAxis(static_cast<float>(j) * 30.0f - 60.0f, up) * forward;
            Engine::RaycastHit hit;
            const bool any = Engine::Physics::Raycast(origin, direction, hit, PlayerBehaviour::kProbeLength, cars);
            // A miss counts as the full probe length, so a free direction compares as the farthest
            // one.
            distance[static_cast<std::size_t>(j)] = any ? hit.distance : PlayerBehaviour::kProbeLength;
            hits += any ? 1 : 0;
        }
        benchmark::DoNotOptimize(distance);
    }
    state.counters["hits"] = static_cast<double>(hits);
    Engine::Loop::Reset();
}
BENCHMARK(BM_ProbeWithPhysicsRays);

}  // namespace
