#include "engine/time/Routine.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace detail {

struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost frame, the one to resume
    OwnerId owner = kGlobalOwner;
    WaitKind kind = WaitKind::Running;
    double until = 0.0;
    std::int64_t suspendFrame = 0;
    std::uint64_t suspendPhase = 0;
    std::function<bool()> predicate;
    RoutineHandle waitFor;
    std::uint32_t generation = 1;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool failed = false;
};

}  // namespace detail

namespace {
using detail::RoutineState;
using detail::WaitKind;

struct ActiveEntry {
    std::uint32_t index;
    std::uint32_t generation;
};

struct Scheduler {
    std::vector<std::unique_ptr<RoutineState>> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<ActiveEntry> active;  // in start order
    std::unordered_map<OwnerId, int> ownerCounts;
    std::uint64_t phaseTick = 0;
    int live = 0;
    bool needsCompaction = false;

    RoutineState* Lookup(std::uint32_t index, std::uint32_t generation) {
        if (generation == 0 || index >= slots.size()) return nullptr;
        RoutineState* s = slots[index].get();
        return (s->inUse && s->generation == generation) ? s : nullptr;
    }

    std::uint32_t Allocate() {
        if (!freeSlots.empty()) {
            const std::uint32_t index = freeSlots.back();
            freeSlots.pop_back();
            return index;
        }
        slots.push_back(std::make_unique<RoutineState>());
        return static_cast<std::uint32_t>(slots.size() - 1);
    }

    void Free(std::uint32_t index) {
        RoutineState& s = *slots[index];
        s.inUse = false;
        ++s.generation;
        if (s.generation == 0) s.generation = 1;
        --live;
        if (auto it = ownerCounts.find(s.owner); it != ownerCounts.end() && --it->second <= 0) ownerCounts.erase(it);
        needsCompaction = true;
        // Destroying the frames runs the routine's destructors, which may call back into
        // the scheduler; the slot is released first so it is consistent while they run.
        const Routine::Handle root = std::exchange(s.root, {});
        std::function<bool()> predicate = std::move(s.predicate);
        s.predicate = nullptr;
        s.leaf = {};
        freeSlots.push_back(index);
        if (root) root.destroy();
    }

    void Resume(std::uint32_t index) {
        RoutineState* s = slots[index].get();
        s->running = true;
        s->kind = WaitKind::Running;
        s->leaf.resume();
        s->running = false;
        if (s->finished || s->failed || s->stopRequested) Free(index);
    }

    void Stop(std::uint32_t index) {
        RoutineState* s = slots[index].get();
        if (s->running) s->stopRequested = true;
        else Free(index);
    }

    void Compact() {
        if (!needsCompaction) return;
        std::size_t out = 0;
        for (const ActiveEntry& e : active)
            if (Lookup(e.index, e.generation)) active[out++] = e;
        active.resize(out);
        needsCompaction = false;
    }

    template <typename Ready>
    void RunPhase(Ready&& ready) {
        ++phaseTick;
        const std::size_t count = active.size();
        for (std::size_t i = 0; i < count; ++i) {
            const ActiveEntry e = active[i];
            RoutineState* s = Lookup(e.index, e.generation);
            if (!s || s->running || !ready(*s)) continue;
            Resume(e.index);
        }
        Compact();
    }
};

Scheduler& Sched() {
    // Never destroyed: routine frames must not be torn down during static destruction.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

}  // namespace

bool RoutineHandle::IsRunning() const { return Sched().Lookup(index, generation) != nullptr; }

void RoutineHandle::Stop() const {
    if (Sched().Lookup(index, generation)) Sched().Stop(index);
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
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->kind = kind;
    s->until = until;
    s->suspendFrame = Time::FrameCount();
    s->suspendPhase = Sched().phaseTick;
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
    const std::uint32_t index = sc.Allocate();
    RoutineState& s = *sc.slots[index];
    s.root = std::exchange(routine.handle, {});
    s.root.promise().state = &s;
    s.leaf = s.root;
    s.owner = owner;
    s.kind = WaitKind::Running;
    s.inUse = true;
    s.running = s.stopRequested = s.finished = s.failed = false;
    s.predicate = nullptr;
    s.waitFor = {};
    ++sc.live;
    ++sc.ownerCounts[owner];
    const RoutineHandle handle(index, s.generation);
    sc.active.push_back({index, s.generation});
    sc.Resume(index);
    return handle;
}

void Routines::StopAll(OwnerId owner) {
    Scheduler& sc = Sched();
    if (!sc.ownerCounts.contains(owner)) return;
    for (std::size_t i = 0; i < sc.active.size(); ++i) {
        const ActiveEntry e = sc.active[i];
        RoutineState* s = sc.Lookup(e.index, e.generation);
        if (s && s->owner == owner) sc.Stop(e.index);
    }
}

int Routines::CountOf(OwnerId owner) {
    const auto it = Sched().ownerCounts.find(owner);
    return it == Sched().ownerCounts.end() ? 0 : it->second;
}

int Routines::Count() { return Sched().live; }

void Routines::RunAfterFixedStep() {
    Scheduler& sc = Sched();
    const std::uint64_t tick = sc.phaseTick + 1;
    sc.RunPhase([tick](const RoutineState& s) { return s.kind == WaitKind::FixedStep && s.suspendPhase < tick; });
}

void Routines::RunAfterUpdate() {
    const std::int64_t frame = Time::FrameCount();
    const double scaled = Time::TimeSinceStart();
    const double real = Time::RealtimeSinceStartup();
    Sched().RunPhase([=](RoutineState& s) {
        if (s.suspendFrame >= frame) return false;
        switch (s.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::ScaledTime: return scaled >= s.until;
            case WaitKind::RealTime: return real >= s.until;
            case WaitKind::Until: return s.predicate();
            case WaitKind::While: return !s.predicate();
            case WaitKind::Other: return !s.waitFor.IsRunning();
            default: return false;
        }
    });
}

void Routines::RunEndOfFrame() {
    Scheduler& sc = Sched();
    const std::uint64_t tick = sc.phaseTick + 1;
    sc.RunPhase([tick](const RoutineState& s) { return s.kind == WaitKind::EndOfFrame && s.suspendPhase < tick; });
}

void Routines::Reset() {
    Scheduler& sc = Sched();
    for (std::uint32_t i = 0; i < sc.slots.size(); ++i)
        if (sc.slots[i]->inUse) sc.Stop(i);
    sc.Compact();
}

}  // namespace Engine
