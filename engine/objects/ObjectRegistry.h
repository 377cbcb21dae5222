#pragma once
// Private to the objects area: the slot table behind ObjectId and Ref.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/objects/Object.h"

namespace Engine {

struct ObjectRegistry {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        bool reserved = false;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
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
