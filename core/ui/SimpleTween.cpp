/*
 * Steps a float from a start to a finish value along an easing curve, reporting each value through
 * a callback. SimpleTween::Create looks the curve up in a table and builds a tweener holding its
 * function pointer; from then on the owner must call Update for anything to happen. The curve
 * functions forward to the engine's easing code.
 */
#include "core/ui/SimpleTween.h"

#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace Morlen {

// The distance is fixed here, and Update works from start and distance only, so changing finish
// afterwards does not move the end point.
SimpleTweener::SimpleTweener(float start, float finish, float duration, TweenFunc func, std::function<void(float)> onUpdate,
                             std::function<void()> onStart, std::function<void()> onFinish)
    : func(func),
      start(start),
      finish(finish),
      current(start),
      duration(duration),
      distance(finish - start),
      onUpdate(std::move(onUpdate)),
      onStart(std::move(onStart)),
      onFinish(std::move(onFinish)) {}

// Callbacks must not destroy this tweener, because the method goes on using its members after
// onStart and onFinish return.
void SimpleTweener::Update(float dt) {
    // Tested before the time is added, so onStart comes ahead of the first onUpdate.
    if (timePassed == 0.0f && onStart) onStart();
    timePassed += dt;
    // From 1 to 1.1 over 0.2 s, a Linear tween with 0.1 s passed gives 1 + 0.5 * 0.1 = 1.05.
    current = start + func(timePassed / duration) * distance;
    // The comparison is strict: a step landing exactly on the duration still uses the curve's
    // value at 1, and onFinish waits for the next step with time in it. Once past the end, the
    // overshot curve value is replaced by the exact finish.
    if (timePassed > duration) {
        current = start + distance;
        if (onFinish) onFinish();
    }
    // Runs after onFinish, so on a finishing step the owner hears of the end first and receives
    // the finish value second.
    if (onUpdate) onUpdate(current);
}

// Unscaled time keeps the tween moving while the game's time scale is 0.
void SimpleTweener::Update() { Update(Engine::Time::UnscaledDeltaTime()); }

const std::map<EaseType, TweenFunc>& SimpleTween::tweenMap() {
    // Built on the first call and shared by later ones. A new EaseType needs an entry here, or
    // Create treats it as Linear.
    static const std::map<EaseType, TweenFunc> map = {
        {EaseType::Linear, LINEAR},
        {EaseType::InSine, IN_SINE},
        {EaseType::OutSine, OUT_SINE},
        {EaseType::InOutSine, IN_OUT_SINE},
        {EaseType::InQuad, IN_QUAD},
        {EaseType::OutQuad, OUT_QUAD},
        {EaseType::InOutQuad, IN_OUT_QUAD},
        {EaseType::InCubic, IN_CUBIC},
        {EaseType::OutCubic, OUT_CUBIC},
        {EaseType::InOutCubic, IN_OUT_CUBIC},
        {EaseType::InQuart, IN_QUART},
        {EaseType::OutQuart, OUT_QUART},
        {EaseType::InOutQuart, IN_OUT_QUART},
        {EaseType::InQuint, IN_QUINT},
        {EaseType::OutQuint, OUT_QUINT},
        {EaseType::InOutQuint, IN_OUT_QUINT},
        {EaseType::InExpo, IN_EXPO},
        {EaseType::OutExpo, OUT_EXPO},
        {EaseType::InOutExpo, IN_OUT_EXPO},
        {EaseType::InCirc, IN_CIRC},
        {EaseType::OutCirc, OUT_CIRC},
        {EaseType::InOutCirc, IN_OUT_CIRC},
        {EaseType::InBack, IN_BACK},
        {EaseType::OutBack, OUT_BACK},
        {EaseType::InOutBack, IN_OUT_BACK},
        {EaseType::InElastic, IN_ELASTIC},
        {EaseType::OutElastic, OUT_ELASTIC},
        {EaseType::InOutElastic, IN_OUT_ELASTIC},
        {EaseType::OutBounce, OUT_BOUNCE},
        {EaseType::InBounce, IN_BOUNCE},
        {EaseType::InOutBounce, IN_OUT_BOUNCE},
    };
    return map;
}

SimpleTweener SimpleTween::Create(float start, float finish, float duration, std::function<void(float)> onUpdate, EaseType easeType,
                                  std::function<void()> onStart, std::function<void()> onFinish) {
    // An unlisted ease type falls back to LINEAR, so a tweener made here has a curve to call.
    const auto it = tweenMap().find(easeType);
    return SimpleTweener(start, finish, duration, it == tweenMap().end() ? LINEAR : it->second, std::move(onUpdate), std::move(onStart),
                         std::move(onFinish));
}

// Every curve is the engine's, evaluated at the progress as given: past the end it follows the
// formula (OutBounce at 1.2 is 1.44) until the tweener replaces it with the finish value.
#define MORLEN_ENGINE_EASE(NAME, CURVE) \
    float SimpleTween::NAME(float x) { return Engine::Easing::EvaluateUnclamped(Engine::Ease::CURVE, x); }
// Each use defines one static member with the plain signature of TweenFunc, which lets the table
// store its address. A new curve needs its declaration in the class, a line here and a table
// entry.
MORLEN_ENGINE_EASE(LINEAR, Linear)
MORLEN_ENGINE_EASE(IN_SINE, InSine)
MORLEN_ENGINE_EASE(OUT_SINE, OutSine)
MORLEN_ENGINE_EASE(IN_OUT_SINE, InOutSine)
MORLEN_ENGINE_EASE(IN_QUAD, InQuad)
MORLEN_ENGINE_EASE(OUT_QUAD, OutQuad)
MORLEN_ENGINE_EASE(IN_OUT_QUAD, InOutQuad)
MORLEN_ENGINE_EASE(IN_CUBIC, InCubic)
MORLEN_ENGINE_EASE(OUT_CUBIC, OutCubic)
MORLEN_ENGINE_EASE(IN_OUT_CUBIC, InOutCubic)
MORLEN_ENGINE_EASE(IN_QUART, InQuart)
MORLEN_ENGINE_EASE(OUT_QUART, OutQuart)
MORLEN_ENGINE_EASE(IN_OUT_QUART, InOutQuart)
MORLEN_ENGINE_EASE(IN_QUINT, InQuint)
MORLEN_ENGINE_EASE(OUT_QUINT, OutQuint)
MORLEN_ENGINE_EASE(IN_OUT_QUINT, InOutQuint)
MORLEN_ENGINE_EASE(IN_EXPO, InExpo)
MORLEN_ENGINE_EASE(OUT_EXPO, OutExpo)
MORLEN_ENGINE_EASE(IN_OUT_EXPO, InOutExpo)
MORLEN_ENGINE_EASE(IN_CIRC, InCirc)
MORLEN_ENGINE_EASE(OUT_CIRC, OutCirc)
MORLEN_ENGINE_EASE(IN_OUT_CIRC, InOutCirc)
MORLEN_ENGINE_EASE(IN_BACK, InBack)
MORLEN_ENGINE_EASE(OUT_BACK, OutBack)
MORLEN_ENGINE_EASE(IN_OUT_BACK, InOutBack)
MORLEN_ENGINE_EASE(IN_ELASTIC, InElastic)
MORLEN_ENGINE_EASE(OUT_ELASTIC, OutElastic)
MORLEN_ENGINE_EASE(IN_OUT_ELASTIC, InOutElastic)
MORLEN_ENGINE_EASE(OUT_BOUNCE, OutBounce)
MORLEN_ENGINE_EASE(IN_BOUNCE, InBounce)
MORLEN_ENGINE_EASE(IN_OUT_BOUNCE, InOutBounce)
#undef MORLEN_ENGINE_EASE

}  // namespace Morlen
