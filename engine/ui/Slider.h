#pragma once
// Sliders and scroll bars.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

/// Which way a slider or scroll bar grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in a range, set from code or by pressing and dragging along its rectangle (or its
/// fill's parent when a fill is set). The fill's anchors follow the normalised value, and the
/// handle's anchors sit at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    /// Lower end of the range (default 0).
    float MinValue() const { return minValue; }
    /// Sets the lower end; the value is clamped again (listeners hear of a change).
    void SetMinValue(float value);
    /// Upper end of the range (default 1).
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    /// Whether the value is rounded to whole numbers.
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    /// The value, within the range.
    float Value() const { return value; }
    /// Clamps (and rounds) the value; listeners hear of it once, and only when it changed.
    void SetValue(float newValue);
    /// Sets the value without telling the listeners.
    void SetValueWithoutNotify(float newValue);
    /// The value as a fraction of the range, 0 to 1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// Which way the value grows (default left to right).
    SlideDirection Direction() const { return direction; }
    void SetDirection(SlideDirection value);
    /// Listeners of changes, with the new value.
    Event<float>& OnValueChanged() { return onValueChanged; }
    /// The rectangle that shows the value by its anchors (or the fill amount of its filled image); may be none.
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    /// The rectangle placed at the value by its anchors; may be none.
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float newValue, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const Vector2& screenPoint);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SlideDirection direction = SlideDirection::LeftToRight;
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

/// A scroll bar: a handle of `size` (fraction of the bar) at `value` (0 to 1).
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    /// Position of the handle, 0 to 1.
    float Value() const { return value; }
    /// Clamps to 0..1; listeners hear of a change.
    void SetValue(float newValue);
    /// Sets the value without telling the listeners.
    void SetValueWithoutNotify(float newValue);
    float Size() const { return size; }
    void SetSize(float value);
    /// Which way the value grows.
    SlideDirection Direction() const { return direction; }
    void SetDirection(SlideDirection value) { direction = value; }
    /// Listeners of changes, with the new value.
    Event<float>& OnValueChanged() { return onValueChanged; }
    /// The handle, placed and sized by its anchors; may be none.
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float newValue, bool notify);
    void UpdateVisuals();

    float value = 0.0f;
    float size = 0.2f;
    SlideDirection direction = SlideDirection::LeftToRight;
    Event<float> onValueChanged;
    Ref<RectTransform> handleRect;
};

}  // namespace Engine
