/*
 * Converts pointer positions to values and values to anchors, for a slider with a free range and a
 * scroll bar fixed to 0..1. A drag becomes a fraction along a rectangle, is flipped for reversed
 * directions and goes through Set, which clamps and stores it, moves the visuals and then tells
 * the listeners. UpdateVisuals goes the other way, from value to anchors, so both ways must agree
 * on axis and flip.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

int AxisOf(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

/// Fraction 0..1 of a screen point along `rect` on `axis`; false when it cannot be placed.
bool FractionAlong(RectTransform& rect, const Vector2& screenPoint, int axis, float& fraction) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    const Rect r = rect.GetRect();
    const float size = r.size()[axis];
    // Rejects an empty rectangle before the division. Otherwise, with a lower edge at -50 and a
    // size of 200, a local position of 0 gives 50 / 200 = 0.25.
    if (size <= 0.0f) return false;
    fraction = Mathf::Clamp01((local[axis] - r.min()[axis]) / size);
    return true;
}

}  // namespace

void Slider::SetMinValue(float v) {
    if (minValue == v) return;
    minValue = v;
    // Each end is applied on its own, so listeners may hear of steps in between. From 0..1 at
    // value 0, a minimum of 10 makes the limits 1..10 and the value 1; a maximum of 20 then moves
    // it to 10.
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue == v) return;
    maxValue = v;
    Set(value, true);
    // Needed even after Set, which returns early when the value stays the same. Raising the
    // maximum from 1 to 2 keeps a value of 0.5 but moves its fraction from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers == v) return;
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

float Slider::ClampValue(float v) const {
    // The ends are put in order first, so a range given backwards, such as 10 to 0, still clamps
    // to 0..10.
    float clamped = Mathf::Clamp(v, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
    if (wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float newValue, bool notify) {
    if (std::isnan(newValue)) return;
    const float clamped = ClampValue(newValue);
    if (clamped == value) return;
    value = clamped;
    // The value and visuals are updated before the listeners run, so a listener reads the new
    // state, and one that sets the same value again stops at the equality test.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

// The result is clamped and rounded like any other value: 0.33 of a 0..10 range is 3.3, which
// whole numbers turn into 3, so the handle then sits at 0.3.
void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(minValue, maxValue, fraction)); }

void Slider::SetDirection(SlideDirection v) {
    direction = v;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->GetGameObject().GetComponent<Image>();
        if (image && image->Type() == ImageType::Filled) {
            // A filled image gets the plain fraction, without the flip, and its anchors stay as
            // they are.
            image->SetFillAmount(n);
        } else {
            Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
            // Only the sliding axis is written; the other keeps its anchors. Right to left at
            // 0.25, the fill spans 0.75 to 1 and the handle sits at 0.75.
            min[axis] = reversed ? 1.0f - n : 0.0f;
            max[axis] = reversed ? 1.0f : n;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const Vector2& screenPoint) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so measuring along the parent lines the value up with
    // the pointer. The handle's parent and then the slider's own rectangle are the fallbacks.
    if (RectTransform* fill = fillRect.Get()) area = fill->ParentRect();
    if (!area)
        if (RectTransform* handle = handleRect.Get()) area = handle->ParentRect();
    if (!area) area = GetGameObject().GetComponent<RectTransform>();
    if (!area) return;
    float f = 0.0f;
    if (!FractionAlong(*area, screenPoint, AxisOf(direction), f)) return;
    SetNormalizedValue(Reversed(direction) ? 1.0f - f : f);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    // The base call comes first, so the control is selected and shows Pressed before the value
    // jumps to the pointer and listeners run.
    Selectable::OnPointerDown(e);
    UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::SetValue(float newValue) { Set(newValue, true); }
void Scrollbar::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Scrollbar::Set(float newValue, bool notify) {
    if (std::isnan(newValue)) return;
    const float clamped = Mathf::Clamp01(newValue);
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float v) {
    size = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = AxisOf(direction);
    // The handle can only travel over the part it does not cover. With size 0.2, value 0.5 starts
    // it at 0.4 and ends it at 0.6, and value 1 gives 0.8 to 1, so it stays within the bar.
    const float start = (Reversed(direction) ? 1.0f - value : value) * (1.0f - size);
    Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
    min[axis] = start;
    max[axis] = start + size;
    handle->SetAnchors(min, max);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) area = handle->ParentRect();
    if (!area) area = GetGameObject().GetComponent<RectTransform>();
    if (!area) return;
    const int axis = AxisOf(direction);
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
    const Rect r = area->GetRect();
    const float travel = r.size()[axis] * (1.0f - size);
    // A handle as long as the bar has nowhere to go, and the division below would be by zero.
    if (travel <= 0.0f) return;
    // The pointer holds the handle by its middle.
    const float f = Mathf::Clamp01((local[axis] - r.min()[axis] - r.size()[axis] * size * 0.5f) / travel);
    // On a bar 200 long with size 0.2, the travel is 160 and half the handle is 20, so a pointer
    // 100 from the start gives (100 - 20) / 160 = 0.5.
    SetValue(Reversed(direction) ? 1.0f - f : f);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace Engine
