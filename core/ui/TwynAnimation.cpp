/*
 * Runs a list of steps side by side and reports one common finish. Play stops the previous run,
 * stores the callback and starts each step with a small completion function; those lead to
 * CheckCompleted, which calls back once no step is left unfinished. The loops that start, stop or
 * reset steps walk a copy of the list, and loadType decides whether waking, enabling or disabling
 * the object triggers anything.
 */
#include "core/ui/TwynAnimation.h"

#include <algorithm>
#include <utility>

namespace Vexor::Lib::UI {

void TwynAnimation::Play(std::function<void()> callback, bool restart) {
    // Kills the old tweens first, since a step keeps just one handle and would lose hold of a
    // tween still running.
    Stop(false);
    if (transitions.empty()) {
        if (callback) callback();
        return;
    }
    onCompleted = std::move(callback);
    const Engine::Ref<TwynAnimation> self(this);
    // Copied: a step's tween may be made (and finish) while the array is walked.
    const auto steps = transitions;
    for (const auto& step : steps)
        if (TwynTransition* s = step.Get())
            s->DoTransition(
                [self] {
                    if (TwynAnimation* group = self.Get()) group->CheckCompleted();
                },
                restart);
}

void TwynAnimation::CheckCompleted() {
    // An empty entry counts as finished, so it cannot hold the group back.
    const bool all = std::all_of(transitions.begin(), transitions.end(),
                                 [](const Engine::Ref<TwynTransition>& s) { return s.IsNone() || s->IsCompleted(); });
    if (all && onCompleted) {
        const auto callback = onCompleted;  // the callback may start a new play
        callback();
    }
}

void TwynAnimation::Stop(bool onComplete) {
    const auto steps = transitions;
    for (const auto& step : steps)
        if (TwynTransition* s = step.Get()) s->Stop(onComplete);
}

void TwynAnimation::ResetState() {
    const auto steps = transitions;
    for (const auto& step : steps)
        if (TwynTransition* s = step.Get()) {
            // Killed first, or a running tween would write over the start value on its next
            // update.
            s->Stop(false);
            s->ResetState();
        }
}

void TwynAnimation::LoadTransitions() {
    transitions.clear();
    for (TwynTransition* s : GetGameObject().GetComponentsInChildren<TwynTransition>(true)) transitions.emplace_back(s);
}

void TwynAnimation::Awake() {
    if (loadType == TwynLoadType::AutoResetState) ResetState();
}

void TwynAnimation::OnEnable() {
    if (loadType == TwynLoadType::AutoPlay) Play({}, true);
}

void TwynAnimation::OnDisable() {
    if (loadType == TwynLoadType::AutoPlay) Stop(false);
}

}  // namespace Vexor::Lib::UI
