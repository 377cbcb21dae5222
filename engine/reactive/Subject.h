#pragma once
// Streams fed by hand: subjects and observable values.
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/Observable.h"

namespace Engine {

/// A stream that passes on what it is given to every current subscriber. Copies share it.
/// A subscriber that comes after the end gets the end at once.
template <typename T>
class Subject {
public:
    Subject() : state(std::make_shared<State>()) {}

    /// Sends a value to every subscriber (nothing after the end).
    void OnNext(const T& value) const {
        if (state->ended) return;
        const std::vector<Observer<T>> snapshot = state->observers;
        for (const Observer<T>& o : snapshot) o.OnNext(value);
        Prune();
    }
    /// Ends every subscription with an error.
    void OnError(std::exception_ptr error) const {
        if (state->ended) return;
        state->ended = true;
        state->error = error;
        const std::vector<Observer<T>> all = std::move(state->observers);
        state->observers.clear();
        for (const Observer<T>& o : all) o.OnError(error);
    }
    /// Ends every subscription.
    void OnCompleted() const {
        if (state->ended) return;
        state->ended = true;
        const std::vector<Observer<T>> all = std::move(state->observers);
        state->observers.clear();
        for (const Observer<T>& o : all) o.OnCompleted();
    }
    /// True while some subscription is live.
    bool HasObservers() const {
        return std::any_of(state->observers.begin(), state->observers.end(), [](const Observer<T>& o) { return !o.IsStopped(); });
    }
    bool IsEnded() const { return state->ended; }
    /// The subject as a stream.
    Observable<T> AsObservable() const {
        return Observable<T>([s = state](const Observer<T>& o) {
            if (s->ended) {
                if (s->error) {
                    o.OnError(s->error);
                } else {
                    o.OnCompleted();
                }
                return Disposable();
            }
            s->observers.push_back(o);
            return Disposable([weak = std::weak_ptr<State>(s), id = o.Identity()] {
                if (auto live = weak.lock()) std::erase_if(live->observers, [id](const Observer<T>& x) { return x.Identity() == id; });
            });
        });
    }
    /// Subscribes to the subject (see Observable::Subscribe).
    template <typename... Handlers>
    Disposable Subscribe(Handlers&&... handlers) const {
        return AsObservable().Subscribe(std::forward<Handlers>(handlers)...);
    }

private:
    struct State {
        std::vector<Observer<T>> observers;
        bool ended = false;
        std::exception_ptr error;
    };
    void Prune() const {
        std::erase_if(state->observers, [](const Observer<T>& o) { return o.IsStopped(); });
    }
    std::shared_ptr<State> state;
};

/// A value that tells its subscribers when it changes; a new subscriber gets the current value
/// first. T needs ==.
template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value(std::make_shared<T>(std::move(initial))) {}

    const T& Value() const { return *value; }
    /// Changes the value; subscribers hear of it only when it differs from the old one.
    void SetValue(T newValue) {
        if (*value == newValue) return;
        *value = std::move(newValue);
        changes.OnNext(*value);
    }
    /// Changes the value and tells the subscribers even when it is the same.
    void SetValueAndForceNotify(T newValue) {
        *value = std::move(newValue);
        changes.OnNext(*value);
    }
    /// The current value, then every change.
    Observable<T> AsObservable() const {
        return Observable<T>([v = value, c = changes](const Observer<T>& o) {
            o.OnNext(*v);
            return o.IsStopped() ? Disposable() : c.AsObservable().Subscribe(o);
        });
    }
    template <typename... Handlers>
    Disposable Subscribe(Handlers&&... handlers) const {
        return AsObservable().Subscribe(std::forward<Handlers>(handlers)...);
    }

private:
    std::shared_ptr<T> value = std::make_shared<T>();
    Subject<T> changes;
};

}  // namespace Engine
