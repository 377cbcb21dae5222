/*
 * Turns a point or an item of a scroll view's content into the normalised position that centres
 * it, then applies that position at once or over several frames. The item versions reduce the item
 * to a point measured from the content's lower-left corner and pass it to the point version, so
 * scaling and clamping happen in one place. The coroutines compute their target once, before
 * moving, and share one easing loop.
 */
#include "core/ui/ScrollViewFocusFunctions.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

using Engine::Vector2;

Vector2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(Engine::ScrollRect& scrollView, Vector2 focusPoint) {
    Vector2 position = scrollView.NormalizedPosition();
    Engine::RectTransform* content = scrollView.Content();
    Engine::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    if (!content || !viewport) return position;
    const Engine::Vector3 scale = content->GetGameObject().LocalScale();
    const Vector2 contentSize = Vector2::Scale(content->Size(), {scale.x, scale.y});
    const Vector2 viewportSize = viewport->Size();
    // The point arrives in the content's own unscaled units, so it gets the same scale as the
    // content size before being compared with the viewport.
    focusPoint = Vector2::Scale(focusPoint, {scale.x, scale.y});
    // The size test also keeps the divisor above zero. With content 1000 wide and a viewport of
    // 400, point 500 gives (500 - 200) / 600 = 0.5; point 100 gives a negative value, clamped to
    // 0, so items near an edge stay off centre.
    if (scrollView.Horizontal() && contentSize.x > viewportSize.x)
        position.x = Engine::Mathf::Clamp01((focusPoint.x - viewportSize.x * 0.5f) / (contentSize.x - viewportSize.x));
    if (scrollView.Vertical() && contentSize.y > viewportSize.y)
        position.y = Engine::Mathf::Clamp01((focusPoint.y - viewportSize.y * 0.5f) / (contentSize.y - viewportSize.y));
    return position;
}

Vector2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(Engine::ScrollRect& scrollView, Engine::RectTransform& item) {
    Engine::RectTransform* content = scrollView.Content();
    if (!content) return scrollView.NormalizedPosition();
    const Engine::Rect rect = item.GetRect();
    // Going through world space lets the item sit at any depth below the content.
    const Engine::Vector3 centre = item.TransformPoint({rect.center().x, rect.center().y, 0.0f});
    const Engine::Vector3 local = content->InverseTransformPoint(centre);
    // The local point is relative to the content's pivot; adding size times pivot moves the origin
    // to the lower-left corner. With size 1000 x 600 and pivot (0.5, 1), local (0, -100) becomes
    // (500, 500). The result stays unscaled, since the point version applies the scale.
    const Vector2 fromCorner = Vector2{local.x, local.y} + Vector2::Scale(content->Size(), content->Pivot());
    return CalculateFocusedScrollPosition(scrollView, fromCorner);
}

void ScrollViewFocusFunctions::FocusAtPoint(Engine::ScrollRect& scrollView, Vector2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollViewFocusFunctions::FocusOnItem(Engine::ScrollRect& scrollView, Engine::RectTransform& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

Engine::Routine ScrollViewFocusFunctions::FocusAtPointCoroutine(Engine::Ref<Engine::ScrollRect> scrollView, Vector2 focusPoint,
                                                                float speed) {
    if (!scrollView) co_return;
    co_await LerpToScrollPositionCoroutine(scrollView, CalculateFocusedScrollPosition(*scrollView, focusPoint), speed);
}

Engine::Routine ScrollViewFocusFunctions::FocusOnItemCoroutine(Engine::Ref<Engine::ScrollRect> scrollView,
                                                               Engine::Ref<Engine::RectTransform> item, float speed) {
    if (!scrollView || !item) co_return;
    co_await LerpToScrollPositionCoroutine(scrollView, CalculateFocusedScrollPosition(*scrollView, *item), speed);
}

Engine::Routine ScrollViewFocusFunctions::LerpToScrollPositionCoroutine(Engine::Ref<Engine::ScrollRect> scrollView, Vector2 target,
                                                                        float speed) {
    if (!scrollView) co_return;
    const Vector2 from = scrollView->NormalizedPosition();
    float t = 0.0f;
    while (t < 1.0f) {
        // The view can be destroyed while the routine waits for a frame, so the reference is
        // tested again on each pass.
        if (!scrollView) co_return;
        // Quadratic ease-out: at t = 0.5 the view has already covered 0.75 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        scrollView->SetNormalizedPosition(from + (target - from) * eased);
        co_await Engine::NextFrame{};
        // A speed of 2 takes about half a second; speed must be above 0 for the loop to end.
        t += speed * Engine::Time::UnscaledDeltaTime();
    }
    // The last eased step ran with t below 1, so the exact target is set here.
    if (scrollView) scrollView->SetNormalizedPosition(target);
}

}  // namespace Vexor::Drivora2
