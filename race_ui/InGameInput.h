#pragma once
// The race input: the HUD's touch buttons, the keyboard and the device tilt turned into one record
// of driving intentions that the local driver reads every frame.
#include "app/account/SettingSaveData.h"
#include "core/base/Singleton.h"
#include "engine/objects/Object.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "race/ports/RaceInput.h"

namespace Vexor::Drivora2 {

/// The race scene's input record: held pedals, drift and nitro, and a smoothed steering value.
class InGameInput : public Singleton<InGameInput> {
public:
    InGameInput() = default;
    InGameInput(const InGameInput&) = default;

    Engine::Ref<Engine::Button> btnLeft, btnRight, btnBrake, btnGas, btnNitro, btnDritf, btnDriftLeft, btnDriftRight;
    bool isBrake = false;
    bool isGas = false;
    bool isDritf = false;
    /// The keyboard's drift key is held.
    bool isDriftKey = false;
    bool isNitro = false;
    /// Steering target: -1, 0 or +1 (tilt mode: the sign of the tilt).
    float horizontal = 0.0f;
    /// Seconds to move the smoothed steering a full unit toward a non-zero target (s).
    float timeHorizontalSmooth = 1.0f;
    /// Seconds to move the smoothed steering a full unit toward 0 (s).
    float timeHorizontalSmoothToZero = 1.0f;
    /// Smoothed steering, -1 to +1 (tilt mode: the raw tilt, g).
    float horizontalSmooth = 0.0f;
    bool IsTurnLeft = false;
    bool IsTurnRight = false;
    /// Direction of the latest steering press: -1 or +1.
    float lastClickHorizontal = 0.0f;
    /// The local car's handling stat.
    float turnSpeed = 1.0f;
    /// Steering sensitivity (the driver copies the saved one in every frame).
    float sensitivity = 1.0f;
    /// Nitro pressed and released (touch button or left Shift).
    Engine::Event<> OnNitroEnter, OnNitroEnd;

    // The fields as read-write properties.
    float TurnSpeed() const { return turnSpeed; }
    void SetTurnSpeed(float value) { turnSpeed = value; }
    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float value) { sensitivity = value; }
    float Horizontal() const { return horizontal; }
    void SetHorizontal(float value) { horizontal = value; }
    float HorizontalSmooth() const { return horizontalSmooth; }
    void SetHorizontalSmooth(float value) { horizontalSmooth = value; }
    bool IsNitro() const { return isNitro; }
    void SetIsNitro(bool value) { isNitro = value; }
    bool IsBrake() const { return isBrake; }
    void SetIsBrake(bool value) { isBrake = value; }
    /// The accelerator: always on in an auto-gas mode, else while held.
    bool IsGas() const { return IsAutoGasMode() || isGas; }
    void SetIsGas(bool value) { isGas = value; }
    /// A drift button or the drift key is held.
    bool IsDritf() const { return isDritf || isDriftKey; }
    /// Sets both the button's and the key's drift state.
    void SetIsDritf(bool value) { isDritf = isDriftKey = value; }

    /// True when the saved control mode is AutoGas or AutoGasDritfLR.
    static bool IsAutoGasMode();
    /// Clears every held input and the steering, but not the drift key.
    void ResetAllInput();

    /// The nitro events as streams, ending with this object.
    Engine::Observable<Engine::Unit> OnNitroEnterAsObservable();
    Engine::Observable<Engine::Unit> OnNitroEndAsObservable();

    /// Wires the touch buttons' pointer streams for this object's lifetime.
    void Awake() override;
    /// Keys, then the steering target and the smoothed steering.
    void Update() override;

private:
    void ReadKeys();
    void Steer(SettingSaveData::ControlMode mode, float deltaTime);
};

/// The race's input seam answered by the race scene's `InGameInput` (found or created on first use);
/// the scene input's nitro events reach the seam's signals.
class InGameInputPort : public IRaceInput {
public:
    float Horizontal() const override;
    float HorizontalSmooth() const override;
    bool IsGas() const override;
    bool IsBrake() const override;
    bool IsDritf() const override;
    bool IsNitro() const override;
    bool IsAutoGasMode() const override;
    void SetTurnSpeed(float value) override;
    void SetSensitivity(float value) override;
    void ResetAllInput() override;
};

}  // namespace Vexor::Drivora2
