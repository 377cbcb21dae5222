#pragma once
// Countdowns and stopwatches on the tweening facility.
#include <functional>

#include "engine/objects/Objects.h"
#include "engine/platform/TimeSpan.h"
#include "engine/tween/Tween.h"

namespace Vexor::Lib::UI {

/// Holds at most one count; starting another replaces it without completing it.
class Timer : public Engine::Component {
public:
    /// Stop the count when the component is disabled.
    bool stopOnDisable = false;

    /// Counts from `duration` down to 0; onUpdate gets the remaining time in whole seconds.
    void Countdown(Engine::TimeSpan duration, std::function<void(Engine::TimeSpan)> onUpdate, std::function<void()> onComplete,
                   bool ignoreTimescale);
    /// Counts from `seconds` down to 0; onUpdate gets the remaining seconds.
    void Countdown(float seconds, std::function<void(float)> onUpdate, std::function<void()> onComplete, bool ignoreTimescale);
    /// Counts up from 0 without end; onUpdate gets the elapsed time in whole seconds.
    void Tick(std::function<void(Engine::TimeSpan)> onUpdate, bool ignoreTimescale);
    /// Counts up from 0 without end; onUpdate gets the elapsed seconds.
    void TickSeconds(std::function<void(float)> onUpdate, bool ignoreTimescale);
    /// Stops the running count without calling its onComplete.
    void Stop();

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Run(float from, float to, float seconds, std::function<void(float)> onUpdate, std::function<void()> onComplete,
             bool ignoreTimescale);

    Engine::Tween tween;
};

}  // namespace Vexor::Lib::UI
