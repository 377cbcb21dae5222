#pragma once
// The game clock.
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// The time the game trusts. Until the network clocks exist it is the device's UTC clock.
class GlobalTime {
public:
    /// The current time (UTC).
    static Engine::DateTime GetTime();
};

}  // namespace Vexor::Drivora2
