#pragma once
// A loader through the downloadable scene "LoadingScene", kept from an earlier design; nothing
// in the game calls it.
#include <functional>
#include <string>

#include "core/base/DrivoraSingleton.h"
#include "engine/content/ContentStore.h"
#include "engine/time/Routine.h"
#include "engine/ui/Ui.h"

namespace Vexor::Drivora {

/// Loads a downloadable scene behind the downloadable "LoadingScene"; its routines run on its
/// own object, which must be kept across loads (IsPersistent).
class LoadingScreen : public Vexor::Drivora::Singleton<LoadingScreen> {
public:
    using HandleAction = std::function<void(Engine::ContentHandle)>;

    /// The bar that shows the second load's progress.
    Engine::Ref<Engine::Slider> sliderProgress;

    /// Loads "LoadingScene" singly, then `nameScene` additively; once that is in, unloads
    /// "LoadingScene" and runs onComplete. A failure is ignored; without a loading screen in
    /// the scene nothing loads (logged).
    static void LoadScene(const std::string& nameScene, std::function<void()> onComplete);
    /// Loads a downloadable scene, reporting its fraction complete at the end of every frame,
    /// then calls onSuccess or onFail with the operation, which the callee releases.
    Engine::Routine IELoadScene(std::string nameScene, Engine::LoadMode loadSceneMode, std::function<void(float)> downloadProcess,
                                HandleAction onSuccess, HandleAction onFail);

    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }
};

}  // namespace Vexor::Drivora
