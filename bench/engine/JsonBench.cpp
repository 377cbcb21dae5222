// Reading JSON objects of many keys: the engine's reader (ordered objects) beside the
// unordered parse of the same text, and the ordered parse that inserts key by key.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Json.h"

namespace {

// {"0":0,"1":1,...} with `keys` keys.
std::string ManyKeys(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_ReadJsonOrdered(benchmark::State& state) {
    const std::string text = ManyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ReadJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadJsonOrdered)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseUnordered(benchmark::State& state) {
    const std::string text = ManyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseUnordered)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The ordered type's own parse: every key is compared with all before it.
void BM_ParseOrderedKeyByKey(benchmark::State& state) {
    const std::string text = ManyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOrderedKeyByKey)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
