/*
 * Changes scenes behind a cover image, with callbacks on the way in and out. The overloads fill in
 * the default duration or turn a build index into a name, and the name overload hands over to
 * LoadRoutine. One such routine runs at a time, tracked by the handle loading, which a new call
 * stops and replaces.
 */
#include "app/scenes/SceneLoader.h"

#include <algorithm>
#include <utility>

#include "app/scenes/GameScenes.h"
#include "engine/objects/Scene.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

namespace {

constexpr float kFadeSeconds = 0.15f;

void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void SceneLoader::LoadSceneAsyn(const std::string& sceneName, Action onFadeIn, Action onFadeOut) {
    LoadSceneAsyn(sceneName, duration, std::move(onFadeIn), std::move(onFadeOut));
}

void SceneLoader::LoadSceneAsyn(const std::string& sceneName, float minimum, Action onFadeIn, Action onFadeOut) {
    // A load stopped before its end does not go on to its closing steps, so its onFadeOut may not
    // run.
    StopRoutine(loading);
    loading = StartRoutine(LoadRoutine(sceneName, minimum, std::move(onFadeIn), std::move(onFadeOut)));
}

void SceneLoader::LoadSceneAsyn(int buildIndex, Action onFadeIn, Action onFadeOut) {
    LoadSceneAsyn(buildIndex, duration, std::move(onFadeIn), std::move(onFadeOut));
}

void SceneLoader::LoadSceneAsyn(int buildIndex, float minimum, Action onFadeIn, Action onFadeOut) {
    const std::vector<std::string>& scenes = Vexor::Drivora::GameScenes::BuiltIn();
    const bool known = buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size());
    // An index out of range goes on as an empty name, which leaves the refusal to the registration
    // test in LoadRoutine.
    LoadSceneAsyn(known ? scenes[static_cast<std::size_t>(buildIndex)] : std::string(), minimum, std::move(onFadeIn), std::move(onFadeOut));
}

Engine::Routine SceneLoader::LoadRoutine(std::string sceneName, float minimum, Action onFadeIn, Action onFadeOut) {
    if (Engine::Scenes::IsRegistered(sceneName)) {
        co_await DoFade(fade, 1.0f, kFadeSeconds, {});
        SetBackgroundState(true);
        Run(onFadeIn);
        co_await DoFade(fade, 0.0f, kFadeSeconds, {});
        const auto load = Engine::Scenes::LoadAsync(sceneName, Engine::LoadMode::Single);
        load->SetAllowSceneActivation(false);
        float elapsed = 0.0f;
        while (!load->IsDone()) {
            if (load->Progress() + 1e-6f >= 0.9f) {
                // Waits out what is left of the minimum: with 0.1 s asked and 0.04 s spent
                // loading, 0.06 s. The fades before the load are not counted.
                co_await Engine::WaitSeconds(minimum - elapsed);
                load->SetAllowSceneActivation(true);
            }
            elapsed += Engine::Time::DeltaTime();
            co_await Engine::NextFrame{};
        }
    }
    co_await DoFade(fade, 1.0f, kFadeSeconds, {});
    SetBackgroundState(false);
    Run(onFadeOut);
    co_await DoFade(fade, 0.0f, kFadeSeconds, {});
    loading = {};
}

Engine::Routine SceneLoader::DoFade(Engine::Ref<Engine::Image> target, float endValue, float seconds, Action onComplete, float delay) {
    if (!target) {
        Run(onComplete);
        co_return;
    }
    if (delay > 0.0f) co_await Engine::WaitSeconds(delay);
    const float from = target->Alpha();
    // The image may be destroyed between frames, so it is looked up again after each wait. From
    // alpha 0 to 1 in 0.15 s, t = 0.06 gives 0.4; min stops the last frame from overshooting.
    for (float t = 0.0f; t < seconds && target;) {
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
        if (Engine::Image* image = target.Get()) image->SetAlpha(from + (endValue - from) * std::min(t / seconds, 1.0f));
    }
    if (Engine::Image* image = target.Get()) image->SetAlpha(endValue);
    Run(onComplete);
}

void SceneLoader::SetBackgroundState(bool show) {
    if (Engine::GameObject* object = background.Get()) object->SetActive(show);
}

}  // namespace Vexor::Drivora2
