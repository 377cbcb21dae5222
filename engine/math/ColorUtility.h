#pragma once
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Engine::ColorUtility {

/// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or an HTML colour
/// name such as "red" or "teal" (any case). On success writes color and returns true; on
/// failure leaves color unchanged and returns false.
bool TryParseHtmlString(std::string_view text, Color& color);
/// "RRGGBB" in upper-case hex, without '#'; channels are clamped and rounded to bytes.
std::string ToHtmlStringRGB(const Color& color);
/// "RRGGBBAA" in upper-case hex, without '#'; channels are clamped and rounded to bytes.
std::string ToHtmlStringRGBA(const Color& color);

}  // namespace Engine::ColorUtility
