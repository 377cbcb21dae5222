/*
 * Hands a component's requests on to the world, the routines and the invoker. Routines and delayed
 * calls are filed under the component's packed id, which the stop-all, cancel and query calls pass
 * again to find them. Enabling and idling change a flag here first, then tell the world only if
 * the component's state calls for it.
 */
#include "engine/objects/Component.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/TypeName.h"
#include "engine/objects/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Invoker.h"

namespace Engine {

Component::~Component() = default;

const std::string& Component::Name() const { return owner->Name(); }

std::string Component::ToString() const { return owner->Name() + " (" + ShortTypeName(typeid(*this)) + ")"; }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (owner) owner->MarkChanged();
    // Until Awake has run only the flag changes; GameObject::Attach reads it after waking the
    // component to decide whether it goes live.
    if (destroyed || !owner || !owner->ActiveInHierarchy() || !awake) return;
    World& w = World::Get();
    if (value)
        w.GoLive(*this);
    else
        w.GoDormant(*this);
}

bool Component::IsActiveAndEnabled() const { return live; }

void Component::ChangeUpdateIdle(bool value) {
    updateIdle = value;
    // With no update slot (-1) there is no entry to switch, so only the flag is kept.
    if (updateSlot >= 0) World::Get().SetUpdateRuns(static_cast<std::size_t>(updateSlot), !value);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed || !owner->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '{0}' is inactive", owner->Name());
        return {};
    }
    return Routines::Start(std::move(routine), Id().Packed());
}

void Component::StopRoutine(RoutineHandle handle) { handle.Stop(); }
void Component::StopAllRoutines() { Routines::StopAll(Id().Packed()); }

void Component::Invoke(std::string name, std::function<void()> action, float delay) {
    // Unlike StartRoutine, this accepts calls while the object is inactive; a destroyed component
    // drops them without a log.
    if (destroyed) return;
    Invoker::Invoke(Id().Packed(), std::move(name), std::move(action), delay);
}

void Component::InvokeRepeating(std::string name, std::function<void()> action, float delay, float repeatRate) {
    if (destroyed) return;
    Invoker::InvokeRepeating(Id().Packed(), std::move(name), std::move(action), delay, repeatRate);
}

void Component::CancelInvoke(std::string_view name) { Invoker::Cancel(Id().Packed(), name); }
void Component::CancelInvoke() { Invoker::CancelAll(Id().Packed()); }
bool Component::IsInvoking(std::string_view name) const { return Invoker::IsInvoking(Id().Packed(), name); }
bool Component::IsInvoking() const { return Invoker::IsInvoking(Id().Packed()); }

}  // namespace Engine
