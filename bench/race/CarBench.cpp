// Step cost of template cars driven by the car physics controller (throttle, steering and the
// nitro refill on every grounded wheel), beside the physics benchmark's bare wheel rig on the same
// banked mesh and step in the same run. A measured step is a whole frame with one physics step: the
// cars' physics and frame steps and their effects' components. In first gear at this low top speed
// the throttle comes and goes every few steps: a car whose body box then met the road would spend
// most of its step in the world's box-against-triangle tests.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine/WheelRig.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Objects.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "race/MapController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarTemplates.h"
#include "race/track/RaceLayers.h"

namespace {

using Vexor::Drivora2::CarBehaviour;

/// Cars 40 m apart, so that their circles do not meet. The outer ones start 60 m from the edge of
/// the 400 m road: at a higher top speed their wider circles leave it, and a car off the road falls
/// for the rest of the run.
Engine::Vector3 CarStart(int i) {
    const float x = (i - 3.5f) * 40.0f;
    return {x, x * 0.15f + 0.6f, 0.0f};
}

void DrivenCars(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Loop::Reset();
    Engine::Time::SetFixedDeltaTime(WheelRig::kStep);
    Vexor::Drivora2::CarTemplates::RegisterBuiltIn();
    Engine::GameObject& road = Engine::GameObject::Create("Road");
    road.SetLayer(Vexor::Drivora2::RaceLayers::Road);
    road.SetTag("street");
    road.AddComponent<Engine::MeshCollider>().SetSharedMesh(WheelRig::Road());
    // A race always has its track controller, which the cars' track progress asks for every frame.
    Engine::GameObject::Create("Map").AddComponent<Vexor::Drivora2::MapController>();
    std::vector<CarBehaviour*> cars;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* o = Engine::Templates::Instantiate("Car_001");
        o->SetPosition(CarStart(i));
        CarBehaviour& car = *o->GetComponent<CarBehaviour>();
        car.carSetting.automaticGear = true;
        car.NeutralGear = false;
        car.StatsSetting.MaxSpeed = 0.08f;  // top speed 24 (9 m/s), a lock of 10°: circles of about 15 m
        car.InputEntry.Accel = 1.0f;
        car.InputEntry.Steer = car.InputEntry.RawSteer = 0.4f;
        cars.push_back(&car);
    }
    const double frame = Engine::Time::FixedDeltaTime();  // one physics step a frame
    Engine::Loop::Advance(100, frame);
    for (auto _ : state) Engine::Loop::Frame(frame);
    // A driven car rolls and bounces on the waves, so a wheel may be off the ground for a moment:
    // what counts is that every car is still upright on the mesh it is measured on.
    for (const CarBehaviour* car : cars) {
        int grounded = 0;
        for (const auto& w : car->wheels) grounded += w.collider->IsGrounded() ? 1 : 0;
        if (grounded < 2 || car->GetGameObject().Up().y < 0.8f) state.SkipWithError("a car left the ground");
    }
    state.counters["us_per_car"] =
        benchmark::Counter(count * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Loop::Reset();
}

constexpr int kIterations = 3000;  // 60 s of driving per run
using WheelRig::WheelCars;
BENCHMARK_CAPTURE(WheelCars, Banked, WheelRig::Ground::Banked)->Arg(8)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrivenCars)->Arg(8)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace
