/*
 * Creates its timer object on demand and passes counts on to it; a Stop with no timer does
 * nothing.
 */
#include "app/startup/PersistentTimer.h"

#include <algorithm>

#include "engine/objects/Objects.h"

namespace Vexor::Drivora2 {

PersistentTimer::PersistentTimer(std::string objectName) : objectName(std::move(objectName)) {}

void PersistentTimer::Countdown(double seconds, std::function<void()> onComplete) {
    if (!timer) {
        Engine::GameObject& object = Engine::GameObject::Create(objectName);
        Engine::Scenes::KeepAcrossLoads(object);
        timer = &object.AddComponent<Vexor::Lib::UI::Timer>();
    }
    // Raises a negative count to 0, so an end already 3.5 seconds past is handed over as 0.
    timer->Countdown(static_cast<float>(std::max(0.0, seconds)), {}, std::move(onComplete), false);
}

void PersistentTimer::Stop() {
    if (timer) timer->Stop();
}

}  // namespace Vexor::Drivora2
