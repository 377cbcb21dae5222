#pragma once
// A fade-covered single-scene loader, kept from an earlier design; nothing in the game calls it.
#include <functional>
#include <string>

#include "core/base/SingletonMono.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace Vexor::Drivora2 {

/// Loads one scene singly behind a cover that fades in and out around the change.
class SceneLoader : public Vexor::Lib::SingletonBindAlive<SceneLoader> {
public:
    using Action = std::function<void()>;

    /// The image whose alpha covers the screen.
    Engine::Ref<Engine::Image> fade;
    /// Shown while the load runs.
    Engine::Ref<Engine::GameObject> background;
    /// Least time the load takes before its scene is let in (s).
    float duration = 0.1f;

    /// True while a load runs.
    bool IsLoading() const { return loading.IsRunning(); }

    /// Stops a running load, then: cover in, background shown, onFadeIn, cover out; the load
    /// (let in once it reached 0.9 and `duration` passed); cover in, background hidden,
    /// onFadeOut, cover out. A scene that cannot be loaded goes straight to the closing fades.
    void LoadSceneAsyn(const std::string& sceneName, Action onFadeIn = {}, Action onFadeOut = {});
    void LoadSceneAsyn(const std::string& sceneName, float duration, Action onFadeIn = {}, Action onFadeOut = {});
    /// The same by build index (the place among the game's built-in scenes).
    void LoadSceneAsyn(int buildIndex, Action onFadeIn = {}, Action onFadeOut = {});
    void LoadSceneAsyn(int buildIndex, float duration, Action onFadeIn = {}, Action onFadeOut = {});

    /// Moves the target's alpha linearly to `endValue` over `duration` s of game time after
    /// `delay`, then runs onComplete; without a target onComplete runs at once.
    Engine::Routine DoFade(Engine::Ref<Engine::Image> target, float endValue, float duration, Action onComplete, float delay = 0.0f);
    /// Shows or hides the background when there is one.
    void SetBackgroundState(bool show);

    void OnAwake() override {}

private:
    Engine::Routine LoadRoutine(std::string sceneName, float minimum, Action onFadeIn, Action onFadeOut);
    Engine::RoutineHandle loading;
};

}  // namespace Vexor::Drivora2
