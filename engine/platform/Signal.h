#pragma once
// Signals: listeners called in the order they were added, safe to change while they run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace Engine {

/// Key of a listener, for Remove; 0 is never handed out and a signal never reuses a key.
using SignalKey = std::uint64_t;

/// Listeners taking Args, called in the order they were added. During a raise, a listener
/// added first runs at the next raise after the outermost one ends, and a removed listener is
/// not called again; a listener may remove itself or raise the signal again. A copy copies
/// each listener with its key. Assigning, moving or destroying a signal from inside its own
/// raise is not supported.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal& other) : nextKey(other.nextKey) {
        entries.reserve(other.Count());
        for (const Entry& e : other.entries)
            if (e.key != 0) entries.push_back(e);
        entries.insert(entries.end(), other.pending.begin(), other.pending.end());
    }
    Signal& operator=(const Signal& other) {
        if (this != &other) *this = Signal(other);
        return *this;
    }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    /// Adds a listener; returns its key. An empty listener is listed but does nothing.
    SignalKey Add(Listener listener) {
        if (!listener) listener = [](Args...) {};
        const SignalKey key = nextKey++;
        (raising > 0 ? pending : entries).push_back({key, std::move(listener)});
        return key;
    }
    /// Removes a listener; false when the key is not (or no longer) listed.
    bool Remove(SignalKey key) {
        if (key == 0) return false;
        Listener gone;  // destroyed last: a listener's destructor may change this signal
        if (const auto it = Find(entries, key); it != entries.end()) {
            if (raising > 0) {
                it->key = 0;  // it may be running: dropped when the outermost raise ends
                ++dead;
                return true;
            }
            gone = std::move(it->call);
            entries.erase(it);
            return true;
        }
        const auto it = Find(pending, key);
        if (it == pending.end()) return false;
        gone = std::move(it->call);
        pending.erase(it);
        return true;
    }
    /// Removes every listener.
    void Clear() {
        if (raising > 0) {
            for (Entry& e : entries) e.key = 0;
            dead = entries.size();
        }
        // Destroyed last, as in Remove; while raising, only the entries added during the raise.
        const std::vector<Entry> gone = std::exchange(raising > 0 ? pending : entries, {});
    }
    /// Whether the key is listed.
    bool Contains(SignalKey key) const { return key != 0 && (Find(entries, key) != entries.end() || Find(pending, key) != pending.end()); }
    /// Number of listeners.
    std::size_t Count() const { return entries.size() - dead + pending.size(); }
    /// Whether no listener is listed.
    bool Empty() const { return Count() == 0; }

    /// Calls every listener in the order added.
    void Raise(Args... args) {
        const RaiseScope scope(*this);
        // Entries neither move nor grow while a raise runs: additions wait in `pending`.
        Entry* const listed = entries.data();
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listed[i].key != 0) listed[i].call(args...);
    }

private:
    struct Entry {
        SignalKey key;  // 0 once removed during a raise
        Listener call;
    };
    struct RaiseScope {
        Signal& signal;
        explicit RaiseScope(Signal& s) : signal(s) { ++signal.raising; }
        ~RaiseScope() {
            if (--signal.raising == 0 && (signal.dead > 0 || !signal.pending.empty())) signal.Settle();
        }
    };

    template <typename List>
    static auto Find(List& list, SignalKey key) {
        return std::find_if(list.begin(), list.end(), [key](const Entry& e) { return e.key == key; });
    }
    // Drops the entries removed during the raise and appends those added during it.
    void Settle() {
        std::vector<Entry> listed;
        listed.reserve(Count());
        for (Entry& e : entries)
            if (e.key != 0) listed.push_back(std::move(e));
        for (Entry& e : pending) listed.push_back(std::move(e));
        pending.clear();
        dead = 0;
        listed.swap(entries);  // the removed ones die with `listed`, once this signal is whole again
    }

    std::vector<Entry> entries;
    std::vector<Entry> pending;  // added during a raise
    std::size_t dead = 0;        // entries removed during a raise
    int raising = 0;             // depth of nested raises
    SignalKey nextKey = 1;
};

}  // namespace Engine
