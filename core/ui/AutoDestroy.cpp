/*
 * Ends an object through a delayed, named task, with isDestroyed as the latch that allows one
 * ending per arming.
 */
#include "core/ui/AutoDestroy.h"

#include "core/ui/PivraHelper.h"
#include "engine/objects/Objects.h"

namespace Vexor::Lib::Helper {
namespace {
constexpr const char* kDestroyTask = "Destroy";
}

void AutoDestroy::OnEnable() {
    // Each enable starts disarmed, so Destroy() does nothing until StartAutoDestroy clears the
    // flag.
    isDestroyed = true;
    if (activeOnEnable) StartAutoDestroy(timeLife, type);
}

void AutoDestroy::StartAutoDestroy(float life, DestroyType kind) {
    type = kind;
    isDestroyed = false;
    PivraHelper::InvokeExtension(*this, {kDestroyTask, [this] { Destroy(); }}, life);
}

void AutoDestroy::StopAutoDestroy() { PivraHelper::CancelInvokeExtension(*this, {kDestroyTask, nullptr}); }

void AutoDestroy::Destroy() {
    if (isDestroyed) return;
    OnPreDestroy();
    switch (type) {
        case DestroyType::Destroy: Engine::Destroy(GetGameObject()); break;
        case DestroyType::Disable: GetGameObject().SetActive(false); break;
        // These two kinds get no ending here; OnPreDestroy is where a subclass can supply one.
        case DestroyType::Pool:
        case DestroyType::Custom: break;
    }
    isDestroyed = true;
}

void AutoDestroy::ForceDestroy() {
    // Cancelling leaves the flag as it was, so an armed object still ends below.
    StopAutoDestroy();
    Destroy();
}

void AutoDestroy::ForceDestroy(DestroyType kind) {
    type = kind;
    ForceDestroy();
}

}  // namespace Vexor::Lib::Helper
