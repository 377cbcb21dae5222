// Per-frame cost of the kernel: component updates and routine resumes.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <vector>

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

// A plain C++20 coroutine with no scheduler: the floor a routine resume is held against.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareForever() {
    while (true) co_await std::suspend_always{};
}

// `count` bare coroutines each resumed once per pass, reported per resume.
void BM_BareCoroutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < count; ++i) handles.push_back(BareForever().handle);
    for (auto _ : state)
        for (const std::coroutine_handle<> h : handles) h.resume();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (const std::coroutine_handle<> h : handles) h.destroy();
}
BENCHMARK(BM_BareCoroutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
