/*
 * Keeps delayed and repeating calls in one process-wide list and runs those whose game time has
 * come. Scheduling appends an entry, cancelling only marks it, and the run pass skips marked
 * entries and erases them at its end. Actions may therefore schedule or cancel calls while the
 * pass is walking the list.
 */
#include "engine/time/Invoker.h"

#include <algorithm>
#include <vector>

#include "engine/time/Time.h"

namespace Engine {
namespace {

struct PendingCall {
    OwnerId owner;
    std::string name;
    std::function<void()> action;
    double due;        // game time (s)
    float repeatRate;  // s; 0 or less: once
    bool cancelled = false;
};

std::vector<PendingCall>& Calls() {
    static std::vector<PendingCall> calls;
    return calls;
}

}  // namespace

void Invoker::Invoke(OwnerId owner, std::string name, std::function<void()> action, float delay) {
    InvokeRepeating(owner, std::move(name), std::move(action), delay, 0.0f);
}

void Invoker::InvokeRepeating(OwnerId owner, std::string name, std::function<void()> action, float delay, float repeatRate) {
    if (!action) return;
    // A negative delay counts as 0, so the call falls due at the next pass.
    Calls().push_back({owner, std::move(name), std::move(action), Time::TimeSinceStart() + std::max(0.0f, delay), repeatRate});
}

void Invoker::Cancel(OwnerId owner, std::string_view name) {
    // Entries are marked, not erased, since erasing would shift the indices of a pass in progress.
    for (PendingCall& c : Calls())
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void Invoker::CancelAll(OwnerId owner) {
    for (PendingCall& c : Calls())
        if (c.owner == owner) c.cancelled = true;
}

bool Invoker::IsInvoking(OwnerId owner, std::string_view name) {
    return std::any_of(Calls().begin(), Calls().end(),
                       [&](const PendingCall& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

bool Invoker::IsInvoking(OwnerId owner) {
    return std::any_of(Calls().begin(), Calls().end(), [&](const PendingCall& c) { return !c.cancelled && c.owner == owner; });
}

void Invoker::RunDue() {
    auto& calls = Calls();
    const double now = Time::TimeSinceStart();
    // Calls added while running wait for the next frame; the vector may grow, so index it.
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count && i < calls.size(); ++i) {
        if (calls[i].cancelled || calls[i].due > now) continue;
        if (calls[i].repeatRate > 0.0f) {
            // Advances from the planned time, not from now, so lateness does not add up. Each pass
            // runs an entry at most once: due at 1.0 with a rate of 0.5 and now at 2.2, it runs,
            // moves to 1.5 and runs again next pass.
            calls[i].due += calls[i].repeatRate;
            std::function<void()> action = calls[i].action;  // the call may cancel itself
            action();
        } else {
            // Marked before it runs, so the action sees its own call as no longer pending and can
            // schedule the same name anew. It is moved to a local because growth of the list would
            // relocate the entry while it executes.
            calls[i].cancelled = true;
            std::function<void()> action = std::move(calls[i].action);
            action();
        }
    }
    std::erase_if(calls, [](const PendingCall& c) { return c.cancelled; });
}

void Invoker::Reset() { Calls().clear(); }

}  // namespace Engine
