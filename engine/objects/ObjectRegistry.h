#pragma once
// Private to the objects area: the slot table behind ObjectId and Ref.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/platform/SlotMap.h"

namespace Engine {

/// The ids reserved for the copies of a tree's objects and components, by the original's packed
/// id: one sorted block, since a copy fills it once and then only looks ids up.
class CopyMap {
public:
    void Reserve(std::size_t count) { entries.reserve(count); }
    void Add(std::uint64_t original, ObjectId copy) { entries.emplace_back(original, copy); }
    /// Puts the entries added in order for Find.
    void Seal() {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }
    /// The copy's id of `original`, or nullptr when the tree has no such original.
    const ObjectId* Find(std::uint64_t original) const {
        const auto it =
            std::lower_bound(entries.begin(), entries.end(), original, [](const Entry& e, std::uint64_t key) { return e.first < key; });
        return it != entries.end() && it->first == original ? &it->second : nullptr;
    }
    /// Find for an original that the tree has.
    ObjectId At(std::uint64_t original) const {
        const ObjectId* id = Find(original);
        if (!id) throw std::out_of_range("no copy reserved for the object");
        return *id;
    }

private:
    using Entry = std::pair<std::uint64_t, ObjectId>;
    std::vector<Entry> entries;
};

struct ObjectRegistry {
    /// Hands out the ids and their generations; its values stay null, the objects are in `resolved`.
    SlotMap<Object*, ObjectId> slots;
    /// What Resolve reads, slot for slot: the generation and object of each slot in use, none
    /// (generation 0, nullptr) for a free one.
    std::vector<detail::ObjectSlot> resolved;
    /// Id the next constructed Object takes (set just before a copy is built).
    std::optional<ObjectId> pendingId;
    /// Original id -> copy id while a tree is being copied.
    const CopyMap* copyMap = nullptr;

    static ObjectRegistry& Get();
    ObjectId Reserve();
    void Bind(ObjectId id, Object* object);
    /// Frees the slot; handles to it read as none from now on.
    void Release(ObjectId id);
    ObjectId Register(Object* object);
};

}  // namespace Engine
