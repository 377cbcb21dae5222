/*
 * Shows a fraction on a real bar that jumps and an optional second bar that glides after it.
 * StartFillBar sets the first and starts ChangingBar for the second, which ends in LerpCompleted.
 * Width mode measures both against maxWidth, taken once from the real bar.
 */
#include "core/ui/BaseProgressBar.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Lib::UI {

namespace {
Engine::RectTransform& RectOf(Engine::Image& img) { return img.GetRectTransform(); }
}  // namespace

void BaseProgressBar::Initialize() {
    // Until this has run the flag is false, and ForceFillBar and StartFillBar move the real bar
    // alone.
    isUseLerp = static_cast<bool>(imgCurrentValueLerp);
    if (useSetWidth && !isLoaded && imgCurrentValueReal) {
        maxWidth = RectOf(*imgCurrentValueReal).Size().x;
        isLoaded = true;
    }
}

void BaseProgressBar::FillBar(Engine::Image& img, float fillAmount) {
    // The width is read before the first resize here, since a bar already shrunk would count as
    // full.
    if (!isLoaded && imgCurrentValueReal) {
        maxWidth = RectOf(*imgCurrentValueReal).Size().x;
        isLoaded = true;
    }
    if (useSetWidth)
        RectOf(img).SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, maxWidth * fillAmount);
    else
        img.SetFillAmount(fillAmount);
}

float BaseProgressBar::Fraction(Engine::Image& img) {
    if (!useSetWidth) return img.FillAmount();
    return maxWidth > 0.0f ? RectOf(img).Size().x / maxWidth : 0.0f;
}

void BaseProgressBar::ForceFillBar(float pct) {
    if (isUseLerp && imgCurrentValueLerp) FillBar(*imgCurrentValueLerp, pct);
    if (imgCurrentValueReal) FillBar(*imgCurrentValueReal, pct);
}

void BaseProgressBar::FillBar(float startPct, float endPct) {
    ForceFillBar(startPct);
    StartFillBar(endPct);
}

void BaseProgressBar::StartFillBar(float pct) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (isUseLerp && imgCurrentValueLerp) {
        // A replaced catch-up never reaches LerpCompleted, so its callback waits for the one that
        // finishes.
        StopAllRoutines();
        StartRoutine(ChangingBar(pct));
    }
    if (imgCurrentValueReal) FillBar(*imgCurrentValueReal, pct);
}

Engine::Routine BaseProgressBar::ChangingBar(float pct) {
    isCompleted = false;
    co_await Engine::FixedStep{};
    Engine::Image* bar = imgCurrentValueLerp.Get();
    if (!bar) co_return;
    const float from = Fraction(*bar);
    distance = std::abs(pct - from);
    const float speed = updateSecondSpeedRange.GetRatioValue(distance);
    // A target equal to the start gives distance 0 and skips the loop, so the division below never
    // meets a zero.
    float elapsed = 0.0f;
    // A range without a positive speed would never arrive: such a bar jumps to its target.
    while (speed > 0.0f && elapsed < distance) {
        // From 0.2 to 0.7 at speed 0.5 takes about one second; the fill after the loop sets the
        // exact target.
        elapsed += speed * Engine::Time::FixedDeltaTime();
        FillBar(*bar, Engine::Mathf::Lerp(from, pct, elapsed / distance));
        co_await Engine::FixedStep{};
        bar = imgCurrentValueLerp.Get();
        if (!bar) co_return;
    }
    FillBar(*bar, pct);
    LerpCompleted();
}

void BaseProgressBar::LerpCompleted() {
    isCompleted = true;
    if (onCompleted) {
        // Emptied before the call, so the callback can register a successor that survives.
        const auto callback = std::move(onCompleted);
        onCompleted = {};
        callback();
    }
}

}  // namespace Vexor::Lib::UI
