#pragma once
// A room's user table: records by client id, in the order the users joined.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "multiplayer/RoomRecords.h"

namespace Vexor::Drivora2 {

/// Client id -> record, iterated in join order; setting an id that is present replaces its
/// record in place.
class UserTable {
public:
    using Entry = std::pair<std::uint64_t, DataGameNetwork>;

    /// The record of an id, or nullptr.
    DataGameNetwork* Find(std::uint64_t id) {
        const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.first == id; });
        return it == entries.end() ? nullptr : &it->second;
    }
    const DataGameNetwork* Find(std::uint64_t id) const { return const_cast<UserTable*>(this)->Find(id); }
    bool Contains(std::uint64_t id) const { return Find(id) != nullptr; }
    /// Stores the record of an id, replacing one it holds.
    DataGameNetwork& Set(std::uint64_t id, DataGameNetwork record) {
        if (DataGameNetwork* held = Find(id)) return *held = std::move(record);
        return entries.emplace_back(id, std::move(record)).second;
    }
    /// Forgets an id; false when it was not held.
    bool Remove(std::uint64_t id) {
        const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.first == id; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    /// The users that are not spectators.
    int Players() const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.second.isSpectator; }));
    }
    /// The spectators.
    int Spectators() const { return static_cast<int>(entries.size()) - Players(); }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

}  // namespace Vexor::Drivora2
