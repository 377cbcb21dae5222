#pragma once
// Value animation without the tweening library: easing functions and hand-stepped tweeners.
#include <functional>
#include <map>

namespace Morlen {

/// An easing function: progress in, eased progress out.
using TweenFunc = float (*)(float);

/// The easings of SimpleTween.
enum class EaseType {
    Linear = 0,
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce,
    InBounce,
    InOutBounce,
};

/// A tween stepped by its owner. It never ends by itself: once past its duration every step
/// sets the finish value and runs onFinish again.
class SimpleTweener {
public:
    SimpleTweener(float start, float finish, float duration, TweenFunc func, std::function<void(float)> onUpdate,
                  std::function<void()> onStart, std::function<void()> onFinish);

    /// One step of dt seconds.
    void Update(float dt);
    /// One step of the frame's unscaled time.
    void Update();

    float timePassed = 0.0f;
    TweenFunc func;
    float start, finish, current, duration, distance;
    std::function<void(float)> onUpdate;
    std::function<void()> onStart, onFinish;
};

/// The easing table and its functions, all in single precision.
class SimpleTween {
public:
    static constexpr float c1 = 1.70158f;
    static constexpr float c2 = c1 * 1.525f;
    static constexpr float c3 = c1 + 1.0f;
    static constexpr float c4 = (2.0f * 3.1415927f) / 3.0f;
    static constexpr float c5 = (2.0f * 3.1415927f) / 4.5f;

    /// The easing of each EaseType.
    static const std::map<EaseType, TweenFunc>& tweenMap();
    /// A new tweener from start to finish over duration seconds.
    static SimpleTweener Create(float start, float finish, float duration, std::function<void(float)> onUpdate, EaseType easeType,
                                std::function<void()> onStart = nullptr, std::function<void()> onFinish = nullptr);

    static float LINEAR(float x);
    static float IN_SINE(float x);
    static float OUT_SINE(float x);
    static float IN_OUT_SINE(float x);
    static float IN_QUAD(float x);
    static float OUT_QUAD(float x);
    static float IN_OUT_QUAD(float x);
    static float IN_CUBIC(float x);
    static float OUT_CUBIC(float x);
    static float IN_OUT_CUBIC(float x);
    static float IN_QUART(float x);
    static float OUT_QUART(float x);
    static float IN_OUT_QUART(float x);
    static float IN_QUINT(float x);
    static float OUT_QUINT(float x);
    static float IN_OUT_QUINT(float x);
    static float IN_EXPO(float x);
    static float OUT_EXPO(float x);
    static float IN_OUT_EXPO(float x);
    static float IN_CIRC(float x);
    static float OUT_CIRC(float x);
    static float IN_OUT_CIRC(float x);
    static float IN_BACK(float x);
    static float OUT_BACK(float x);
    static float IN_OUT_BACK(float x);
    static float IN_ELASTIC(float x);
    static float OUT_ELASTIC(float x);
    static float IN_OUT_ELASTIC(float x);
    static float OUT_BOUNCE(float x);
    static float IN_BOUNCE(float x);
    static float IN_OUT_BOUNCE(float x);
};

}  // namespace Morlen
