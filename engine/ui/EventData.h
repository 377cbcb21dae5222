#pragma once
// What the event system tells the components it calls: hits and pointer events.
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"

namespace Engine {

class Graphic;
class Canvas;

/// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition;
    /// Draw order of the graphic within its sorting canvas (later is higher).
    int depth = 0;
    int sortingOrder = 0;
    /// Whether something was hit.
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

/// Mouse button of a pointer event; touches are Left.
enum class PointerButton { Left, Right, Middle };

/// A pointer (the mouse or a finger) as seen by the handlers it reaches.
struct PointerEventData {
    /// -1, -2, -3 for the mouse buttons left, right, middle; the finger id for touches.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    /// Current screen position (pixels).
    Vector2 position;
    /// Movement since the previous pointer event (pixels).
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    /// Wheel movement.
    Vector2 scrollDelta;
    /// What is under the pointer now, and what was under it when pressed.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (the handler of enter and exit).
    Ref<GameObject> pointerEnter;
    /// The object that took the press (its down handler), and the raw object hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    /// The object that takes the drag.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    /// Whether a drag begins only past the event system's drag threshold.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    /// A handler may mark the event used.
    bool used = false;
    /// Marks the event used.
    void Use() { used = true; }
};

// Handler interfaces: a component that implements one receives that event when the pointer
// reaches its object (or a child without a handler of its own).

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
/// Selection handlers get no pointer data (the selection may change from code).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
/// The selected object is asked to act (the return key).
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
/// The selected object is asked to cancel (the escape key).
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};
/// The selected object is told once per frame that it is still selected (text entry).
/// OnUpdateSelected answers true when it used this frame's keys (then no submit or cancel is sent for them).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual bool OnUpdateSelected() = 0;
};

}  // namespace Engine
