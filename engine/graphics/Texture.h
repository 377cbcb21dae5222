#pragma once
// Textures: images held as pixels in memory, or as the size of the encoded picture they came from.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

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

}  // namespace Engine
