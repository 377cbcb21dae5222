/*
 * Drives streams from the engine's loop. Update, fixed-step and end-of-frame streams start one
 * routine per subscription, which waits, emits a counter and quits once its observer has stopped;
 * timers run a step function each frame in a similar routine. Late-update streams share one hub
 * instead, where a single frame hook serves a list of subscribers. Disposing a subscription stops
 * its routine or erases its hub entry.
 */
#include "engine/reactive/Streams.h"

#include <exception>
#include <vector>

#include "engine/objects/Loop.h"
#include "engine/platform/Log.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace Engine {
namespace detail {
namespace {

// Waits before the first call, so a step does not run inside the call that subscribes. The routine
// ends as soon as a step returns false.
Routine StepEveryFrame(std::function<bool()> step) {
    while (true) {
        co_await ::Engine::NextFrame{};
        if (!step()) co_return;
    }
}

template <typename Wait>
Routine EmitEvery(Observer<std::int64_t> o) {
    // An observer stopped during the wait still gets one OnNext call, which it ignores; the loop
    // then ends.
    for (std::int64_t n = 0; !o.IsStopped(); ++n) {
        co_await Wait{};
        o.OnNext(n);
    }
}

Disposable Run(Routine routine) {
    const RoutineHandle handle = Routines::Start(std::move(routine));
    return Disposable([handle] { handle.Stop(); });
}

// Subscribers of EveryLateUpdate, fed by a frame hook. The loop drops its hooks when the
// engine is reset, and with them the token, which lets the subscribers go.
struct LateHub {
    struct Entry {
        std::uint64_t id;
        Observer<std::int64_t> observer;
        // Shared, so that the copy of the entry made in Step advances the same counter as the
        // stored one.
        std::shared_ptr<std::int64_t> count;
    };
    // Lives in the hook's closure through a shared_ptr, so copies of the closure run the
    // destructor only once, with the last of them. Zeroing hookId there makes the next Add
    // register a new hook.
    struct Token {
        Token() = default;
        Token(const Token&) = delete;
        ~Token() {
            LateHub& hub = Get();
            hub.hookId = 0;
            hub.entries.clear();
        }
    };
    std::vector<Entry> entries;
    SignalKey hookId = 0;
    std::uint64_t nextId = 1;

    static LateHub& Get() {
        // Never destroyed: the token may run during static destruction.
        static LateHub* hub = new LateHub();
        return *hub;
    }
    void Step() {
        // A subscriber may add or remove entries while it is called, which would break iteration
        // over the live vector. An entry added during the pass gets its first value in the next
        // one.
        const std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot)
            if (!e.observer.IsStopped()) e.observer.OnNext((*e.count)++);
        std::erase_if(entries, [](const Entry& e) { return e.observer.IsStopped(); });
    }
    Disposable Add(const Observer<std::int64_t>& o) {
        if (hookId == 0) hookId = Loop::AddFrameHook([token = std::make_shared<Token>()] { Get().Step(); });
        const std::uint64_t id = nextId++;
        entries.push_back({id, o, std::make_shared<std::int64_t>(0)});
        // Captures the id alone. Ids are not reused, so disposing after the hub was emptied finds
        // nothing to erase.
        return Disposable([id] { std::erase_if(Get().entries, [id](const Entry& e) { return e.id == id; }); });
    }
};

}  // namespace

double StreamNow(bool realTime) { return realTime ? Time::UnscaledTime() : Time::TimeSinceStart(); }

Disposable EveryFrame(std::function<bool()> step) { return Run(StepEveryFrame(std::move(step))); }

void ReportUnhandledStreamError(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the message inside the pointer is reached; a null pointer falls
        // through to the plain text.
        if (error) std::rethrow_exception(error);
        Log::Error("A stream ended with an error that nobody handled");
    } catch (const std::exception& e) {
        Log::Error("A stream ended with an error that nobody handled: {0}", e.what());
    } catch (...) {
        Log::Error("A stream ended with an error that nobody handled");
    }
}

}  // namespace detail

namespace Streams {

Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>([](const Observer<std::int64_t>& o) { return detail::Run(detail::EmitEvery<::Engine::NextFrame>(o)); });
}

Observable<std::int64_t> EveryFixedUpdate() {
    return Observable<std::int64_t>([](const Observer<std::int64_t>& o) { return detail::Run(detail::EmitEvery<FixedStep>(o)); });
}

Observable<std::int64_t> EveryLateUpdate() {
    return Observable<std::int64_t>([](const Observer<std::int64_t>& o) { return detail::LateHub::Get().Add(o); });
}

Observable<std::int64_t> EveryEndOfFrame() {
    return Observable<std::int64_t>([](const Observer<std::int64_t>& o) { return detail::Run(detail::EmitEvery<EndOfFrame>(o)); });
}

Observable<Unit> NextFrame() { return EveryUpdate().Take(1).AsUnit(); }

Observable<std::int64_t> Timer(float seconds, bool realTime) { return Timer(seconds, -1.0f, realTime); }

Observable<std::int64_t> Timer(float dueSeconds, float periodSeconds, bool realTime) {
    return Observable<std::int64_t>([dueSeconds, periodSeconds, realTime](const Observer<std::int64_t>& o) {
        // Read at subscription, so each subscriber has its own due time and count.
        auto next = std::make_shared<double>(detail::StreamNow(realTime) + dueSeconds);
        auto count = std::make_shared<std::int64_t>(0);
        return detail::EveryFrame([o, next, count, periodSeconds, realTime] {
            if (o.IsStopped()) return false;
            const double now = detail::StreamNow(realTime);
            if (now < *next) return true;
            o.OnNext((*count)++);
            // A negative period marks a one-shot timer; a period of zero emits every frame.
            if (periodSeconds < 0.0f) {
                o.OnCompleted();
                return false;
            }
            *next += periodSeconds;
            // Stepping from the old due time keeps late frames from adding up to drift. Due at 1.0
            // with a period of 0.5, a frame at 1.1 emits and sets 1.5. If the next frame comes at
            // 2.2, it emits once, and as 2.0 has also passed, the due time becomes 2.7.
            if (*next <= now) *next = now + periodSeconds;  // behind by a whole period: drop the backlog
            return !o.IsStopped();
        });
    });
}

Observable<std::int64_t> Interval(float periodSeconds, bool realTime) { return Timer(periodSeconds, periodSeconds, realTime); }

}  // namespace Streams
}  // namespace Engine
