/*
 * Loads at once when the loader is idle, and otherwise leaves the load to a routine that waits for
 * isLoadingScene to clear.
 */
#include "backend/ui/login/SceneChange.h"

#include <utility>

#include "app/scenes/SceneManager.h"
#include "app/time/CoroutineController.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Drivora::SceneManager;

SceneManager* Loader() { return SceneManager::Instance(); }

// Takes the scene name by value because the routine resumes after the caller's string may be gone.
Engine::Routine WaitThenLoad(std::string scene, std::function<void()> onLoaded) {
    // A vanished loader also ends the wait, so the routine reaches the error below instead of
    // waiting forever.
    co_await Engine::WaitUntil([] { return !Loader() || !Loader()->isLoadingScene; });
    if (SceneManager* loader = Loader())
        loader->LoadScene(scene, true, std::move(onLoaded));
    else
        Engine::Log::Error("[SceneChange] no scene loader to load {0}", scene);
}

}  // namespace

void LoadSceneWhenIdle(const std::string& scene, std::function<void()> onLoaded) {
    if (!Loader()) {
        Engine::Log::Error("[SceneChange] no scene loader to load {0}", scene);
        return;
    }
    if (!Loader()->isLoadingScene) {
        Loader()->LoadScene(scene, true, std::move(onLoaded));
        return;
    }
    CoroutineController::Start(WaitThenLoad(scene, std::move(onLoaded)));
}

}  // namespace Vexor::Drivora2
