#pragma once
// Components below an object that is waking up.
#include <vector>

#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// Every T on `root` and on the descendants whose own active flags are set all the way up to it,
/// depth first. Unlike GetComponentsInChildren it serves while `root` wakes, before the objects
/// below it count as active.
template <typename T>
std::vector<T*> ComponentsOnActiveBelow(const Engine::GameObject& root) {
    std::vector<T*> out;
    const auto visit = [&out](const auto& self, const Engine::GameObject& object) -> void {
        for (T* t : object.GetComponents<T>()) out.push_back(t);
        for (int i = 0; i < object.ChildCount(); ++i)
            if (object.Child(i).ActiveSelf()) self(self, object.Child(i));
    };
    visit(visit, root);
    return out;
}

}  // namespace Vexor::Drivora2
