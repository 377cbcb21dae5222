#pragma once
// Scroll positions that bring a point or an item of a scroll view's content to its centre.
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vexor::Drivora2 {

/// Focus helpers of scroll views; the routines are started by the caller (StartRoutine).
class ScrollViewFocusFunctions {
public:
    /// The normalised position that centres `focusPoint` (content-local, from its lower-left corner);
    /// an axis whose content fits in the viewport keeps its position.
    static Engine::Vector2 CalculateFocusedScrollPosition(Engine::ScrollRect& scrollView, Engine::Vector2 focusPoint);
    /// The same for the centre of an item of the content.
    static Engine::Vector2 CalculateFocusedScrollPosition(Engine::ScrollRect& scrollView, Engine::RectTransform& item);
    /// Set that position at once.
    static void FocusAtPoint(Engine::ScrollRect& scrollView, Engine::Vector2 focusPoint);
    static void FocusOnItem(Engine::ScrollRect& scrollView, Engine::RectTransform& item);
    /// Move there over time (`speed`: fractions of the way per second of real time).
    static Engine::Routine FocusAtPointCoroutine(Engine::Ref<Engine::ScrollRect> scrollView, Engine::Vector2 focusPoint, float speed);
    static Engine::Routine FocusOnItemCoroutine(Engine::Ref<Engine::ScrollRect> scrollView, Engine::Ref<Engine::RectTransform> item,
                                                float speed);
    /// Moves the normalised position to `targetNormalizedPos`, easing out.
    static Engine::Routine LerpToScrollPositionCoroutine(Engine::Ref<Engine::ScrollRect> scrollView, Engine::Vector2 targetNormalizedPos,
                                                         float speed);
};

}  // namespace Vexor::Drivora2
