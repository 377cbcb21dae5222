/*
 * Runs clean-up actions at most once, alone or in sets. Copies of a handle or a set point at one
 * shared state, so disposing through one copy is seen by the others. Tying a handle to an object
 * goes through that object's LifetimeStreams, which keeps a set of its own.
 */
#include "engine/reactive/Disposable.h"

#include <algorithm>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/reactive/LifetimeStreams.h"

namespace Engine {

Disposable::Disposable(std::function<void()> onDispose) : state(std::make_shared<State>()) { state->action = std::move(onDispose); }

void Disposable::Dispose() const {
    if (!state || state->disposed) return;
    // Set before the action runs, so an action that disposes the same handle again returns at
    // once.
    state->disposed = true;
    // Dropped before running, so an action that holds this handle frees itself.
    const std::function<void()> action = std::move(state->action);
    state->action = nullptr;
    if (action) action();
}

bool Disposable::IsDisposed() const { return !state || state->disposed; }

const Disposable& Disposable::AddTo(CompositeDisposable& composite) const {
    composite.Add(*this);
    return *this;
}

const Disposable& Disposable::AddTo(GameObject& owner) const {
    // Once the object's streams have finished, their set is disposed and this ends the handle
    // immediately.
    LifetimeStreams::Of(owner).DisposeOnDestroy(*this);
    return *this;
}

const Disposable& Disposable::AddTo(Component& owner) const { return AddTo(owner.GetGameObject()); }

CompositeDisposable::CompositeDisposable() : state(std::make_shared<State>()) {}

void CompositeDisposable::Add(Disposable item) {
    if (state->disposed) {
        item.Dispose();
        return;
    }
    // Drops members that have already ended, so a long-lived set does not grow with each finished
    // subscription.
    std::erase_if(state->items, [](const Disposable& d) { return d.IsDisposed(); });
    state->items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    // Marked first, so anything a member's action adds during Clear is disposed at once.
    state->disposed = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // The list is taken out before any action runs, so actions may add to or clear the set without
    // disturbing this loop.
    const std::vector<Disposable> items = std::move(state->items);
    state->items.clear();
    for (const Disposable& d : items) d.Dispose();
}

int CompositeDisposable::Count() const {
    return static_cast<int>(std::count_if(state->items.begin(), state->items.end(), [](const Disposable& d) { return !d.IsDisposed(); }));
}

bool CompositeDisposable::IsDisposed() const { return state->disposed; }

Disposable CompositeDisposable::AsDisposable() const {
    // Captures the shared state, not this, so the handle works after this CompositeDisposable
    // object is gone.
    return Disposable([s = state] {
        CompositeDisposable set;
        set.state = s;
        set.Dispose();
    });
}

}  // namespace Engine
