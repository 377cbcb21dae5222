#pragma once
// Searches of the active scene, inactive objects included.
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"

namespace Vexor::Utilities {

/// Finds components under the active scene's roots (other loaded scenes are not searched).
class SceneObjectUtils {
public:
    /// Every T under every root of the active scene, in root order and depth first; logged when none.
    template <typename T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        std::vector<T*> found = Engine::FindObjectsInActiveScene<T>();
        if (found.empty()) Engine::Log::Info("Don't have {0} object at scene", Engine::FullTypeName<T>());
        return found;
    }
    /// The first of FindObjectsOfTypeAll, or nullptr (logged).
    template <typename T>
    static T* FindObjectOfType() {
        const std::vector<T*> found = FindObjectsOfTypeAll<T>();
        return found.empty() ? nullptr : found.front();
    }
};

}  // namespace Vexor::Utilities
