#pragma once
// Copying, destroying and finding scene objects.
#include <concepts>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"

namespace Engine {

namespace detail {
/// The component of the last copy made that corresponds to `original`.
Component* CopyOf(const Component& original);
}  // namespace detail

/// Deep copy of `original` and everything below it, components included. Handles inside the
/// copied tree point at the copies. The copy is placed under `parent` (or at the roots of the
/// scene being built, else the active scene) with the original's local pose and active flags,
/// and wakes before this returns. The copy's root is named after the original plus "(Clone)".
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
/// As above, at a world pose.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation, GameObject* parent = nullptr);
/// Copies the component's object and returns the copy's matching component.
template <typename T>
requires std::derived_from<T, Component> T& Instantiate(const T& original, GameObject* parent = nullptr) {
    Instantiate(original.GetGameObject(), parent);
    return *static_cast<T*>(detail::CopyOf(original));
}

/// Destroys the object (with its children) at the end of the frame; it stays readable until then.
void Destroy(GameObject& object);
/// Destroys the object after `delay` seconds of game time.
void Destroy(GameObject& object, float delay);
/// Removes the component at the end of the frame.
void Destroy(Component& component);
/// Destroys now: OnDisable and OnDestroy run and handles read as none before this returns.
void DestroyNow(GameObject& object);
void DestroyNow(Component& component);

namespace detail {
/// Visits every object of the loaded scenes, then the kept ones; stops when `visit` returns true.
void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}  // namespace detail

/// The first T on an active object of the loaded scenes (kept objects included), or nullptr.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachObject(includeInactive, [&](GameObject& o) {
        if (!includeInactive && !o.ActiveInHierarchy()) return false;
        return (found = o.GetComponent<T>()) != nullptr;
    });
    return found;
}

/// Every T of the loaded scenes (kept objects included).
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachObject(includeInactive, [&](GameObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

/// Every T under the active scene's roots, inactive objects included, in root order and depth first.
template <typename T>
std::vector<T*> FindObjectsInActiveScene() {
    std::vector<T*> out;
    if (Scene* scene = Scenes::ActiveScene())
        for (GameObject* root : scene->RootObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
        }
    return out;
}

}  // namespace Engine
