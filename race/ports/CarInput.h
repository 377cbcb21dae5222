#pragma once
// The driving intentions a car reads every physics step: the record its driver writes, and the
// form a multiplayer peer's input message carries.
#include "engine/platform/Signal.h"

namespace Vexor::Drivora2 {

/// A car's input record (`CarBehaviour.InputEntry`).
struct CarInput {
    /// Smoothed steering, -1..1.
    float Steer = 0.0f;
    /// Unsmoothed steering; only whether it is zero matters.
    float RawSteer = 0.0f;
    /// Throttle -1..1, negative for the brake and reverse pedal.
    float Accel = 0.0f;
    /// The handbrake.
    bool Brake = false;
    /// The drift button.
    bool Dritf = false;
    /// The nitro button.
    bool Nitro = false;
    /// Raised by a manual-gearbox driver to shift up or down one gear.
    Engine::Signal<> OnShiftUp;
    Engine::Signal<> OnShiftDown;
};

}  // namespace Vexor::Drivora2
