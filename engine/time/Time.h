#pragma once
// Frame time as seen by game code. Advanced once per frame by the loop.
#include <cstdint>

namespace Engine {

namespace detail {
/// What Time reports; its reads are inline because game code asks for them many times a frame.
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
inline TimeState timeState;
}  // namespace detail

/// Time values of the current frame. All durations are in seconds.
class Time {
public:
    /// Scaled duration of the last frame (s); inside a fixed step, the fixed step.
    static float DeltaTime() { return detail::timeState.inFixedStep ? detail::timeState.fixedDeltaTime : detail::timeState.deltaTime; }
    /// Unscaled duration of the last frame (s).
    static float UnscaledDeltaTime() { return detail::timeState.unscaledDeltaTime; }
    /// Scaled time since start-up (s), at the start of the frame.
    static double TimeSinceStart() { return detail::timeState.inFixedStep ? detail::timeState.fixedTime : detail::timeState.time; }
    /// Unscaled time since start-up (s), at the start of the frame.
    static double UnscaledTime() { return detail::timeState.unscaledTime; }
    /// Real time since start-up (s); follows the clock, not the time scale.
    static double RealtimeSinceStartup() { return detail::timeState.realtime; }
    /// Scaled time since the last single scene load (s).
    static double TimeSinceLevelLoad() { return detail::timeState.time - detail::timeState.levelLoadTime; }
    /// Game time of the fixed step being run, or of the last one (s).
    static double FixedTime() { return detail::timeState.fixedTime; }
    /// Frames begun since start-up; 0 before the first frame.
    static std::int64_t FrameCount() { return detail::timeState.frameCount; }

    /// Multiplier of game time; 0 stops scaled time, negative values are refused.
    static float TimeScale() { return detail::timeState.timeScale; }
    static void SetTimeScale(float scale);
    /// Duration of one fixed step (s); default 0.02.
    static float FixedDeltaTime() { return detail::timeState.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    /// Bound on fixed steps run in one frame; the backlog beyond it is dropped. Default 8.
    static int MaxFixedStepsPerFrame() { return detail::timeState.maxFixedSteps; }
    static void SetMaxFixedStepsPerFrame(int steps);
    /// Longest frame delta the loop accepts (s); longer frames are clamped. Default 0.3333.
    static float MaximumDeltaTime() { return detail::timeState.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);
    /// True while fixed updates are being run.
    static bool InFixedStep() { return detail::timeState.inFixedStep; }

    /// Loop side: begins a frame that lasted `realSeconds`; returns the number of fixed steps to run.
    static int BeginFrame(double realSeconds);
    /// Loop side: enters fixed step `index` of this frame.
    static void BeginFixedStep();
    /// Loop side: leaves the fixed step phase.
    static void EndFixedSteps();
    /// Loop side: a single scene was loaded; restarts TimeSinceLevelLoad.
    static void MarkLevelLoaded();
    /// Restores start-up values (tests and restarts).
    static void Reset();
};

}  // namespace Engine
