/*
 * Keeps colours row by row, and can also stand for an encoded picture of which only the dimensions
 * and byte count are known. Such a texture has no pixels, so reads give a default colour and
 * writes do nothing.
 */
#include "engine/graphics/Texture.h"

#include <utility>

namespace Engine {

// The buffer is sized from the clamped members through this->; a negative parameter cast to size_t
// would ask for a huge allocation.
Texture::Texture(std::string name, int width, int height)
    : name(std::move(name)),
      width(width < 0 ? 0 : width),
      height(height < 0 ? 0 : height),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height)) {}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
}

void Texture::SetPixels(std::vector<Color32> values) {
    // A list of any other length is ignored and the old pixels stay.
    if (values.size() == pixels.size()) pixels = std::move(values);
}

namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // The most significant byte comes first: 0x01 0x2C gives 1 * 256 + 44 = 300.
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// Width and height from a PNG's IHDR or a JPEG's start-of-frame segment; 0 × 0 otherwise.
std::pair<int, int> EncodedSize(std::string_view b) {
    constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), chunk length (4), "IHDR" (4), width (4) and height (4).
    if (b.size() >= 24 && b.substr(0, 8) == png && b.substr(12, 4) == "IHDR") {
        const std::uint32_t w = BigEndian(b, 16, 4), h = BigEndian(b, 20, 4);
        if (w <= 1u << 16 && h <= 1u << 16) return {static_cast<int>(w), static_cast<int>(h)};
        return {0, 0};
    }
    if (b.size() < 4 || static_cast<std::uint8_t>(b[0]) != 0xFF || static_cast<std::uint8_t>(b[1]) != 0xD8) return {0, 0};
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<std::uint8_t>(b[at]) != 0xFF) return {0, 0};
        const std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(b, at + 2, 2);
        // C4, C8 and CC lie in the frame range but are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Height is stored before width, after the marker, length and one precision byte.
        if (frame && at + 9 <= b.size()) return {static_cast<int>(BigEndian(b, at + 7, 2)), static_cast<int>(BigEndian(b, at + 5, 2))};
        if (length < 2) return {0, 0};
        // The length counts its own two bytes but not the marker's: a length of 16 advances 18.
        at += 2 + length;
    }
    return {0, 0};
}

}  // namespace

std::shared_ptr<Texture> Texture::FromEncodedImage(std::string name, std::string_view bytes) {
    const auto [width, height] = EncodedSize(bytes);
    // Built as 0 × 0 so that no pixel buffer is allocated; the dimensions are filled in
    // afterwards.
    auto texture = std::make_shared<Texture>(std::move(name), 0, 0);
    texture->width = width;
    texture->height = height;
    texture->encodedBytes = static_cast<std::int64_t>(bytes.size());
    return texture;
}

}  // namespace Engine
