#include "race/TimeScaleController.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

TimeScaleController* TimeScaleController::Instance() {
    if (!ins)
        if (TimeScaleController* found = Engine::FindObjectOfType<TimeScaleController>()) found->Register();
    return ins.Get();
}

void TimeScaleController::Register() {
    if (!ins) {
        ins = Engine::Ref<TimeScaleController>(*this);
    } else if (ins.Get() != this) {
        Engine::Destroy(GetGameObject());
    }
}

TimeScaleController::Slot TimeScaleController::CreatSlot(Engine::Component& source) {
    Slot slot = std::make_shared<SlotTimeScale>(Engine::Ref<Engine::Component>(source), 1.0f);
    AddSlot(slot);
    return slot;
}

void TimeScaleController::AddSlot(const Slot& slot) {
    if (!slot || std::find(slotTimeScales.begin(), slotTimeScales.end(), slot) != slotTimeScales.end()) return;
    slotTimeScales.push_back(slot);
}

void TimeScaleController::RemoveSlot(const Slot& slot) { std::erase(slotTimeScales, slot); }

void TimeScaleController::Update() {
    // A duplicate waiting for its end-of-frame destruction leaves the scale to the registered one.
    if (ins.Get() != this) return;
    float scale = 1.0f;
    for (const Slot& slot : slotTimeScales) scale *= slot->timeScale;
    // A factor that is not a finite number stops game time rather than running it away.
    Engine::Time::SetTimeScale(std::isfinite(scale) ? scale : 0.0f);
}

void TimeScaleController::OnDestroy() {
    if (ins.Get() != this) return;
    ins.Reset();
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace Vexor::Drivora2
