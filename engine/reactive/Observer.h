#pragma once
// The receiving end of a stream.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

/// The value of streams that carry no data.
struct Unit {
    bool operator==(const Unit&) const = default;
};

namespace detail {
/// Logs an error that reached a subscriber without an error handler.
void ReportUnhandledStreamError(const std::exception_ptr& error);
}  // namespace detail

/// Receives a stream's values, then at most one end (completion or error); nothing after the
/// end or after Stop. Copies share their state.
template <typename T>
class Observer {
public:
    using NextFn = std::function<void(const T&)>;
    using ErrorFn = std::function<void(std::exception_ptr)>;
    using CompletedFn = std::function<void()>;

    Observer() = default;
    Observer(NextFn onNext, ErrorFn onError, CompletedFn onCompleted)
        : core(std::make_shared<Core>(std::move(onNext), std::move(onError), std::move(onCompleted))) {}

    void OnNext(const T& value) const {
        if (core && !core->stopped && core->next) core->next(value);
    }
    /// Ends with an error; without an error handler the error is logged.
    void OnError(std::exception_ptr error) const {
        if (!core || core->stopped) return;
        core->stopped = true;
        if (core->error) {
            core->error(error);
        } else {
            detail::ReportUnhandledStreamError(error);
        }
    }
    void OnCompleted() const {
        if (!core || core->stopped) return;
        core->stopped = true;
        if (core->completed) core->completed();
    }
    /// True once ended or stopped (and for an empty observer).
    bool IsStopped() const { return !core || core->stopped; }
    /// Silences it without an end.
    void Stop() const {
        if (core) core->stopped = true;
    }
    /// Identity of the shared state, for finding an observer in a list.
    const void* Identity() const { return core.get(); }
    /// A handle that stops this observer without keeping it alive.
    std::function<void()> Stopper() const {
        return [weak = std::weak_ptr<Core>(core)] {
            if (auto c = weak.lock()) c->stopped = true;
        };
    }

private:
    struct Core {
        Core(NextFn n, ErrorFn e, CompletedFn c) : next(std::move(n)), error(std::move(e)), completed(std::move(c)) {}
        NextFn next;
        ErrorFn error;
        CompletedFn completed;
        bool stopped = false;
    };
    std::shared_ptr<Core> core;
};

}  // namespace Engine
