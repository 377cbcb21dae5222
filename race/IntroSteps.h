#pragma once
// The opening steps of a race: the first-race cinematic, the boss intro, the track fly-through
// and the car presentation. Each starts with an operation taking a completion action; for now
// they show nothing and complete on the next frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "engine/objects/Component.h"
#include "engine/objects/Objects.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// The registered step, else the first active one of the scene, else a new object named `name`.
template <typename T>
T& FindOrMakeStep(Engine::Ref<T>& ins, const char* name) {
    if (!ins) ins = Engine::Ref<T>(Engine::FindObjectOfType<T>());
    if (!ins) ins = Engine::Ref<T>(Engine::GameObject::Create(name).AddComponent<T>());
    return *ins;
}

/// What every opening step shares: the pending completion, run on the frame after the entry.
class IntroStep : public Engine::Component {
public:
    /// Called at every entry operation with its name (for the race's observers and tests).
    std::function<void(const std::string&)> onEntry;
    /// Completes the running step at once.
    void ForceComplete();
    void Update() override;

protected:
    /// Records the entry and completes with `onComplete` on the next frame.
    void Begin(const std::string& entry, std::function<void()> onComplete);

private:
    std::function<void()> pending;
    std::int64_t pendingFrame = 0;
};

/// The boss intro and the boss dialogue.
class IntroduceBoss final : public IntroStep {
public:
    static IntroduceBoss& Ins();
    /// The scene's boss intro when one exists (none is made), else nullptr.
    static IntroduceBoss* Current() { return ins.Get(); }
    /// The boss cinematic on the boss car, then `onComplete`.
    void ShowCinematicBoss(Engine::GameObject* boss, std::function<void()> onComplete) {
        Begin("IntroduceBoss.ShowCinematicBoss", std::move(onComplete));
    }
    /// Shows the dialogue lines `keys`, then `onComplete`.
    void Show(const std::vector<std::string>& keys, std::function<void()> onComplete) {
        Begin("IntroduceBoss.Show", std::move(onComplete));
    }
    /// Hides the dialogue, then `onComplete` (when given).
    void Hide(std::function<void()> onComplete) { Begin("IntroduceBoss.Hide", std::move(onComplete)); }
    /// The track boss's win or lose dialogue, then `then`. There is no boss dialogue yet: it goes
    /// straight on.
    void ShowWinLoseBossDialog(Vexor::Drivora::EndGameResult result, std::function<void()> then);
    /// True while the boss dialogue shows (never yet).
    bool IsShowing() const { return false; }
    void OnDestroy() override;

private:
    static inline Engine::Ref<IntroduceBoss> ins;
};

}  // namespace Vexor::Drivora2

// The first-race opening, the fly-through and the car presentation have files of their own.
#include "race/IntroBeginGame.h"
#include "race/IntroduceCarControl.h"
#include "race/IntroduceMapController.h"
