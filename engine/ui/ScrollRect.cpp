/*
 * Scrolls a content rectangle behind a view rectangle by changing the content's anchored position.
 * Drags, the wheel, scroll bars and normalised positions each work out a wanted position and hand
 * it to SetContentAnchoredPosition, which moves the content, then updates the bars, then tells the
 * listeners. CalculateOffset supplies the correction that brings content back to its edges, and
 * the movement type decides whether that is applied at once, softened or left out. LateUpdate does
 * the rest over time: it coasts and springs back while no drag is on, and measures the velocity
 * during one.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine {
namespace {

/// How far an elastic view lets the content go past its edge for a pull of `overStretching`.
float RubberDelta(float overStretching, float viewSize) {
    // The result grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100
    // gives about 35.5. An empty view is answered first because the formula divides by its size.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* rect) { content = Ref<RectTransform>(rect); }
void ScrollRect::SetViewport(RectTransform* rect) { viewport = Ref<RectTransform>(rect); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    horizontalBar = Ref<Scrollbar>(bar);
    if (bar)
        bar->OnValueChanged().AddListener([self = Ref<ScrollRect>(this)](float v) {
            // The listener lives in the bar, so it holds a Ref to this view and tests it on each
            // call instead of keeping a bare pointer.
            if (self) self->SetHorizontalNormalizedPosition(v);
        });
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalBar = Ref<Scrollbar>(bar);
    if (bar)
        bar->OnValueChanged().AddListener([self = Ref<ScrollRect>(this)](float v) {
            if (self) self->SetVerticalNormalizedPosition(v);
        });
    UpdateScrollbars();
}

RectTransform& ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.Get()) return *v;
    return GetGameObject().GetOrAddComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    if (!c) return Rect::zero;
    Rect bounds = RectTransformUtility::BoundsIn(*c, ViewRect());
    // Content smaller than the view is treated as the view's size, placed by the content's pivot.
    const Rect view = ViewRect().GetRect();
    const Vector2 pivot = c->Pivot();
    Vector2 min = bounds.min(), max = bounds.max();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 wide, content 100 wide and a pivot of 0.5, the excess of 200 widens the
        // box by 100 on each side. With a vertical pivot of 1 the whole excess goes below, so
        // short content rests at the top.
        const float excess = view.size()[axis] - bounds.size()[axis];
        if (excess > 0.0f) {
            min[axis] -= excess * pivot[axis];
            max[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Returns what must be added to the content's position, once it has moved by `delta`, so that no
// gap shows at an edge. With a view from 0 to 100 and content from 20 to 220, x is -20.
// ContentBounds is never smaller than the view, so on each axis at most one edge can have a gap;
// the 0.001 margin ignores rounding.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    Vector2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (horizontal) {
        const float maxOffset = view.xMax() - max.x;
        const float minOffset = view.xMin() - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = view.yMax() - max.y;
        const float minOffset = view.yMin() - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() {
    if (!content) return Vector2::zero;
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size()[axis] - view.size()[axis];
        // With a view of 100 and content of 300, 200 is hidden; content that starts 50 before the
        // view's edge reads 0.25.
        result[axis] = hidden <= 0.001f ? 0.0f : (view.min()[axis] - bounds.min()[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    // The axes move one after the other, so listeners may be called twice, the first time with
    // only x changed.
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (movementType != MovementType::Unrestricted) value = Mathf::Clamp01(value);
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.width - view.width;
    if (hidden <= 0.0f) return;
    // The inverse of NormalizedPosition: finds where the content's lower edge must lie, then
    // shifts the anchored position by the distance from where it lies now.
    const float targetMin = view.xMin() - value * hidden;
    Vector2 position = c->AnchoredPosition();
    position.x += targetMin - bounds.xMin();
    // Stops coasting on this axis; otherwise LateUpdate would carry the content away from the
    // position just set.
    velocity.x = 0.0f;
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (movementType != MovementType::Unrestricted) value = Mathf::Clamp01(value);
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.height - view.height;
    if (hidden <= 0.0f) return;
    const float targetMin = view.yMin() - value * hidden;
    Vector2 position = c->AnchoredPosition();
    position.y += targetMin - bounds.yMin();
    velocity.y = 0.0f;
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    // An axis that is switched off keeps its current coordinate, whatever the caller asked for.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateScrollbars();
    Notify();
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    const Vector2 n = NormalizedPosition();
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    if (Scrollbar* bar = horizontalBar.Get()) {
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
        bar->SetSize(bounds.width > 0.0f ? Mathf::Clamp01(view.width / bounds.width) : 1.0f);
        // Set without notifying, because the bar's listener comes back to
        // SetHorizontalNormalizedPosition, which would zero the velocity and end the coasting.
        bar->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* bar = verticalBar.Get()) {
        bar->SetSize(bounds.height > 0.0f ? Mathf::Clamp01(view.height / bounds.height) : 1.0f);
        bar->SetValueWithoutNotify(n.y);
    }
}

void ScrollRect::Notify() {
    const Vector2 n = NormalizedPosition();
    if (n.x == lastNotified.x && n.y == lastNotified.y) return;
    // Stored before the call, so a listener that moves the content again is compared with the
    // value it was just given.
    lastNotified = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    // Measured from the press position, so the distance covered before the drag was recognised
    // still counts.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.pressPosition, local)) return;
    pointerStartLocal = local;
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, local)) return;
    // Worked out from the start of the drag each time rather than added up step by step, so the
    // content stays under the pointer and returns from the edge without drift.
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    // The bounds are those of the content where it is now, so the wanted move is passed as a
    // difference from the current position.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewRect().GetRect();
        // The position now sits on the edge and the offset points back inside, so subtracting the
        // softened offset lets the content go part of the way past it.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    Vector2 delta = e.scrollDelta;
    // Wheel steps count downwards; the UI's y goes up.
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger of the two wheel axes, so a sideways
        // wheel also moves a vertical view.
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // An elastic view may pass its edge here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps the view moving when the game's time scale is zero.
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging && dt > 0.0f && (!(offset == Vector2::zero) || !(velocity == Vector2::zero))) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                velocity[axis] = 0.0f;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                const float smoothTime = inertia ? elasticity * 3.0f : elasticity;
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                velocity[axis] = speed;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: with 0.135 and a
                // frame of 1/60 s, about 0.967 of the speed is left. Speeds under one pixel per
                // second are cut to zero, since decay alone would never get there.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (Mathf::Abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0.0f && hasPrev) {
        const Vector2 newVelocity = (c->AnchoredPosition() - prevPosition) / dt;
        // Blends a sixth of the way per frame at 60 frames per second, so one jerky frame does not
        // decide the speed at release.
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10.0f);
    }
    // Recorded on every update, dragging or not, so the first frame of a drag has a position to be
    // measured against.
    prevPosition = c->AnchoredPosition();
    hasPrev = true;
    // The first look only records where the view starts; later changes (moves, resized content) are heard.
    if (lastNotified.x < -1.0e8f)
        lastNotified = NormalizedPosition();
    else
        Notify();
}

void ScrollRect::OnDisable() {
    // A drag left marked as running would keep LateUpdate from coasting or springing back once the
    // view is enabled again.
    dragging = false;
    velocity = Vector2::zero;
}

}  // namespace Engine
