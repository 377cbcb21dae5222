#pragma once
// Shared wait objects for routines: `co_await Yielder::Wait(0.5f);`.
#include <cstdint>

#include "engine/time/Routine.h"

namespace Vexor::Lib::Helper {

/// One wait object per number of seconds, kept for the whole run. Waits count game time.
class Yielder {
public:
    /// The shared wait of `seconds` (negative values count as 0).
    static const Engine::WaitSeconds& Wait(float seconds);
    /// Wait(milliseconds / 1000).
    static const Engine::WaitSeconds& WaitForMiliseconds(std::uint32_t milliseconds);
    /// The shared wait for the end of the frame.
    static const Engine::EndOfFrame& EndOfFrame();
};

}  // namespace Vexor::Lib::Helper
