#pragma once
// A growing pool of inactive copies per object template, kept across scene loads.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/base/Poolable.h"
#include "core/base/SingletonMono.h"
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"

namespace Vexor::Lib {

/// Hands out inactive copies of templates and takes them back; created on first use.
/// Waiting copies are inactive children of the manager's object.
class PoolManager : public SingletonFreeAlive<PoolManager> {
public:
    /// Creates copies until the template's list holds initialPoolSize; a missing template does nothing.
    void RegisterPool(Engine::GameObject* prefab, int initialPoolSize);
    /// A copy of the template under parent at the given placement, from the pool when one waits.
    /// nullptr (logged) for a missing template.
    Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::GameObject* parent, const Engine::Vector3& position,
                              const Engine::Vector3& scale, const Engine::Quaternion& rotation, bool createPoolIfNeed = true);
    /// Spawns the component's object and returns the copy's T.
    template <typename T>
    T* Spawn(T* prefab, Engine::GameObject* parent, const Engine::Vector3& position, const Engine::Vector3& scale,
             const Engine::Quaternion& rotation, bool createPoolIfNeed = true) {
        if (!prefab) {
            Engine::Log::Error("[PoolManager] Cannot spawn a null object. Return value=null");
            return nullptr;
        }
        Engine::GameObject* copy = Spawn(&prefab->GetGameObject(), parent, position, scale, rotation, createPoolIfNeed);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    /// The common tail of Spawn: places, activates and tracks `obj` (a new copy when nullptr).
    Engine::GameObject* GetObject(Engine::GameObject* obj, Engine::GameObject& prefab, Engine::GameObject* parent,
                                  const Engine::Vector3& position, const Engine::Vector3& scale, const Engine::Quaternion& rotation,
                                  bool addToSpawns, bool createPool);

    /// Returns a handed-out copy to its pool; any other object is destroyed (logged).
    void Recycle(Engine::GameObject& obj);
    template <typename T>
    void Recycle(T& component) {
        Recycle(component.GetGameObject());
    }
    /// Puts obj in the template's list as an inactive child of the manager.
    void Recycle(Engine::GameObject& obj, Engine::GameObject& prefab);
    /// Recycles every handed-out copy of the template / of every template.
    void RecycleAll(Engine::GameObject& prefab);
    void RecycleAll();
    template <typename T>
    void RecycleAll(T& component) {
        RecycleAll(component.GetGameObject());
    }
    /// Destroys the template's waiting copies; the template stays registered with an empty list.
    void DestroyPooled(Engine::GameObject& prefab);
    template <typename T>
    void DestroyPooled(T& component) {
        DestroyPooled(component.GetGameObject());
    }
    /// Recycles and then destroys every copy of a registered template.
    void UnRegisterPool(Engine::GameObject& prefab);
    template <typename T>
    void UnRegisterPool(T& component) {
        UnRegisterPool(component.GetGameObject());
    }
    /// Recycles everything, then destroys every waiting copy.
    void DestroyAll();

    /// A template with a list, a handed-out copy, or an object with an IPoolable; false (logged) for nullptr.
    bool IsRegistered(Engine::GameObject* obj);
    /// obj is a template with a list.
    bool HasPooled(const Engine::GameObject& obj) const;
    /// obj is a handed-out copy.
    bool HasSpawned(const Engine::GameObject& obj) const;
    /// Copies of the template waiting in its list (destroyed ones included until skipped).
    int PooledCount(const Engine::GameObject& prefab) const;

private:
    struct Pooled {
        Engine::Ref<Engine::GameObject> prefab;
        std::vector<Engine::Ref<Engine::GameObject>> waiting;
    };
    static std::uint64_t Key(const Engine::GameObject& o) { return o.Id().Packed(); }

    std::unordered_map<std::uint64_t, Pooled> pooledObjects;
    struct Spawned {
        Engine::Ref<Engine::GameObject> copy;
        Engine::Ref<Engine::GameObject> prefab;
    };
    /// Recycles the handed-out copies that `match` picks; ones destroyed meanwhile are forgotten.
    template <typename F>
    void RecycleWhere(F match);
    static void DestroyWaiting(Pooled& pool);

    /// By the handed-out copy's id.
    std::unordered_map<std::uint64_t, Spawned> spawnedObjects;
};

}  // namespace Vexor::Lib
