/*
 * Keeps an object's local pose in step with its anchors, pivot and size. Sizes are worked out from
 * the parent's, up to a screen canvas or the topmost rectangle; they give a reference point, and
 * the local position is that point plus anchoredPosition. The last position written is remembered,
 * so a move made directly on the object is taken into anchoredPosition instead of being
 * overwritten. Setters therefore sync before they change a value and again after it, and
 * world-space queries first sync the whole chain of ancestors.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

/// The canvas that drives this object's rectangle from the screen, or nullptr. (The final UI
/// types are found by their exact type: the rectangles ask on every change, up to the root.)
Canvas* DrivingCanvas(const GameObject& object) {
    Canvas* canvas = object.GetComponentExact<Canvas>();
    // World-space, disabled and nested canvases do not drive their rectangle; it follows its
    // anchors like any other.
    if (!canvas || !canvas->Enabled() || canvas->GetRenderMode() == RenderMode::WorldSpace || !canvas->IsRootCanvas()) return nullptr;
    return canvas;
}

Vector2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

/// Writes a pose value only when it differs bit for bit, so that putting a rectangle in step that
/// already is marks no change.
template <typename T>
void WriteIfDifferent(GameObject& object, const T& current, const T& value, void (GameObject::*write)(const T&)) {
    if (std::memcmp(&current, &value, sizeof(T)) != 0) (object.*write)(value);
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponentExact<RectTransform>() : nullptr;
}

// Without a parent rectangle the size is zero, so the anchors add nothing and sizeDelta alone is
// the size.
Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->ComputedSize() : Vector2::zero;
}

Vector2 RectTransform::ComputedSize() const {
    if (Canvas* canvas = DrivingCanvas(GetGameObject())) return ScreenSize() / canvas->ScaleFactor();
    // The anchors' span takes its share of the parent and sizeDelta is added: in a parent 800
    // wide, anchors 0.25 to 0.75 with sizeDelta 20 give 400 + 20 = 420.
    return sizeDelta + Vector2::Scale(anchorMax - anchorMin, ParentSize());
}

// Same result as ComputedSize when given the parent's current size, but without the walk up the
// ancestors.
Vector2 RectTransform::ComputedSizeIn(const Vector2& parentSize) const {
    if (Canvas* canvas = DrivingCanvas(GetGameObject())) return ScreenSize() / canvas->ScaleFactor();
    return sizeDelta + Vector2::Scale(anchorMax - anchorMin, parentSize);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    return parent ? AnchorReferenceIn(*parent, parent->ComputedSize()) : Vector2::zero;
}

Vector2 RectTransform::AnchorReferenceIn(const RectTransform& parent, const Vector2& size) const {
    // The parent's lower-left corner as seen from its pivot, which is the origin of the child's
    // local position. With width 800 and pivot 0.5 it is -400; anchors 0.25 to 0.75 and an own
    // pivot of 0.5 then add 800 * 0.5, so the reference is 0.
    const Vector2 parentMin = -Vector2::Scale(parent.pivot, size);
    return parentMin + Vector2::Scale(size, anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot));
}

void RectTransform::SyncSelf() {
    if (!SyncToCanvas()) SyncToReference(AnchorReference());
}

void RectTransform::SyncSelfIn(const RectTransform* parent, const Vector2& parentSize) {
    if (!SyncToCanvas()) SyncToReference(parent ? AnchorReferenceIn(*parent, parentSize) : Vector2::zero);
}

bool RectTransform::SyncToCanvas() {
    GameObject& object = GetGameObject();
    if (Canvas* canvas = DrivingCanvas(object)) {
        // A screen canvas covers the screen whatever its parents do.
        const float scale = canvas->ScaleFactor();
        const GameObject* parent = object.Parent();
        // As SetPosition and SetRotation would place it.
        const Vector3 world(Vector2::Scale(ScreenSize(), pivot));
        WriteIfDifferent(object, object.LocalPosition(), parent ? parent->InverseTransformPoint(world) : world,
                         &GameObject::SetLocalPosition);
        // Cancels the parent's rotation, leaving the canvas unrotated in the world.
        WriteIfDifferent(object, object.LocalRotation(),
                         parent ? Quaternion::Inverse(parent->Rotation()) * Quaternion::identity : Quaternion::identity,
                         &GameObject::SetLocalRotation);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one;
        // A parent scale near zero is replaced by 1, which avoids dividing by zero.
        auto safe = [](float s) { return Mathf::Abs(s) < 1e-6f ? 1.0f : s; };
        WriteIfDifferent(object, object.LocalScale(),
                         Vector3(scale / safe(parentScale.x), scale / safe(parentScale.y), scale / safe(parentScale.z)),
                         &GameObject::SetLocalScale);
        // anchoredPosition is left as it was. Recording the pose keeps a later sync by anchors
        // from mistaking the canvas placement for an outside move.
        lastWritten = object.LocalPosition();
        written = true;
        return true;
    }
    return false;
}

void RectTransform::SyncToReference(const Vector2& reference) {
    GameObject& object = GetGameObject();
    const Vector3 local = object.LocalPosition();
    // On the first sync, or after the object was moved from outside, the pose wins: local x 50
    // with reference 20 gives anchoredPosition 30. Otherwise anchoredPosition wins: if the
    // reference then goes to 40, x becomes 70. The local z is kept in both cases.
    if (!written || !(local == lastWritten)) anchoredPosition = Vector2(local.x, local.y) - reference;
    const Vector3 target(reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z);
    WriteIfDifferent(object, local, target, &GameObject::SetLocalPosition);
    lastWritten = target;
    written = true;
}

// Syncs from the topmost rectangle down to this one, since a world pose is right only once the
// ancestors' poses are.
void RectTransform::Sync() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

void RectTransform::Changed(bool sizeChanged) {
    // The rectangles below depend on this one's even where its object's pose stays.
    GetGameObject().MarkChanged();
    SyncSelf();
    if (sizeChanged) LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::Awake() { SyncSelf(); }

void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

// Unlike anchoredPosition, these four are never derived from the pose, so reading them needs no
// sync.
Vector2 RectTransform::AnchorMin() { return anchorMin; }
Vector2 RectTransform::AnchorMax() { return anchorMax; }
Vector2 RectTransform::Pivot() { return pivot; }
Vector2 RectTransform::SizeDelta() { return sizeDelta; }

void RectTransform::SetAnchorMin(const Vector2& value) {
    // Takes in an outside move while the old anchors still hold; measured against the new ones it
    // would yield a different anchoredPosition. The other setters sync first for the same reason.
    SyncSelf();
    anchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    SyncSelf();
    anchorMax = value;
    Changed(true);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    SyncSelf();
    anchorMin = min;
    anchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(const Vector2& value) {
    SyncSelf();
    pivot = value;
    Changed(true);
}

Vector2 RectTransform::AnchoredPosition() {
    SyncSelf();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    SyncSelf();
    anchoredPosition = value;
    // A move alone leaves the size as it was, so no layout rebuild is queued.
    Changed(false);
}

Vector3 RectTransform::AnchoredPosition3D() {
    SyncSelf();
    return {anchoredPosition.x, anchoredPosition.y, GetGameObject().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    SyncSelf();
    anchoredPosition = Vector2(value.x, value.y);
    GameObject& object = GetGameObject();
    const Vector3 local = object.LocalPosition();
    object.SetLocalPosition({local.x, local.y, value.z});
    // The new z makes the pose differ from the last one written. Without this line the sync in
    // Changed would see an outside move and replace the anchoredPosition just set.
    lastWritten = object.LocalPosition();
    Changed(false);
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    SyncSelf();
    // Setting an equal size queues no rebuild.
    const bool changed = !(value == sizeDelta);
    sizeDelta = value;
    Changed(changed);
}

Vector2 RectTransform::OffsetMin() {
    SyncSelf();
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() {
    SyncSelf();
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one - pivot);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one - pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
    Changed(true);
}

// In local space, with the pivot at the origin: size 200 × 100 and a centred pivot span -100 to
// 100 and -50 to 50.
Rect RectTransform::GetRect() {
    const Vector2 size = ComputedSize();
    return Rect(-Vector2::Scale(pivot, size), size);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = SizeDelta();
    // Subtracts what the anchors already contribute: a width of 300 under a parent 800 wide with
    // anchors 0 to 1 needs a sizeDelta of -500.
    delta[i] = size - ParentSize()[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    SyncSelf();
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The inset runs inward from the edge, hence negative from the top or right. Size 100, inset
    // 10 and pivot 0.5 give 10 + 50 = 60 from the left and -60 from the right.
    anchoredPosition[axis] = end ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    Changed(true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() {
    const Rect r = GetRect();
    // Clockwise from the lower left, with y pointing up.
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 m = GetGameObject().LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

Vector3 RectTransform::Position() {
    Sync();
    return GetGameObject().Position();
}

Vector3 RectTransform::InverseTransformPoint(const Vector3& world) {
    Sync();
    return GetGameObject().InverseTransformPoint(world);
}

Vector3 RectTransform::TransformPoint(const Vector3& local) {
    Sync();
    return GetGameObject().TransformPoint(local);
}

// The upright box around the corners, so a rotated rectangle yields a larger one than itself.
Rect RectTransform::WorldRect() {
    const auto corners = GetWorldCorners();
    float xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
    for (const Vector3& c : corners) {
        xmin = Mathf::Min(xmin, c.x);
        xmax = Mathf::Max(xmax, c.x);
        ymin = Mathf::Min(ymin, c.y);
        ymax = Mathf::Max(ymax, c.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    // The old parent is marked before the move, as it can't be reached through this rectangle
    // afterwards.
    if (RectTransform* old = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(*old);
    SyncSelf();
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
    // If reparenting altered the local position, anchoredPosition is derived anew from it; if not,
    // anchoredPosition is kept and the object moves to suit the new parent.
    SyncSelf();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint, Vector2& localPoint) {
    rect.Sync();
    const GameObject& object = rect.GetGameObject();
    const Vector3 scale = object.LossyScale();
    // A rectangle flattened in x or y has no usable inverse. On this and the edge-on case below,
    // localPoint is left unwritten.
    if (Mathf::Abs(scale.x) < 1e-6f || Mathf::Abs(scale.y) < 1e-6f) return false;
    const Vector3 normal = object.Rotation() * Vector3::forward;
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    const float facing = Vector3::Dot(Vector3::forward, normal);
    if (Mathf::Abs(facing) < 1e-6f) return false;
    // Distance along the forward ray from the screen point at z = 0 to the rectangle's plane; an
    // unrotated rectangle at z = 5 gives t = 5. A plane behind the start gives a negative t, which
    // is accepted.
    const float t = Vector3::Dot(object.Position() - origin, normal) / facing;
    const Vector3 hit = origin + Vector3::forward * t;
    const Vector3 local = object.InverseTransformPoint(hit);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::ScreenCenter(RectTransform& rect) {
    const Rect r = rect.GetRect();
    // Uses the middle of the rectangle, which differs from the object's position unless the pivot
    // is centred.
    const Vector3 world = rect.TransformPoint(Vector3(r.center()));
    return WorldToScreenPoint(world);
}

Rect RectTransformUtility::BoundsIn(RectTransform& child, RectTransform& space) {
    const auto corners = child.GetWorldCorners();
    // The child's corners are already in world space, so the target's chain must be in step too
    // before its inverse matrix is read.
    space.Sync();
    const Matrix4x4 toSpace = space.GetGameObject().WorldToLocalMatrix();
    Vector3 first = toSpace.MultiplyPoint3x4(corners[0]);
    float xmin = first.x, xmax = first.x, ymin = first.y, ymax = first.y;
    for (const Vector3& c : corners) {
        const Vector3 p = toSpace.MultiplyPoint3x4(c);
        xmin = Mathf::Min(xmin, p.x);
        xmax = Mathf::Max(xmax, p.x);
        ymin = Mathf::Min(ymin, p.y);
        ymax = Mathf::Max(ymax, p.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

}  // namespace Engine
