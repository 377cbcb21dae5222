#pragma once
// Sources of frame durations for the loop.
#include <chrono>

namespace Engine {

/// Says how long each frame lasted.
class Clock {
public:
    virtual ~Clock() = default;
    /// Waits as the clock requires, then returns the real seconds since the previous call.
    virtual double NextFrame() = 0;
};

/// A clock driven by hand: every frame lasts `frameSeconds` (tests).
class ManualClock final : public Clock {
public:
    explicit ManualClock(double frameSeconds = 1.0 / 60.0) : frameSeconds(frameSeconds) {}
    double NextFrame() override { return frameSeconds; }
    /// Duration of the following frames (s).
    double frameSeconds;
};

/// The wall clock, paced to a target frame rate (0 or less: unpaced).
class RealClock final : public Clock {
public:
    explicit RealClock(int targetFrameRate = 60);
    double NextFrame() override;
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

private:
    using Steady = std::chrono::steady_clock;
    int targetFrameRate;
    Steady::time_point last;
};

}  // namespace Engine
