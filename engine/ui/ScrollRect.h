#pragma once
// Scroll views: content larger than its viewport, moved by dragging, the wheel or code.
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventData.h"

namespace Engine {

class RectTransform;
class Scrollbar;

/// What happens when the content is moved past its edges.
enum class MovementType { Unrestricted, Elastic, Clamped };

/// Moves its content within its viewport (its own rectangle when no viewport is set).
/// Positions are normalised: (0, 0) shows the content's lower-left corner, (1, 1) its
/// upper-right; an axis whose content fits in the viewport reads 0 there. After a drag the
/// content keeps moving with its velocity (inertia, slowed by the deceleration rate per second)
/// and an elastic view springs back inside its edges; onValueChanged hears of every move.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// The moving content; may be none.
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rect);
    /// The visible window onto the content (default: the scroll view's own rectangle).
    RectTransform* Viewport() const { return viewport.Get(); }
    void SetViewport(RectTransform* rect);
    /// Whether it scrolls sideways (default true).
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    /// Whether it scrolls up and down (default true).
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    /// Behaviour at the edges (default elastic).
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    /// Seconds an elastic view takes to spring back (default 0.1).
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    /// Whether the content keeps moving after a drag (default true).
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    /// Fraction of the velocity left after one second (default 0.135).
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    /// Pixels per wheel step (default 1).
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }
    /// Content velocity (pixels per second).
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(const Vector2& value) { velocity = value; }
    /// Scroll bars kept in step with the position (and moving it when dragged); may be none.
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    /// Position of the view over the content, 0 to 1 on each axis.
    Vector2 NormalizedPosition();
    /// Moves the content to a normalised position (clamped to 0..1 unless unrestricted) and stops it.
    void SetNormalizedPosition(const Vector2& value);
    /// One axis of the normalised position.
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    /// One axis of the normalised position.
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    /// Stops inertia and spring-back.
    void StopMovement() { velocity = Vector2::zero; }
    /// Whether a drag is moving the content.
    bool IsDragging() const { return dragging; }
    /// Listeners of moves, with the normalised position.
    Event<Vector2>& OnValueChanged() { return onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform& ViewRect();
    Rect ContentBounds();
    Vector2 CalculateOffset(const Vector2& delta);
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars();
    void Notify();

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalBar;
    Ref<Scrollbar> verticalBar;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Vector2 velocity;
    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Vector2 prevPosition;
    bool hasPrev = false;
    Vector2 lastNotified{-1.0e9f, -1.0e9f};
    Event<Vector2> onValueChanged;
};

}  // namespace Engine
