#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetSprite(std::optional<Sprite> value) {
    sprite = std::move(value);
    SetLayoutDirty();
}

void Image::SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }

Vector2 Image::NativeSize() const {
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return Vector2::zero;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    const float pixelsPerUnit = sprite->pixelsPerUnit / reference;
    return sprite->rect.size() / pixelsPerUnit;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(NativeSize());
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({static_cast<float>(texture->Width()) * uvRect.width, static_cast<float>(texture->Height()) * uvRect.height});
}

}  // namespace Engine
