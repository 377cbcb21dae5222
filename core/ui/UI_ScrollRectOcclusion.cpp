#include "core/ui/UI_ScrollRectOcclusion.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace Vexor::Lib::UI {

namespace {
constexpr float kReloadSeconds = 0.05f;
constexpr const char* kEndReload = "EndReload";

template <typename C>
void Switch(const Engine::Ref<C>& component, bool enabled) {
    if (C* c = component.Get()) c->SetEnabled(enabled);
}
}  // namespace

void UI_ScrollRectOcclusion::Awake() {
    if (!InitByUser) Init();
}

void UI_ScrollRectOcclusion::Init() {
    canScroll = 0;
    Engine::ScrollRect* scroll = GetComponent<Engine::ScrollRect>();
    if (!scroll) {
        Engine::Log::Error("UI_ScrollRectOcclusion => No ScrollRect component found");
        return;
    }
    hasDisabledGridComponents = false;
    if (Engine::ScrollRect* old = _scrollRect.Get()) old->OnValueChanged().RemoveListener(scrollListener);
    _scrollRect = Engine::Ref<Engine::ScrollRect>(scroll);
    scrollListener = scroll->OnValueChanged().AddListener([self = Engine::Ref<UI_ScrollRectOcclusion>(this)](Engine::Vector2 pos) {
        if (UI_ScrollRectOcclusion* culling = self.Get()) culling->OnScroll(pos);
    });
    _isVertical = scroll->Vertical();
    _isHorizontal = scroll->Horizontal();
    Engine::RectTransform* content = scroll->Content();
    TakeItems(content ? content->GetGameObject().ChildCount() : 0);
    if (content) {
        Engine::GameObject& c = content->GetGameObject();
        _verticalLayoutGroup = Engine::Ref<Engine::VerticalLayoutGroup>(c.GetComponent<Engine::VerticalLayoutGroup>());
        _horizontalLayoutGroup = Engine::Ref<Engine::HorizontalLayoutGroup>(c.GetComponent<Engine::HorizontalLayoutGroup>());
        _gridLayoutGroup = Engine::Ref<Engine::GridLayoutGroup>(c.GetComponent<Engine::GridLayoutGroup>());
        _contentSizeFitter = Engine::Ref<Engine::ContentSizeFitter>(c.GetComponent<Engine::ContentSizeFitter>());
    }
}

void UI_ScrollRectOcclusion::TakeItems(int count) {
    items.clear();
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    Engine::GameObject& c = content->GetGameObject();
    count = std::min(count, c.ChildCount());
    for (int i = 0; i < count; ++i)
        if (auto* rect = c.Child(i).GetComponent<Engine::RectTransform>()) items.emplace_back(rect);
}

void UI_ScrollRectOcclusion::TakeMargins() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* first = items.empty() ? nullptr : items.front().Get();
    Engine::RectTransform* own = GetComponent<Engine::RectTransform>();
    if (!scroll || !first || !own) return;
    const Engine::Vector2 view = own->Size();
    const Engine::Vector2 item = first->SizeDelta();
    if (_isVertical) _disableMarginY = view.y * 0.5f + item.y;
    if (_isHorizontal) _disableMarginX = view.x * 0.5f + item.x;
}

void UI_ScrollRectOcclusion::SetLayoutEnabled(bool enabled) {
    Switch(_verticalLayoutGroup, enabled);
    Switch(_horizontalLayoutGroup, enabled);
    Switch(_gridLayoutGroup, enabled);
    Switch(_contentSizeFitter, enabled);
}

void UI_ScrollRectOcclusion::DisableGridComponents() {
    TakeMargins();
    SetLayoutEnabled(false);
    hasDisabledGridComponents = true;
}

void UI_ScrollRectOcclusion::OnScroll(Engine::Vector2 pos) {
    if (!hasDisabledGridComponents) DisableGridComponents();
    if (canScroll <= 0) CalculatingOcclusion(pos);
}

void UI_ScrollRectOcclusion::CalculatingOcclusion(Engine::Vector2) {
    if (!_isVertical && !_isHorizontal) return;
    Engine::RectTransform* own = GetComponent<Engine::RectTransform>();
    if (!own) return;
    for (const auto& ref : items) {
        Engine::RectTransform* item = ref.Get();
        if (!item) continue;
        const Engine::Vector3 local = own->InverseTransformPoint(item->Position());
        bool visible = true;
        if (_isVertical && (local.y < -_disableMarginY || local.y > _disableMarginY)) visible = false;
        if (_isHorizontal && (local.x < -_disableMarginX || local.x > _disableMarginX)) visible = false;
        item->GetGameObject().SetActive(visible);
    }
}

void UI_ScrollRectOcclusion::Reload() {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    Reload(content ? content->GetGameObject().ChildCount() : 0);
}

void UI_ScrollRectOcclusion::Reload(int numberItem) {
    ++canScroll;
    TakeItems(std::max(numberItem, 0));
    for (const auto& item : items)
        if (item) item->GetGameObject().SetActive(true);
    if (numberItem > 0) TakeMargins();
    SetLayoutEnabled(true);
    if (Engine::ScrollRect* scroll = _scrollRect.Get())
        if (Engine::RectTransform* content = scroll->Content()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Invoke(
        kEndReload,
        [self = Engine::Ref<UI_ScrollRectOcclusion>(this)] {
            if (UI_ScrollRectOcclusion* culling = self.Get()) culling->EndReload();
        },
        kReloadSeconds);
}

void UI_ScrollRectOcclusion::EndReload() {
    DisableGridComponents();
    canScroll = std::max(0, canScroll - 1);
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) CalculatingOcclusion(scroll->NormalizedPosition());
}

}  // namespace Vexor::Lib::UI
