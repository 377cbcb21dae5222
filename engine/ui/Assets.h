#pragma once
// Pictures and materials the UI shows: small values and shared handles, no pixels on a GPU.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

/// An image of width × height pixels, row by row from the bottom row up.
class Texture {
public:
    Texture(std::string name, int width, int height);
    /// An image from downloaded PNG or JPEG bytes: its pixel size read from the header (0 × 0 when
    /// unreadable), its pixels left undecoded (this build has no renderer; they read as clear).
    static std::shared_ptr<Texture> FromEncodedImage(std::string name, std::string_view bytes);
    /// Bytes of the encoded image it was made from; 0 for a texture made in memory.
    std::int64_t EncodedBytes() const { return encodedBytes; }
    /// Name, width and height in pixels.
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    /// The pixel at (x, y); clear outside the image.
    Color32 GetPixel(int x, int y) const;
    /// Sets one pixel; ignored outside the image.
    void SetPixel(int x, int y, Color32 colour);
    /// Every pixel, bottom row first.
    const std::vector<Color32>& GetPixels() const { return pixels; }
    /// Replaces every pixel; ignored unless the count is width × height.
    void SetPixels(std::vector<Color32> values);

private:
    std::string name;
    int width;
    int height;
    std::vector<Color32> pixels;
    std::int64_t encodedBytes = 0;
};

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

/// A material known by name; "" is the UI's default material. It carries the float properties its
/// shader reads ("_Fillvalue1").
struct Material {
    std::string name;
    std::map<std::string, float, std::less<>> floats;
    /// Sets a float property.
    void SetFloat(std::string_view property, float value) { floats[std::string(property)] = value; }
    /// A float property, 0 when never set.
    float GetFloat(std::string_view property) const {
        const auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    bool operator==(const Material&) const = default;
};

}  // namespace Engine
