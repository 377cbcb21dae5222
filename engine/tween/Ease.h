#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
#include <cstdint>

namespace Engine {

/// The 38 easing curves, numbered as authored content stores them: Unset, Linear, the Penner
/// set (sine, quad, cubic, quart, quint, expo, circ, elastic, back, bounce; each In, Out, InOut),
/// the four flash curves, and two internal members (zero-length tweens and custom curves).
enum class Ease : std::int32_t {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    /// Curve of zero-length tweens: at the end value throughout.
    Zero = 36,
    /// The tween's own curve (an AnimationCurve or a function) decides.
    Custom = 37,
};

/// Number of members of Ease.
inline constexpr int kEaseCount = 38;

/// The shape parameters of a curve.
struct EaseParams {
    /// Back: overshoot (1.70158). Elastic: amplitude (1). Flash: number of sweeps between the
    /// two ends (3; an odd count ends at the end value, an even count back at the start).
    float overshootOrAmplitude = 1.70158f;
    /// Elastic: period as a fraction of the duration (0.3; 0.45 for InOutElastic). Others: unused.
    float period = 0.0f;
};

namespace Easing {

/// The default parameters of a curve.
EaseParams Defaults(Ease ease);
/// The curve at progress t (clamped to [0, 1]) with its default parameters. Unset is OutQuad,
/// Custom without a curve is Linear.
float Evaluate(Ease ease, float t);
/// The curve at progress t (clamped to [0, 1]) with the given parameters.
float Evaluate(Ease ease, float t, EaseParams params);
/// The curve's formula at t as given, also outside [0, 1] (OutBounce at 1.2 is 1.44), with its default
/// parameters; the elastic and expo curves keep their exact end values only at exactly 0 and 1.
float EvaluateUnclamped(Ease ease, float t);
/// The same with the given parameters.
float EvaluateUnclamped(Ease ease, float t, EaseParams params);
/// The curve's name as written in enumerations ("InOutQuad"); "" for values out of range.
const char* Name(Ease ease);

}  // namespace Easing

}  // namespace Engine
