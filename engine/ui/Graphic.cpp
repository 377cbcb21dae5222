#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() { GetGameObject().GetOrAddComponent<RectTransform>(); }
void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

void Graphic::SetColor(const Color& value) { color = value; }

void Graphic::SetAlpha(float value) { color.a = value; }

Color Graphic::DrawnColor() const {
    Color c(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
    c.a *= CanvasGroup::EffectiveAlpha(GetGameObject());
    return c;
}

bool Graphic::IsVisible() const {
    const Canvas* canvas = GetCanvas();
    return IsActiveAndEnabled() && canvas && canvas->IsActiveAndEnabled() && DrawnColor().a > 0.0f;
}

Canvas* Graphic::GetCanvas() const {
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

RectTransform& Graphic::GetRectTransform() const { return GetGameObject().GetOrAddComponent<RectTransform>(); }

bool Graphic::HitTest(const Vector2& screenPoint) {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint);
}

void Graphic::SetLayoutDirty() {
    GetGameObject().MarkChanged();
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void RectMask2D::Awake() { GetGameObject().GetOrAddComponent<RectTransform>(); }

}  // namespace Engine
