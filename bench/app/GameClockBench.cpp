// The game clock's read, GetTime, as timers and countdown displays call it: from the device-based
// time of the world-time clock object, from the backend's answer, and with no clock object at
// all (the device clock itself). Each run counts the allocations made while it measured.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/time/GlobalTime.h"
#include "app/time/TimeManager2.h"
#include "app/time/WorldTimeAPI.h"
#include "app/time/ports/TimeServer.h"
#include "engine/objects/Objects.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Vexor::Drivora2::GlobalTime;

/// Measures GetTime and reports the allocations per call.
void Measure(benchmark::State& state) {
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(GlobalTime::GetTime());
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void GetTimeFromTheDeviceBase(benchmark::State& state) {
    Engine::Loop::Reset();
    Engine::GameObject::Create("WorldTimeAPI").AddComponent<WorldTimeAPI>();
    Engine::Loop::Advance(3);
    Measure(state);
    Engine::Loop::Reset();
}
BENCHMARK(GetTimeFromTheDeviceBase);

void GetTimeFromTheBackend(benchmark::State& state) {
    Engine::Loop::Reset();
    Engine::GameObject::Create("WorldTimeAPI").AddComponent<WorldTimeAPI>();
    /// A backend that answers at once.
    struct AnsweringServer : Vexor::Drivora2::ITimeServer {
        void Ask(OnSeconds onSuccess, OnError) override { onSuccess(1700000000); }
    };
    Vexor::Drivora2::ITimeServer::Install(std::make_shared<AnsweringServer>());
    TimeManager2::InitializeTime();
    Engine::Loop::Advance(3);
    Measure(state);
    GlobalTime::ResetForTests();
    Engine::Loop::Reset();
}
BENCHMARK(GetTimeFromTheBackend);

void GetTimeWithoutAClockObject(benchmark::State& state) {
    Engine::Loop::Reset();
    Measure(state);
}
BENCHMARK(GetTimeWithoutAClockObject);

}  // namespace
