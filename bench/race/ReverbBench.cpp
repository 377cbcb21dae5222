// The reverb consumer's frame with ten areas in range, beside the bare sphere search it makes.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/sound/AudioReverb.h"
#include "engine/audio/AudioMixer.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Physics.h"

using namespace Engine;

namespace {

constexpr int kLayer = 9;

/// A fresh engine with ten trigger areas around the origin (the listener inside some, in the
/// fade of others) and a consumer at the origin that has started.
struct ReverbScene {
    ReverbScene() {
        Loop::Reset();
        mixer = AudioMixer::Create("Mixer");
        for (const auto& p : AudioReverbData::kParameters) mixer->ExposeParameter(std::string(p.name), 0.0f);
        for (int i = 0; i < 10; ++i) {
            GameObject& o = GameObject::Create("Area " + std::to_string(i));
            o.SetLayer(kLayer);
            o.SetPosition({0.6f * static_cast<float>(i), 0.0f, 0.0f});
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({2.0f, 2.0f, 2.0f});
            box.SetIsTrigger(true);
            auto& area = o.AddComponent<AudioReverbArea>();
            area.preset = static_cast<AudioReverbPreset>(i + 1);
            area.priority = (i * 7) % 10;
            area.fadeDistance = 3.0f;
        }
        GameObject& listener = GameObject::Create("Listener");
        consumer = &listener.AddComponent<AudioReverbConsumer>();
        consumer->reverbLayer = 1 << kLayer;
        consumer->target = mixer;
        Loop::Advance(2);
    }
    ~ReverbScene() { Loop::Reset(); }
    std::shared_ptr<AudioMixer> mixer;
    AudioReverbConsumer* consumer = nullptr;
};

void BM_ConsumerFrame(benchmark::State& state) {
    ReverbScene scene;
    for (auto _ : state) scene.consumer->Update();
    float room = 0.0f;
    scene.mixer->GetFloat("Room", room);
    benchmark::DoNotOptimize(room);
}
BENCHMARK(BM_ConsumerFrame);

void BM_BareSphereSearch(benchmark::State& state) {
    ReverbScene scene;
    std::array<Ref<Collider>, 10> buffer;
    std::array<Vector3, 10> nearest;
    int found = 0;
    // The search the consumer makes: the colliders with their nearest points.
    for (auto _ : state) {
        found = Physics::OverlapSphereNonAlloc(Vector3::zero, AudioReverbConsumer::kSearchRadius, buffer, nearest, 1 << kLayer,
                                               QueryTriggerInteraction::Collide);
        benchmark::DoNotOptimize(found);
    }
    if (found != 10) state.SkipWithError("the search should find the ten areas");
}
BENCHMARK(BM_BareSphereSearch);

void BM_SphereSearchWithoutPoints(benchmark::State& state) {
    ReverbScene scene;
    std::array<Ref<Collider>, 10> buffer;
    int found = 0;
    for (auto _ : state) {
        found = Physics::OverlapSphereNonAlloc(Vector3::zero, AudioReverbConsumer::kSearchRadius, buffer, 1 << kLayer,
                                               QueryTriggerInteraction::Collide);
        benchmark::DoNotOptimize(found);
    }
    if (found != 10) state.SkipWithError("the search should find the ten areas");
}
BENCHMARK(BM_SphereSearchWithoutPoints);

}  // namespace
