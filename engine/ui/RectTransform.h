#pragma once
// Rectangles of the UI: where a UI object sits inside its parent's rectangle.
//
// Model. A RectTransform sits on a GameObject and describes a rectangle relative to the
// rectangle of the nearest parent object's RectTransform (a parent without one counts as an
// empty rectangle at its origin). The anchors are fractions of the parent rectangle; the size
// is sizeDelta plus the span between the anchors; anchoredPosition places the pivot relative
// to the anchor reference point (the anchors blended by the pivot). The anchored position is
// the truth and the object's local position follows it: every query and change writes
// localPosition.xy = anchor reference point (in the parent's local space, which is centred on
// the parent's pivot) + anchoredPosition, keeping z; when other code moved the object directly
// (its local position is not the one last written), that move is first adopted into
// anchoredPosition. Rotation and scale are the object's own (GameObject::SetLocalRotation,
// SetLocalScale). A root canvas drives its own rectangle: the screen size divided by the scale
// factor, centred on the screen, scaled by the scale factor, so that world space under a
// screen-space canvas is screen pixels from the lower-left corner. The UI puts every canvas
// tree back in step at the end of each frame, so poses read through GameObject are current
// from then on.
#include <array>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"

namespace Engine {

namespace detail {
struct CanvasSync;
}

/// Axis of a rectangle.
enum class RectAxis { Horizontal = 0, Vertical = 1 };
/// Edge of a parent rectangle.
enum class RectEdge { Left, Right, Top, Bottom };

/// Position and size of a UI object within its parent's rectangle.
class RectTransform final : public Component {
public:
    /// Anchors as fractions of the parent rectangle; default (0.5, 0.5) both.
    Vector2 AnchorMin();
    void SetAnchorMin(const Vector2& value);
    /// Upper-right anchor.
    Vector2 AnchorMax();
    void SetAnchorMax(const Vector2& value);
    /// Sets both anchors, keeping the anchored position.
    void SetAnchors(const Vector2& min, const Vector2& max);
    /// Pivot as fractions of the own rectangle; default (0.5, 0.5). Changing it keeps the anchored position.
    Vector2 Pivot();
    void SetPivot(const Vector2& value);
    /// The pivot relative to the anchor reference point (pixels of the parent's space).
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(const Vector2& value);
    /// The anchored position with the local z.
    Vector3 AnchoredPosition3D();
    void SetAnchoredPosition3D(const Vector3& value);
    /// Size minus the span between the anchors; default (100, 100).
    Vector2 SizeDelta();
    void SetSizeDelta(const Vector2& value);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin();
    void SetOffsetMin(const Vector2& value);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax();
    void SetOffsetMax(const Vector2& value);

    /// The rectangle in local space: its origin is the pivot.
    Rect GetRect();
    /// Width and height of the rectangle.
    Vector2 Size() { return GetRect().size(); }
    /// Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Puts both anchors of an axis on the parent's edge, `inset` pixels inside it, with `size`.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// Corners in local space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners();
    /// Corners in world space, same order.
    std::array<Vector3, 4> GetWorldCorners();
    /// The pivot in world space.
    Vector3 Position();
    /// A world point in this rectangle's local space.
    Vector3 InverseTransformPoint(const Vector3& world);
    /// A local point in world space.
    Vector3 TransformPoint(const Vector3& local);
    /// The world axis-aligned box of the corners, as a rectangle on x and y.
    Rect WorldRect();
    /// The nearest parent object's RectTransform, or nullptr.
    RectTransform* ParentRect() const;

    /// Moves the object under `parent` (nullptr: to the scene's roots); layouts of both parents are marked for rebuild.
    void SetParent(RectTransform* parent, bool worldPositionStays = false);
    /// Brings the object's local position (and, for a root canvas, its pose) in line with this rectangle; ancestors first.
    void Sync();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    friend struct detail::CanvasSync;
    void SyncSelf();
    /// SyncSelf with the parent's rectangle (nullptr: none) and its ComputedSize already known, as
    /// a walk down a tree has them.
    void SyncSelfIn(const RectTransform* parent, const Vector2& parentSize);
    /// Puts a rectangle a root canvas drives over the screen; false when none drives it.
    bool SyncToCanvas();
    /// Places the object at its anchored position from `reference`, the anchor point in the parent.
    void SyncToReference(const Vector2& reference);
    Vector2 ParentSize() const;
    Vector2 ComputedSize() const;
    /// ComputedSize with the parent's size known.
    Vector2 ComputedSizeIn(const Vector2& parentSize) const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const RectTransform& parent, const Vector2& parentSize) const;
    void Changed(bool sizeChanged);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 lastWritten;
    bool written = false;
};

/// Conversions between screen points and rectangles.
class RectTransformUtility {
public:
    /// The screen point on the rectangle's plane in its local space; false when the plane is edge-on.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint, Vector2& localPoint);
    /// Whether the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint);
    /// A world point in screen pixels (world space under screen-space canvases is screen pixels).
    static Vector2 WorldToScreenPoint(const Vector3& world) { return {world.x, world.y}; }
    /// The screen point at the centre of the rectangle.
    static Vector2 ScreenCenter(RectTransform& rect);
    /// The box of `child`'s corners in `space`'s local space (a scroll view's content in its viewport).
    static Rect BoundsIn(RectTransform& child, RectTransform& space);
};

}  // namespace Engine
