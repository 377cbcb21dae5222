#pragma once
// Frame time as seen by game code. Advanced once per frame by the loop.
#include <cstdint>

namespace Engine {

/// Time values of the current frame. All durations are in seconds.
class Time {
public:
    /// Scaled duration of the last frame (s); inside a fixed step, the fixed step.
    static float DeltaTime();
    /// Unscaled duration of the last frame (s).
    static float UnscaledDeltaTime();
    /// Scaled time since start-up (s), at the start of the frame.
    static double TimeSinceStart();
    /// Unscaled time since start-up (s), at the start of the frame.
    static double UnscaledTime();
    /// Real time since start-up (s); follows the clock, not the time scale.
    static double RealtimeSinceStartup();
    /// Scaled time since the last single scene load (s).
    static double TimeSinceLevelLoad();
    /// Game time of the fixed step being run, or of the last one (s).
    static double FixedTime();
    /// Frames begun since start-up; 0 before the first frame.
    static std::int64_t FrameCount();

    /// Multiplier of game time; 0 stops scaled time, negative values are refused.
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Duration of one fixed step (s); default 0.02.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Bound on fixed steps run in one frame; the backlog beyond it is dropped. Default 8.
    static int MaxFixedStepsPerFrame();
    static void SetMaxFixedStepsPerFrame(int steps);
    /// Longest frame delta the loop accepts (s); longer frames are clamped. Default 0.3333.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// True while fixed updates are being run.
    static bool InFixedStep();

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
