#pragma once
// Sprites: named pictures cut from a texture, shown by the UI and by sprite renderers.
#include <memory>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// A picture: a named region of pixels (and, optionally, the texture it is cut from).
struct Sprite {
    std::string name;
    /// Region of the texture the picture covers (pixels).
    Rect rect;
    /// Pivot within the region, 0 to 1 on each axis.
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels of the picture per unit of world space.
    float pixelsPerUnit = 100.0f;
    /// Borders for sliced drawing: left, bottom, right, top (pixels).
    Vector4 border;
    std::shared_ptr<Texture> texture;

    /// A sprite of the given pixel size with nothing behind it.
    static Sprite Create(std::string name, float width, float height, float pixelsPerUnit = 100.0f);
    /// A sprite covering a whole texture, pivot at the centre, 100 pixels per unit.
    static Sprite FromTexture(std::shared_ptr<Texture> texture);
    /// Two sprites are the same picture when name, region and texture agree.
    bool operator==(const Sprite& other) const { return name == other.name && rect == other.rect && texture == other.texture; }
};

}  // namespace Engine
