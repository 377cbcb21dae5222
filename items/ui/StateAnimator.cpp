/*
 * Runs one named state at a time: Play queues that state's events by time and CallDue calls them
 * as Update adds up frame time.
 */
#include "items/ui/StateAnimator.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

void StateAnimator::Play(const std::string& state) {
    current = state;
    ++plays;
    elapsed = 0.0f;
    pending.clear();
    for (const Event& event : events)
        if (event.state == state) pending.push_back(&event);
    std::stable_sort(pending.begin(), pending.end(), [](const Event* a, const Event* b) { return a->time < b->time; });
    nextEvent = 0;
    CallDue();
}

void StateAnimator::Update() {
    if (nextEvent >= pending.size()) return;
    elapsed += Engine::Time::DeltaTime();
    CallDue();
}

void StateAnimator::CallDue() {
    // Play raises this count even for the same state, which comparing names would miss.
    const int playing = plays;
    while (nextEvent < pending.size() && pending[nextEvent]->time <= elapsed) {
        // Advancing before the call leaves a restarted queue's index untouched.
        const std::function<void()> call = pending[nextEvent++]->call;
        if (call) call();
        if (plays != playing) return;  // the event played a state again
    }
}

}  // namespace Vexor::Drivora2
