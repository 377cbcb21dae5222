/*
 * Moves a playhead through an asset, opening and closing clips and calling named operations on
 * receivers. Update and Play go through Advance, which brings the clips to the new time first and
 * then fires the markers that are due. Stop closes clips through the same EvaluateClips. Since
 * callbacks may call back into the timeline, the run counter tells a pass that it has been
 * overtaken, and data is copied before calls.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {

void SignalReceiver::Register(std::string name, Component& owner, std::function<void()> operation) {
    entries.push_back({std::move(name), Ref<Component>(owner), std::move(operation)});
}

bool SignalReceiver::Call(std::string_view name) {
    // Entries of destroyed owners go first, so their operations are neither copied below nor
    // counted as receivers.
    std::erase_if(entries, [](const Entry& e) { return e.owner.IsNone(); });
    // Copy first: an operation may register or destroy.
    std::vector<std::function<void()>> calls;
    for (const Entry& e : entries)
        if (e.name == name) calls.push_back(e.operation);
    if (calls.empty()) {
        Log::Warning("Signal '{0}' has no receiver on {1}", name, Name());
        return false;
    }
    for (auto& call : calls) call();
    return true;
}

// An authored length wins; otherwise the latest end counts. A marker at 4 and a clip from 1
// lasting 2 give 4.
double Timeline::Duration() const {
    if (asset.duration > 0.0) return asset.duration;
    double end = 0.0;
    for (const SignalMarker& m : asset.signals) end = std::max(end, m.time);
    for (const ControlClip& c : asset.clips) end = std::max(end, c.start + c.duration);
    return end;
}

void Timeline::Play() {
    if (state == PlayState::Paused) {
        Resume();
        return;
    }
    if (state == PlayState::Playing) Stop();
    state = PlayState::Playing;
    time = 0.0;
    ++run;
    // Starting from -1 lets the half-open range (from, to] include markers at exactly 0.
    Advance(-1.0, 0.0);
}

void Timeline::Stop() {
    ++run;
    const bool wasRunning = state != PlayState::Stopped;
    // The state changes before the clips close, so a Stop made from OnControlTimeStop finds
    // nothing running and does not close them again.
    state = PlayState::Stopped;
    if (wasRunning) EvaluateClips(time, true);
    time = 0.0;
}

void Timeline::Pause() {
    if (state == PlayState::Playing) state = PlayState::Paused;
}

void Timeline::Resume() {
    if (state == PlayState::Paused) state = PlayState::Playing;
}

void Timeline::SetTime(double seconds) {
    time = std::clamp(seconds, 0.0, Duration());
    // Only clips follow a jump; markers are left to Advance. While stopped, just the playhead
    // moves, and the next Play sets it back to 0.
    if (state != PlayState::Stopped) EvaluateClips(time, false);
}

void Timeline::Update() {
    if (state != PlayState::Playing) return;
    const double from = time;
    const double end = Duration();
    const double to = std::min(end, time + Engine::Time::DeltaTime());
    // Stored before Advance so that callbacks read the new playhead.
    time = to;
    const unsigned thisRun = run;
    Advance(from, to);
    // If a callback has stopped or restarted the timeline, run differs and the new play must not
    // be stopped here.
    if (run == thisRun && state == PlayState::Playing && to >= end) Stop();
}

void Timeline::OnDestroy() {
    if (state != PlayState::Stopped) Stop();
}

void Timeline::Advance(double from, double to) {
    const unsigned thisRun = run;
    EvaluateClips(to, false);
    if (run != thisRun) return;
    // Markers in time order; each call may stop or restart the timeline.
    std::vector<const SignalMarker*> due;
    for (const SignalMarker& m : asset.signals)
        if (m.time > from && m.time <= to) due.push_back(&m);
    // The stable sort keeps markers with equal times in their authored order.
    std::stable_sort(due.begin(), due.end(), [](const SignalMarker* a, const SignalMarker* b) { return a->time < b->time; });
    std::vector<SignalMarker> fire;
    for (const SignalMarker* m : due) fire.push_back(*m);  // the asset may change under the calls
    for (const SignalMarker& m : fire) {
        if (run != thisRun) return;
        GameObject* target = m.target.Get();
        SignalReceiver* receiver = target ? target->GetComponent<SignalReceiver>() : nullptr;
        if (!receiver) {
            Log::Warning("Timeline {0}: signal '{1}' has no receiver", Name(), m.operation);
            continue;
        }
        receiver->Call(m.operation);
    }
}

std::vector<ITimeControl*> Timeline::Controls(const ControlClip& clip) const {
    std::vector<ITimeControl*> out;
    if (GameObject* target = clip.target.Get())
        for (Component* c : target->AllComponents())
            if (auto* control = dynamic_cast<ITimeControl*>(c)) out.push_back(control);
    return out;
}

void Timeline::EvaluateClips(double at, bool closeAll) {
    // Clips added to the asset since the last pass start out inactive.
    clipActive.resize(asset.clips.size(), false);
    const unsigned thisRun = run;
    for (std::size_t i = 0; i < asset.clips.size() && i < clipActive.size(); ++i) {
        // Copied because the control calls below may change the asset's clip list.
        const ControlClip clip = asset.clips[i];
        const double end = clip.start + clip.duration;
        // A clip holds [start, end); the timeline's last instant still counts as inside its final clips.
        const bool inside = !closeAll && at >= clip.start && (at < end || (at >= Duration() && at <= end));
        if (inside) {
            const bool entering = !clipActive[i];
            // Marked before the calls, so a nested evaluation does not enter the clip twice.
            clipActive[i] = true;
            for (ITimeControl* control : Controls(clip)) {
                if (entering) control->OnControlTimeStart();
                control->SetTime(std::clamp(at - clip.start, 0.0, clip.duration));
            }
        } else if (clipActive[i]) {
            clipActive[i] = false;
            for (ITimeControl* control : Controls(clip)) {
                // Running past the end first sets the full local time, so a frame that oversteps
                // still lands on the clip's last moment. Jumping back before the start, or
                // stopping, skips this.
                if (!closeAll && at >= end) control->SetTime(clip.duration);
                control->OnControlTimeStop();
            }
        }
        // When closing, the loop carries on even if a callback changed run, so that the remaining
        // clips get closed too.
        if (!closeAll && run != thisRun) return;
    }
}

}  // namespace Engine
