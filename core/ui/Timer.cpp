/*
 * Runs countdowns and stopwatches as linear tweens of a float, all through Run. The public methods
 * differ only in the range they count and in whether the callback gets raw or whole seconds. One
 * tween is held at a time, and disabling (if so configured) or destroying the component stops it.
 */
#include "core/ui/Timer.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/tween/Tweens.h"

namespace Vexor::Lib::UI {

namespace {
// Span of an endless count (s): long enough never to end, small enough that the elapsed
// seconds keep their precision through the tween's fraction.
constexpr float kTickSpan = 1.0e9f;

// Drops the fraction: 9.7 s left is reported as 9, so a countdown from 10 shows 9 almost at once.
std::function<void(float)> WholeSeconds(std::function<void(Engine::TimeSpan)> onUpdate) {
    return [onUpdate = std::move(onUpdate)](float seconds) {
        if (onUpdate) onUpdate(Engine::TimeSpan::FromSeconds(std::trunc(seconds)));
    };
}
}  // namespace

void Timer::Run(float from, float to, float seconds, std::function<void(float)> onUpdate, std::function<void()> onComplete,
                bool ignoreTimescale) {
    // Ends the earlier count first, as the handle below is overwritten.
    Stop();
    auto value = std::make_shared<float>(from);
    // The tween writes the shared value and OnUpdate reads it; the lambdas keep it alive after Run
    // returns.
    tween = Engine::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, to, seconds)
                .SetEase(Engine::Ease::Linear)
                .SetUpdate(ignoreTimescale)
                .SetLink(*this)
                .OnUpdate([value, onUpdate = std::move(onUpdate)] {
                    if (onUpdate) onUpdate(*value);
                });
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Timer::Countdown(Engine::TimeSpan duration, std::function<void(Engine::TimeSpan)> onUpdate, std::function<void()> onComplete,
                      bool ignoreTimescale) {
    const auto seconds = static_cast<float>(duration.TotalSeconds());
    // Value range and tween length are equal, so the linear value is the remaining time itself.
    Run(seconds, 0.0f, seconds, WholeSeconds(std::move(onUpdate)), std::move(onComplete), ignoreTimescale);
}

void Timer::Countdown(float seconds, std::function<void(float)> onUpdate, std::function<void()> onComplete, bool ignoreTimescale) {
    Run(seconds, 0.0f, seconds, std::move(onUpdate), std::move(onComplete), ignoreTimescale);
}

void Timer::Tick(std::function<void(Engine::TimeSpan)> onUpdate, bool ignoreTimescale) {
    // Covering kTickSpan in kTickSpan seconds raises the value by one per second.
    Run(0.0f, kTickSpan, kTickSpan, WholeSeconds(std::move(onUpdate)), {}, ignoreTimescale);
}

void Timer::TickSeconds(std::function<void(float)> onUpdate, bool ignoreTimescale) {
    Run(0.0f, kTickSpan, kTickSpan, std::move(onUpdate), {}, ignoreTimescale);
}

void Timer::Stop() {
    tween.Kill(false);
    tween = {};
}

void Timer::OnDisable() {
    if (stopOnDisable) Stop();
}

void Timer::OnDestroy() { Stop(); }

}  // namespace Vexor::Lib::UI
