#pragma once
// Subscriptions and other things that can be ended once.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CompositeDisposable;
class Component;
class GameObject;

/// A shared handle to something that ends once (a subscription, a timer). Copies share it;
/// letting every copy go does not end it. An empty handle reads as disposed.
class Disposable {
public:
    Disposable() = default;
    /// A handle whose first Dispose runs `onDispose`.
    explicit Disposable(std::function<void()> onDispose);

    /// Ends it; later calls do nothing.
    void Dispose() const;
    /// True once disposed (and for an empty handle).
    bool IsDisposed() const;
    /// Adds it to a composite, which disposes it with the others.
    const Disposable& AddTo(CompositeDisposable& composite) const;
    /// Disposes it when the object (a component's object) is destroyed.
    const Disposable& AddTo(GameObject& owner) const;
    const Disposable& AddTo(Component& owner) const;
    bool operator==(const Disposable& other) const { return state == other.state; }

private:
    struct State {
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> state;
};

/// What Subscribe returns: disposing it ends the subscription.
using Subscription = Disposable;

/// A set of disposables ended together. Copies share the set. Once the set is disposed,
/// whatever is added to it is disposed at once.
class CompositeDisposable {
public:
    CompositeDisposable();
    /// Adds one (disposing it at once when the set is disposed).
    void Add(Disposable item);
    /// Disposes every member and the set itself.
    void Dispose();
    /// Disposes every member; the set stays usable.
    void Clear();
    /// Members not yet disposed.
    int Count() const;
    bool IsDisposed() const;
    /// A handle that disposes the whole set.
    Disposable AsDisposable() const;

private:
    struct State {
        std::vector<Disposable> items;
        bool disposed = false;
    };
    std::shared_ptr<State> state;
};

}  // namespace Engine
