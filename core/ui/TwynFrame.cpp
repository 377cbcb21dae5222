/*
 * Drives a frame's four animation groups and the activation of its object. Each handler first
 * resets the groups of the opposite state, which stops their tweens before the new group starts on
 * what may be the same targets. PlayOrRun then hands the callback to the group or, with no group
 * or an instant change, runs it directly.
 */
#include "core/ui/TwynFrame.h"

#include <utility>

namespace Vexor::Lib::UI {

namespace {
void ResetGroups(const Engine::Ref<TwynAnimation>& a, const Engine::Ref<TwynAnimation>& b) {
    if (TwynAnimation* g = a.Get()) g->ResetState();
    if (TwynAnimation* g = b.Get()) g->ResetState();
}
}  // namespace

void TwynFrame::PlayOrRun(TwynAnimation* group, FrameCallback onCompleted, bool instant) {
    if (group && !instant)
        group->Play(std::move(onCompleted), true);
    else
        Run(onCompleted);
}

void TwynFrame::OnShow(FrameCallback onCompleted, bool instant) {
    ResetGroups(hideAnimation, pauseAnimation);
    GetGameObject().SetActive(true);
    PlayOrRun(showAnimation.Get(), std::move(onCompleted), instant);
}

void TwynFrame::OnHide(FrameCallback onCompleted, bool instant) {
    ResetGroups(showAnimation, resumeAnimation);
    const Engine::Ref<TwynFrame> self(this);
    PlayOrRun(
        hideAnimation.Get(),
        [self, onCompleted = std::move(onCompleted)] {
            // Switched off inside the callback, so the object stays active until the hide group
            // has finished.
            if (TwynFrame* frame = self.Get()) frame->GetGameObject().SetActive(false);
            Run(onCompleted);
        },
        instant);
}

void TwynFrame::OnPause(FrameCallback onCompleted, bool instant) {
    ResetGroups(showAnimation, resumeAnimation);
    PlayOrRun(pauseAnimation.Get(), std::move(onCompleted), instant);
}

void TwynFrame::OnResume(FrameCallback onCompleted, bool instant) {
    ResetGroups(hideAnimation, pauseAnimation);
    PlayOrRun(resumeAnimation.Get(), std::move(onCompleted), instant);
}

}  // namespace Vexor::Lib::UI
