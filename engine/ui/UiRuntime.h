#pragma once
// Private to the UI area: registries of live UI components and the end-of-frame work.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/objects/Objects.h"

namespace Engine {
class Canvas;
class Selectable;
class LayoutGroup;
class EventSystem;
}  // namespace Engine

namespace Engine::detail {

/// A list of live components in the order they joined.
template <typename T>
class Registry {
public:
    void Add(T& item) {
        if (std::none_of(items.begin(), items.end(), [&](const Ref<T>& r) { return r.Get() == &item; })) items.emplace_back(item);
    }
    void Remove(T& item) {
        std::erase_if(items, [&](const Ref<T>& r) { return r.Get() == &item || r.IsNone(); });
    }
    /// Calls `f` on every live item, in order, without a list of its own.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (T* t = items[i].Get()) f(*t);
    }
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const Ref<T>& r : items)
            if (T* t = r.Get()) out.push_back(t);
        return out;
    }
    void Clear() { items.clear(); }

private:
    std::vector<Ref<T>> items;
};

/// UI state of the process; cleared by Loop::Reset.
struct UiState {
    Registry<Canvas> canvases;
    Registry<Selectable> selectables;
    Registry<LayoutGroup> groups;
    Registry<EventSystem> eventSystems;
    /// The change epoch the canvas trees were last put in step at (0: never).
    std::uint64_t syncedEpoch = 0;
    /// The screen size they were put in step with.
    int screenWidth = -1, screenHeight = -1;
    /// RectTransforms put in step by the last end of frame.
    int lastSyncCount = 0;
};

/// The UI state; the first use installs the end-of-frame and reset hooks.
UiState& Ui();
/// End of frame: layouts whose children changed are marked, pending layouts rebuilt, canvas trees put
/// in step; only the objects that changed since the last end of frame (and those below them) are visited.
void UiEndOfFrame();
/// The same end of frame visiting every layout group and every RectTransform under the root canvases.
void UiEndOfFrameFull();
/// Puts every RectTransform under the root canvases in step with its rectangle, parents first.
void SyncCanvasTrees();
/// Clears the event system's static state (pointers, selection, blocks).
void ResetEventSystem();
/// Clears the queue of pending layout rebuilds.
void ResetLayoutQueue();

}  // namespace Engine::detail
