/*
 * Paces the loop and measures real frame durations, waiting through a process-wide replaceable
 * wait or, when that is empty, a thread sleep.
 */
#include "engine/time/Clock.h"

#include <thread>
#include <utility>

namespace Engine {

namespace {
FrameWait::Wait& InstalledWait() {
    static FrameWait::Wait wait;
    return wait;
}
}  // namespace

WallTime WallTime::System() {
    return {[] { return Steady::now(); }, [](Steady::time_point due) { FrameWait::Until(due); }};
}

void FrameWait::Install(Wait wait) { InstalledWait() = std::move(wait); }

void FrameWait::Until(WallTime::Steady::time_point due) {
    if (const Wait& wait = InstalledWait())
        wait(due);
    else
        std::this_thread::sleep_until(due);
}

RealClock::RealClock(int targetFrameRate, WallTime wallTime)
    : targetFrameRate(targetFrameRate), wallTime(std::move(wallTime)), last(this->wallTime.now()) {}

double RealClock::NextFrame() {
    if (started && targetFrameRate > 0) {
        const auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        const auto due = last + frame;
        if (wallTime.now() < due) wallTime.sleepUntil(due);
    }
    started = true;
    // Read again after the wait, so the result includes it: at 50 fps, 5 ms of work returns about
    // 0.020, and 30 ms skips the wait and returns 0.030.
    const auto now = wallTime.now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

}  // namespace Engine
