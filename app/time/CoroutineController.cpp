/*
 * Runs routines under the engine's global owner and keeps a map from id to handle for those that
 * are replaced or stopped by name. Both Start forms go through the plain one, which first makes
 * sure the hidden object exists.
 */
#include "app/time/CoroutineController.h"

#include <utility>

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

std::unordered_map<std::string, Engine::RoutineHandle>& CoroutineController::Routines() {
    static std::unordered_map<std::string, Engine::RoutineHandle> routines = [] {
        std::unordered_map<std::string, Engine::RoutineHandle> map;
        map.reserve(100);
        return map;
    }();
    return routines;
}

void CoroutineController::InitializeType() {
    if (_singleton) return;
    Engine::GameObject& object = Engine::GameObject::Create("#CoroutineController");
    _singleton = &object.AddComponent<CoroutineController>();
    Engine::Scenes::KeepAcrossLoads(object);
}

Engine::RoutineHandle CoroutineController::Start(Engine::Routine routine) {
    InitializeType();
    return Engine::Routines::Start(std::move(routine), Engine::kGlobalOwner);
}

Engine::RoutineHandle CoroutineController::Start(Engine::Routine routine, const std::string& id) {
    const Engine::RoutineHandle started = Start(std::move(routine));
    // try_emplace leaves an existing entry untouched, so `fresh` is false when the id is taken,
    // even by a routine that has ended. The exchange then files the new handle and stops the old
    // one.
    auto [filed, fresh] = Routines().try_emplace(id, started);
    if (!fresh) {
        std::exchange(filed->second, started).Stop();
    }
    return started;
}

void CoroutineController::Stop(Engine::RoutineHandle routine) {
    if (routine.IsRunningFor(Engine::kGlobalOwner)) routine.Stop();
}

void CoroutineController::Stop(const std::string& id) {
    const auto filed = Routines().find(id);
    if (filed == Routines().end()) {
        Engine::Log::Warning("coroutine '{0}' not found", id);
        return;
    }
    // The handle is used before the erase, which invalidates `filed`.
    Stop(filed->second);
    Routines().erase(filed);
}

void CoroutineController::StopAll() { Engine::Routines::StopAll(Engine::kGlobalOwner); }

}  // namespace Vexor::Drivora2
