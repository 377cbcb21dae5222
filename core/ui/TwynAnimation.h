#pragma once
// Transition groups: the steps placed on one object, played together.
#include <functional>
#include <vector>

#include "core/ui/TwynTransition.h"

namespace Vexor::Lib::UI {

/// What a group does by itself.
enum class TwynLoadType { AutoInit = 0, ManualInit = 1, AutoPlay = 2, AutoResetState = 3 };

/// Plays its steps together and calls back once all of them have finished; a group holding an
/// endless step never calls back.
class TwynAnimation : public Engine::Component {
public:
    std::vector<Engine::Ref<TwynTransition>> transitions;
    TwynLoadType loadType = TwynLoadType::AutoInit;

    const std::vector<Engine::Ref<TwynTransition>>& Transitions() const { return transitions; }

    /// Play(none, true).
    void Play() { Play({}, true); }
    /// Plays every step (restarting each from its start state when `restart`); `onCompleted`
    /// runs once all have finished, at once for a group without steps.
    void Play(std::function<void()> onCompleted, bool restart);
    /// Stops every step, completing the finite ones when `onComplete`.
    void Stop(bool onComplete);
    /// Kills every step's tween without completing it and puts each into its start state.
    void ResetState();
    /// Does nothing.
    void Initialize() {}
    /// Fills `transitions` with every step on the object and its children, inactive ones included.
    void LoadTransitions();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckCompleted();

    std::function<void()> onCompleted;
};

}  // namespace Vexor::Lib::UI
