#pragma once
// Handles to running tweens and sequences, with their fluent settings.
#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Component;
class GameObject;

/// How a looping tween replays: from the start, back and forth, or adding one run's change each time.
enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

/// When a tween bound to a target dies with it.
enum class LinkBehaviour : std::int32_t {
    /// Killed once the target is destroyed.
    KillOnDestroy = 0,
    /// Killed once the target is destroyed or stops being active (and enabled, for a component).
    KillOnDisable = 1,
};

/// Handle to a tween (a value tween, a delayed call or a sequence). Handles stay safe after the
/// tween has ended: a stale handle reads as not active and its operations do nothing.
/// Settings return the handle, so they chain onto creation.
class Tween {
public:
    Tween() = default;

    /// True until the tween is killed (a completed tween dies at once unless auto-kill is off).
    bool IsActive() const;
    /// Active, started or waiting out its delay, not paused and not complete.
    bool IsPlaying() const;
    /// Has run all its loops (only observable with auto-kill off, or inside OnComplete).
    bool IsComplete() const;
    /// Seconds played, delay excluded, over all loops.
    float Elapsed() const;
    /// Seconds of one run, or of all runs with `includeLoops` (endless loops: one run); for a
    /// speed-based tween that has not started yet, its speed.
    float Duration(bool includeLoops = true) const;
    /// Runs completed so far.
    int CompletedLoops() const;
    /// Delay before the tween starts (s).
    float Delay() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    /// Waits `seconds` before starting (the start value is read when the delay is over).
    Tween& SetDelay(float seconds);
    /// Uses a curve with its default shape.
    Tween& SetEase(Ease ease);
    /// Uses a curve with its overshoot (Back), amplitude (Elastic) or sweep count (Flash).
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    /// Uses a curve with its amplitude and period (Elastic).
    Tween& SetEase(Ease ease, float amplitude, float period);
    /// Uses an authored curve over 0..1 (Ease::Custom).
    Tween& SetEase(AnimationCurve curve);
    /// Uses a function of progress 0..1 (Ease::Custom).
    Tween& SetEase(std::function<float(float)> curve);
    /// Runs `loops` times (-1: endlessly; 0 and 1: once) replaying as `type`.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Counts real time (runs while the time scale is 0) instead of game time.
    Tween& SetUpdate(bool realTime);
    /// Takes the duration given at creation as a speed (units, degrees or characters per second).
    Tween& SetSpeedBased(bool speedBased = true);
    /// Takes the end value as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// Rounds values to whole numbers (vectors, per component).
    Tween& SetSnapping(bool snapping = true);
    /// With auto-kill off a completed tween stays, so it can be restarted; on by default.
    Tween& SetAutoKill(bool autoKill);
    /// Binds the tween to a component or object: it is killed (its OnKill runs) when the target
    /// is destroyed, and also when it is disabled with KillOnDisable. Checked each time it steps.
    Tween& SetLink(const Component& target, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    Tween& SetLink(const GameObject& target, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);

    /// Runs when the tween starts (after its delay).
    Tween& OnStart(std::function<void()> callback);
    /// Runs after every step, once the value was set.
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs each time a run (loop) ends.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Runs once when the last run ends.
    Tween& OnComplete(std::function<void()> callback);
    /// Runs when the tween dies, whatever the reason (completed, killed, target gone).
    Tween& OnKill(std::function<void()> callback);

    /// Kills the tween; with `complete` it first jumps to its end and its OnComplete runs
    /// (an endless tween cannot complete: it is only killed).
    void Kill(bool complete = false);
    /// Jumps to the end of the last run; OnUpdate, OnStepComplete and OnComplete run. Endless tweens ignore it.
    void Complete();
    /// Stops the tween where it is.
    void Pause();
    /// Resumes a paused tween.
    void Play();
    void TogglePause();
    /// Rewinds to the start (delay included) and plays.
    void Restart();

protected:
    friend struct TweenAccess;
    Tween(std::uint32_t index, std::uint32_t generation) : index(index), generation(generation) {}
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live tween
};

/// Handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
/// Tweens placed in a sequence belong to it: they play on its timeline and die with it; they
/// must not have started yet, endless loops become one run, and their own link and controls
/// no longer apply. A sequence's default ease is Linear; Incremental loops replay as Restart.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// Places a tween after everything placed so far.
    Sequence& Append(Tween tween);
    /// Places a tween at the start of the last appended or joined one.
    Sequence& Join(Tween tween);
    /// Places a tween at `atSeconds` from the start.
    Sequence& Insert(float atSeconds, Tween tween);
    /// Places a tween at the start, moving everything else later by its length.
    Sequence& Prepend(Tween tween);
    /// Adds a pause after everything placed so far.
    Sequence& AppendInterval(float seconds);
    /// Adds a pause at the start.
    Sequence& PrependInterval(float seconds);
    /// Adds a call after everything placed so far.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Adds a call at `atSeconds` from the start.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    /// Adds a call at the start.
    Sequence& PrependCallback(std::function<void()> callback);

private:
    friend struct TweenAccess;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace Engine
