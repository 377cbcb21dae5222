#include "core/ui/SimpleTween.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace Morlen {
namespace {

constexpr float kPi = 3.1415927f;

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}
float InOutPower(float x, int n) {
    return x < 0.5f ? Pow(2.0f, n - 1) * Pow(x, n) : 1.0f - Pow(2.0f - 2.0f * x, n) / 2.0f;
}

}  // namespace

SimpleTweener::SimpleTweener(float start, float finish, float duration, TweenFunc func, std::function<void(float)> onUpdate,
                             std::function<void()> onStart, std::function<void()> onFinish)
    : func(func), start(start), finish(finish), current(start), duration(duration), distance(finish - start),
      onUpdate(std::move(onUpdate)), onStart(std::move(onStart)), onFinish(std::move(onFinish)) {}

void SimpleTweener::Update(float dt) {
    if (timePassed == 0.0f && onStart) onStart();
    timePassed += dt;
    current = start + func(timePassed / duration) * distance;
    if (timePassed > duration) {
        current = start + distance;
        if (onFinish) onFinish();
    }
    if (onUpdate) onUpdate(current);
}

void SimpleTweener::Update() { Update(Engine::Time::UnscaledDeltaTime()); }

const std::map<EaseType, TweenFunc>& SimpleTween::tweenMap() {
    static const std::map<EaseType, TweenFunc> map = {
        {EaseType::Linear, LINEAR},           {EaseType::InSine, IN_SINE},         {EaseType::OutSine, OUT_SINE},
        {EaseType::InOutSine, IN_OUT_SINE},   {EaseType::InQuad, IN_QUAD},         {EaseType::OutQuad, OUT_QUAD},
        {EaseType::InOutQuad, IN_OUT_QUAD},   {EaseType::InCubic, IN_CUBIC},       {EaseType::OutCubic, OUT_CUBIC},
        {EaseType::InOutCubic, IN_OUT_CUBIC}, {EaseType::InQuart, IN_QUART},       {EaseType::OutQuart, OUT_QUART},
        {EaseType::InOutQuart, IN_OUT_QUART}, {EaseType::InQuint, IN_QUINT},       {EaseType::OutQuint, OUT_QUINT},
        {EaseType::InOutQuint, IN_OUT_QUINT}, {EaseType::InExpo, IN_EXPO},         {EaseType::OutExpo, OUT_EXPO},
        {EaseType::InOutExpo, IN_OUT_EXPO},   {EaseType::InCirc, IN_CIRC},         {EaseType::OutCirc, OUT_CIRC},
        {EaseType::InOutCirc, IN_OUT_CIRC},   {EaseType::InBack, IN_BACK},         {EaseType::OutBack, OUT_BACK},
        {EaseType::InOutBack, IN_OUT_BACK},   {EaseType::InElastic, IN_ELASTIC},   {EaseType::OutElastic, OUT_ELASTIC},
        {EaseType::InOutElastic, IN_OUT_ELASTIC}, {EaseType::OutBounce, OUT_BOUNCE}, {EaseType::InBounce, IN_BOUNCE},
        {EaseType::InOutBounce, IN_OUT_BOUNCE},
    };
    return map;
}

SimpleTweener SimpleTween::Create(float start, float finish, float duration, std::function<void(float)> onUpdate, EaseType easeType,
                                  std::function<void()> onStart, std::function<void()> onFinish) {
    const auto it = tweenMap().find(easeType);
    return SimpleTweener(start, finish, duration, it == tweenMap().end() ? LINEAR : it->second, std::move(onUpdate), std::move(onStart),
                         std::move(onFinish));
}

float SimpleTween::LINEAR(float x) { return x; }
float SimpleTween::IN_SINE(float x) { return 1.0f - std::cos(x * kPi / 2.0f); }
float SimpleTween::OUT_SINE(float x) { return std::sin(x * kPi / 2.0f); }
float SimpleTween::IN_OUT_SINE(float x) { return -(std::cos(kPi * x) - 1.0f) / 2.0f; }
float SimpleTween::IN_QUAD(float x) { return Pow(x, 2); }
float SimpleTween::OUT_QUAD(float x) { return 1.0f - Pow(1.0f - x, 2); }
float SimpleTween::IN_OUT_QUAD(float x) { return InOutPower(x, 2); }
float SimpleTween::IN_CUBIC(float x) { return Pow(x, 3); }
float SimpleTween::OUT_CUBIC(float x) { return 1.0f - Pow(1.0f - x, 3); }
float SimpleTween::IN_OUT_CUBIC(float x) { return InOutPower(x, 3); }
float SimpleTween::IN_QUART(float x) { return Pow(x, 4); }
float SimpleTween::OUT_QUART(float x) { return 1.0f - Pow(1.0f - x, 4); }
float SimpleTween::IN_OUT_QUART(float x) { return InOutPower(x, 4); }
float SimpleTween::IN_QUINT(float x) { return Pow(x, 5); }
float SimpleTween::OUT_QUINT(float x) { return 1.0f - Pow(1.0f - x, 5); }
float SimpleTween::IN_OUT_QUINT(float x) { return InOutPower(x, 5); }
float SimpleTween::IN_EXPO(float x) { return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); }
float SimpleTween::OUT_EXPO(float x) { return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x); }
float SimpleTween::IN_OUT_EXPO(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return x < 0.5f ? std::pow(2.0f, 20.0f * x - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * x + 10.0f)) / 2.0f;
}
float SimpleTween::IN_CIRC(float x) { return 1.0f - std::sqrt(1.0f - Pow(x, 2)); }
float SimpleTween::OUT_CIRC(float x) { return std::sqrt(1.0f - Pow(x - 1.0f, 2)); }
float SimpleTween::IN_OUT_CIRC(float x) {
    return x < 0.5f ? (1.0f - std::sqrt(1.0f - Pow(2.0f * x, 2))) / 2.0f : (std::sqrt(1.0f - Pow(-2.0f * x + 2.0f, 2)) + 1.0f) / 2.0f;
}
float SimpleTween::IN_BACK(float x) { return c3 * x * x * x - c1 * x * x; }
float SimpleTween::OUT_BACK(float x) { return 1.0f + c3 * Pow(x - 1.0f, 3) + c1 * Pow(x - 1.0f, 2); }
float SimpleTween::IN_OUT_BACK(float x) {
    return x < 0.5f ? (Pow(2.0f * x, 2) * ((c2 + 1.0f) * 2.0f * x - c2)) / 2.0f
                    : (Pow(2.0f * x - 2.0f, 2) * ((c2 + 1.0f) * (x * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
}
float SimpleTween::IN_ELASTIC(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * c4);
}
float SimpleTween::OUT_ELASTIC(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * x) * std::sin((x * 10.0f - 0.75f) * c4) + 1.0f;
}
float SimpleTween::IN_OUT_ELASTIC(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return x < 0.5f ? -(std::pow(2.0f, 20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * c5)) / 2.0f
                    : (std::pow(2.0f, -20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * c5)) / 2.0f + 1.0f;
}
float SimpleTween::OUT_BOUNCE(float x) { return Engine::Easing::Evaluate(Engine::Ease::OutBounce, x); }
float SimpleTween::IN_BOUNCE(float x) { return 1.0f - OUT_BOUNCE(1.0f - x); }
float SimpleTween::IN_OUT_BOUNCE(float x) {
    return x < 0.5f ? (1.0f - OUT_BOUNCE(1.0f - 2.0f * x)) / 2.0f : (1.0f + OUT_BOUNCE(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace Morlen
