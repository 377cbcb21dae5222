#pragma once
// Options of the tweens that need more than an end value.
#include <cstdint>
#include <string>

namespace Engine {

/// How the text of a text tween appears.
enum class ScrambleMode : std::int32_t { None = 0, All = 1, Uppercase = 2, Lowercase = 3, Numerals = 4, Custom = 5 };

/// Options of a text tween.
struct TextOptions {
    /// Rich-text tags (<b>, <color=..>) of the end text are copied whole and take no time.
    bool richText = true;
    /// Characters not yet revealed show as random ones of this set (None: the old text shows through).
    ScrambleMode scramble = ScrambleMode::None;
    /// The set of ScrambleMode::Custom.
    std::string scrambleChars;
};

/// How a rotation tween turns.
enum class RotateMode : std::int32_t {
    /// The shortest way to the end rotation.
    Fast = 0,
    /// Through the Euler angles given, beyond 360 degrees when asked.
    FastBeyond360 = 1,
    /// Adds the angles about the world axes.
    WorldAxisAdd = 2,
    /// Adds the angles about the local axes.
    LocalAxisAdd = 3,
};

}  // namespace Engine
