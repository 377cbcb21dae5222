/*
 * Runs the play state of an emitter without simulating particles. Play, Stop and Clear apply a
 * per-system step to one system or its whole tree; Update then advances the cycle or counts down
 * the fade until the system is stopped and idles. Repeated stops of an unchanged tree are skipped
 * by comparing a shared epoch and the hierarchy version.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
template <typename F>
void ForEach(ParticleSystem& self, bool withChildren, F f) {
    if (!withChildren) return f(self);
    self.GetGameObject().ForEachComponentInChildren<ParticleSystem>(true, f);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    const bool clears = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    // A clearing stop leaves nothing for either kind; one that does not clear, only for its own kind.
    if (withChildren && quietEpoch == stopEpoch && quietShape == GameObject::HierarchyVersion() && (quietCleared || !clears))
        return;
    ForEach(*this, withChildren, [&](ParticleSystem& ps) { ps.StopSelf(behavior); });
    if (!withChildren) return;
    // Read after the walk, since systems that become stopped during it move the epoch on.
    quietEpoch = stopEpoch;
    quietShape = GameObject::HierarchyVersion();
    quietCleared = clears;
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& ps) { ps.ClearSelf(); });
}

void ParticleSystem::SetFirstBurstCount(int count) {
    if (bursts.empty()) bursts.push_back({});
    bursts.front().count = count;
}

void ParticleSystem::Awake() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::Update() {
    if (state == State::Stopped) {
        SetUpdateIdle(true);
        return;
    }
    const float step = Time::DeltaTime() * simulationSpeed;  // s
    if (state != State::Playing) {
        fadeLeft -= step;
        if (fadeLeft <= 0.0f) SetStopped();
        return;
    }
    playbackTime += step;
    if (playbackTime < duration) return;
    // Subtracting keeps the overshoot: at duration 5, a time of 5.2 becomes 0.2. A looping system
    // of duration 0 ends like a one-shot, as subtracting 0 would never finish.
    if (loop && duration > 0.0f) {
        while (playbackTime >= duration) playbackTime -= duration;
        return;
    }
    playbackTime = duration;
    if (startLifetime > 0.0f)
        state = State::Finishing;
    else
        SetStopped();
    fadeLeft = startLifetime;
}

void ParticleSystem::PlaySelf() {
    if (IsPlaying()) return;  // a one-shot whose last particles live on is still playing
    playbackTime = 0.0f;
    ++playCount;
    state = State::Playing;
    ++stopEpoch;
    // Undoes the idling set by SetStopped, without which Update would not advance the new cycle.
    SetUpdateIdle(false);
    if (Component* watcher = wakeOnPlay.Get()) watcher->WakeUpdate();
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (state == State::Playing) {
        state = State::Stopping;
        fadeLeft = startLifetime;
    } else if (state == State::Finishing) {
        // The fade already running is kept, so stopping a finishing system does not lengthen it.
        state = State::Stopping;
    }
    // The state has left Playing by now, so ClearSelf does not return early. With a lifetime of 0
    // the system stops at once.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || fadeLeft <= 0.0f) ClearSelf();
}

void ParticleSystem::ClearSelf() {
    if (state == State::Playing) return;  // a playing system keeps playing; only its particles go
    SetStopped();
    playbackTime = 0.0f;
}

void ParticleSystem::SetStopped() {
    state = State::Stopped;
    ++stopEpoch;
    SetUpdateIdle(true);  // nothing runs until the next Play
}

}  // namespace Engine
