/*
 * Builds sprites from a bare size or a whole texture; fields not set here keep the struct's
 * defaults.
 */
#include "engine/graphics/Sprite.h"

#include <utility>

namespace Engine {

Sprite Sprite::Create(std::string name, float width, float height, float pixelsPerUnit) {
    Sprite s;
    s.name = std::move(name);
    s.rect = Rect(0.0f, 0.0f, width, height);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    Sprite s;
    if (texture) {
        s.name = texture->Name();
        s.rect = Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
    // Moved last, because the name and size above are read through this pointer.
    s.texture = std::move(texture);
    return s;
}

}  // namespace Engine
