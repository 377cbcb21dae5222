/*
 * Runs named states on a clock and keeps the parameters that choose between them. Update enters
 * the first added state when none is current, then looks for a transition; only when none is taken
 * does it advance stateTime, the seconds spent in the layer 0 state. Reaching the state's length
 * raises its end events once and then tries the transitions again, now including those that wait
 * for the end. Other layers only record what was last played.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

bool Animator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers.find(name);
    if (it != triggers.end()) triggers.erase(it);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const bool was = IsTriggerSet(name);
    ResetTrigger(name);
    return was;
}

float Animator::GetLayerWeight(int layer) const {
    auto it = layerWeights.find(layer);
    if (it != layerWeights.end()) return it->second;
    // Until a weight is set, layer 0 counts fully and the others not at all.
    return layer == 0 ? 1.0f : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) { layerWeights[layer] = Mathf::Clamp01(weight); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer == 0 && FindState(state)) {
        Enter(std::string(state), normalizedTime);
        return;
    }
    played[layer] = {std::string(state), normalizedTime};
}

void Animator::AddState(State state) {
    // A negative, infinite or NaN length becomes 0, so the state ends the first time its clock is
    // advanced.
    state.length = std::max(0.0f, std::isfinite(state.length) ? state.length : 0.0f);
    states.push_back(std::move(state));
}

void Animator::AddTransition(Transition transition) { transitions.push_back(std::move(transition)); }

const std::string& Animator::CurrentState() const {
    static const std::string none;
    const PlayedState* now = LastPlayed(0);
    // An unregistered name played on layer 0 counts as no state, so the next Update replaces it
    // with the first added one.
    return now && FindState(now->state) ? now->state : none;
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    const State* s = FindState(state);
    normalizedTime = Mathf::Clamp01(normalizedTime);
    played[0] = {state, normalizedTime};
    // Starting a 2 s state at 0.25 sets the clock to 0.5 s. Clearing stateEnded below lets the end
    // events fire again, even when the same state is re-entered.
    stateTime = s ? s->length * normalizedTime : 0.0f;
    stateEnded = false;
}

// Takes the first transition that applies, in the order they were added. An empty from matches any
// state. A parameter outranks a trigger, and a transition with neither needs a from and waits for
// the end. Unknown targets are skipped before their trigger is consumed, so it stays set.
bool Animator::TakeTransition(bool atEnd) {
    const std::string current = CurrentState();
    for (const Transition& t : transitions) {
        if (!t.from.empty() && t.from != current) continue;
        if (!FindState(t.to)) continue;
        bool go = false;
        if (!t.parameter.empty())
            go = GetBool(t.parameter) == t.value;
        else if (!t.trigger.empty())
            go = ConsumeTrigger(t.trigger);
        else
            go = atEnd && !t.from.empty();
        if (!go || (t.to == current && !atEnd && t.trigger.empty())) continue;  // a held bool does not restart its own target
        Enter(t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::RaiseEndEvents(const State& state) {
    if (state.endEvents.empty()) return;
    const std::vector<AnimationEventReceiver*> receivers = GetGameObject().GetComponents<AnimationEventReceiver>();
    for (const std::string& name : state.endEvents)
        for (AnimationEventReceiver* r : receivers) r->OnAnimationEvent(name);
}

void Animator::Update() {
    if (states.empty()) return;
    if (CurrentState().empty()) Enter(states.front().name, 0.0f);
    if (TakeTransition(false)) return;
    const State* s = FindState(CurrentState());
    // An ended state holds here, its clock stopped, until a transition or Play enters a state.
    if (!s || stateEnded) return;
    stateTime += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    played[0].normalizedTime = s->length > 0.0f ? Mathf::Clamp01(stateTime / s->length) : 1.0f;
    if (stateTime < s->length) return;
    stateEnded = true;
    const State ended = *s;  // a receiver may add states
    RaiseEndEvents(ended);
    // A receiver may have called Play. End transitions are tried only if the same state is still
    // current and was not re-entered, which would have cleared stateEnded.
    if (CurrentState() == ended.name && stateEnded) TakeTransition(true);
}

const Animator::PlayedState* Animator::LastPlayed(int layer) const {
    auto it = played.find(layer);
    return it == played.end() ? nullptr : &it->second;
}

}  // namespace Engine
