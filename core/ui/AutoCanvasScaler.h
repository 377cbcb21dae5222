#pragma once
// Chooses the canvas's width-or-height scaling from the screen's aspect ratio.
#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"

namespace Vexor::Lib::UI {

/// On a canvas: every `updateRate` seconds, sets the scaler's match to `curve` at the aspect ratio.
class AutoCanvasScaler : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    /// Seconds between checks; 0 or less checks once.
    float updateRate = 1.0f;
    /// Aspect ratio (width / height) to match value: 0 scales by width, 1 by height.
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(1.33f, 0.0f, 2.0f, 1.0f);

    /// Applies the curve when the aspect ratio changed since the last time.
    void CalculatorScale();
    float CurrentAspect() const { return currentAspect; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Watch();

    float currentAspect = 0.0f;
};

}  // namespace Vexor::Lib::UI
