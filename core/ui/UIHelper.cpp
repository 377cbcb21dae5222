/*
 * Sets the look and size of interface elements and works out scroll positions. SetGray picks one
 * of four shared materials, and SetPerfectSize fits a picture into a box with its aspect kept. The
 * scroll part is layered: TransformBoundsTo expresses a rectangle in another's space,
 * NormalizeScrollDistance uses it to turn a distance into a fraction of the scrollable length, and
 * CentredPosition joins both. The result is only returned; moving the view is left to the caller.
 */
#include "core/ui/UIHelper.h"

#include <limits>
#include <map>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vexor::Lib::Common::Utilities {
namespace {

/// The built-in material of that path, made once.
const Engine::Material& BuiltInMaterial(const char* path) {
    // Map entries do not move when others are added, so references returned earlier stay valid.
    static std::map<std::string, Engine::Material> cache;
    auto [it, added] = cache.try_emplace(path);
    if (added) it->second.name = path;
    return it->second;
}

Engine::RectTransform& ViewportOf(Engine::ScrollRect& scrollView) {
    // Without a viewport set, the scroll view's own rectangle serves, and is added if the object
    // has none.
    if (Engine::RectTransform* viewport = scrollView.Viewport()) return *viewport;
    return scrollView.GetGameObject().GetOrAddComponent<Engine::RectTransform>();
}

/// The normalised position on `axis` that centres target in the viewport.
float CentredPosition(Engine::ScrollRect& scrollView, Engine::RectTransform& target, int axis) {
    Engine::RectTransform& viewport = ViewportOf(scrollView);
    const Engine::Bounds box = UIHelper::TransformBoundsTo(&target, viewport);
    const Engine::Vector2 viewportCentre = viewport.GetRect().center();
    const float difference = axis == 0 ? viewportCentre.x - box.center.x : viewportCentre.y - box.center.y;
    const float current = axis == 0 ? scrollView.HorizontalNormalizedPosition() : scrollView.VerticalNormalizedPosition();
    // Subtracted because the content moves against the scroll position. With 200 units hidden, a
    // target 100 to the right of the centre gives a difference of -100, or -0.5; from 0.2 the
    // result is 0.7.
    return Engine::Mathf::Clamp01(current - UIHelper::NormalizeScrollDistance(scrollView, axis, difference));
}

}  // namespace

void UIHelper::SetAlpha(Engine::Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }

void UIHelper::SetGray(Engine::Graphic& graphic, bool isOn, bool isMask) {
    const char* path = isMask ? (isOn ? UIFastGreyMaskMaterial : UIFastMaskMaterial) : (isOn ? UIFastGreyMaterial : UIFastDefaultMaterial);
    graphic.SetMaterial(BuiltInMaterial(path));
}

void UIHelper::SetPerfectSize(Engine::Image& image, const Engine::Vector2& size) {
    const auto& sprite = image.GetSprite();
    if (!sprite) return;
    Engine::RectTransform& rect = image.GetRectTransform();
    // Bringing the anchors together makes the size delta the picture's own size. This happens even
    // when the size check below returns early.
    rect.SetAnchorMax(rect.AnchorMin());
    const float width = sprite->rect.width;
    const float height = sprite->rect.height;
    if (width <= 0.0f || height <= 0.0f || size.y == 0.0f) return;  // an empty picture has no aspect to keep
    // The tighter side decides. In a 100 x 100 box, a 200 x 100 sprite becomes 100 x 50, and a 100
    // x 200 sprite becomes 50 x 100.
    if (width / height >= size.x / size.y)
        rect.SetSizeDelta(Engine::Vector2(size.x, height / (width / size.x)));
    else
        rect.SetSizeDelta(Engine::Vector2(width / (height / size.y), size.y));
}

Engine::RectTransform* UIHelper::RectTransform(const Engine::Component& component) {
    return component.GetGameObject().GetComponent<Engine::RectTransform>();
}

// Left and bottom share the minimum offset, right and top the maximum, so each setter reads back
// the other coordinate to keep it.
void UIHelper::SetLeft(Engine::RectTransform& rect, float value) { rect.SetOffsetMin(Engine::Vector2(value, rect.OffsetMin().y)); }
void UIHelper::SetBottom(Engine::RectTransform& rect, float value) { rect.SetOffsetMin(Engine::Vector2(rect.OffsetMin().x, value)); }
void UIHelper::SetRight(Engine::RectTransform& rect, float value) { rect.SetOffsetMax(Engine::Vector2(value, rect.OffsetMax().y)); }
void UIHelper::SetTop(Engine::RectTransform& rect, float value) { rect.SetOffsetMax(Engine::Vector2(rect.OffsetMax().x, value)); }

Engine::Bounds UIHelper::TransformBoundsTo(Engine::RectTransform* source, Engine::RectTransform& target) {
    if (!source) return {};
    constexpr float big = std::numeric_limits<float>::max();
    // Starts inside out, so the first corner replaces both limits. Taking all corners gives an
    // enclosing box even for a rotated source.
    Engine::Vector3 low(big, big, big), high(-big, -big, -big);
    for (const Engine::Vector3& corner : source->GetWorldCorners()) {
        const Engine::Vector3 local = target.InverseTransformPoint(corner);
        low = Engine::Vector3::Min(low, local);
        high = Engine::Vector3::Max(high, local);
    }
    // Begins as a point at low and grows to high: 0 and 10 give centre 5 and size 10.
    Engine::Bounds box(low, Engine::Vector3::zero);
    box.Encapsulate(high);
    return box;
}

float UIHelper::NormalizeScrollDistance(Engine::ScrollRect& scrollView, int axis, float distance) {
    Engine::RectTransform& viewport = ViewportOf(scrollView);
    const Engine::Bounds content = TransformBoundsTo(scrollView.Content(), viewport);
    const Engine::Vector2 viewportSize = viewport.GetRect().size();
    // The length by which the content exceeds the viewport: content of 500 in a viewport of 300
    // hides 200, so a distance of 50 gives 0.25. With nothing hidden the result is 0, which avoids
    // dividing by zero.
    const float hidden = (axis == 0 ? content.size().x - viewportSize.x : content.size().y - viewportSize.y);
    return hidden == 0.0f ? 0.0f : distance / hidden;
}

float UIHelper::GetVerticalNormalizedPositionAt(Engine::ScrollRect& scrollView, Engine::RectTransform& target) {
    return CentredPosition(scrollView, target, 1);
}

float UIHelper::GetHorizotalNormalizedPositionAt(Engine::ScrollRect& scrollView, Engine::RectTransform& target) {
    return CentredPosition(scrollView, target, 0);
}

}  // namespace Vexor::Lib::Common::Utilities
