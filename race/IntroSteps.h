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

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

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

/// The first-race opening cinematic.
class IntroGameBase final : public IntroStep {
public:
    /// The scene's cinematic; one is made when the scene has none.
    static IntroGameBase& Ins();
    /// Runs the cinematic, then `onComplete`.
    void Show(std::function<void()> onComplete) { Begin("IntroGameBase.Show", std::move(onComplete)); }
    void OnDestroy() override;

private:
    static inline Engine::Ref<IntroGameBase> ins;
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

/// The car presentation.
class IntroduceCarControl final : public IntroStep {
public:
    static IntroduceCarControl& Ins();
    /// Presents the car at `car`, then `onComplete`; `loop` repeats until ended from outside.
    void ShowIntroduce(Engine::GameObject* car, std::function<void()> onComplete, bool loop) {
        Begin("IntroduceCarControl.ShowIntroduce", std::move(onComplete));
    }
    void OnDestroy() override;

private:
    static inline Engine::Ref<IntroduceCarControl> ins;
};

}  // namespace Vexor::Drivora2

// The fly-through has a file of its own.
#include "race/IntroduceMapController.h"
