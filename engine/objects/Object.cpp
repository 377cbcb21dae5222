#include "engine/objects/Object.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/objects/ObjectRegistry.h"
#include "engine/objects/TypeName.h"

namespace Engine {

ObjectRegistry& ObjectRegistry::Get() {
    // Never destroyed: objects may still release their ids while the process exits.
    static ObjectRegistry* registry = new ObjectRegistry;
    return *registry;
}

ObjectId ObjectRegistry::Reserve() {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& slot = slots[index];
    slot.reserved = true;
    return {index, slot.generation};
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    slots[id.index].object = object;
    slots[id.index].reserved = false;
}

void ObjectRegistry::Release(ObjectId id) {
    if (id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation || (!slot.object && !slot.reserved)) return;
    slot.object = nullptr;
    slot.reserved = false;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(id.index);
}

ObjectId ObjectRegistry::Register(Object* object) {
    ObjectId id;
    if (pendingId) {
        id = *pendingId;
        pendingId.reset();
    } else {
        id = Reserve();
    }
    Bind(id, object);
    return id;
}

Object::Object() : id(ObjectRegistry::Get().Register(this)) {}
Object::Object(const Object&) : id(ObjectRegistry::Get().Register(this)) {}
Object::~Object() { ObjectRegistry::Get().Release(id); }

std::string Object::ToString() const { return ShortTypeName(typeid(*this)); }

namespace detail {

Object* Resolve(ObjectId id) {
    const ObjectRegistry& r = ObjectRegistry::Get();
    if (id.index >= r.slots.size()) return nullptr;
    const ObjectRegistry::Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

ObjectId RemapForCopy(ObjectId id) {
    const auto* map = ObjectRegistry::Get().copyMap;
    if (!map) return id;
    const auto it = map->find(id.Packed());
    return it == map->end() ? id : it->second;
}

}  // namespace detail
}  // namespace Engine
