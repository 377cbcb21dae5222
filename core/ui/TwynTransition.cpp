/*
 * Applies the options common to all steps to a tween that the derived step has already made, and
 * records when it finishes.
 */
#include "core/ui/TwynTransition.h"

#include <utility>

namespace Vexor::Lib::UI {

void TwynTransition::DoTransition(std::function<void()> onCompleted, bool restart) {
    isCompleted = false;
    if (restart) ResetState();
    CreateTween(std::move(onCompleted));
}

void TwynTransition::CreateTween(std::function<void()> onCompleted) {
    if (!tween.IsActive()) return;  // no tween was made: the step never reports completion
    tween.SetSpeedBased(isSpeedBase).SetUpdate(ignoreTimeScale).SetDelay(delay);
    tween.OnComplete([self = Engine::Ref<TwynTransition>(this), onCompleted = std::move(onCompleted)] {
        TwynTransition* step = self.Get();
        if (!step) return;
        // Set before the callback, because a group's callback reads this flag through IsCompleted.
        step->isCompleted = true;
        if (onCompleted) onCompleted();
    });
    // 0 and 1 both leave a single run; 3 is passed on as 3, and -5 becomes -1.
    if (loopNumber != 0 && loopNumber != 1) tween.SetLoops(loopNumber < 0 ? -1 : loopNumber, loopType);
    if (ease == Engine::Ease::Custom)
        tween.SetEase(curve);
    else
        tween.SetEase(ease);
}

void TwynTransition::Stop(bool onComplete) {
    if (tween.IsActive()) tween.Kill(onComplete);
    // An endless tween has no last run to complete, so the end value is written directly after the
    // kill.
    if (onComplete && loopNumber < 0) ToEndState();
}

}  // namespace Vexor::Lib::UI
