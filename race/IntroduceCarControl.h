#pragma once
// The car presentation after the fly-through: a camera rig placed at one car of the grid plays a
// short timeline of camera moves, with a skip button, before the countdown.
#include <functional>

#include "engine/platform/Signal.h"
#include "engine/tween/Tween.h"
#include "race/IntroSteps.h"

namespace Engine {
class Button;
class Timeline;
class VirtualCamera;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// Presents a car. The component's own object is the rig the timeline's cameras move with.
class IntroduceCarControl final : public IntroStep {
public:
    /// The car being presented.
    Engine::Ref<Engine::GameObject> carLooking;
    /// The presentation's virtual camera.
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    Engine::Ref<Engine::Button> btnSkip;
    /// The presentation timeline's player.
    Engine::Ref<Engine::Timeline> timeline;
    /// Raised by the timeline's end signal.
    Engine::Signal<> OnCompleteShow;

    /// The scene's presentation; a bare one is made when the scene has none.
    static IntroduceCarControl& Ins();
    /// Makes a presentation with its rig, camera, skip button and authored timeline.
    static IntroduceCarControl& Create();

    /// Presents `car`; `onComplete` runs at the end, or at the end of every run when `isLoop`
    /// (a looping presentation ends only by ForceComplete).
    void ShowIntroduce(Engine::GameObject* car, std::function<void()> onComplete, bool isLoop);
    /// Ends at once: the music fades out over 1 s, the rig hides, the timeline stops; then `onComplete`.
    void ForceComplete(std::function<void()> onComplete = nullptr);
    /// Timeline signal: the presentation reached its end.
    void onCompleteShow();
    /// Timeline signals: the rig to the front-right wheel's pose (true) or back to the car (false).
    void onShowWheel(bool isStart);

    void Awake() override;
    void OnDestroy() override;

private:
    void CompletionStep(const std::function<void()>& onComplete, bool isLoop);

    Engine::Tween tweenSkip;
    Engine::SignalKey completeKey = 0;
    std::function<void()> skipAction;
    bool skipSubscribed = false;
    static inline Engine::Ref<IntroduceCarControl> ins;
};

}  // namespace Vexor::Drivora2
