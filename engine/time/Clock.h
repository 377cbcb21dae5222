#pragma once
// Sources of frame durations for the loop.
#include <chrono>
#include <functional>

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

/// Where a real clock reads the time and how it waits.
struct WallTime {
    using Steady = std::chrono::steady_clock;
    std::function<Steady::time_point()> now;
    std::function<void(Steady::time_point)> sleepUntil;
    /// The steady clock, and FrameWait::Until as the wait.
    static WallTime System();
};

/// How the system wall time waits for the next frame: a sleep of the calling thread, unless an
/// area that must keep serving its sockets meanwhile (the network) installs a wait of its own.
class FrameWait {
public:
    /// A wait until the given time; it may return a little late, never early.
    using Wait = std::function<void(WallTime::Steady::time_point due)>;
    /// Makes `wait` the one the system wall time uses; an empty one brings back the sleep.
    static void Install(Wait wait);
    /// Waits until `due` with the installed wait, or sleeps until then.
    static void Until(WallTime::Steady::time_point due);
};

/// The wall clock, paced to a target frame rate (0 or less: unpaced). The first frame runs at
/// once; each later one waits until a whole frame has passed since the one before.
class RealClock final : public Clock {
public:
    explicit RealClock(int targetFrameRate = 60, WallTime wallTime = WallTime::System());
    double NextFrame() override;
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

private:
    using Steady = WallTime::Steady;
    int targetFrameRate;
    WallTime wallTime;
    Steady::time_point last;
    bool started = false;
};

}  // namespace Engine
