#include "engine/ui/Assets.h"

namespace Engine {

Texture::Texture(std::string name, int width, int height)
    : name(std::move(name)),
      width(width < 0 ? 0 : width),
      height(height < 0 ? 0 : height),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height)) {}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
}

void Texture::SetPixels(std::vector<Color32> values) {
    if (values.size() == pixels.size()) pixels = std::move(values);
}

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
    s.texture = std::move(texture);
    return s;
}

}  // namespace Engine
