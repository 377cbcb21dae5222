/*
 * Collects touch, keyboard and tilt input into one set of flags and a steering value. Pointer
 * callbacks wired in Awake write the flags as buttons go down and up, and Update adds key changes
 * before Steer derives the steering from the turn flags or, in tilt mode, from the device. Nitro
 * also travels as events, which Awake forwards to the installed race input. The port at the end
 * holds no state of its own and passes each call to the scene's input.
 */
#include "race_ui/InGameInput.h"

#include <functional>

#include "app/account/SaveDataManager.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

namespace {

using Engine::KeyCode;

// Read from the saved settings on every call, so a changed control mode takes effect at the next
// frame or query.
SettingSaveData::ControlMode SavedControlMode() { return SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode; }

/// GetKeyDown and GetKeyUp, asked every frame: on most frames no key went down or up, which needs
/// no look-up.
bool KeyDown(KeyCode key) { return Engine::Input::AnyKeyDown() && Engine::Input::GetKeyDown(key); }
bool KeyUp(KeyCode key) { return Engine::Input::AnyKeyUp() && Engine::Input::GetKeyUp(key); }
bool AnyKeyDown(KeyCode a, KeyCode b) { return KeyDown(a) || KeyDown(b); }
bool AnyKeyUp(KeyCode a, KeyCode b) { return KeyUp(a) || KeyUp(b); }

/// One of the input's events as a stream that ends with the input's object.
Engine::Observable<Engine::Unit> EventStream(InGameInput& input, Engine::Event<> InGameInput::*event) {
    // The stream keeps a Ref rather than the reference, because subscribing and unsubscribing may
    // both happen after the input is destroyed. Each subscription adds its own listener, and a
    // subscription made too late completes at once.
    Engine::Ref<InGameInput> ref(input);
    return Engine::Observable<Engine::Unit>([ref, event](const Engine::Observer<Engine::Unit>& o) {
               InGameInput* live = ref.Get();
               if (!live) {
                   o.OnCompleted();
                   return Engine::Disposable();
               }
               const Engine::ListenerId id = (live->*event).AddListener([o] { o.OnNext(Engine::Unit{}); });
               // Unsubscribing touches the event only while the input still lives, since the event
               // is a member of it.
               return Engine::Disposable([ref, event, id] {
                   if (InGameInput* still = ref.Get()) (still->*event).RemoveListener(id);
               });
           })
        .TakeUntilDestroy(input);
}

}  // namespace

bool InGameInput::IsAutoGasMode() {
    const SettingSaveData::ControlMode mode = SavedControlMode();
    return mode == SettingSaveData::ControlMode::AutoGas || mode == SettingSaveData::ControlMode::AutoGasDritfLR;
}

// Flags are set on presses, not by polling, so a button or key still held stays cleared until it
// is pressed again. A nitro held at this moment is cleared without raising OnNitroEnd.
void InGameInput::ResetAllInput() {
    isBrake = isGas = isDritf = isNitro = false;
    IsTurnLeft = IsTurnRight = false;
    horizontal = horizontalSmooth = lastClickHorizontal = 0.0f;
}

Engine::Observable<Engine::Unit> InGameInput::OnNitroEnterAsObservable() { return EventStream(*this, &InGameInput::OnNitroEnter); }

Engine::Observable<Engine::Unit> InGameInput::OnNitroEndAsObservable() { return EventStream(*this, &InGameInput::OnNitroEnd); }

void InGameInput::Awake() {
    // The base class must settle which object is the instance before the check below can tell a
    // duplicate; a duplicate is left unwired.
    Singleton<InGameInput>::Awake();
    if (Instance() != this) return;  // a second copy: its object goes at the end of the frame
    // The race listens on its seam: the nitro events go on to whichever input is installed there.
    OnNitroEnterAsObservable().Subscribe([](Engine::Unit) {
        if (const auto& seam = InstalledSlot<IRaceInput>::Installed()) seam->OnNitroEnter.Raise();
    });
    OnNitroEndAsObservable().Subscribe([](Engine::Unit) {
        if (const auto& seam = InstalledSlot<IRaceInput>::Installed()) seam->OnNitroEnd.Raise();
    });
    // Each button's press and release, for as long as this object lives.
    const auto wire = [this](const Engine::Ref<Engine::Button>& button, std::function<void()> down, std::function<void()> up) {
        // Buttons not assigned in the scene are skipped, so a layout may have just some of them.
        Engine::Button* b = button.Get();
        if (!b) return;
        Engine::PointerStreams& streams = Engine::PointerStreams::Of(b->GetGameObject());
        // The callbacks capture a bare this, so both subscriptions must end with this object: the
        // button could outlive it and would then call into freed memory.
        streams.OnPointerDownAsObservable().TakeUntilDestroy(*this).Subscribe([down](const Engine::PointerEventData&) { down(); });
        streams.OnPointerUpAsObservable().TakeUntilDestroy(*this).Subscribe([up](const Engine::PointerEventData&) { up(); });
    };
    wire(
        btnNitro,
        [this] {
            // The flag changes before the event is raised, so listeners that read IsNitro() see
            // the new state; the release works the same way.
            isNitro = true;
            OnNitroEnter.Invoke();
        },
        [this] {
            isNitro = false;
            OnNitroEnd.Invoke();
        });
    wire(
        btnBrake, [this] { isBrake = true; }, [this] { isBrake = false; });
    wire(
        btnGas, [this] { isGas = true; }, [this] { isGas = false; });
    wire(
        btnDritf, [this] { isDritf = true; }, [this] { isDritf = false; });
    // One button steers and drifts together: the press sets both flags and marks the direction as
    // the latest, and the release ends both.
    wire(
        btnDriftLeft,
        [this] {
            IsTurnLeft = true;
            lastClickHorizontal = -1.0f;
            isDritf = true;
        },
        [this] { isDritf = IsTurnLeft = false; });
    wire(
        btnDriftRight,
        [this] {
            IsTurnRight = true;
            lastClickHorizontal = 1.0f;
            isDritf = true;
        },
        [this] { isDritf = IsTurnRight = false; });
    wire(
        btnLeft,
        [this] {
            IsTurnLeft = true;
            lastClickHorizontal = -1.0f;
        },
        [this] { IsTurnLeft = false; });
    wire(
        btnRight,
        [this] {
            IsTurnRight = true;
            lastClickHorizontal = 1.0f;
        },
        [this] { IsTurnRight = false; });
}

// Keys come first, so a key pressed in this frame already steers in this frame.
void InGameInput::Update() {
    ReadKeys();
    Steer(SavedControlMode(), Engine::Time::DeltaTime());
}

// Acts only on key changes, so an idle keyboard does not overwrite what the touch buttons have
// set. Each press is tested before its release, so a key that goes down and up within one frame
// ends as released.
void InGameInput::ReadKeys() {
    using Engine::Input;
    // On most frames no key went down or up: then none of the tests below holds.
    if (!Input::AnyKeyDown() && !Input::AnyKeyUp()) return;
    if (KeyDown(KeyCode::LeftShift)) OnNitroEnter.Invoke();  // the key leaves isNitro alone
    if (KeyUp(KeyCode::LeftShift)) OnNitroEnd.Invoke();
    // The key has its own flag, so letting go of Space does not end a drift held on a touch
    // button.
    if (KeyDown(KeyCode::Space)) isDriftKey = true;
    if (KeyUp(KeyCode::Space)) isDriftKey = false;
    if (AnyKeyDown(KeyCode::LeftArrow, KeyCode::A)) {
        IsTurnLeft = true;
        lastClickHorizontal = -1.0f;
    }
    if (AnyKeyUp(KeyCode::LeftArrow, KeyCode::A)) IsTurnLeft = false;
    if (AnyKeyDown(KeyCode::RightArrow, KeyCode::D)) {
        IsTurnRight = true;
        lastClickHorizontal = 1.0f;
    }
    if (AnyKeyUp(KeyCode::RightArrow, KeyCode::D)) IsTurnRight = false;
    if (AnyKeyDown(KeyCode::UpArrow, KeyCode::W)) isGas = true;
    if (AnyKeyUp(KeyCode::UpArrow, KeyCode::W)) isGas = false;
    if (AnyKeyDown(KeyCode::DownArrow, KeyCode::S)) isBrake = true;
    if (AnyKeyUp(KeyCode::DownArrow, KeyCode::S)) isBrake = false;
}

void InGameInput::Steer(SettingSaveData::ControlMode mode, float deltaTime) {
    // Both held: the latest press wins.
    const float target = IsTurnLeft && IsTurnRight ? lastClickHorizontal : IsTurnLeft ? -1.0f : IsTurnRight ? 1.0f : 0.0f;
    if (mode == SettingSaveData::ControlMode::Accerometer) {
        const float tilt = Engine::Input::Acceleration().x;  // g
        const float side = Engine::Mathf::Sign(tilt);        // flat reads as right
        // Tilt replaces the button steering: the turn flags are rewritten from the sign every
        // frame and no smoothing is applied. A tilt of -0.3 gives horizontal -1, IsTurnLeft true
        // and horizontalSmooth -0.3.
        horizontal = side;
        IsTurnRight = side > 0.0f;
        IsTurnLeft = !(side > 0.0f);
        horizontalSmooth = tilt;
        return;
    }
    horizontal = target;
    // Reversing snaps the steering to the middle first.
    if (target != 0.0f && Engine::Mathf::Sign(horizontalSmooth) != target) horizontalSmooth = 0.0f;
    // Steering in and returning to the middle have separate times. Both must be above 0, because
    // the step below is divided by them.
    const float seconds = target != 0.0f ? timeHorizontalSmooth : timeHorizontalSmoothToZero;
    // With sensitivity, turnSpeed and time all 1, a frame of 0.02 s moves the value by 0.02, so
    // full lock takes 50 frames. Reversing from 0.6 to the left drops to 0 and reaches -0.02 in
    // the same frame. MoveTowards stops at the target, so the value does not overshoot.
    horizontalSmooth = Engine::Mathf::MoveTowards(horizontalSmooth, target, sensitivity * turnSpeed * deltaTime / seconds);
}

// The instance is asked for on each call instead of being kept, so the port does not hold on to
// the input of a scene that has been unloaded.
float InGameInputPort::Horizontal() const { return InGameInput::Instance()->Horizontal(); }
float InGameInputPort::HorizontalSmooth() const { return InGameInput::Instance()->HorizontalSmooth(); }
// Goes through the method, not the field, so auto-gas modes report the accelerator as held here
// too.
bool InGameInputPort::IsGas() const { return InGameInput::Instance()->IsGas(); }
bool InGameInputPort::IsBrake() const { return InGameInput::Instance()->IsBrake(); }
bool InGameInputPort::IsDritf() const { return InGameInput::Instance()->IsDritf(); }
bool InGameInputPort::IsNitro() const { return InGameInput::Instance()->IsNitro(); }
// A static query on the saved settings, so unlike its neighbours it needs no input object.
bool InGameInputPort::IsAutoGasMode() const { return InGameInput::IsAutoGasMode(); }
void InGameInputPort::SetTurnSpeed(float value) { InGameInput::Instance()->SetTurnSpeed(value); }
void InGameInputPort::SetSensitivity(float value) { InGameInput::Instance()->SetSensitivity(value); }
void InGameInputPort::ResetAllInput() { InGameInput::Instance()->ResetAllInput(); }

}  // namespace Vexor::Drivora2
