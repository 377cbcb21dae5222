#pragma once
// Colour gradients: colour keys and alpha keys along 0..1, sampled by Evaluate.
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

/// A colour at a place of a gradient (time from 0 to 1).
struct GradientColorKey {
    Color color;
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
};

/// An alpha at a place of a gradient (time from 0 to 1).
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

/// How a gradient passes from one key to the next.
enum class GradientMode {
    /// Linear blend between neighbouring keys.
    Blend,
    /// Each stretch takes the value of the key at its end.
    Fixed,
};

/// Red, green and blue come from the colour keys, alpha from the alpha keys, each interpolated
/// between the keys around the place asked for and held beyond the first and the last key. A
/// new gradient runs from opaque white to opaque white.
class Gradient {
public:
    Gradient();

    /// The colour keys, ordered by time.
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    /// The alpha keys, ordered by time.
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    /// Replaces both key lists; times are clamped to 0..1 and the keys ordered by time (keys of
    /// equal time keep their order). An empty list reads as opaque white.
    void SetKeys(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas);
    GradientMode Mode() const { return mode; }
    void SetMode(GradientMode value) { mode = value; }

    /// The colour at `time` (clamped to 0..1).
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

}  // namespace Engine
