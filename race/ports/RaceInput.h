#pragma once
// The local driving input as the race reads it: the touch buttons, keys and tilt that the race
// interface gathers (`InGameInput`). Until the race interface installs its own, the stand-in
// holds nothing: no steering, no pedals, no nitro, and its events never fire.
#include <memory>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Streams.h"

namespace Vexor::Drivora2 {

/// The race input (`InGameInput`).
class IRaceInput {
public:
    virtual ~IRaceInput() = default;

    /// Steering target: -1, 0 or +1 (tilt mode: the sign of the tilt). Stand-in: 0.
    virtual float Horizontal() const { return 0.0f; }
    /// Smoothed steering, -1 to +1 (tilt mode: the raw tilt, g). Stand-in: 0.
    virtual float HorizontalSmooth() const { return 0.0f; }
    /// The accelerator: held, or always on in an auto-gas control mode. Stand-in: false.
    virtual bool IsGas() const { return false; }
    /// The brake is held. Stand-in: false.
    virtual bool IsBrake() const { return false; }
    /// A drift (handbrake) button or the drift key is held. Stand-in: false.
    virtual bool IsDritf() const { return false; }
    /// The nitro touch button is held (the nitro key raises the events only). Stand-in: false.
    virtual bool IsNitro() const { return false; }
    /// The saved control mode keeps the accelerator always on. Stand-in: false.
    virtual bool IsAutoGasMode() const { return false; }

    /// The car's handling stat that scales the steering speed. Stand-in: 1.
    virtual float TurnSpeed() const { return 1.0f; }
    /// Sets the handling stat (the race controller, when it spawns the local car). Stand-in: nothing.
    virtual void SetTurnSpeed(float turnSpeed) {}
    /// The steering sensitivity. Stand-in: 1.
    virtual float Sensitivity() const { return 1.0f; }
    /// Sets the steering sensitivity (the driver, every frame, from the settings). Stand-in: nothing.
    virtual void SetSensitivity(float sensitivity) {}
    /// Clears every held input but the drift key. Stand-in: nothing.
    virtual void ResetAllInput() {}

    /// Nitro pressed (touch button or key). Stand-in: never.
    virtual Engine::Observable<Engine::Unit> OnNitroEnter() const { return Engine::Streams::Never<Engine::Unit>(); }
    /// Nitro released. Stand-in: never.
    virtual Engine::Observable<Engine::Unit> OnNitroEnd() const { return Engine::Streams::Never<Engine::Unit>(); }

    static void Install(std::shared_ptr<IRaceInput> input) { InstalledSlot<IRaceInput>::Install(std::move(input)); }
    static IRaceInput& Current() { return InstalledSlot<IRaceInput>::Current(); }
};

}  // namespace Vexor::Drivora2
