#pragma once
// The finish cinematic: slow-motion cuts between the filmed car's end cameras, then the hand-over
// to the result list and a world that stands still behind it.
#include <functional>
#include <vector>

#include "app/account/GameManager.h"
#include "core/base/Singleton.h"
#include "engine/objects/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "race/TimeScaleController.h"
#include "race/ports/RaceScreens.h"

namespace Vexor::Drivora2 {

class CarBehaviour;

/// The race scene's finish cinematic. A win cuts to end cameras 0, 1 and 3 at 0, 2 and 4 s of
/// real time, any other result films camera 3 alone; each cut slows the world through the
/// component's own time-scale slot, and 5 s after the last slow-down the world stands still.
class EndGameCinematic final : public Singleton<EndGameCinematic> {
public:
    using Result = Vexor::Drivora::EndGameResult;

    /// Priority of the end camera that films; a released camera gets 0.
    static constexpr int kFilmingPriority = 999;
    /// The slot's low point of every slow-down, and its duration (s of real time).
    static constexpr float kSlowScale = 0.01f;
    static constexpr float kSlowDuration = 0.5f;
    /// Real seconds between the cuts of a win, and from the last slow-down to the still world.
    static constexpr float kShotSpacing = 2.0f;
    static constexpr float kFreezeDelay = 5.0f;

    /// The cars' audio mixer (authored; not used).
    Engine::Ref<Engine::GameObject> mixerCar;
    /// Shapes every slow-down tween (authored).
    Engine::AnimationCurve curverTimeScale;
    /// The overlay, inactive outside the cinematic (authored).
    Engine::Ref<Engine::GameObject> canvasCinematic;
    /// The effect shown around the winning car (authored).
    Engine::Ref<Engine::ParticleSystem> winParticleFX;
    /// The physics step (s) in force when the component was created.
    float initFixedTime = 0.02f;
    /// From Show until 5 s after the last slow-down.
    bool isShowing = false;
    /// The component's own factor of game time.
    TimeScaleController::Slot timeScale;

    /// Films `car` for `result` (Win: three cuts; any other: the last cut alone), running
    /// `onComplete` (when given) at the last cut. In multiplayer a second Show while one runs only
    /// runs `onComplete`; elsewhere it starts over.
    void Show(Result result, CarBehaviour* car, std::function<void()> onComplete);
    /// The engine's listener volume, 0..1 (for the overlay's animation).
    static void SetVolume(float vol);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Shot1();
    void Shot2();
    void Shot3();
    /// The slot from `from` down to kSlowScale over kSlowDuration of real time, shaped by the curve.
    Engine::Tween SlowDown(float from);
    /// Gives end camera `index` of the filmed car the priority.
    void SetPriority(int index, int priority);
    void KillShots();
    void PutOnRacingLine(CarBehaviour& car);

    std::vector<Engine::Ref<Engine::GameObject>> cameras;
    std::function<void()> onComplete;
    std::vector<Engine::Tween> shots;
    /// The car the win effect follows.
    Engine::Ref<CarBehaviour> followed;
    /// This copy is the scene's cinematic (a duplicate removes itself).
    bool registered = false;
};

/// The finish cinematic as the race and the result list start it.
class EndGameCinematicPort final : public IEndGameCinematic {
public:
    /// The scene's cinematic's Show; without one, logged, and `onComplete` runs at once so the
    /// result list still opens.
    void Show(Vexor::Drivora::EndGameResult result, CarBehaviour* car, std::function<void()> onComplete) override;
};

}  // namespace Vexor::Drivora2
