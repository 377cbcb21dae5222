/*
 * Turns real frame lengths into scaled time and a count of fixed steps, all held in one shared
 * state. The setters clamp the settings that BeginFrame reads. The loop calls BeginFrame, then
 * BeginFixedStep once per returned step, then EndFixedSteps; without that last call DeltaTime
 * would go on reporting the step length.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {
namespace {
detail::TimeState& state = detail::timeState;
}  // namespace

void Time::SetTimeScale(float scale) { state.timeScale = std::max(0.0f, scale); }
void Time::SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = std::max(0.0001f, seconds); }
void Time::SetMaxFixedStepsPerFrame(int steps) { state.maxFixedSteps = std::max(1, steps); }
void Time::SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = std::max(0.001f, seconds); }

int Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    state.realtime += realSeconds;
    const double clamped = std::min(realSeconds, static_cast<double>(state.maximumDeltaTime));
    ++state.frameCount;
    state.unscaledDeltaTime = static_cast<float>(clamped);
    state.deltaTime = static_cast<float>(clamped * state.timeScale);
    state.unscaledTime += clamped;
    state.time += state.deltaTime;
    state.fixedAccumulator += state.deltaTime;
    int steps = 0;
    // A small tolerance keeps 50 steps of 0.02 s from rounding one step short.
    while (state.fixedAccumulator + 1e-9 >= state.fixedDeltaTime && steps < state.maxFixedSteps) {
        state.fixedAccumulator -= state.fixedDeltaTime;
        ++steps;
    }
    // When the cap is reached, at most one step of backlog is kept: with the defaults, a 0.3333 s
    // frame runs 8 steps, leaves about 0.173 s and keeps 0.02 s.
    if (steps == state.maxFixedSteps) state.fixedAccumulator = std::min(state.fixedAccumulator, static_cast<double>(state.fixedDeltaTime));
    return steps;
}

void Time::BeginFixedStep() {
    state.inFixedStep = true;
    state.fixedTime += state.fixedDeltaTime;
}

void Time::EndFixedSteps() { state.inFixedStep = false; }
void Time::MarkLevelLoaded() { state.levelLoadTime = state.time; }
void Time::Reset() { state = detail::TimeState{}; }

}  // namespace Engine
