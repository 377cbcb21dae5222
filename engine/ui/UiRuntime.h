#pragma once
// Private to the UI area: registries of live UI components and the end-of-frame work.
#include <algorithm>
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
};

/// The UI state; the first use installs the end-of-frame and reset hooks.
UiState& Ui();
/// End of frame: layouts whose children changed are marked, pending layouts rebuilt, canvas trees put in step.
void UiEndOfFrame();
/// Puts every RectTransform under the root canvases in step with its rectangle, parents first.
void SyncCanvasTrees();
/// Clears the event system's static state (pointers, selection, blocks).
void ResetEventSystem();
/// Clears the queue of pending layout rebuilds.
void ResetLayoutQueue();

}  // namespace Engine::detail
