#pragma once
// A two-layer progress bar: the real bar takes a new value at once, the catch-up bar follows it
// in fixed physics steps at a speed picked by the distance to cover.
#include <functional>

#include "core/base/RangeValue.h"
#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace Vexor::Lib::UI {

/// Fractions run from 0 to 1; holds at most one catch-up, a new one starts where the bar stands.
class BaseProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> imgCurrentValueReal;
    /// Optional: without it the bar has one layer.
    Engine::Ref<Engine::Image> imgCurrentValueLerp;
    /// Catch-up speed (bar fractions per second), picked by the distance to cover (0 to 1).
    Vexor::Lib::Helper::RangeFloatValue updateSecondSpeedRange{1.0f, 1.0f};
    /// Show a fraction by the image's width instead of its fill amount.
    bool useSetWidth = false;

    /// Takes whether the catch-up bar exists and, once in width mode, the full width.
    void Initialize();
    /// Sets one image to a fraction.
    void FillBar(Engine::Image& img, float fillAmount);
    /// Both bars to `startPct` at once, then a catch-up to `endPct`.
    void FillBar(float startPct, float endPct);
    /// Both bars to `pct` at once.
    void ForceFillBar(float pct);
    /// The real bar to `pct` at once and the catch-up bar after it; nothing while the bar is inactive.
    virtual void StartFillBar(float pct);
    /// The callback of the next finished catch-up (replacing any other), called once.
    void AddOnComplete(std::function<void()> onComplete) { onCompleted = std::move(onComplete); }
    void RemoveOnComplete() { onCompleted = {}; }
    bool IsCompleted() const { return isCompleted; }
    float MaxWidth() const { return maxWidth; }
    /// The fraction an image shows.
    float Fraction(Engine::Image& img);

    void Start() override { Initialize(); }

protected:
    /// The catch-up routine.
    virtual Engine::Routine ChangingBar(float pct);
    /// Marks the catch-up finished and calls the completion callback once.
    virtual void LerpCompleted();

private:
    float maxWidth = 0.0f;
    float distance = 0.0f;
    bool isCompleted = false;
    bool isLoaded = false;
    bool isUseLerp = false;
    std::function<void()> onCompleted;
};

}  // namespace Vexor::Lib::UI
