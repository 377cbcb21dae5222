#include "race/track/HeldFrame.h"

#include "engine/math/Mathf.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Vector3;

namespace {

/// A coordinate that the products and sums with signed zeros of an identity level give back.
bool KeptBySignedZeros(float f) { return Engine::IsNonZeroFinite(f) || Engine::FloatBits(f) == 0; }

}  // namespace

void HeldPose::Take(const GameObject& object) {
    held = nullptr;
    top = &object;
    while (const GameObject* parent = top->Parent()) top = parent;
    topStamp = top->SubtreeChangeStamp();
    hierarchy = GameObject::HierarchyVersion();
    // A stamp of the current epoch may be stamped again by a later change in it: held from the
    // next epoch on.
    if (topStamp < GameObject::ChangeEpoch()) held = &object;
}

void HeldFrame::Take(const GameObject& object) {
    haveLevels = false;
    pose.Take(object);
}

void HeldFrame::TakeLevels() {
    haveLevels = true;
    count = 0;
    general = true;
    std::array<const GameObject*, kMostLevels> chain;
    int n = 0;
    const GameObject* o = pose.Held();
    for (; o && n < kMostLevels; o = o->Parent()) chain[static_cast<std::size_t>(n++)] = o;
    if (o) return;  // deeper than the frame holds
    bool identities = false;
    while (n > 0) {
        const GameObject& level = *chain[static_cast<std::size_t>(--n)];
        const Engine::Quaternion& q = level.LocalRotation();
        const Vector3& scale = level.LocalScale();
        const Vector3& position = level.LocalPosition();
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return;  // the engine's general inverse
        const bool unitScale = scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
        const bool identity = unitScale && Engine::FloatBits(position.x) == 0 && Engine::FloatBits(position.y) == 0 &&
                              Engine::FloatBits(position.z) == 0 && Engine::FloatBits(q.x) == 0 && Engine::FloatBits(q.y) == 0 &&
                              Engine::FloatBits(q.z) == 0 && q.w == 1.0f;
        if (identity && n > 0) {
            identities = true;
            continue;
        }
        Level& k = levels[static_cast<std::size_t>(count++)];
        const float norm = Engine::Quaternion::Dot(q, q);
        k.s = norm > 0.0f ? 2.0f / norm : 0.0f;
        k.sw = k.s * q.w;
        k.position = position;
        k.u = Vector3(q.x, q.y, q.z);
        k.scale = scale;
        k.unitScale = unitScale;
        k.identitiesAbove = identities || identity;
        k.identity = identity;
        identities = false;
    }
    general = false;
}

int HeldFrame::UndoAbove(const GameObject& object, Vector3& p) {
    if (!Holds(object)) {
        Take(object);
        if (!Holds(object)) return kEngine;
    }
    if (!haveLevels) TakeLevels();
    if (general) return kEngine;
    for (int i = 0; i < count; ++i) {
        const Level& k = levels[static_cast<std::size_t>(i)];
        // Identity levels give the point back as it is, unless a coordinate is -0 or not finite:
        // such a point goes the engine's way.
        if (k.identitiesAbove) {
            const bool kept = KeptBySignedZeros(p.x) && KeptBySignedZeros(p.y) && KeptBySignedZeros(p.z);
            if (!kept) return kEngine;
            if (k.identity) return kNoLevel;
        }
        if (i + 1 == count) return i;
        p = Undo(k, p);
    }
    return kNoLevel;
}

Vector3 HeldFrame::Undo(const Level& k, const Vector3& p) {
    // The rotation's transpose, as the engine's undo step: v - s w (u x v) + s u x (u x v).
    const Vector3 d = p - k.position;
    const Vector3 c = Vector3::Cross(k.u, d);
    const Vector3 r = d - c * k.sw + Vector3::Cross(k.u, c) * k.s;
    return k.unitScale ? r : Vector3(r.x / k.scale.x, r.y / k.scale.y, r.z / k.scale.z);
}

Vector3 HeldFrame::InverseTransformPoint(const GameObject& object, const Vector3& world) {
    Vector3 p = world;
    const int last = UndoAbove(object, p);
    if (last == kEngine) return object.InverseTransformPoint(world);
    return last == kNoLevel ? p : Undo(levels[static_cast<std::size_t>(last)], p);
}

float HeldFrame::InverseTransformX(const GameObject& object, const Vector3& world) {
    Vector3 p = world;
    const int last = UndoAbove(object, p);
    if (last == kEngine) return object.InverseTransformPoint(world).x;
    if (last == kNoLevel) return p.x;
    // Undo's x alone, in its order.
    const Level& k = levels[static_cast<std::size_t>(last)];
    const Vector3 d = p - k.position;
    const Vector3 c = Vector3::Cross(k.u, d);
    const float r = d.x - c.x * k.sw + (k.u.y * c.z - k.u.z * c.y) * k.s;
    return k.unitScale ? r : r / k.scale.x;
}

}  // namespace Vexor::Drivora2
