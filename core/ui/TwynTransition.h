#pragma once
// Transition steps: one property of one target animated from a start to an end value.
#include <functional>

#include "engine/objects/Objects.h"
#include "engine/tween/Tweens.h"

namespace Vexor::Lib::UI {

/// Base of the transition steps. A step makes one tween through the tweening facility and
/// keeps its handle; the common options (delay, speed, real time, loops, easing) apply on top.
class TwynTransition : public Engine::Component {
public:
    /// Wait before the tween starts (s).
    float delay = 0.0f;
    /// Seconds, or units per second when isSpeedBase.
    float duration = 0.5f;
    bool isSpeedBase = false;
    /// Runs on real time, unaffected by the game's time scale.
    bool ignoreTimeScale = false;
    /// Number of runs; negative is endless.
    int loopNumber = 1;
    Engine::LoopType loopType = Engine::LoopType::Restart;
    /// Easing curve by number; Custom uses `curve`.
    Engine::Ease ease = Engine::Ease::Linear;
    Engine::AnimationCurve curve;

    bool IsSpeedBase() const { return isSpeedBase; }
    void SetIsSpeedBase(bool value) { isSpeedBase = value; }
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float Delay() const { return delay; }
    void SetDelay(float value) { delay = value; }
    Engine::Ease Ease() const { return ease; }
    void SetEase(Engine::Ease value) { ease = value; }
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { ignoreTimeScale = value; }
    int LoopNumber() const { return loopNumber; }
    void SetLoopNumber(int value) { loopNumber = value; }
    Engine::LoopType LoopType() const { return loopType; }
    void SetLoopType(Engine::LoopType value) { loopType = value; }
    const Engine::AnimationCurve& Curve() const { return curve; }
    void SetCurve(Engine::AnimationCurve value) { curve = std::move(value); }
    /// The step's current tween (empty when none was made).
    Engine::Tween& Tween() { return tween; }
    void SetTween(Engine::Tween value) { tween = value; }
    /// The last run of this step finished.
    bool IsCompleted() const { return isCompleted; }
    /// delay + duration × loopNumber (s).
    float TotalDuration() const { return delay + duration * static_cast<float>(loopNumber); }

    /// Puts the target into the step's start state.
    virtual void ResetState() = 0;
    /// Puts the target into the step's end state.
    virtual void ToEndState() = 0;
    /// Starts the step: clears IsCompleted, resets to the start state when `restart`, makes the tween.
    virtual void DoTransition(std::function<void()> onCompleted, bool restart);
    /// Makes the step's tween; a step makes its own first, then calls this base part for the options.
    virtual void CreateTween(std::function<void()> onCompleted);
    /// Kills the tween, completing it first when `onComplete` (an endless one is put into its end state).
    void Stop(bool onComplete);

protected:
    Engine::Tween tween;

private:
    bool isCompleted = false;
};

/// Orders steps by TotalDuration, longest first.
struct TwynTransitionComparer {
    bool operator()(const TwynTransition* a, const TwynTransition* b) const { return a->TotalDuration() > b->TotalDuration(); }
};

}  // namespace Vexor::Lib::UI
