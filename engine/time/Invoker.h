#pragma once
// Delayed and repeating calls by (owner, name), counted in game time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/time/Routine.h"

namespace Engine {

/// Calls kept by owner and name, run after the frame's updates once their game time has come.
class Invoker {
public:
    /// Calls `action` once, `delay` seconds of game time from now.
    static void Invoke(OwnerId owner, std::string name, std::function<void()> action, float delay);
    /// Calls `action` after `delay`, then every `repeatRate` seconds (a rate of 0 or less calls once).
    static void InvokeRepeating(OwnerId owner, std::string name, std::function<void()> action, float delay, float repeatRate);
    /// Cancels every pending call of that name for the owner.
    static void Cancel(OwnerId owner, std::string_view name);
    /// Cancels every pending call of the owner.
    static void CancelAll(OwnerId owner);
    /// True while a call of that name is pending for the owner.
    static bool IsInvoking(OwnerId owner, std::string_view name);
    /// True while any call is pending for the owner.
    static bool IsInvoking(OwnerId owner);

    /// Loop side: runs the calls that are due.
    static void RunDue();
    /// Drops every pending call (tests and restarts).
    static void Reset();
};

}  // namespace Engine
