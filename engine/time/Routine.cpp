#include "engine/time/Routine.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/SlotMap.h"
#include "engine/time/Time.h"

namespace Engine {
namespace detail {

// What a frame's pass reads comes first.
struct RoutineState {
    std::coroutine_handle<> leaf;  // innermost frame, the one to resume
    double until = 0.0;
    std::int64_t suspendFrame = 0;
    std::uint64_t suspendPhase = 0;
    std::uint32_t generation = 0;       // the handle's, kept here for a pass's check
    std::uint32_t index = 0;            // slot in the scheduler
    WaitKind kind = WaitKind::Running;  // Running from a resume until the next wait
    bool inUse = false;
    bool stopRequested = false;
    bool finished = false;
    bool failed = false;
    Routine::Handle root;
    OwnerId owner = kGlobalOwner;
    std::function<bool()> predicate;
    RoutineHandle waitFor;
};

}  // namespace detail

namespace {
using detail::RoutineState;
using detail::WaitKind;

struct ActiveEntry {
    RoutineState* state;
    std::uint32_t generation;
    bool Live() const { return state->inUse && state->generation == generation; }
};

struct Scheduler {
    // States stay where they are as the table grows, and a frame's pass walks them in order.
    SlotMap<RoutineState> states;
    std::vector<ActiveEntry> active;  // in start order
    std::unordered_map<OwnerId, int> ownerCounts;
    // Routines waiting for a fixed step and for the end of the frame: the passes of those
    // phases are skipped while none waits there.
    int fixedStepWaiters = 0;
    int endOfFrameWaiters = 0;
    std::uint64_t phaseTick = 0;
    // The frame count when the latest start or pass began, which is what a routine records
    // when it suspends: routines run only inside those.
    std::int64_t frame = 0;
    int live = 0;
    bool needsCompaction = false;

    RoutineState* Lookup(std::uint32_t index, std::uint32_t generation) { return states.Find({index, generation}); }

    int* WaitersOf(WaitKind kind) {
        if (kind == WaitKind::FixedStep) return &fixedStepWaiters;
        if (kind == WaitKind::EndOfFrame) return &endOfFrameWaiters;
        return nullptr;
    }
    void Wait(RoutineState& s, WaitKind kind) {
        s.kind = kind;
        if (int* n = WaitersOf(kind)) ++*n;
    }
    void Wake(RoutineState& s) {
        if (int* n = WaitersOf(s.kind)) --*n;
        s.kind = WaitKind::Running;
    }

    void Free(RoutineState& s) {
        Wake(s);
        --live;
        if (auto it = ownerCounts.find(s.owner); it != ownerCounts.end() && --it->second <= 0) ownerCounts.erase(it);
        needsCompaction = true;
        // Destroying the frames runs the routine's destructors, which may call back into
        // the scheduler; the slot is released first so it is consistent while they run. The
        // wait's condition was made after the routine's locals, so it goes before them.
        const Routine::Handle root = std::exchange(s.root, {});
        std::function<bool()> predicate = std::move(s.predicate);
        states.Erase({s.index, s.generation});
        predicate = nullptr;
        if (root) root.destroy();
    }

    void Resume(RoutineState& s) {
        Wake(s);
        if (s.predicate) {
            // The wait is over: its condition and what it holds go now, not at the next wait.
            std::function<bool()> ended = std::move(s.predicate);
            s.predicate = nullptr;
        }
        s.leaf.resume();
        if (s.finished | s.failed | s.stopRequested) Free(s);
    }

    void Stop(RoutineState& s) {
        if (s.kind == WaitKind::Running)
            s.stopRequested = true;
        else
            Free(s);
    }

    void Compact() {
        if (!needsCompaction) return;
        std::erase_if(active, [](const ActiveEntry& e) { return !e.Live(); });
        needsCompaction = false;
    }

    template <typename Ready>
    void RunPhase(Ready&& ready) {
        ++phaseTick;
        frame = Time::FrameCount();
        const std::size_t count = active.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The pass is bound by memory: fetch the frame of a routine a few entries ahead.
            if (i + 4 < count) __builtin_prefetch(active[i + 4].state->leaf.address());
            const ActiveEntry e = active[i];
            RoutineState& s = *e.state;
            if (!e.Live() || !ready(s)) continue;  // never ready while Running, as when a routine runs a frame itself
            if (!e.Live()) continue;               // stopped by its own condition
            Resume(s);
        }
        Compact();
    }
};

/// Evaluates a routine's wait condition. The condition may stop its own routine (a scene load
/// destroying the owner), so it is held here while it runs and put back only if the wait stands.
bool Check(RoutineState& s) {
    const std::uint32_t generation = s.generation;
    std::function<bool()> predicate = std::move(s.predicate);
    const bool result = predicate();
    if (s.inUse && s.generation == generation && !s.predicate) s.predicate = std::move(predicate);
    return result;
}

Scheduler& Sched() {
    // Never destroyed: routine frames must not be torn down during static destruction.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

}  // namespace

bool RoutineHandle::IsRunning() const { return Sched().Lookup(index, generation) != nullptr; }

bool RoutineHandle::IsRunningFor(OwnerId owner) const {
    const RoutineState* s = Sched().Lookup(index, generation);
    return s && s->owner == owner;
}

void RoutineHandle::Stop() const {
    if (RoutineState* s = Sched().Lookup(index, generation)) Sched().Stop(*s);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    child.handle.promise().state = s;
    child.handle.promise().continuation = parent;
    s->leaf = child.handle;
    return child.handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    if (p.continuation && !s->failed) {
        s->leaf = p.continuation;
        return p.continuation;
    }
    s->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {0}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    if (state) state->failed = true;
}

namespace detail {

void Suspend(Routine::Handle h, WaitKind kind, double until) {
    Scheduler& sc = Sched();
    RoutineState* s = h.promise().state;
    s->leaf = h;
    sc.Wait(*s, kind);
    s->until = until;
    s->suspendFrame = sc.frame;
    s->suspendPhase = sc.phaseTick;
}

void SuspendOnPredicate(Routine::Handle h, WaitKind kind, std::function<bool()> predicate) {
    Suspend(h, kind);
    h.promise().state->predicate = std::move(predicate);
}

void SuspendOnRoutine(Routine::Handle h, RoutineHandle other) {
    Suspend(h, WaitKind::Other);
    h.promise().state->waitFor = other;
}

double ScaledNow() { return Time::TimeSinceStart(); }
double RealNow() { return Time::RealtimeSinceStartup(); }

}  // namespace detail

RoutineHandle Routines::Start(Routine routine, OwnerId owner) {
    if (!routine.handle) return {};
    Scheduler& sc = Sched();
    const SlotId id = sc.states.Insert();
    RoutineState& s = *sc.states.Find(id);
    s.index = id.index;
    s.generation = id.generation;
    s.root = std::exchange(routine.handle, {});
    s.root.promise().state = &s;
    s.leaf = s.root;
    s.owner = owner;
    s.kind = WaitKind::Running;
    s.inUse = true;
    ++sc.live;
    ++sc.ownerCounts[owner];
    sc.frame = Time::FrameCount();
    const RoutineHandle handle(id.index, id.generation);
    sc.active.push_back({&s, s.generation});
    sc.Resume(s);
    return handle;
}

void Routines::StopAll(OwnerId owner) {
    Scheduler& sc = Sched();
    if (!sc.ownerCounts.contains(owner)) return;
    for (std::size_t i = 0; i < sc.active.size(); ++i) {
        const ActiveEntry e = sc.active[i];
        if (e.Live() && e.state->owner == owner) sc.Stop(*e.state);
    }
}

int Routines::CountOf(OwnerId owner) {
    const auto it = Sched().ownerCounts.find(owner);
    return it == Sched().ownerCounts.end() ? 0 : it->second;
}

int Routines::Count() { return Sched().live; }

void Routines::RunAfterFixedStep() {
    Scheduler& sc = Sched();
    if (sc.fixedStepWaiters == 0) return;
    const std::uint64_t tick = sc.phaseTick + 1;
    sc.RunPhase([tick](const RoutineState& s) { return s.kind == WaitKind::FixedStep && s.suspendPhase < tick; });
}

void Routines::RunAfterUpdate() {
    const std::int64_t frame = Time::FrameCount();
    const double scaled = Time::TimeSinceStart();
    const double real = Time::RealtimeSinceStartup();
    Sched().RunPhase([=](RoutineState& s) {
        if (s.suspendFrame >= frame) return false;
        if (s.kind == WaitKind::NextFrame) return true;
        switch (s.kind) {
            case WaitKind::ScaledTime: return scaled >= s.until;
            case WaitKind::RealTime: return real >= s.until;
            case WaitKind::Until: return Check(s);
            case WaitKind::While: return !Check(s);
            case WaitKind::Other: return !s.waitFor.IsRunning();
            default: return false;
        }
    });
}

void Routines::RunEndOfFrame() {
    Scheduler& sc = Sched();
    if (sc.endOfFrameWaiters == 0) return;
    const std::uint64_t tick = sc.phaseTick + 1;
    sc.RunPhase([tick](const RoutineState& s) { return s.kind == WaitKind::EndOfFrame && s.suspendPhase < tick; });
}

void Routines::Reset() {
    Scheduler& sc = Sched();
    sc.states.ForEach([&](SlotId, RoutineState& s) { sc.Stop(s); });
    sc.Compact();
}

}  // namespace Engine
