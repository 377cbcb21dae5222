#pragma once
// The race input (touch buttons, keys and tilt) as the local driver reads it every frame. Until
// the race interface installs its own, the stand-in reports nothing held.
#include <memory>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/platform/Signal.h"

namespace Vexor::Drivora2 {

/// The race input (`InGameInput`).
class IRaceInput {
public:
    virtual ~IRaceInput() = default;
    /// Steering target: -1, 0 or +1 (`horizontal`). Stand-in: 0.
    virtual float Horizontal() const { return 0.0f; }
    /// Smoothed steering, -1..1 (`horizontalSmooth`). Stand-in: 0.
    virtual float HorizontalSmooth() const { return 0.0f; }
    /// Sets the steering sensitivity (`sensitivity`). Stand-in: nothing.
    virtual void SetSensitivity(float value) {}
    /// Sets the car's handling stat that scales the steering speed (`turnSpeed`). Stand-in: nothing.
    virtual void SetTurnSpeed(float value) {}
    /// The accelerator is held or always on (`IsGas`). Stand-in: false.
    virtual bool IsGas() const { return false; }
    /// The brake is held (`isBrake`). Stand-in: false.
    virtual bool IsBrake() const { return false; }
    /// The drift button or key is held (`IsDritf`). Stand-in: false.
    virtual bool IsDritf() const { return false; }
    /// The nitro button is held (`IsNitro`). Stand-in: false.
    virtual bool IsNitro() const { return false; }
    /// The saved control mode keeps the accelerator always on (`IsAutoGasMode()`). Stand-in: false.
    virtual bool IsAutoGasMode() const { return false; }
    /// Lets go of everything held but the drift key (`ResetAllInput()`). Stand-in: nothing.
    virtual void ResetAllInput() {}

    /// Nitro pressed and released; the implementation raises them.
    Engine::Signal<> OnNitroEnter;
    Engine::Signal<> OnNitroEnd;

    static void Install(std::shared_ptr<IRaceInput> input) { InstalledSlot<IRaceInput>::Install(std::move(input)); }
    static IRaceInput& Current() { return InstalledSlot<IRaceInput>::Current(); }
};

}  // namespace Vexor::Drivora2
