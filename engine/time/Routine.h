#pragma once
// Routines: C++20 coroutines that wait across frames.
//
//   Routine Blink(Ref<Image> img) {
//       while (true) { co_await WaitSeconds(0.5f); ... }
//   }
//   component.StartRoutine(Blink(img));
//
// A routine runs synchronously up to its first wait when started, then resumes
// on later frames. Routines belong to an owner (a component's id, or the
// process-wide runner) and are stopped with it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

/// Identity of whoever owns routines and delayed calls; 0 is the process-wide runner.
using OwnerId = std::uint64_t;
inline constexpr OwnerId kGlobalOwner = 0;

namespace detail {
struct RoutineState;
}

/// Handle to a started routine; stale handles read as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    /// Stops the routine (its locals are destroyed); nothing when it has ended.
    void Stop() const;
    /// True while the routine runs for `owner`.
    bool IsRunningFor(OwnerId owner) const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend struct detail::RoutineState;
    friend class Routines;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index(index), generation(generation) {}
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live routine
};

/// The return type of every routine coroutine. Move-only; owns its frame until started.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine inside another runs it as a child; the parent goes on when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    friend class Routines;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle || child.handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && noexcept { return ChildAwaiter{std::move(*this)}; }

namespace detail {
enum class WaitKind : std::uint8_t { Running, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedStep, Until, While, Other };
/// Records what the routine behind `h` now waits for.
void Suspend(Routine::Handle h, WaitKind kind, double until = 0.0);
void SuspendOnPredicate(Routine::Handle h, WaitKind kind, std::function<bool()> predicate);
void SuspendOnRoutine(Routine::Handle h, RoutineHandle other);
double ScaledNow();
double RealNow();
}  // namespace detail

/// Waits `seconds` of game time (scaled by the time scale); at least one frame.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::ScaledTime, detail::ScaledNow() + seconds); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale; at least one frame.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::RealTime, detail::RealNow() + seconds); }
    void await_resume() const noexcept {}
};

/// Waits for the next frame (resumes after that frame's updates).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

/// Waits for the end of the current frame, after late updates.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

/// Waits until the next fixed step has run.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

/// Waits until the condition holds; checked now, then once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::SuspendOnPredicate(h, detail::WaitKind::Until, std::move(condition)); }
    void await_resume() const noexcept {}
};

/// Waits while the condition holds; checked now, then once per frame.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) { detail::SuspendOnPredicate(h, detail::WaitKind::While, std::move(condition)); }
    void await_resume() const noexcept {}
};

/// Awaiting a handle waits until that routine has ended.
struct RoutineHandleAwaiter {
    RoutineHandle other;
    bool await_ready() const { return !other.IsRunning(); }
    void await_suspend(Routine::Handle h) const { detail::SuspendOnRoutine(h, other); }
    void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle h) { return {h}; }

/// The routine scheduler.
class Routines {
public:
    /// Starts a routine for `owner` and runs it up to its first wait.
    static RoutineHandle Start(Routine routine, OwnerId owner = kGlobalOwner);
    /// Stops every routine of an owner.
    static void StopAll(OwnerId owner);
    /// Number of running routines of an owner.
    static int CountOf(OwnerId owner);
    /// Number of running routines in all.
    static int Count();

    /// Loop side: resumes routines waiting for a fixed step.
    static void RunAfterFixedStep();
    /// Loop side: resumes routines waiting for the next frame, time or a condition.
    static void RunAfterUpdate();
    /// Loop side: resumes routines waiting for the end of the frame.
    static void RunEndOfFrame();
    /// Stops every routine (tests and restarts).
    static void Reset();
};

}  // namespace Engine
