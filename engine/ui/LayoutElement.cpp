#include "engine/ui/LayoutElement.h"

#include <climits>
#include <functional>

#include "engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

float LayoutProperty(RectTransform& rect, const std::function<float(const ILayoutElement&)>& get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (Component* c : rect.GetGameObject().AllComponents()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c);
        if (!e || !c->IsActiveAndEnabled()) continue;
        const float v = get(*e);
        if (v < 0.0f) continue;
        const int priority = e->LayoutPriority();
        if (priority > best) {
            value = v;
            best = priority;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

void LayoutElement::Dirty() {
    GetGameObject().MarkChanged();
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::OnEnable() { Dirty(); }
void LayoutElement::OnDisable() { Dirty(); }

void LayoutElement::SetIgnoreLayout(bool value) {
    ignoreLayout = value;
    Dirty();
}
void LayoutElement::SetMinWidth(float value) {
    minWidth = value;
    Dirty();
}
void LayoutElement::SetMinHeight(float value) {
    minHeight = value;
    Dirty();
}
void LayoutElement::SetPreferredWidth(float value) {
    preferredWidth = value;
    Dirty();
}
void LayoutElement::SetPreferredHeight(float value) {
    preferredHeight = value;
    Dirty();
}
void LayoutElement::SetFlexibleWidth(float value) {
    flexibleWidth = value;
    Dirty();
}
void LayoutElement::SetFlexibleHeight(float value) {
    flexibleHeight = value;
    Dirty();
}

float LayoutUtility::GetMinSize(RectTransform& rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, RectAxis axis) {
    const float preferred = axis == RectAxis::Horizontal ? LayoutProperty(
                                                               rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                                                         : LayoutProperty(
                                                               rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    return Mathf::Max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

}  // namespace Engine
