#pragma once
// Private to the objects area: the lifecycle of objects and components.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"

namespace Engine {

struct World {
    static World& Get();

    // Per-frame lists; holes (nullptr) are compacted at the end of the frame.
    std::vector<Component*> updateList, fixedList, lateList;
    /// Beside updateList, a bit for each entry (64 to a word, the first entry in the lowest bit),
    /// set while the entry runs in the update pass: it holds a component that is not idle.
    std::vector<std::uint64_t> updateRuns;
    void SetUpdateRuns(std::size_t slot, bool runs) {
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        if (runs)
            updateRuns[slot / 64] |= bit;
        else
            updateRuns[slot / 64] &= ~bit;
    }
    bool listsDirty = false;
    std::vector<ObjectId> startQueue;
    std::vector<ObjectId> destroyQueue;
    /// Destroyed objects whose memory is kept until the end of the frame, so code that is
    /// still running on them (a component destroying its own object) stays safe.
    std::vector<std::unique_ptr<Object>> graveyard;

    /// While above 0, new objects and components stay asleep (a scene or a copy is being built).
    int constructing = 0;
    Scene* buildTarget = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> kept;
    std::unique_ptr<Scene> templates;
    Scene* active = nullptr;

    /// Scene that receives new root objects.
    Scene& TargetScene();
    static bool IsLive(const Scene& scene);

    /// Recomputes the active-in-hierarchy flag of `o` and below; wakes, enables or disables components.
    void RefreshActive(GameObject& o);
    void Wake(Component& c);
    void GoLive(Component& c);
    void GoDormant(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);

    void QueueDestroy(Object& o);
    void DestroyNow(GameObject& o);
    void DestroyNow(Component& c);
    /// Takes `o` out of its parent or scene; returns its owning pointer.
    std::unique_ptr<GameObject> Detach(GameObject& o);
    /// Puts `o` under `parent`, or at the end of `scene`'s roots when parent is null.
    void AttachTo(std::unique_ptr<GameObject> o, GameObject* parent, Scene& scene);
    static void SetSceneRecursive(GameObject& o, Scene& scene);

    void RunStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    /// End of frame: queued destroys, freed memory, compacted lists.
    void EndOfFrame();
    void FlushGraveyard();
    void Compact();
    void Reset();
};

}  // namespace Engine
