#pragma once
// Fonts with fixed, deterministic metrics, so text sizes are the same on every machine.
#include <cstdint>
#include <string>

namespace Engine {

/// A font known by name. Every glyph advances `advance` × size, except East Asian wide glyphs
/// (U+1100 and up in the wide blocks) which advance twice that; a line is `lineHeight` × size tall.
struct Font {
    std::string name = "Default";
    /// Glyph advance per unit of font size.
    float advance = 0.5f;
    /// Line height per unit of font size.
    float lineHeight = 1.2f;

    /// Horizontal advance of one code point at `size` (pixels).
    float Advance(char32_t codePoint, float size) const;
    /// Height of one line at `size` (pixels).
    float LineHeight(float size) const { return lineHeight * size; }
    bool operator==(const Font&) const = default;
};

}  // namespace Engine
