#pragma once
// An animated spacing of a row or column layout, played while the component is enabled.
#include "engine/objects/Objects.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"

namespace Vexor::Drivora2 {

/// Tweens the layout's spacing from `from` to `to` over `duration` seconds with `curve`.
class SpaceLayoutAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.5f;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// Restarts the tween.
    void Play();
    void Stop();

    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }

private:
    Engine::Tween curTween;
};

}  // namespace Vexor::Drivora2
