#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace Engine {
namespace {

Canvas* EnabledCanvasAbove(const GameObject& object) {
    for (GameObject* o = object.Parent(); o; o = o->Parent()) {
        // Found by exact type (Canvas is final), without a list: most objects hold no canvas.
        Canvas* first = o->GetComponentExact<Canvas>();
        if (!first) continue;
        if (first->Enabled()) return first;
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    }
    return nullptr;
}

}  // namespace

void Canvas::Awake() { GetGameObject().GetOrAddComponent<RectTransform>(); }
void Canvas::OnEnable() { detail::Ui().canvases.Add(*this); }
void Canvas::OnDisable() { detail::Ui().canvases.Remove(*this); }

float Canvas::ScaleFactor() {
    if (!IsRootCanvas()) return RootCanvas().ScaleFactor();
    if (renderMode != RenderMode::WorldSpace)
        if (const CanvasScaler* scaler = GetGameObject().GetComponentExact<CanvasScaler>(); scaler && scaler->Enabled())
            return scaler->ComputeScaleFactor();
    return scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    if (value <= 0.0f) return;
    scaleFactor = value;
    GetGameObject().MarkChanged();
}

bool Canvas::IsRootCanvas() const { return EnabledCanvasAbove(GetGameObject()) == nullptr; }

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* above = EnabledCanvasAbove(root->GetGameObject())) root = above;
    return *root;
}

Canvas& Canvas::SortingCanvas() {
    Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* above = EnabledCanvasAbove(c->GetGameObject());
        if (!above) break;
        c = above;
    }
    return *c;
}

RectTransform& Canvas::GetRectTransform() { return GetGameObject().GetOrAddComponent<RectTransform>(); }

std::vector<Canvas*> Canvas::AllCanvases() { return detail::Ui().canvases.Live(); }

void Canvas::ForceUpdateCanvases() { detail::UiEndOfFrame(); }

float CanvasScaler::ComputeScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = width / referenceResolution.x;
    const float byHeight = height / referenceResolution.y;
    switch (matchMode) {
        case ScreenMatchMode::Expand: return Mathf::Min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return Mathf::Max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending on a log scale keeps a screen twice as wide and half as tall at a factor of 1 at match 0.5.
    const float logWeighted = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match);
    return std::exp2(logWeighted);
}

}  // namespace Engine
