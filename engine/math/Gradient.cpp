/*
 * Evaluates a gradient as two independent piecewise curves, one for red, green and blue and one
 * for alpha. SetKeys clamps and sorts both lists, and Evaluate relies on that order when Sample
 * walks the keys.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

/// The value of `keys` at `time`: `value(key)` blended (or held, in fixed mode) between the keys around it.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get value) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Past this test a.time < time <= b.time. Where two keys share a time, the first answers
        // at that time and the second starts the next stretch, which gives a hard step.
        if (time > b.time) continue;
        if (mode == GradientMode::Fixed || b.time <= a.time) return value(b);
        // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25.
        const float t = (time - a.time) / (b.time - a.time);
        return value(a) + (value(b) - value(a)) * t;
    }
    return value(keys.back());
}

template <typename Key>
void Order(std::vector<Key>& keys) {
    // Clamping comes before sorting, so keys given at 1.5 and 1.2 both become 1 and stay in that
    // order.
    for (Key& k : keys) k.time = Mathf::Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

}  // namespace

Gradient::Gradient() : colorKeys{{Color::white, 0.0f}, {Color::white, 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas) {
    Order(colours);
    Order(alphas);
    colorKeys = std::move(colours);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color c = Sample(colorKeys, time, mode, Color::white, [](const GradientColorKey& k) { return k.color; });
    // Overwrites the alpha that came with the colour keys.
    c.a = Sample(alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace Engine
