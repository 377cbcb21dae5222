// Cost of raising a signal and of invoking a widget event built on one.
#include <benchmark/benchmark.h>

#include "engine/platform/Signal.h"
#include "engine/ui/Event.h"

using namespace Engine;

namespace {

void Listen(Signal<int>& signal, Signal<int>::Listener listener) { signal.Add(std::move(listener)); }
void Listen(Event<int>& event, Event<int>::Listener listener) { event.AddListener(std::move(listener)); }
void Raise(Signal<int>& signal, int value) { signal.Raise(value); }
void Raise(Event<int>& event, int value) { event.Invoke(value); }

// One raise (a signal's Raise, an event's Invoke) with range(0) listeners that each add up
// the raised values.
template <typename List>
void BM_Raise(benchmark::State& state) {
    List list;
    long long total = 0;
    for (int i = 0; i < state.range(0); ++i) Listen(list, [&total](int v) { total += v; });
    int value = 0;
    for (auto _ : state) Raise(list, ++value);
    benchmark::DoNotOptimize(total);
}
BENCHMARK_TEMPLATE(BM_Raise, Signal<int>)->Arg(4);
BENCHMARK_TEMPLATE(BM_Raise, Event<int>)->Arg(4);

}  // namespace
