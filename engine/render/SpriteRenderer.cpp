/*
 * Sizes a sprite from its pixel rectangle and carries that flat box into world space corner by
 * corner.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return Bounds();
    const float w = sprite->rect.width / sprite->pixelsPerUnit, h = sprite->rect.height / sprite->pixelsPerUnit;
    // With 200 by 100 pixels, 100 pixels per unit and pivot (0, 0), the size is (2, 1) and the
    // centre (1, 0.5).
    return Bounds({(0.5f - sprite->pivot.x) * w, (0.5f - sprite->pivot.y) * h, 0.0f}, {w, h, 0.0f});
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return Renderer::WorldBounds();
    std::array<Vector3, 8> corners = CornersOf(LocalBounds());
    const Matrix4x4 toWorld = GetGameObject().LocalToWorldMatrix();
    for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
    return BoundsAround(corners);
}

}  // namespace Engine
