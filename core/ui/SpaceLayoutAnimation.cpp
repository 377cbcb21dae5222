/*
 * Tweens a float and copies it into the layout's spacing on each update, starting again from
 * `from` whenever the component is enabled.
 */
#include "core/ui/SpaceLayoutAnimation.h"

#include <memory>

#include "engine/tween/Tweens.h"

namespace Vexor::Drivora2 {

void SpaceLayoutAnimation::Play() {
    Stop();
    // Shared by the callbacks, which outlive this call.
    auto value = std::make_shared<float>(from);
    curTween = Engine::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, to, duration)
                   .SetEase(curve)
                   .SetLink(*this)
                   .OnUpdate([value, layout = layoutGroup] {
                       // Looked up each time because the layout may be gone.
                       if (Engine::HorizontalOrVerticalLayoutGroup* group = layout.Get()) group->SetSpacing(*value);
                   });
}

void SpaceLayoutAnimation::Stop() {
    curTween.Kill(false);
    curTween = {};
}

}  // namespace Vexor::Drivora2
