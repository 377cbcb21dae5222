/*
 * Polls the screen's shape in a routine that lives from enable to disable, and passes it through
 * the curve to the scaler's match value.
 */
#include "core/ui/AutoCanvasScaler.h"

#include "engine/input/Screen.h"

namespace Vexor::Lib::UI {

void AutoCanvasScaler::Awake() {
    if (!canvasScaler) canvasScaler = Engine::Ref<Engine::CanvasScaler>(GetComponent<Engine::CanvasScaler>());
    if (Engine::CanvasScaler* scaler = canvasScaler.Get()) scaler->SetScreenMatchMode(Engine::ScreenMatchMode::MatchWidthOrHeight);
}

void AutoCanvasScaler::OnEnable() { StartRoutine(Watch()); }

void AutoCanvasScaler::OnDisable() { StopAllRoutines(); }

Engine::Routine AutoCanvasScaler::Watch() {
    do {
        CalculatorScale();
        if (updateRate > 0.0f) co_await Engine::WaitSeconds(updateRate);
    } while (updateRate > 0.0f);
}

void AutoCanvasScaler::CalculatorScale() {
    Engine::CanvasScaler* scaler = canvasScaler.Get();
    // The screen stands for the main camera's view: the UI is drawn over the whole of it.
    if (!scaler || Engine::Screen::Height() <= 0) return;
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    // Equal screen sizes divide to the same float, so exact comparison is enough to skip redundant
    // writes.
    if (aspect == currentAspect) return;
    currentAspect = aspect;
    // With the default curve, 1920 by 1080 gives an aspect of 1.78 and a match of about 0.67.
    scaler->SetMatchWidthOrHeight(curve.Evaluate(aspect));
}

}  // namespace Vexor::Lib::UI
