/*
 * Moves copies between two maps keyed by object id: pooledObjects holds the waiting copies of each
 * template, spawnedObjects the handed-out copies with the template they came from. Spawn takes the
 * oldest live waiting copy, and GetObject makes one if there is none, places it and tracks it.
 * Recycle follows the tracked entry back to the template's list. Both maps hold handles, because
 * objects can be destroyed elsewhere, and dead ones are dropped when a later pass meets them.
 */
#include "core/base/PoolManager.h"

#include <algorithm>

namespace Vexor::Lib {

// Tops the list up, counting waiting copies and not handed-out ones: with 3 waiting and a size of
// 5, two are made. Size 0 just creates the record, which is how GetObject opens a list.
void PoolManager::RegisterPool(Engine::GameObject* prefab, int initialPoolSize) {
    if (!prefab) return;
    Pooled& pool = pooledObjects[Key(*prefab)];
    pool.prefab = Engine::Ref<Engine::GameObject>(prefab);
    while (static_cast<int>(pool.waiting.size()) < initialPoolSize) {
        Engine::GameObject& copy = Engine::Instantiate(*prefab, &GetGameObject());
        copy.SetActive(false);
        pool.waiting.emplace_back(copy);
    }
}

Engine::GameObject* PoolManager::Spawn(Engine::GameObject* prefab, Engine::GameObject* parent, const Engine::Vector3& position,
                                       const Engine::Vector3& scale, const Engine::Quaternion& rotation, bool createPoolIfNeed) {
    if (!prefab) {
        Engine::Log::Error("[PoolManager] Cannot spawn a null prefab!");
        return nullptr;
    }
    // Without a list, tracking needs createPoolIfNeed or an IPoolable on the template. A copy made
    // with neither stays untracked, so Recycle will destroy it.
    bool addToSpawns = createPoolIfNeed || prefab->GetComponent<IPoolable>() != nullptr;
    bool createPool = addToSpawns;
    Engine::GameObject* found = nullptr;
    if (const auto it = pooledObjects.find(Key(*prefab)); it != pooledObjects.end()) {
        auto& waiting = it->second.waiting;
        while (!found && !waiting.empty()) {
            found = waiting.front().Get();  // copies destroyed by someone else are skipped
            waiting.erase(waiting.begin());
        }
        // An existing list decides alone: the copy is tracked even when createPoolIfNeed is false,
        // so that it can come back.
        addToSpawns = true;
        createPool = false;
    }
    return GetObject(found, *prefab, parent, position, scale, rotation, addToSpawns, createPool);
}

Engine::GameObject* PoolManager::GetObject(Engine::GameObject* obj, Engine::GameObject& prefab, Engine::GameObject* parent,
                                           const Engine::Vector3& position, const Engine::Vector3& scale,
                                           const Engine::Quaternion& rotation, bool addToSpawns, bool createPool) {
    if (createPool) RegisterPool(&prefab, 0);
    if (!obj) obj = &Engine::Instantiate(prefab, position, rotation, parent);
    // The parent comes first, because scale and rotation are set as local values, relative to it.
    obj->SetParent(parent, true);
    obj->SetPosition(position);
    obj->SetLocalScale(scale);
    obj->SetLocalRotation(rotation);
    obj->SetActive(true);
    if (addToSpawns)
        spawnedObjects.try_emplace(Key(*obj), Spawned{Engine::Ref<Engine::GameObject>(obj), Engine::Ref<Engine::GameObject>(prefab)});
    // The hook comes last, when the copy is placed, active and already entered in spawnedObjects.
    if (auto* poolable = obj->GetComponent<IPoolable>()) poolable->OnSpawnCallback();
    return obj;
}

// Looks up which template the copy came from. Without an entry, or when the template itself is
// gone, there is no list to return to and the object is destroyed. Recycling a copy twice ends
// there too, since the first call erased its entry.
void PoolManager::Recycle(Engine::GameObject& obj) {
    const auto it = spawnedObjects.find(Key(obj));
    Engine::GameObject* prefab = it == spawnedObjects.end() ? nullptr : it->second.prefab.Get();
    if (!prefab) {
        Engine::Log::Info("[PoolManager] Destroy '{0}' cause of it never register with pooled.", obj.Name());
        if (it != spawnedObjects.end()) spawnedObjects.erase(it);
        Engine::Destroy(obj);
        return;
    }
    Recycle(obj, *prefab);
}

// Needs no tracked entry: an object made elsewhere can join the list, and the record is created if
// the template has none.
void PoolManager::Recycle(Engine::GameObject& obj, Engine::GameObject& prefab) {
    Pooled& pool = pooledObjects[Key(prefab)];
    pool.prefab = Engine::Ref<Engine::GameObject>(prefab);
    pool.waiting.emplace_back(obj);
    spawnedObjects.erase(Key(obj));
    obj.SetParent(&GetGameObject(), true);
    // The hook runs before the copy is switched off, but when it is already in the waiting list.
    if (auto* poolable = obj.GetComponent<IPoolable>()) poolable->OnRecycleCallback();
    obj.SetActive(false);
}

// Works in two passes, because Recycle erases from spawnedObjects and its hooks may spawn or
// recycle, which would upset a running iteration. The matches are kept as handles, so a copy
// destroyed by an earlier hook is skipped.
template <typename F>
void PoolManager::RecycleWhere(F match) {
    std::vector<Engine::Ref<Engine::GameObject>> copies;
    for (auto it = spawnedObjects.begin(); it != spawnedObjects.end();) {
        if (it->second.copy.IsNone()) {
            it = spawnedObjects.erase(it);
            continue;
        }
        if (match(it->second)) copies.push_back(it->second.copy);
        ++it;
    }
    for (const auto& copy : copies)
        if (Engine::GameObject* live = copy.Get()) Recycle(*live);
}

void PoolManager::RecycleAll(Engine::GameObject& prefab) {
    RecycleWhere([&](const Spawned& s) { return s.prefab.Id() == prefab.Id(); });
}

void PoolManager::RecycleAll() {
    // Copies whose template has been destroyed match as well; Recycle destroys them instead of
    // pooling them.
    RecycleWhere([](const Spawned&) { return true; });
}

// Empties the list but keeps the record, so a later Spawn of the template still finds it and
// tracks its copies.
void PoolManager::DestroyWaiting(Pooled& pool) {
    for (const auto& copy : pool.waiting)
        if (Engine::GameObject* live = copy.Get()) Engine::Destroy(*live);
    pool.waiting.clear();
}

void PoolManager::DestroyPooled(Engine::GameObject& prefab) {
    if (const auto it = pooledObjects.find(Key(prefab)); it != pooledObjects.end()) DestroyWaiting(it->second);
}

void PoolManager::UnRegisterPool(Engine::GameObject& prefab) {
    if (!IsRegistered(&prefab)) return;
    // Recycling first brings the handed-out copies into the waiting list, which is all that
    // DestroyPooled destroys.
    RecycleAll(prefab);
    DestroyPooled(prefab);
}

void PoolManager::DestroyAll() {
    RecycleAll();
    for (auto& [key, pool] : pooledObjects) DestroyWaiting(pool);
}

bool PoolManager::IsRegistered(Engine::GameObject* obj) {
    if (!obj) {
        Engine::Log::Error("[PoolManager] Cannot check 'IsPoolable' with null game object.");
        return false;
    }
    return HasPooled(*obj) || HasSpawned(*obj) || obj->GetComponent<IPoolable>() != nullptr;
}

bool PoolManager::HasPooled(const Engine::GameObject& obj) const { return pooledObjects.contains(Key(obj)); }

bool PoolManager::HasSpawned(const Engine::GameObject& obj) const { return spawnedObjects.contains(Key(obj)); }

int PoolManager::PooledCount(const Engine::GameObject& prefab) const {
    const auto it = pooledObjects.find(Key(prefab));
    return it == pooledObjects.end() ? 0 : static_cast<int>(it->second.waiting.size());
}

}  // namespace Vexor::Lib
