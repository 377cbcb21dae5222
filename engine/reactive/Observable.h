#pragma once
// Streams of values over time and the operators that shape them.
//
//   Streams::EveryUpdate().Where(...).Take(3).TakeUntilDestroy(*this).Subscribe([](std::int64_t) { ... });
//
// A stream does nothing until it is subscribed to; each subscription runs on its own and ends
// when the stream completes or errs, or when its Disposable is disposed.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observer.h"

namespace Engine {

class Component;
class GameObject;

template <typename T>
class Observable;

namespace detail {

/// An operator's hold on what it subscribed to upstream, which may end before it is known.
class Sink {
public:
    void Add(Disposable upstream) {
        if (cancelled) {
            upstream.Dispose();
            return;
        }
        std::erase_if(upstreams, [](const Disposable& d) { return d.IsDisposed(); });
        upstreams.push_back(std::move(upstream));
    }
    void Cancel() {
        cancelled = true;
        const std::vector<Disposable> all = std::move(upstreams);
        upstreams.clear();
        for (const Disposable& d : all) d.Dispose();
    }
    bool Cancelled() const { return cancelled; }

private:
    std::vector<Disposable> upstreams;
    bool cancelled = false;
};

/// Seconds on the clock streams count: game time, or real time.
double StreamNow(bool realTime);
/// Calls `step` after the updates of every frame from the next one on, until it returns false
/// or the returned handle is disposed.
Disposable EveryFrame(std::function<bool()> step);
/// The end of an object's life: a stream that emits once when the object is destroyed (at once
/// when it is gone).
Observable<Unit> DestroySignal(Ref<GameObject> object);
/// Emits once when the object stops being active (at once when it is inactive or gone).
Observable<Unit> DisableSignal(Ref<GameObject> object);
/// The object a component is attached to.
GameObject& ObjectOf(Component& component);

}  // namespace detail

/// A stream of T.
template <typename T>
class Observable {
public:
    /// Subscribes an observer; returns what ends the subscription.
    using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

    /// A stream that never emits.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribeFn(std::move(subscribe)) {}

    /// Subscribes an observer.
    Disposable Subscribe(const Observer<T>& observer) const {
        Disposable inner = subscribeFn ? subscribeFn(observer) : Disposable();
        return Disposable([stop = observer.Stopper(), inner] {
            stop();
            inner.Dispose();
        });
    }
    /// Subscribes a handler of values (taking the value, or nothing); errors are logged.
    template <typename Next>
    requires(!std::is_same_v<std::decay_t<Next>, Observer<T>>) Disposable Subscribe(Next&& onNext)
    const { return Subscribe(Observer<T>(Adapt(std::forward<Next>(onNext)), {}, {})); }
    template <typename Next>
    Disposable Subscribe(Next&& onNext, std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>(Adapt(std::forward<Next>(onNext)), {}, std::move(onCompleted)));
    }
    template <typename Next>
    Disposable Subscribe(Next&& onNext, std::function<void(std::exception_ptr)> onError, std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>(Adapt(std::forward<Next>(onNext)), std::move(onError), std::move(onCompleted)));
    }

    /// Values that pass `predicate`.
    Observable Where(std::function<bool(const T&)> predicate) const {
        return Operate<T>([predicate](const Observer<T>& down, const std::shared_ptr<detail::Sink>&) {
            return Forward(down, [down, predicate](const T& v) {
                if (predicate(v)) down.OnNext(v);
            });
        });
    }
    /// Each value turned into another by `selector`.
    template <typename F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Operate<U>([selector](const Observer<U>& down, const std::shared_ptr<detail::Sink>&) mutable {
            return Forward(down, [down, selector](const T& v) mutable { down.OnNext(selector(v)); });
        });
    }
    /// The first `count` values, then the end.
    Observable Take(int count) const {
        if (count <= 0)
            return Observable([](const Observer<T>& down) {
                down.OnCompleted();
                return Disposable();
            });
        return Operate<T>([count](const Observer<T>& down, const std::shared_ptr<detail::Sink>& sink) {
            auto left = std::make_shared<int>(count);
            return Forward(down, [down, sink, left](const T& v) {
                if (*left <= 0) return;
                --*left;
                down.OnNext(v);
                if (*left == 0) {
                    down.OnCompleted();
                    sink->Cancel();
                }
            });
        });
    }
    /// The first value, then the end; an error when the stream ends without one.
    Observable First() const {
        return Operate<T>([](const Observer<T>& down, const std::shared_ptr<detail::Sink>& sink) {
            return Observer<T>(
                [down, sink](const T& v) {
                    down.OnNext(v);
                    down.OnCompleted();
                    sink->Cancel();
                },
                [down](std::exception_ptr e) { down.OnError(e); },
                [down] { down.OnError(std::make_exception_ptr(std::runtime_error("The stream ended without a value"))); });
        });
    }
    /// The first value that passes `predicate`, then the end.
    Observable First(std::function<bool(const T&)> predicate) const { return Where(std::move(predicate)).First(); }
    /// Values while `predicate` holds; the first that fails it ends the stream.
    Observable TakeWhile(std::function<bool(const T&)> predicate) const {
        return Operate<T>([predicate](const Observer<T>& down, const std::shared_ptr<detail::Sink>& sink) {
            return Forward(down, [down, sink, predicate](const T& v) {
                if (predicate(v)) {
                    down.OnNext(v);
                } else {
                    down.OnCompleted();
                    sink->Cancel();
                }
            });
        });
    }
    /// Every value after the first `count`.
    Observable Skip(int count) const {
        return Operate<T>([count](const Observer<T>& down, const std::shared_ptr<detail::Sink>&) {
            auto left = std::make_shared<int>(count);
            return Forward(down, [down, left](const T& v) {
                if (*left > 0) {
                    --*left;
                } else {
                    down.OnNext(v);
                }
            });
        });
    }
    /// Values that differ from the one before (T needs ==).
    Observable DistinctUntilChanged() const {
        return Operate<T>([](const Observer<T>& down, const std::shared_ptr<detail::Sink>&) {
            auto last = std::make_shared<std::optional<T>>();
            return Forward(down, [down, last](const T& v) {
                if (*last && **last == v) return;
                *last = v;
                down.OnNext(v);
            });
        });
    }
    /// Runs `action` on each value as it passes.
    Observable Do(std::function<void(const T&)> action) const {
        return Operate<T>([action](const Observer<T>& down, const std::shared_ptr<detail::Sink>&) {
            return Forward(down, [down, action](const T& v) {
                action(v);
                down.OnNext(v);
            });
        });
    }
    /// The values as Unit.
    Observable<Unit> AsUnit() const {
        return Select([](const T&) { return Unit{}; });
    }
    /// The values of both streams; ends when both have ended.
    Observable Merge(const Observable& other) const {
        const Observable self = *this;
        return Observable([self, other](const Observer<T>& down) {
            auto sink = std::make_shared<detail::Sink>();
            auto open = std::make_shared<int>(2);
            auto relay = [down, sink, open] {
                return Observer<T>([down](const T& v) { down.OnNext(v); },
                                   [down, sink](std::exception_ptr e) {
                                       down.OnError(e);
                                       sink->Cancel();
                                   },
                                   [down, open] {
                                       if (--*open == 0) down.OnCompleted();
                                   });
            };
            sink->Add(self.Subscribe(relay()));
            sink->Add(other.Subscribe(relay()));
            return Disposable([sink] { sink->Cancel(); });
        });
    }
    /// Values until `other` emits its first value; then the end.
    template <typename U>
    Observable TakeUntil(const Observable<U>& other) const {
        const Observable self = *this;
        return Observable([self, other](const Observer<T>& down) {
            auto sink = std::make_shared<detail::Sink>();
            sink->Add(other.Subscribe(Observer<U>(
                [down, sink](const U&) {
                    down.OnCompleted();
                    sink->Cancel();
                },
                [down, sink](std::exception_ptr e) {
                    down.OnError(e);
                    sink->Cancel();
                },
                {})));
            if (!sink->Cancelled())
                sink->Add(self.Subscribe(Forward(
                    down, [down](const T& v) { down.OnNext(v); }, sink)));
            return Disposable([sink] { sink->Cancel(); });
        });
    }
    /// Values until the object is destroyed; then the end.
    Observable TakeUntilDestroy(GameObject& object) const { return TakeUntil(detail::DestroySignal(object)); }
    /// Values until the component's object is destroyed.
    Observable TakeUntilDestroy(Component& component) const { return TakeUntil(detail::DestroySignal(detail::ObjectOf(component))); }
    /// Values until the object stops being active (ends at once when it is inactive).
    Observable TakeUntilDisable(GameObject& object) const { return TakeUntil(detail::DisableSignal(object)); }
    /// Values until the component's object stops being active.
    Observable TakeUntilDisable(Component& component) const { return TakeUntil(detail::DisableSignal(detail::ObjectOf(component))); }
    /// The last value of each burst: a value passes once `seconds` have gone by without another
    /// (checked once per frame); the end lets a pending value through first.
    Observable Throttle(float seconds, bool realTime = false) const {
        return Operate<T>([seconds, realTime](const Observer<T>& down, const std::shared_ptr<detail::Sink>& sink) {
            struct Pending {
                std::optional<T> value;
                double due = 0.0;
                bool waiting = false;
                Disposable timer;
            };
            auto pending = std::make_shared<Pending>();
            return Observer<T>(
                [down, sink, pending, seconds, realTime](const T& v) {
                    pending->value = v;
                    pending->due = detail::StreamNow(realTime) + seconds;
                    if (pending->waiting) return;
                    pending->waiting = true;
                    std::weak_ptr<Pending> weak = pending;
                    pending->timer = detail::EveryFrame([down, weak, realTime] {
                        auto p = weak.lock();
                        if (!p || !p->value) return false;
                        if (detail::StreamNow(realTime) < p->due) return true;
                        p->waiting = false;
                        const T value = std::move(*p->value);
                        p->value.reset();
                        down.OnNext(value);
                        return false;
                    });
                    sink->Add(pending->timer);
                },
                [down, pending](std::exception_ptr e) {
                    pending->timer.Dispose();
                    down.OnError(e);
                },
                [down, pending] {
                    pending->timer.Dispose();
                    if (pending->value) down.OnNext(*pending->value);
                    down.OnCompleted();
                });
        });
    }
    /// The first value, then nothing for `seconds`, then the next first value, and so on.
    Observable ThrottleFirst(float seconds, bool realTime = false) const {
        return Operate<T>([seconds, realTime](const Observer<T>& down, const std::shared_ptr<detail::Sink>&) {
            auto openAt = std::make_shared<std::optional<double>>();
            return Forward(down, [down, openAt, seconds, realTime](const T& v) {
                const double now = detail::StreamNow(realTime);
                if (*openAt && now < **openAt) return;
                *openAt = now + seconds;
                down.OnNext(v);
            });
        });
    }

private:
    template <typename U>
    friend class Observable;

    template <typename Next>
    static typename Observer<T>::NextFn Adapt(Next&& f) {
        if constexpr (std::is_invocable_v<Next&, const T&>) {
            return typename Observer<T>::NextFn(std::forward<Next>(f));
        } else {
            static_assert(std::is_invocable_v<Next&>, "a value handler takes the value or nothing");
            return [g = std::forward<Next>(f)](const T&) mutable { g(); };
        }
    }

    // An observer of this stream that hands values to `onNext` and passes the end to `down`;
    // with a sink, the end also lets go of upstream.
    template <typename U, typename F>
    static Observer<T> Forward(const Observer<U>& down, F onNext, std::shared_ptr<detail::Sink> sink = nullptr) {
        return Observer<T>(
            std::move(onNext),
            [down, sink](std::exception_ptr e) {
                down.OnError(e);
                if (sink) sink->Cancel();
            },
            [down, sink] {
                down.OnCompleted();
                if (sink) sink->Cancel();
            });
    }

    // A stream of U made by subscribing to this one with the observer `make(down, sink)` builds.
    template <typename U, typename Make>
    Observable<U> Operate(Make make) const {
        const Observable self = *this;
        return Observable<U>([self, make](const Observer<U>& down) mutable {
            auto sink = std::make_shared<detail::Sink>();
            sink->Add(self.Subscribe(make(down, sink)));
            return Disposable([sink] { sink->Cancel(); });
        });
    }

    SubscribeFn subscribeFn;
};

}  // namespace Engine
