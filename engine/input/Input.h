#pragma once
// Player input: keys, mouse, touches and the accelerometer.
//
// Input is fed from outside (tests now, a window later) through the Simulate…
// operations and read by game code through the Get… operations. Edges (a key
// or button going down or up, typed text, scroll) are seen from the moment they
// are fed until the end of the frame that follows; touch phases move on at the
// same moment (Began and Moved become Stationary, Ended and Canceled touches go).
// A touch that begins and ends before any frame has run shows Began for one
// frame and Ended in the next, so every phase is seen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/math/Math.h"

namespace Engine {

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen; positions are screen pixels from the lower-left corner.
struct Touch {
    /// Stable id of the finger while it touches.
    int fingerId = 0;
    Vector2 position;
    /// Movement since the last frame (pixels).
    Vector2 deltaPosition;
    /// Seconds since the touch last changed.
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

/// Process-wide input state, cleared by Loop::Reset.
class Input {
public:
    // Keys.
    /// The key is held.
    static bool GetKey(KeyCode key);
    /// The key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    /// The key went up in this frame.
    static bool GetKeyUp(KeyCode key);
    /// Some key or mouse button is held.
    static bool AnyKey();
    /// Some key or mouse button went down in this frame.
    static bool AnyKeyDown();
    /// Some key or mouse button went up in this frame.
    static bool AnyKeyUp();
    /// Text typed in this frame, UTF-8 ("\b" for a backspace, "\n" for return).
    static const std::string& InputString();
    /// -1, 0 or 1 for the named axis: "Horizontal" (left/right arrows, A/D) or "Vertical" (arrows, W/S); 0 otherwise.
    static float GetAxisRaw(std::string_view axis);
    /// Same as GetAxisRaw: no smoothing is applied.
    static float GetAxis(std::string_view axis);

    // Mouse.
    /// Button 0 left, 1 right, 2 middle is held.
    static bool GetMouseButton(int button);
    /// The button went down / up in this frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pointer position in screen pixels (z is 0).
    static Vector3 MousePosition();
    /// Wheel movement in this frame.
    static Vector2 MouseScrollDelta();
    /// Whether a mouse is attached: true once a mouse event was fed, or as set (default false).
    static bool MousePresent();

    // Touches.
    /// Number of fingers on the screen.
    static int TouchCount();
    /// The touch at `index` (0 to TouchCount() - 1), in the order the fingers went down.
    static Touch GetTouch(int index);
    /// Every touch, in the order the fingers went down.
    static const std::vector<Touch>& Touches();
    /// Whether the device has a touch screen (default true).
    static bool TouchSupported();
    /// Whether more than one finger is tracked (default true).
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Whether touches also act as mouse button 0 (default false): the first finger down presses
    /// the button and moves the pointer, and lifting it releases the button. Such a mouse does not
    /// count as attached (MousePresent).
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    /// Device acceleration in units of g (x right, y up, z out of the screen towards the player).
    static Vector3 Acceleration();

    // Feeding.
    /// A key goes down / up (a key already down, or not down, is ignored).
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    /// Types UTF-8 text: adds it to InputString.
    static void SimulateText(std::string_view text);
    /// Mouse buttons, position and wheel; each marks the mouse as present.
    static void SimulateMouseButtonDown(int button);
    static void SimulateMouseButtonUp(int button);
    static void SimulateMousePosition(const Vector2& position);
    static void SimulateMouseScroll(const Vector2& delta);
    /// Says whether a mouse is attached, and whether the screen takes touches.
    static void SetMousePresent(bool present);
    static void SetTouchSupported(bool supported);
    /// A finger goes down; a finger already down is moved instead.
    static void SimulateTouchBegin(int fingerId, const Vector2& position);
    /// A finger moves (phase Moved unless it began in this frame); unknown fingers are ignored.
    static void SimulateTouchMove(int fingerId, const Vector2& position);
    /// A finger lifts (Ended) or the system cancels it (Canceled); unknown fingers are ignored.
    static void SimulateTouchEnd(int fingerId, bool canceled = false);
    /// Sets the acceleration (g).
    static void SimulateAcceleration(const Vector3& acceleration);

    /// Loop side: closes the frame (edges cleared, touch phases moved on); run by a frame hook.
    static void EndFrame();
    /// Clears every key, button, touch and the acceleration (Loop::Reset does this).
    static void Reset();
};

}  // namespace Engine
