// Per-frame cost of running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/objects/Objects.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

void ReportPerTween(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Float tweens through getter and setter functions, long enough never to end during the run;
// range(1): 0 all OutQuad, 1 every Penner curve in turn; range(2): 1 looping back and forth
// in half-second runs.
void BM_FloatTweensPerFrame(benchmark::State& state) {
    Loop::Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        const bool looping = state.range(2) != 0;
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, (looping ? 0.5f : 1000.0f) + 0.001f * static_cast<float>(i))
            .SetEase(state.range(1) ? static_cast<Ease>(1 + i % 31) : Ease::OutQuad)
            .SetLoops(looping ? -1 : 1, LoopType::Yoyo);
    }
    for (auto _ : state) Loop::Frame(1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
    ReportPerTween(state, count);
    Loop::Reset();
}
BENCHMARK(BM_FloatTweensPerFrame)->Args({10000, 0, 0})->Args({10000, 1, 0})->Args({10000, 0, 1})->Unit(benchmark::kMicrosecond);

// Position tweens of objects, each linked to its object (checked every step).
void BM_LinkedMoveTweensPerFrame(benchmark::State& state) {
    Loop::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("Mover");
        Tweens::LocalMove(o, {1, 2, 3}, 1000.0f).SetLink(o, LinkBehaviour::KillOnDisable);
    }
    for (auto _ : state) Loop::Frame(1.0 / 60.0);
    ReportPerTween(state, count);
    Loop::Reset();
}
BENCHMARK(BM_LinkedMoveTweensPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What a linked move tween's step cannot do without, per object: one handle lookup, the same
// ease and the same write of its local position.
void BM_LinkedMovePeerPerFrame(benchmark::State& state) {
    Loop::Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < count; ++i) objects.emplace_back(GameObject::Create("Mover"));
    const Vector3 start, end(1, 2, 3);
    const float duration = 1000.0f;  // s
    const EaseParams params = Easing::Defaults(Ease::OutQuad);
    float elapsed = 0.0f;  // s
    for (auto _ : state) {
        elapsed += 1.0f / 60.0f;
        for (const Ref<GameObject>& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;
            const float eased = Easing::Evaluate(Ease::OutQuad, elapsed / duration, params);
            o->SetLocalPosition(start + (end - start) * eased);
        }
    }
    ReportPerTween(state, count);
    Loop::Reset();
}
BENCHMARK(BM_LinkedMovePeerPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
