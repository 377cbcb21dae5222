#include "engine/time/Clock.h"

#include <thread>

namespace Engine {

RealClock::RealClock(int targetFrameRate) : targetFrameRate(targetFrameRate), last(Steady::now()) {}

double RealClock::NextFrame() {
    if (targetFrameRate > 0) {
        const auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        const auto due = last + frame;
        if (Steady::now() < due) std::this_thread::sleep_until(due);
    }
    const auto now = Steady::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

}  // namespace Engine
