// Per-frame cost of the kernel: component updates and routine resumes.
#include <benchmark/benchmark.h>

#include "engine/objects/Objects.h"

using namespace Engine;

namespace {

struct Spinner final : Component {
    float angle = 0.0f;  // degrees
    void Update() override { angle += 1.0f; }
};

struct Idle final : Component {};

// One frame with `count` updating components, reported per component.
void BM_FrameUpdatePerComponent(benchmark::State& state) {
    Loop::Reset();
    const int count = static_cast<int>(state.range(0));
    // 1,000 objects of 100 components each: a realistic mix of objects and components.
    for (int i = 0; i < count / 100; ++i) {
        GameObject& o = GameObject::Create("O");
        for (int j = 0; j < 100; ++j) o.AddComponent<Spinner>();
        o.AddComponent<Idle>();
    }
    Loop::Frame(1.0 / 60.0);  // runs Start
    for (auto _ : state) Loop::Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Loop::Reset();
}
BENCHMARK(BM_FrameUpdatePerComponent)->Arg(100000)->Unit(benchmark::kMicrosecond);

Routine Forever() {
    while (true) co_await NextFrame();
}

// One frame with `count` routines each resumed once, reported per resume.
void BM_RoutineResume(benchmark::State& state) {
    Loop::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Routines::Start(Forever());
    for (auto _ : state) Loop::Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Loop::Reset();
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
