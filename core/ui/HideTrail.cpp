/*
 * Blanks a trail with a negative display time and later writes back the value Awake recorded.
 * Awake must run before Hide, or it would record -1 as the time to restore.
 */
#include "core/ui/HideTrail.h"

namespace Vexor::Lib::Helper {

void HideTrail::Awake() {
    if (Engine::TrailRenderer* t = Trail()) time = t->time;
    isInit = true;
}

Engine::TrailRenderer* HideTrail::Trail() {
    if (!trail) trail = Engine::Ref<Engine::TrailRenderer>(GetComponent<Engine::TrailRenderer>());
    return trail.Get();
}

void HideTrail::Hide() {
    if (Engine::TrailRenderer* t = Trail()) {
        t->Clear();
        t->time = -1.0f;
    }
}

void HideTrail::Show() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(ShowAfterTwoFrames());
}

Engine::Routine HideTrail::ShowAfterTwoFrames() {
    co_await Engine::EndOfFrame();
    co_await Engine::EndOfFrame();
    // Without Awake, `time` still holds its default 0, which must not be written.
    if (!isInit) co_return;
    if (Engine::TrailRenderer* t = Trail()) t->time = time;
}

}  // namespace Vexor::Lib::Helper
