/*
 * Keeps one process-wide input state that the Simulate functions change directly and the Get
 * functions read, with no event queue between them. Keys and mouse buttons share the same held,
 * down and up sets, so the mouse functions map a button to a KeyCode and go through the key
 * functions. Touches live in slots, and changing a slot ends with rebuilding the public touch
 * list. EndFrame, run by a hook registered on first use of the state, clears the one-frame data
 * and advances touch phases.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/input/InputHooks.h"

#include "engine/objects/Loop.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// A touch as callers see it, plus what is needed to work out its movement, timing and delayed end.
struct TouchSlot {
    Touch touch;
    Vector2 positionAtFrameStart;
    bool changedThisFrame = true;
    // Set when the finger lifts while the touch still shows Began; EndFrame then turns it into
    // Ended, or Canceled if cancelPending is set.
    bool endPending = false;
    bool cancelPending = false;
    double lastChange = 0.0;
};

struct InputState {
    // held lasts until the key goes up; down and up last until EndFrame.
    std::set<KeyCode> held, down, up;
    std::string typed;
    Vector2 mousePosition;
    Vector2 scroll;
    bool mousePresent = false;
    bool touchSupported = true;
    bool multiTouch = true;
    bool mouseFromTouches = false;
    // The finger that acts as the mouse while touches act as one.
    std::optional<int> mouseFinger;
    std::vector<TouchSlot> slots;
    // Copy of the touches in slots, in the same order, so that Touches can return a plain vector
    // by reference. Call RefreshTouches after changing a slot or this goes stale.
    std::vector<Touch> touches;
    Vector3 acceleration{0.0f, 0.0f, -1.0f};
};

void InstallFrameHook() {
    Loop::AddFrameHook([] { Input::EndFrame(); });
}

// Every access goes through here, so the frame and reset hooks are in place before any input is
// stored or read.
InputState& State() {
    static InputState state;
    detail::EnsureInputHooks();
    return state;
}

void RefreshTouches() {
    InputState& s = State();
    s.touches.clear();
    for (const TouchSlot& slot : s.slots) s.touches.push_back(slot.touch);
}

// The pointer goes into the slots vector, so don't keep it across adding or removing a slot.
TouchSlot* FindSlot(int fingerId) {
    for (TouchSlot& slot : State().slots)
        if (slot.touch.fingerId == fingerId) return &slot;
    return nullptr;
}

// Relies on the mouse KeyCodes being consecutive from Mouse0; check the button with ValidButton
// first.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
bool ValidButton(int button) { return button >= 0 && button <= 6; }

// Opposite keys cancel out to 0, and two keys for the same direction still count as 1.
float Axis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    if (Input::GetKey(negA) || Input::GetKey(negB)) v -= 1.0f;
    if (Input::GetKey(posA) || Input::GetKey(posB)) v += 1.0f;
    return v;
}

}  // namespace

// The static initializer runs once, however often this is called. The reset hook adds the frame
// hook again on each reset, but not itself.
void detail::EnsureInputHooks() {
    static const bool installed = [] {
        InstallFrameHook();
        Loop::AddResetHook([] {
            Input::Reset();
            Screen::Reset();
            InstallFrameHook();
        });
        return true;
    }();
    (void)installed;
}

bool Input::GetKey(KeyCode key) { return State().held.contains(key); }
bool Input::GetKeyDown(KeyCode key) { return State().down.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return State().up.contains(key); }
bool Input::AnyKey() { return !State().held.empty(); }
bool Input::AnyKeyDown() { return !State().down.empty(); }
bool Input::AnyKeyUp() { return !State().up.empty(); }
const std::string& Input::InputString() { return State().typed; }

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Horizontal") return Axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (axis == "Vertical") return Axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    return 0.0f;
}
float Input::GetAxis(std::string_view axis) { return GetAxisRaw(axis); }

bool Input::GetMouseButton(int button) { return ValidButton(button) && GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && GetKeyUp(MouseKey(button)); }
Vector3 Input::MousePosition() { return Vector3(State().mousePosition); }
Vector2 Input::MouseScrollDelta() { return State().scroll; }
bool Input::MousePresent() { return State().mousePresent; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    // An index out of range gives a default Touch, whose fingerId 0 and phase Began look like a
    // real one; check TouchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::Touches() { return State().touches; }
bool Input::TouchSupported() { return State().touchSupported; }
bool Input::MultiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Input::SimulateMouseWithTouches() { return State().mouseFromTouches; }
void Input::SetSimulateMouseWithTouches(bool enabled) {
    InputState& s = State();
    s.mouseFromTouches = enabled;
    // Releases the button while its finger is still down. Once mouseFinger is empty,
    // SimulateTouchEnd no longer releases it, so Mouse0 would stay held.
    if (!enabled && s.mouseFinger) {
        s.mouseFinger.reset();
        SimulateKeyUp(MouseKey(0));
    }
}
Vector3 Input::Acceleration() { return State().acceleration; }

void Input::SimulateKeyDown(KeyCode key) {
    InputState& s = State();
    // Ignoring a key already held keeps key repeat from giving a second down edge.
    if (key == KeyCode::None || s.held.contains(key)) return;
    s.held.insert(key);
    s.down.insert(key);
}

void Input::SimulateKeyUp(KeyCode key) {
    InputState& s = State();
    // erase returns 0 for a key that wasn't held, so no up edge appears without a press. A key
    // pressed and released within one frame is in both down and up, but not in held.
    if (!s.held.erase(key)) return;
    s.up.insert(key);
}

void Input::SimulateText(std::string_view text) { State().typed += text; }

void Input::SimulateMouseButtonDown(int button) {
    State().mousePresent = true;
    if (ValidButton(button)) SimulateKeyDown(MouseKey(button));
}
void Input::SimulateMouseButtonUp(int button) {
    if (ValidButton(button)) SimulateKeyUp(MouseKey(button));
}
void Input::SimulateMousePosition(const Vector2& position) {
    State().mousePresent = true;
    State().mousePosition = position;
}
void Input::SimulateMouseScroll(const Vector2& delta) {
    State().mousePresent = true;
    State().scroll += delta;
}
void Input::SetMousePresent(bool present) { State().mousePresent = present; }
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }

void Input::SimulateTouchBegin(int fingerId, const Vector2& position) {
    if (FindSlot(fingerId)) {
        SimulateTouchMove(fingerId, position);
        return;
    }
    InputState& s = State();
    // With multi-touch off, a finger is dropped while any slot exists, including one whose touch
    // has ended but which EndFrame has not yet removed.
    if (!s.multiTouch && !s.slots.empty()) return;
    TouchSlot slot;
    slot.touch.fingerId = fingerId;
    slot.touch.position = position;
    slot.touch.phase = TouchPhase::Began;
    slot.positionAtFrameStart = position;
    slot.lastChange = Time::RealtimeSinceStartup();
    s.slots.push_back(slot);
    RefreshTouches();
    if (s.mouseFromTouches && !s.mouseFinger) {
        s.mouseFinger = fingerId;
        s.mousePosition = position;
        // Presses the key directly, because SimulateMouseButtonDown would also mark a mouse as
        // present.
        SimulateKeyDown(MouseKey(0));
    }
}

void Input::SimulateTouchMove(int fingerId, const Vector2& position) {
    TouchSlot* slot = FindSlot(fingerId);
    if (!slot || slot->endPending || slot->touch.phase == TouchPhase::Ended || slot->touch.phase == TouchPhase::Canceled) return;
    slot->touch.position = position;
    // Measured from the frame's start, not from the previous move, so moves add up: from x = 10,
    // moves to 12 and then 15 give 2 and then 5.
    slot->touch.deltaPosition = position - slot->positionAtFrameStart;
    // Began must stay visible for its whole frame, even if the finger moves.
    if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
    RefreshTouches();
    if (State().mouseFinger == fingerId) State().mousePosition = position;
}

void Input::SimulateTouchEnd(int fingerId, bool canceled) {
    TouchSlot* slot = FindSlot(fingerId);
    if (!slot || slot->endPending) return;
    if (slot->touch.phase == TouchPhase::Began) {
        // Shown as Began for this frame; the end shows in the next one.
        slot->endPending = true;
        slot->cancelPending = canceled;
    } else {
        slot->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    RefreshTouches();
    // An empty mouseFinger equals no finger id. The button is released at once, even when the
    // touch's own end waits for the next frame.
    if (State().mouseFinger == fingerId) {
        State().mouseFinger.reset();
        SimulateKeyUp(MouseKey(0));
    }
}

void Input::SimulateAcceleration(const Vector3& acceleration) { State().acceleration = acceleration; }

void Input::EndFrame() {
    InputState& s = State();
    s.down.clear();
    s.up.clear();
    s.typed.clear();
    s.scroll = Vector2::zero;
    const double now = Time::RealtimeSinceStartup();
    // Must come before the loop below: touches that showed their end this frame go now, while
    // pending ends become Ended or Canceled there and stay for one more frame.
    std::erase_if(s.slots,
                  [](const TouchSlot& slot) { return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled; });
    for (TouchSlot& slot : s.slots) {
        Touch& t = slot.touch;
        if (slot.endPending) {
            t.phase = slot.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            slot.endPending = false;
        } else if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
            t.phase = TouchPhase::Stationary;
        }
        // Taken before lastChange is updated: a touch last changed at 2.0 s reads 0.5 at 2.5 s,
        // even if it also moved in this frame.
        t.deltaTime = static_cast<float>(now - slot.lastChange);
        // Needs this frame's deltaPosition, so it must run before the movement is zeroed below.
        if (t.phase != TouchPhase::Stationary || t.deltaPosition != Vector2::zero) slot.lastChange = now;
        slot.positionAtFrameStart = t.position;
        t.deltaPosition = Vector2::zero;
    }
    RefreshTouches();
}

// Also puts the settings back to their defaults, such as multi-touch on and touches not acting as
// the mouse.
void Input::Reset() { State() = InputState{}; }

}  // namespace Engine
