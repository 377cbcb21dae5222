#pragma once
// Identity of engine objects and the handles that refer to them.
//
// Every scene object, component and scene registers in one slot table; a Ref
// holds (slot, generation) and reads as none once its target is destroyed, so
// code keeps Refs across frames, never raw pointers.
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

namespace Engine {

/// Packed identity: slot index and generation. Never 0 for a live object.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint64_t Packed() const { return (static_cast<std::uint64_t>(generation) << 32) | index; }
    bool operator==(const ObjectId&) const = default;
};

/// Base of everything a Ref can point at.
class Object {
public:
    virtual ~Object();
    /// This object's identity; stays unique for the whole process.
    ObjectId Id() const { return id; }
    /// Text form for logs: the object's name and type.
    virtual std::string ToString() const;

protected:
    Object();
    /// A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

private:
    friend struct ObjectRegistry;
    ObjectId id;
};

namespace detail {
/// A slot of the id table as handles read it: the generation of the id that names its object, and
/// the object (nullptr while the slot is free or its object is not built yet).
struct ObjectSlot {
    std::uint32_t generation = 0;
    Object* object = nullptr;
};
/// The id table's slots side by side, kept by the registry; none until the first object registers
/// (nothing resolves then).
inline const ObjectSlot* objectSlots = nullptr;
inline std::uint32_t objectSlotCount = 0;
/// The live object behind an id, or nullptr when it has been destroyed. Inline and one slot read:
/// every Ref read comes here, many times a frame.
inline Object* Resolve(ObjectId id) {
    if (id.index >= objectSlotCount) return nullptr;
    const ObjectSlot& slot = objectSlots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
/// How many times an object id has been released. While it stays the same, an object resolved
/// earlier is still alive under its id, so a pass may keep what it resolved instead of resolving again.
inline std::uint64_t releasedIds = 0;
/// While a copy of objects is being made, ids inside the copied tree map to their copies.
ObjectId RemapForCopy(ObjectId id);
/// True while a copy of objects is being made; at other times a copied handle keeps its id
/// without asking RemapForCopy (Refs are copied many times a frame).
inline bool copyingObjects = false;
/// A copied handle's id.
inline ObjectId CopiedId(ObjectId id) { return copyingObjects ? RemapForCopy(id) : id; }
}  // namespace detail

/// Handle to an engine object that tests as none once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    Ref(T& object) : id(static_cast<const Object&>(object).Id()) {}
    Ref(const Ref& other) : id(detail::CopiedId(other.id)) {}
    Ref& operator=(const Ref& other) {
        id = detail::CopiedId(other.id);
        return *this;
    }
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : id(detail::CopiedId(other.Id())) {}
    template <typename U>
    requires std::derived_from<U, T> Ref& operator=(const Ref<U>& other) {
        id = detail::CopiedId(other.Id());
        return *this;
    }

    /// The object, or nullptr when it is gone (or the handle is empty).
    T* Get() const { return static_cast<T*>(detail::Resolve(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle is empty or its object is gone.
    bool IsNone() const { return Get() == nullptr; }
    /// Identity of the target (kept after it is destroyed).
    ObjectId Id() const { return id; }
    /// Forgets the target.
    void Reset() { id = {}; }
    /// A handle of a derived type, or none when the object is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return id == other.Id();
    }
    bool operator==(std::nullptr_t) const { return IsNone(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId id;
};

}  // namespace Engine
