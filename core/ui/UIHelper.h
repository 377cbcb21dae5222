#pragma once
// UI colour, material and layout tweaks, and scroll-position arithmetic.
#include "engine/math/Math.h"

namespace Engine {
class Component;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Vexor::Lib::Common::Utilities {

/// Static helpers on UI components.
class UIHelper {
public:
    static constexpr const char* UIFastDefaultMaterial = "Materials/UIFastDefault";
    static constexpr const char* UIFastMaskMaterial = "Materials/UIFastMask";
    static constexpr const char* UIFastGreyMaterial = "Materials/UIFastGrey";
    static constexpr const char* UIFastGreyMaskMaterial = "Materials/UIFastGreyMask";

    /// Sets the colour's alpha, keeping red, green and blue.
    static void SetAlpha(Engine::Graphic& graphic, float alpha);
    /// Draws the graphic grey (isOn) or normally, with the masked material when isMask.
    static void SetGray(Engine::Graphic& graphic, bool isOn, bool isMask);
    /// Fits the image's sprite inside `size` keeping its aspect (anchors collapsed to anchorMin);
    /// nothing without a sprite.
    static void SetPerfectSize(Engine::Image& image, const Engine::Vector2& size);
    /// The component's rectangle transform, or nullptr when its object has none.
    static Engine::RectTransform* RectTransform(const Engine::Component& component);
    /// offsetMin.x / offsetMin.y / offsetMax.x / offsetMax.y (the value is not negated).
    static void SetLeft(Engine::RectTransform& rect, float value);
    static void SetBottom(Engine::RectTransform& rect, float value);
    static void SetRight(Engine::RectTransform& rect, float value);
    static void SetTop(Engine::RectTransform& rect, float value);
    /// The axis-aligned box, in target's local space, of source's four world corners; all zero without a source.
    static Engine::Bounds TransformBoundsTo(Engine::RectTransform* source, Engine::RectTransform& target);
    /// distance / (content extent − viewport extent) along axis (0 horizontal, 1 vertical); 0 when
    /// the content does not scroll on that axis.
    static float NormalizeScrollDistance(Engine::ScrollRect& scrollView, int axis, float distance);
    /// The vertical normalised position (0..1) that centres target in the viewport.
    static float GetVerticalNormalizedPositionAt(Engine::ScrollRect& scrollView, Engine::RectTransform& target);
    /// The horizontal normalised position (0..1) that centres target in the viewport.
    static float GetHorizotalNormalizedPositionAt(Engine::ScrollRect& scrollView, Engine::RectTransform& target);
};

}  // namespace Vexor::Lib::Common::Utilities
