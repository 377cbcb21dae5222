#pragma once
// The event system: pointer hits, presses, clicks, drags, the selection and input blocks.
//
// The pointer pipeline is static, so tests drive screens without any scene set-up:
// EventSystem::Click({x, y}) presses and releases at a screen point, and Click(object) at the
// centre of an object's rectangle (through the same hit test, so whatever covers it takes the
// click). An EventSystem component in the scene feeds the pipeline from Input each frame (mouse
// button 0 and touches) and sends the selected object its per-frame and submit/cancel calls.
// Input to the UI is off while any block is held, or while an EventSystem component exists
// and is disabled; several owners may block at once and each releases only its own block.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/EventData.h"

namespace Engine {

class RectTransform;

/// Id of a block of UI input; 0 is never handed out.
using InputBlockId = int;

/// Routes pointer input to the UI and keeps the selection.
class EventSystem : public Component {
public:
    // Hit testing.
    /// Every graphic under the screen point, topmost first: canvases by draw order (overlay above
    /// camera canvases, then sorting order), then graphics by hierarchy order (later siblings above).
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    /// Whether the pointer is over a UI object (-1 the mouse, or a finger id).
    static bool IsPointerOverGameObject(int pointerId = -1);

    // Pointer pipeline.
    /// A pointer goes down at a screen point.
    static void PointerDown(const Vector2& screenPoint, int pointerId = -1, PointerButton button = PointerButton::Left);
    /// A pointer moves (hover when not pressed; drag when pressed).
    static void PointerMove(const Vector2& screenPoint, int pointerId = -1);
    /// A pointer goes up at a screen point: releases the press, clicks when still over the pressed object, ends a drag.
    static void PointerUp(const Vector2& screenPoint, int pointerId = -1);
    /// Down and up at one point.
    static void Click(const Vector2& screenPoint, int pointerId = -1);
    /// Down and up at the centre of the object's rectangle.
    static void Click(GameObject& object);
    /// Down at `from`, moves in `steps` equal steps to `to`, then up there.
    static void Drag(const Vector2& from, const Vector2& to, int steps = 4, int pointerId = -1);
    /// Wheel movement over the point.
    static void Scroll(const Vector2& screenPoint, const Vector2& delta);
    /// Releases every pointer without clicks (a drag in progress ends).
    static void CancelPointers();
    /// Pixels a pressed pointer must move before a drag begins (default 10).
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // Selection.
    /// The selected object, or nullptr.
    static GameObject* CurrentSelected();
    /// Selects an object (nullptr clears); the old one is deselected first.
    static void SetSelected(GameObject* object);
    /// Sends submit (the return key) to the selected object.
    static void Submit();
    /// Sends cancel (the escape key) to the selected object.
    static void Cancel();

    // Blocks.
    /// Switches UI input off until the block is released; returns its id.
    static InputBlockId Block();
    /// Releases one block; unknown or already released ids change nothing. Returns whether it was held.
    static bool Release(InputBlockId id);
    /// Number of blocks held.
    static int BlockCount();
    /// Whether UI input is off (a block is held, or the scene's EventSystem component is disabled).
    static bool IsInputBlocked();

    /// The EventSystem component of the scenes, or nullptr (the pipeline works without one).
    static EventSystem* Current();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Engine
