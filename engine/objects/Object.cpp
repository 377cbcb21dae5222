/*
 * Gives each Object an id and keeps the table that handles are resolved against. Construction
 * takes an id, either reserved beforehand or fresh, and binds the object to it; destruction
 * releases it.
 */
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
    const ObjectId id = slots.Insert(nullptr);
    if (id.index >= resolved.size()) {
        resolved.resize(id.index + 1);
        // Growing can move the storage, so the pointer and count that the inline Resolve reads are
        // published again.
        detail::objectSlots = resolved.data();
        detail::objectSlotCount = static_cast<std::uint32_t>(resolved.size());
    }
    resolved[id.index] = {id.generation, nullptr};
    return id;
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    if (slots.Find(id)) resolved[id.index].object = object;
}

void ObjectRegistry::Release(ObjectId id) {
    // A second release does nothing, so Scenes can release a scene's id early and leave the
    // destructor to run later.
    if (!slots.Erase(id)) return;
    resolved[id.index] = {};
    ++detail::releasedIds;
}

ObjectId ObjectRegistry::Register(Object* object) {
    ObjectId id;
    if (pendingId) {
        id = *pendingId;
        // Good for one use only; otherwise the next object would take the same id.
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

ObjectId RemapForCopy(ObjectId id) {
    const auto* map = ObjectRegistry::Get().copyMap;
    if (!map) return id;
    const ObjectId* copy = map->Find(id.Packed());
    return copy ? *copy : id;
}

}  // namespace detail
}  // namespace Engine
