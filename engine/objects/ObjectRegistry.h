#pragma once
// Private to the objects area: the slot table behind ObjectId and Ref.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/platform/SlotMap.h"

namespace Engine {

struct ObjectRegistry {
    /// Hands out the ids and their generations; its values stay null, the objects are in `resolved`.
    SlotMap<Object*, ObjectId> slots;
    /// What Resolve reads, slot for slot: the generation and object of each slot in use, none
    /// (generation 0, nullptr) for a free one.
    std::vector<detail::ObjectSlot> resolved;
    /// Id the next constructed Object takes (set just before a copy is built).
    std::optional<ObjectId> pendingId;
    /// Original id -> copy id while a tree is being copied.
    const std::unordered_map<std::uint64_t, ObjectId>* copyMap = nullptr;

    static ObjectRegistry& Get();
    ObjectId Reserve();
    void Bind(ObjectId id, Object* object);
    /// Frees the slot; handles to it read as none from now on.
    void Release(ObjectId id);
    ObjectId Register(Object* object);
};

}  // namespace Engine
