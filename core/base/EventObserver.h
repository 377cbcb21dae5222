#pragma once
// Listener tables of the typed event bus: per key, one callback per listener identity.
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base/ListenerKey.h"

namespace Vexor::Lib::Common {

/// Listeners by key K, each taking a V. A listener added again under the same identity
/// replaces the earlier callback; listeners are called in the order they were first added.
template <typename K, typename V>
class EventObserver {
public:
    using Callback = std::function<void(const V&)>;

    /// Adds a callback that takes the value or one that takes nothing.
    template <typename F>
    void AddListener(const K& key, const ListenerKey& id, F&& callback) {
        if constexpr (std::is_invocable_v<F&, const V&>) {
            AddByHashCode(key, id, Callback(std::forward<F>(callback)));
        } else {
            static_assert(std::is_invocable_v<F&>, "a listener takes the value or nothing");
            AddByHashCode(key, id, [f = std::function<void()>(std::forward<F>(callback))](const V&) { f(); });
        }
    }
    /// Removes the listener with that identity; nothing when absent.
    void RemoveListener(const K& key, const ListenerKey& id) { RemoveByHashCode(key, id); }
    /// Removes every listener of the key, and the key.
    void RemoveListener(const K& key) { RemoveByKey(key); }
    /// Removes every listener of every key.
    void RemoveAllListener() { observerDictionary.clear(); }

    /// Stores `action` under `id`, replacing an entry with the same identity.
    void AddByHashCode(const K& key, const ListenerKey& id, Callback action) {
        auto& table = observerDictionary[key];
        for (auto& [existing, callback] : table)
            if (existing == id) {
                callback = std::move(action);
                return;
            }
        table.emplace_back(id, std::move(action));
    }
    /// Removes the entry with that identity; the key's table stays, even when emptied.
    void RemoveByHashCode(const K& key, const ListenerKey& id) {
        const auto it = observerDictionary.find(key);
        if (it != observerDictionary.end()) std::erase_if(it->second, [&](const auto& entry) { return entry.first == id; });
    }
    /// Removes the key with its whole table.
    void RemoveByKey(const K& key) { observerDictionary.erase(key); }

    /// Calls every listener of the key with `value`. Listeners added or removed by a listener
    /// take effect from the next dispatch.
    void Dispatch(const K& key, const V& value) {
        const auto it = observerDictionary.find(key);
        if (it == observerDictionary.end()) return;
        std::vector<Callback> callbacks;
        callbacks.reserve(it->second.size());
        for (const auto& entry : it->second) callbacks.push_back(entry.second);
        for (const Callback& callback : callbacks) callback(value);
    }

    /// Number of listeners of a key.
    int ListenerCount(const K& key) const {
        const auto it = observerDictionary.find(key);
        return it == observerDictionary.end() ? 0 : static_cast<int>(it->second.size());
    }
    /// True when the key has a table (possibly empty).
    bool HasKey(const K& key) const { return observerDictionary.contains(key); }

private:
    std::map<K, std::vector<std::pair<ListenerKey, Callback>>> observerDictionary;
};

}  // namespace Vexor::Lib::Common
