/*
 * Maps tween progress to value progress with closed formulas chosen by one switch. The Evaluate
 * overloads clamp progress to [0, 1] and then share EvaluateUnclamped, which takes its shape
 * parameters from the caller or from Defaults. Bounce, elastic and flash curves have helpers of
 * their own, while the rest are written out in the switch. Nothing here keeps state, so a result
 * depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine::Easing {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

constexpr float Pow2(float x) { return x * x; }
constexpr float Pow3(float x) { return x * x * x; }
constexpr float Pow4(float x) { return Pow2(x * x); }
constexpr float Pow5(float x) { return Pow4(x) * x; }

// Four parabolas of the same steepness. As n is d squared, the first reaches 1 exactly at t = 1/d;
// the later ones dip to 0.75, 0.9375 and 0.984375 and meet at 1 where they join.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // At t = 1 the offset is 0.125/d, whose square times n is 0.015625, so the sum is exactly the
    // end value 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic: amplitude a (at least 1) and period p as fractions of the duration.
float ElasticPhase(float a, float p) { return a <= 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a); }

// A sine wave of period p under an envelope that doubles every tenth of the duration. The period
// divides, so it must not be 0.
float InElastic(float t, float a, float p) {
    // The formula alone would start slightly off: with amplitude 1 and period 0.3 it gives about
    // -0.0005 at t = 0.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // Amplitudes below 1 could not reach the end value, so they count as 1; this also keeps the
    // argument of asin in ElasticPhase in range.
    a = Mathf::Max(a, 1.0f);
    const float s = ElasticPhase(a, p);
    t -= 1.0f;
    return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    a = Mathf::Max(a, 1.0f);
    const float s = ElasticPhase(a, p);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    a = Mathf::Max(a, 1.0f);
    const float s = ElasticPhase(a, p);
    // Progress becomes -1 to 1, with the growing half below 0 and the decaying half from 0 on. The
    // halves meet at 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// The flash curves sweep between 0 and 1 `sweeps` times; each sweep is shaped by `shape`.
template <typename Shape>
float FlashCurve(float t, float sweepsParam, Shape shape) {
    // The count arrives as a float parameter; it is rounded, and anything below 1 gives a single
    // sweep.
    const int sweeps = Mathf::Max(1, static_cast<int>(std::lround(sweepsParam)));
    const float p = t * static_cast<float>(sweeps);
    int k = static_cast<int>(std::floor(p));
    // At t = 1 the floor would open a sweep past the last one. Staying in the last gives shape(1),
    // so 3 sweeps end at 1 and 2 sweeps end at 0.
    if (k >= sweeps) k = sweeps - 1;
    const float f = shape(p - static_cast<float>(k));
    // Odd sweeps run backwards. With 3 sweeps and a linear shape, t = 0.4 gives p = 1.2, k = 1, f
    // = 0.2 and a result of 0.8.
    return (k % 2 == 0) ? f : 1.0f - f;
}

}  // namespace

EaseParams Defaults(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic: return {1.0f, 0.3f};
        case Ease::InOutElastic: return {1.0f, 0.45f};
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return {3.0f, 0.0f};
        // The overshoot matters to the back curves only: with this value OutBack peaks at about
        // 1.1 near t = 0.58.
        default: return {1.70158f, 0.0f};
    }
}

float Evaluate(Ease ease, float t) { return EvaluateUnclamped(ease, Mathf::Clamp01(t), Defaults(ease)); }

float Evaluate(Ease ease, float t, EaseParams params) { return EvaluateUnclamped(ease, Mathf::Clamp01(t), params); }

float EvaluateUnclamped(Ease ease, float t) { return EvaluateUnclamped(ease, t, Defaults(ease)); }

float EvaluateUnclamped(Ease ease, float t, EaseParams params) {
    // Read as overshoot, amplitude or sweep count depending on the curve; the other curves ignore
    // it.
    const float s = params.overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The InOut power curves scale the In form for the first half and mirror it for the
        // second. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - Pow2(2.0f - 2.0f * t) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - Pow3(1.0f - t);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - Pow3(2.0f - 2.0f * t) * 0.5f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - Pow4(1.0f - t);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - Pow4(2.0f - 2.0f * t) * 0.5f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - Pow5(1.0f - t);
        case Ease::InOutQuint: return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - Pow5(2.0f - 2.0f * t) * 0.5f;
        // Without the test the curve would start at 2^-10, about 0.001, instead of 0. OutExpo has
        // the same gap at its end.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(10.0f - 20.0f * t)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f : (std::sqrt(1.0f - Pow2(2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        case Ease::InElastic: return InElastic(t, s, params.period);
        case Ease::OutElastic: return OutElastic(t, s, params.period);
        case Ease::InOutElastic: return InOutElastic(t, s, params.period);
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot to about 5%; the
            // larger factor brings it back to about 10%.
            const float s2 = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        // The In form is the Out form turned around in both time and value.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Flash: return FlashCurve(t, s, [](float f) { return f; });
        case Ease::InFlash: return FlashCurve(t, s, [](float f) { return f * f; });
        case Ease::OutFlash: return FlashCurve(t, s, [](float f) { return 1.0f - (1.0f - f) * (1.0f - f); });
        case Ease::InOutFlash:
            return FlashCurve(t, s, [](float f) { return f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f); });
        // A tween without length has no progress to map, so it sits at its end value whatever t
        // is.
        case Ease::Zero: return 1.0f;
    }
    // Reached only by numbers outside the enum, which behave as Linear.
    return t;
}

const char* Name(Ease ease) {
    // Indexed by the enum's number, so the order must match Ease exactly. A new member needs its
    // name here and a larger kEaseCount; a missing name would leave a null pointer at the end.
    static const char* const names[kEaseCount] = {
        "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
        "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
        "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
        "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
        "Flash",      "InFlash",      "OutFlash",   "InOutFlash", "Zero",      "Custom"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[i] : "";
}

}  // namespace Engine::Easing
