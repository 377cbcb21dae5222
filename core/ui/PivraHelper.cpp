/*
 * Gathers small static helpers that mostly forward to the engine. Delayed calls run on the
 * component passed in, either as a routine or through its calls by name. Trail calls go through a
 * HideTrail component on the trail's object, which keeps the display time between hiding and
 * showing.
 */
#include "core/ui/PivraHelper.h"

#include <algorithm>

#include "core/base/Yielder.h"
#include "core/ui/HideTrail.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Lib::Helper {
namespace {

// The callback is taken by value so that the routine keeps its own copy; a reference would dangle
// once DelayWait has returned.
Engine::Routine WaitThenCall(float delay, std::function<void()> onComplete) {
    co_await Yielder::Wait(delay);
    if (onComplete) onComplete();
}

Engine::Routine FramesThenCall(int frames, std::function<void()> onComplete) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
    if (onComplete) onComplete();
}

}  // namespace

Engine::RoutineHandle PivraHelper::DelayWait(Engine::Component& component, float delay, std::function<void()> onComplete) {
    return component.StartRoutine(WaitThenCall(delay, std::move(onComplete)));
}

Engine::RoutineHandle PivraHelper::DelayFrame(Engine::Component& component, int numberFrame, std::function<void()> onComplete) {
    if (numberFrame <= 0) {
        if (onComplete) onComplete();
        // The callback has already run, so there is no routine and the handle is empty.
        return {};
    }
    return component.StartRoutine(FramesThenCall(numberFrame, std::move(onComplete)));
}

void PivraHelper::InvokeExtension(Engine::Component& component, const Task& task, float delay) {
    component.Invoke(task.name, task.action, delay);
}

void PivraHelper::InvokeRepeatExtension(Engine::Component& component, const Task& task, float delay, float repeatRate) {
    component.InvokeRepeating(task.name, task.action, delay, repeatRate);
}

// The name alone is the key, so tasks that share a name on one component are cancelled together.
void PivraHelper::CancelInvokeExtension(Engine::Component& component, const Task& task) { component.CancelInvoke(task.name); }

Engine::Graphic& PivraHelper::ChangeAlpha(Engine::Graphic& graphic, float newAlpha) {
    graphic.SetAlpha(newAlpha);
    return graphic;
}

Engine::Graphic& PivraHelper::ChangeColor(Engine::Graphic& graphic, const Engine::Color& colour) {
    graphic.SetColor(colour);
    return graphic;
}

// The anchors are relative to the parent, so under a parent of another size the same four values
// can give a different rectangle.
void PivraHelper::CopyRectTransform(Engine::RectTransform& from, Engine::RectTransform& to) {
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
}

void PivraHelper::Scale(Engine::GameObject& transform, float s) { transform.SetLocalScale(Engine::Vector3(s, s, s)); }

void PivraHelper::RotateLocalEuler(Engine::GameObject& transform, float angle) {
    transform.SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, angle));
}

Engine::DateTime PivraHelper::ConvertToDateTime(std::int64_t seconds) { return Engine::DateTime::FromUnixSeconds(seconds); }

namespace {
// Reuses the component already there, because it holds the recorded time: a second one whose Awake
// ran while the trail was hidden would record -1, and its Show would write -1 back. It stands
// outside PivraHelper because inside that class the name HideTrail means the member function, not
// the component type.
HideTrail& HideTrailOf(Engine::TrailRenderer& trail) {
    Engine::GameObject& o = trail.GetGameObject();
    if (HideTrail* h = o.GetComponent<HideTrail>()) return *h;
    return o.AddComponent<HideTrail>();
}
}  // namespace

void PivraHelper::HideTrail(Engine::TrailRenderer& trail) { HideTrailOf(trail).Hide(); }
void PivraHelper::ShowTrail(Engine::TrailRenderer& trail) { HideTrailOf(trail).Show(); }

std::int64_t PivraHelper::ConvertToTotalSeconds(const Engine::DateTime& dateTime) { return dateTime.UnixSeconds(); }

}  // namespace Vexor::Lib::Helper
