#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {
namespace {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int maxFixedSteps = 8;
    float maximumDeltaTime = 0.3333333f;
    bool inFixedStep = false;
};
TimeState state;
}  // namespace

float Time::DeltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
float Time::UnscaledDeltaTime() { return state.unscaledDeltaTime; }
double Time::TimeSinceStart() { return state.inFixedStep ? state.fixedTime : state.time; }
double Time::UnscaledTime() { return state.unscaledTime; }
double Time::RealtimeSinceStartup() { return state.realtime; }
double Time::TimeSinceLevelLoad() { return state.time - state.levelLoadTime; }
double Time::FixedTime() { return state.fixedTime; }
std::int64_t Time::FrameCount() { return state.frameCount; }
float Time::TimeScale() { return state.timeScale; }
void Time::SetTimeScale(float scale) { state.timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = std::max(0.0001f, seconds); }
int Time::MaxFixedStepsPerFrame() { return state.maxFixedSteps; }
void Time::SetMaxFixedStepsPerFrame(int steps) { state.maxFixedSteps = std::max(1, steps); }
float Time::MaximumDeltaTime() { return state.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = std::max(0.001f, seconds); }
bool Time::InFixedStep() { return state.inFixedStep; }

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
    if (steps == state.maxFixedSteps) state.fixedAccumulator = std::min(state.fixedAccumulator, static_cast<double>(state.fixedDeltaTime));
    return steps;
}

void Time::BeginFixedStep() {
    state.inFixedStep = true;
    state.fixedTime += state.fixedDeltaTime;
}

void Time::EndFixedSteps() { state.inFixedStep = false; }
void Time::MarkLevelLoaded() { state.levelLoadTime = state.time; }
void Time::Reset() { state = TimeState{}; }

}  // namespace Engine
