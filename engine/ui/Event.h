#pragma once
// Widget events: a list of listeners called in the order they were added.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// Id of a listener, for RemoveListener; 0 is never handed out.
using ListenerId = std::uint64_t;

/// An event with listeners taking Args. Listeners added while it is being invoked run from
/// the next Invoke; listeners removed while it is being invoked are not called any more.
/// A copy (an instantiated widget) copies each listener; listeners that capture Refs rather
/// than pointers then aim at the copied objects.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : nextId(other.nextId) {
        for (const Entry& e : other.listeners) listeners.push_back({e.id, std::make_shared<Listener>(*e.call)});
    }
    Event& operator=(const Event& other) {
        if (this != &other) *this = Event(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Adds a listener; returns its id.
    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId++;
        listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    /// Removes one listener; false when the id is not (or no longer) listed.
    bool RemoveListener(ListenerId id) {
        const auto it = std::find_if(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners.end()) return false;
        listeners.erase(it);
        return true;
    }
    /// Removes every listener.
    void RemoveAllListeners() { listeners.clear(); }
    /// Whether the id is listed.
    bool HasListener(ListenerId id) const {
        return std::any_of(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; });
    }
    /// Number of listeners.
    int ListenerCount() const { return static_cast<int>(listeners.size()); }
    /// Calls every listener in order.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot)
            if (HasListener(e.id) && *e.call) (*e.call)(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> listeners;
    ListenerId nextId = 1;
};

}  // namespace Engine
