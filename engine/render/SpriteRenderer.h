#pragma once
// Sprites drawn in the world: a picture on the object's plane, tinted by a colour.
#include <optional>

#include "engine/graphics/Sprite.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws a sprite in the object's x-y plane, one unit per `pixelsPerUnit` pixels, around its pivot.
class SpriteRenderer : public Renderer {
public:
    /// The picture, or none (nothing drawn).
    const std::optional<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::optional<Sprite> value) { sprite = std::move(value); }
    /// Colour multiplied into the picture (default opaque white).
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }

    /// The sprite's box in the object's own space (depth 0); empty at the origin without a sprite.
    Bounds LocalBounds() const;
    /// The axis-aligned world box around the local box under the object's transform now; without
    /// a sprite, an empty box at the object's position.
    Bounds WorldBounds() const override;

private:
    std::optional<Sprite> sprite;
    Color color = Color::white;
};

}  // namespace Engine
