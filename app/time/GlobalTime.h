#pragma once
// The game clock: the time that daily rewards, timers and the maintenance window trust.
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// The current UTC time from the best clock that has answered: the backend, then the world-time
/// service, then the daytime service, then the device clock read when the world-time clock
/// object was made; each advances by the real-time counter, so changing the device's clock
/// changes nothing.
class GlobalTime {
public:
    /// Starts the three network sources, daytime, backend, then world time; a source whose
    /// request still runs is left to it.
    static void Init();
    /// The current time (UTC). Reads no input or output and allocates nothing; without a
    /// world-time clock object (and no answer yet) it is the device clock.
    static Engine::DateTime GetTime();
    /// True once a network source has answered, for features that must not grant on the
    /// device clock alone.
    static bool HasNetworkTime();
    /// Every source back to not loaded, with no request running.
    static void ResetForTests();
};

}  // namespace Vexor::Drivora2
