#pragma once
// Widget events: a list of listeners called in the order they were added.
#include <functional>
#include <utility>

#include "engine/platform/Signal.h"

namespace Engine {

/// Id of a listener, for RemoveListener; 0 is never handed out.
using ListenerId = SignalKey;

/// An event with listeners taking Args. Listeners added while it is being invoked run from
/// the first Invoke that starts after it ends; listeners removed while it is being invoked are
/// not called any more.
/// A copy (an instantiated widget) copies each listener; listeners that capture Refs rather
/// than pointers then aim at the copied objects.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id.
    ListenerId AddListener(Listener listener) { return signal.Add(std::move(listener)); }
    /// Removes one listener; false when the id is not (or no longer) listed.
    bool RemoveListener(ListenerId id) { return signal.Remove(id); }
    /// Removes every listener.
    void RemoveAllListeners() { signal.Clear(); }
    /// Whether the id is listed.
    bool HasListener(ListenerId id) const { return signal.Contains(id); }
    /// Number of listeners.
    int ListenerCount() const { return static_cast<int>(signal.Count()); }
    /// Calls every listener in order.
    void Invoke(Args... args) const { signal.Raise(std::forward<Args>(args)...); }

private:
    mutable Signal<Args...> signal;  // an Invoke changes only which listeners wait to join or leave
};

}  // namespace Engine
