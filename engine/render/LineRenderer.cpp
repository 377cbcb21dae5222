/*
 * Stores the points of a line, with index checks on single reads and writes, and computes the
 * world box around them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/objects/GameObject.h"

namespace Engine {

// The negative check comes before the cast, which would turn -1 into a huge size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3::zero); }

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<std::size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty()) return Renderer::WorldBounds();
    const Matrix4x4 toWorld = GetGameObject().LocalToWorldMatrix();
    const auto world = [&](const Vector3& p) { return useWorldSpace ? p : toWorld.MultiplyPoint3x4(p); };
    // Starting at the first point keeps the world origin out of the box.
    Bounds box(world(positions.front()), Vector3::zero);
    for (const Vector3& p : positions) box.Encapsulate(world(p));
    return box;
}

}  // namespace Engine
