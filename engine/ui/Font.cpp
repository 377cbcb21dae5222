#include "engine/ui/Font.h"

namespace Engine {
namespace {

/// East Asian wide blocks: Hangul Jamo, CJK and Hangul syllables, full-width forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

float Font::Advance(char32_t codePoint, float size) const { return advance * size * (IsWide(codePoint) ? 2.0f : 1.0f); }

}  // namespace Engine
