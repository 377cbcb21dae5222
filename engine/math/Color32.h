#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace Engine {

/// An RGBA colour of bytes (0..255 per channel), as stored in textures and vertex data.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    /// All channels zero.
    constexpr Color32() = default;
    /// A colour from its channels.
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    /// c with each channel clamped to [0, 1], scaled to 0..255 and rounded to the nearest byte.
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    /// Each channel divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Text form "RGBA(r, g, b, a)" with channels as integers.
    std::string ToString() const;

    /// Interpolates from a to b by t clamped to [0, 1], rounding each channel to the nearest byte.
    static Color32 Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates from a to b by t without clamping t; channels saturate at 0 and 255.
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t) {
        return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
    }

    /// Exact equality of all four channels.
    friend constexpr bool operator==(const Color32&, const Color32&) = default;

private:
    static std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f)); }
    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp(from + (to - from) * t, 0.0f, 255.0f)));
    }
};

}  // namespace Engine
