#include "engine/render/ParticleSystem.h"

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
template <typename F>
void ForEach(ParticleSystem& self, bool withChildren, F f) {
    if (!withChildren) return f(self);
    for (ParticleSystem* ps : self.GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(*this, withChildren, [&](ParticleSystem& ps) { ps.StopSelf(behavior); });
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
    if (state == State::Stopped) return;
    const float step = Time::DeltaTime() * simulationSpeed;  // s
    if (state != State::Playing) {
        fadeLeft -= step;
        if (fadeLeft <= 0.0f) state = State::Stopped;
        return;
    }
    playbackTime += step;
    if (playbackTime < duration) return;
    if (loop && duration > 0.0f) {
        while (playbackTime >= duration) playbackTime -= duration;
        return;
    }
    playbackTime = duration;
    state = startLifetime > 0.0f ? State::Finishing : State::Stopped;
    fadeLeft = startLifetime;
}

void ParticleSystem::PlaySelf() {
    if (IsPlaying()) return;  // a one-shot whose last particles live on is still playing
    playbackTime = 0.0f;
    ++playCount;
    state = State::Playing;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (state == State::Playing) {
        state = State::Stopping;
        fadeLeft = startLifetime;
    } else if (state == State::Finishing) {
        state = State::Stopping;
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || fadeLeft <= 0.0f) ClearSelf();
}

void ParticleSystem::ClearSelf() {
    if (state == State::Playing) return;  // a playing system keeps playing; only its particles go
    state = State::Stopped;
    playbackTime = 0.0f;
}

}  // namespace Engine
