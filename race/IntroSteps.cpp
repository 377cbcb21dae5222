/*
 * Holds a step's completion action until a frame after the one it began in, unless it is forced
 * earlier, and clears the registered instance when that instance is destroyed.
 */
#include "race/IntroSteps.h"

#include "engine/objects/Objects.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

namespace {

template <typename T>
void Forget(Engine::Ref<T>& ins, const T& self) {
    if (ins.Id() == self.Id()) ins.Reset();
}

}  // namespace

void IntroduceBoss::ShowWinLoseBossDialog(Vexor::Drivora::EndGameResult, std::function<void()> then) {
    if (onEntry) onEntry("IntroduceBoss.ShowWinLoseBossDialog");
    if (then) then();
}

void IntroStep::Begin(const std::string& entry, std::function<void()> onComplete) {
    if (onEntry) onEntry(entry);
    pending = onComplete ? std::move(onComplete) : [] {};
    pendingFrame = Engine::Time::FrameCount();
}

void IntroStep::ForceComplete() {
    auto done = std::move(pending);
    // Cleared before the call, so an action that begins this step again keeps its new pending
    // action.
    pending = nullptr;
    if (done) done();
}

void IntroStep::Update() {
    if (pending && Engine::Time::FrameCount() > pendingFrame) ForceComplete();
}

IntroduceBoss& IntroduceBoss::Ins() { return FindOrMakeStep(ins, "IntroduceBoss"); }
void IntroduceBoss::OnDestroy() { Forget(ins, *this); }

}  // namespace Vexor::Drivora2
