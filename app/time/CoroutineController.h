#pragma once
// The routine runner: routines of code that has no object of its own, or that must outlive the
// object that starts them.
#include <string>
#include <unordered_map>

#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora2 {

/// One hidden object, "#CoroutineController", kept across scene loads. Its routines run on the
/// engine's process-wide runner, so they survive every scene change and stop only when they
/// end, when they are stopped, or with StopAll.
class CoroutineController : public Engine::Component {
public:
    /// Runs the routine on the runner; returns its handle.
    static Engine::RoutineHandle Start(Engine::Routine routine);
    /// Runs the routine and files it under `id`; a routine filed there before is stopped.
    /// Filed routines stay filed after they end; only Stop(id) forgets an id.
    static Engine::RoutineHandle Start(Engine::Routine routine, const std::string& id);
    /// Stops the routine when it runs on the runner; a routine of another owner is left alone.
    static void Stop(Engine::RoutineHandle routine);
    /// Stops and forgets the routine filed under `id`; an unknown id is a logged warning.
    static void Stop(const std::string& id);
    /// Stops every routine of the runner.
    static void StopAll();
    /// Creates the runner's object (once; again after an engine reset). The programs run it
    /// before they load the first scene; Start runs it when the object is missing.
    static void InitializeType();
    /// The runner's component, or nullptr before InitializeType.
    static CoroutineController* Runner() { return _singleton.Get(); }

private:
    static std::unordered_map<std::string, Engine::RoutineHandle>& Routines();
    static inline Engine::Ref<CoroutineController> _singleton;
};

}  // namespace Vexor::Drivora2
