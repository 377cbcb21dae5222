/*
 * Derives world boxes from a mesh's local box: MeshFilter moves the eight corners into world
 * space, and MeshRenderer wraps an axis-aligned box around them.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/objects/GameObject.h"

namespace Engine {

std::array<Vector3, 8> CornersOf(const Bounds& bounds) {
    const Vector3 lo = bounds.min(), hi = bounds.max();
    // x varies fastest, then y, then z, so corner 5 is high x, low y, high z.
    return {Vector3{lo.x, lo.y, lo.z}, Vector3{hi.x, lo.y, lo.z}, Vector3{lo.x, hi.y, lo.z}, Vector3{hi.x, hi.y, lo.z},
            Vector3{lo.x, lo.y, hi.z}, Vector3{hi.x, lo.y, hi.z}, Vector3{lo.x, hi.y, hi.z}, Vector3{hi.x, hi.y, hi.z}};
}

Bounds BoundsAround(const std::array<Vector3, 8>& points) {
    Bounds box(points[0], Vector3::zero);
    for (const Vector3& p : points) box.Encapsulate(p);
    return box;
}

std::array<Vector3, 8> MeshFilter::WorldCorners() const {
    std::array<Vector3, 8> corners = CornersOf(LocalBounds());
    const Matrix4x4 toWorld = GetGameObject().LocalToWorldMatrix();
    // All eight corners are moved, because under a rotation the transformed minimum and maximum
    // alone need not span the box.
    for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
    return corners;
}

Bounds MeshRenderer::LocalBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->LocalBounds() : Bounds();
}

Bounds MeshRenderer::WorldBounds() const {
    if (const MeshFilter* filter = GetComponent<MeshFilter>()) return BoundsAround(filter->WorldCorners());
    return Bounds(GetGameObject().Position(), Vector3::zero);
}

}  // namespace Engine
