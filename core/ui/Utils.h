#pragma once
// Game-side helpers on the process-wide routine runner, and the race clock text.
#include <functional>
#include <memory>
#include <string>

#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora2 {

/// Static helpers of the game.
class Utils {
public:
    /// Calls callback (when given) after `seconds` of game time on the process-wide runner;
    /// the handle stops it.
    static Engine::RoutineHandle DelayAction(std::function<void()> callback, float seconds);
    /// Calls callback once the load is done or its progress has reached 0.9, checking now and
    /// then once per frame.
    static Engine::RoutineHandle OnSceneLoaded(std::shared_ptr<Engine::AsyncLoad> operation, std::function<void()> callback);
    /// Removes every child object at the end of the frame.
    static void RemoveChildren(Engine::GameObject& transform);
    /// "mm:ss:0t": minutes and whole seconds with at least two digits, then a 0 and the tenths
    /// digit (65.7 gives "01:05:07").
    static std::string formatTime(double seconds);
};

}  // namespace Vexor::Drivora2
