#include "engine/objects/Object.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/objects/ObjectRegistry.h"
#include "engine/objects/TypeName.h"

namespace Engine {

ObjectRegistry& ObjectRegistry::Get() {
    // Never destroyed: objects may still release their ids while the process exits.
    static ObjectRegistry* registry = [] {
        auto* made = new ObjectRegistry;
        detail::objectSlots = &made->slots;
        return made;
    }();
    return *registry;
}

ObjectId ObjectRegistry::Reserve() { return slots.Insert(nullptr); }

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    if (Object** slot = slots.Find(id)) *slot = object;
}

void ObjectRegistry::Release(ObjectId id) {
    if (slots.Erase(id)) ++detail::releasedIds;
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

ObjectId RemapForCopy(ObjectId id) {
    const auto* map = ObjectRegistry::Get().copyMap;
    if (!map) return id;
    const auto it = map->find(id.Packed());
    return it == map->end() ? id : it->second;
}

}  // namespace detail
}  // namespace Engine
