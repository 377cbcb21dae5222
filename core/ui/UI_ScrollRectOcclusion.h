#pragma once
// Culling of the items of a long scroll view: items farther than half the view plus one item
// from the view's centre are deactivated. The content's layout is switched off while culling,
// so the items keep the places the layout gave them.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vexor::Lib::UI {

/// On the scroll view's object. Lists that rebuild their views call Reload(Capacity).
class UI_ScrollRectOcclusion : public Engine::Component {
public:
    /// The owner calls Init() instead of the component doing it when created.
    bool InitByUser = false;

    /// Takes the scroll view, its content's children and layout components, and follows scrolling.
    void Init();
    /// Lays every child out again, then culls 0.05 s later; culling on scroll waits meanwhile.
    void Reload();
    /// The same with the first `numberItem` children only.
    void Reload(int numberItem);
    /// Ends one reload: the layout off again, and a cull at the current position.
    void EndReload();
    /// Takes the margins from the first item and switches the content's layout off.
    void DisableGridComponents();
    /// Activates the items inside the margins and deactivates the others.
    void CalculatingOcclusion(Engine::Vector2 pos);
    /// Scroll handler: culls unless a reload is in progress.
    void OnScroll(Engine::Vector2 pos);

    /// Items under culling, in child order.
    const std::vector<Engine::Ref<Engine::RectTransform>>& Items() const { return items; }
    /// Number of reloads in progress.
    int ReloadsInProgress() const { return canScroll; }

    void Awake() override;

private:
    void TakeMargins();
    void SetLayoutEnabled(bool enabled);
    void TakeItems(int count);

    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::ContentSizeFitter> _contentSizeFitter;
    Engine::Ref<Engine::VerticalLayoutGroup> _verticalLayoutGroup;
    Engine::Ref<Engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    Engine::Ref<Engine::GridLayoutGroup> _gridLayoutGroup;
    bool _isVertical = false;
    bool _isHorizontal = false;
    float _disableMarginX = 0.0f;
    float _disableMarginY = 0.0f;
    bool hasDisabledGridComponents = false;
    std::vector<Engine::Ref<Engine::RectTransform>> items;
    int canScroll = 0;
    Engine::ListenerId scrollListener = 0;
};

}  // namespace Vexor::Lib::UI
