/*
 * Chains two scene loads as routines on the screen's own object: the intermediate scene replaces
 * what is open, then its success callback starts the requested scene beside it. Each load hands
 * its operation to exactly one callback, which takes over releasing it.
 */
#include "app/screens/LoadingScreen.h"

#include <utility>

#include "app/content/AddressableLoader.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {

using Engine::ContentHandle;

void LoadingScreen::LoadScene(const std::string& nameScene, std::function<void()> onComplete) {
    LoadingScreen* screen = Instance();
    if (!screen) {
        Engine::Log::Error("[LoadingScreen] there is no loading screen to load {0}", nameScene);
        return;
    }
    // The callbacks run frames later, when the screen may be gone, so they hold this reference and
    // check it instead of keeping the raw pointer.
    const Engine::Ref<LoadingScreen> self(screen);
    const HandleAction ignore = [](ContentHandle failed) { AddressableLoader::ReleaseSceneHandle(failed); };
    screen->StartRoutine(screen->IELoadScene(
        "LoadingScene", Engine::LoadMode::Single, {},
        [self, nameScene, onComplete, ignore](ContentHandle loading) {
            LoadingScreen* s = self.Get();
            if (!s) return;
            Engine::Log::Info("aaa");
            Engine::Log::Info("name: {0}", s->GetGameObject().Name());
            const auto progress = [self](float p) {
                if (LoadingScreen* owner = self.Get(); owner && owner->sliderProgress) owner->sliderProgress->SetValue(p);
            };
            s->StartRoutine(s->IELoadScene(
                nameScene, Engine::LoadMode::Additive, progress,
                [loading, onComplete](ContentHandle) {
                    // Released only now, because the intermediate scene has to stay open until the
                    // requested one is in.
                    AddressableLoader::ReleaseSceneHandle(loading);
                    if (onComplete) onComplete();
                },
                ignore));
        },
        ignore));
}

// The arguments are taken by value because the routine outlives the call that started it,
// temporaries included.
Engine::Routine LoadingScreen::IELoadScene(std::string nameScene, Engine::LoadMode loadSceneMode,
                                           std::function<void(float)> downloadProcess, HandleAction onSuccess, HandleAction onFail) {
    // The store loads one scene at a time in request order, so a load priority has no use here.
    const ContentHandle handle = Engine::Content::LoadScene(std::move(nameScene), loadSceneMode, true);
    // An invalid or already finished handle skips the loop, so such a load reports no progress at
    // all.
    while (handle.IsValid() && !handle.IsDone()) {
        co_await Engine::EndOfFrame{};
        if (downloadProcess) downloadProcess(handle.PercentComplete());
    }
    const HandleAction& report = handle.Status() == Engine::OperationStatus::Succeeded ? onSuccess : onFail;
    if (report) report(handle);
}

}  // namespace Vexor::Drivora
